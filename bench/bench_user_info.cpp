// The signed-in state's costs. A save followed by a load of PXUserInfo must stay within 3x of
// writing and reading the same dictionary with PXPropertyList alone (compare BM_UserInfoSaveLoad
// with BM_PlistWriteRead). The envelope's share (the token read from memory on every request) is
// measured by bench_envelope.

#include "Classes/Login/PXUserInfo.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXTestSupport.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

PXUserInfo &signedInUser()
{
    static PXUserInfo *user = [] {
        pxInitTestProcess();
        auto *u = new PXUserInfo;
        u->setLoginState(QStringLiteral("1"));
        u->setCustId(QStringLiteral("10001"));
        u->setNickName(QStringLiteral("小鹿"));
        u->setVipType(QStringLiteral("1"));
        u->setPhone(QStringLiteral("13800138000"));
        u->setMpxCode(QStringLiteral("MPX10001"));
        u->setTokenId(QStringLiteral("0f3c5a7e9b1d2c4e6a8b0d2f4e6c8a0b"));
        u->setFace_url(QStringLiteral("http://img.example/face/10001.jpg"));
        return u;
    }();
    return *user;
}

void BM_UserInfoSaveLoad(benchmark::State &state)
{
    PXUserInfo &user = signedInUser();
    for (auto _ : state) {
        user.saveUserInfo();
        user.loadUserInfo();
    }
}
BENCHMARK(BM_UserInfoSaveLoad);

void BM_PlistWriteRead(benchmark::State &state)
{
    signedInUser().saveUserInfo();
    const QVariant dict = PXPropertyList::readFile(PXUserInfo::stateFilePath());
    const QString path = PXUserInfo::stateFilePath() + QStringLiteral(".bench");
    for (auto _ : state) {
        PXPropertyList::writeFile(path, dict, PXPropertyList::Format::Xml, nullptr, 0600);
        QVariant back = PXPropertyList::readFile(path);
        benchmark::DoNotOptimize(back);
    }
    QFile::remove(path);
}
BENCHMARK(BM_PlistWriteRead);

}  // namespace

BENCHMARK_MAIN();
