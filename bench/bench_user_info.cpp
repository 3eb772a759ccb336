// The signed-in state's costs. A save followed by a load of PXUserInfo must stay within 3x of
// writing and reading the same dictionary with PXPropertyList alone (compare BM_UserInfoSaveLoad
// with BM_PlistWriteRead); a signed request envelope that carries the token must stay within 4x
// one MD5 of its text (BM_EnvelopeSignedIn against BM_Md5OfSignedInEnvelope): the token comes
// from memory, with no file system call per request.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXTestSupport.h"

#include <QCryptographicHash>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Builds the signed-in user on the first call and hands back that same object on every later call,
// with the test process set up before the user is made. It is allocated once and kept for the
// whole run, so all benchmarks see the same fields.
PXUserInfo &signedInUser()
{
    // A function-local static, so the lambda runs exactly once, on the first call.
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

// Each iteration saves the user's fields and then loads them again: one full round trip of an
// unchanged user.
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
    // Saving first makes the state file hold this user's dictionary, so the baseline below writes
    // and reads exactly what a save produces.
    signedInUser().saveUserInfo();
    const QVariant dict = PXPropertyList::readFile(PXUserInfo::stateFilePath());
    // A separate path with a ".bench" suffix, so the baseline loop never overwrites the user's own
    // state file.
    const QString path = PXUserInfo::stateFilePath() + QStringLiteral(".bench");
    for (auto _ : state) {
        PXPropertyList::writeFile(path, dict, PXPropertyList::Format::Xml, nullptr, 0600);
        QVariant back = PXPropertyList::readFile(path);
        benchmark::DoNotOptimize(back);
    }
    // Removes the extra file once timing ends, so each run starts without it.
    QFile::remove(path);
}
BENCHMARK(BM_PlistWriteRead);

std::shared_ptr<PXOldService> signedInService()
{
    // The defaults, the device id and the token are all set before the service is constructed, so
    // the one service every benchmark shares sees a signed-in state from its first use.
    static std::shared_ptr<PXOldService> s = [] {
        pxInitTestProcess();
        NSUserDefaults *d = NSUserDefaults::standardUserDefaults();
        d->setObject(QStringLiteral("https://mapi.vantrel.com/index.php"), QStringLiteral("API_PREFIX"));
        d->setObject(QStringLiteral("3.4.5"), QStringLiteral("client_version"));
        d->setObject(QStringLiteral("P-299880m"), QStringLiteral("client_union"));
        d->setObject(QStringLiteral("ipad"), QStringLiteral("user_client"));
        PXMessageCenter::sharedCenter()->setVariableUDID(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setH5LoginStatus(1);
        user->setTokenId(QStringLiteral("0f3c5a7e9b1d2c4e6a8b0d2f4e6c8a0b"));
        // No parent object and a default action: only the URL assembly of this service is used.
        return std::make_shared<PXOldService>(static_cast<QObject *>(nullptr), PXServiceAction());
    }();
    return s;
}

const QString &userBenchParams()
{
    // Built once and cached, so each timed call only assembles the envelope and does not rebuild
    // the parameter text.
    static const QString p = PXOldService::params({{QStringLiteral("cid"), QStringLiteral("01.03.05")},
                                                   {QStringLiteral("page"), QStringLiteral("2")},
                                                   {QStringLiteral("pagesize"), QStringLiteral("40")},
                                                   {QStringLiteral("sort_type"), QStringLiteral("price_desc")},
                                                   {QStringLiteral("keyword"), QStringLiteral("红色 连衣裙")},
                                                   {QStringLiteral("shop_id"), QStringLiteral("10086")},
                                                   {QStringLiteral("min_price"), QStringLiteral("9.90")},
                                                   {QStringLiteral("max_price"), QStringLiteral("199")},
                                                   {QStringLiteral("filter"), QStringLiteral("stock:1,ebook:0")},
                                                   {QStringLiteral("img_size"), QStringLiteral("e")}});
    return p;
}

void BM_EnvelopeSignedIn(benchmark::State &state)
{
    auto s = signedInService();
    for (auto _ : state) {
        // Only the envelope assembly is timed: the service and the parameters come ready from the
        // two cached helpers.
        QString url = s->assembledUrl(QStringLiteral("list_cart"), userBenchParams());
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_EnvelopeSignedIn);

void BM_Md5OfSignedInEnvelope(benchmark::State &state)
{
    // The envelope is assembled once, outside the loop, and encoded as UTF-8 (the keyword is not
    // ASCII). The loop then hashes the same bytes each time.
    const QByteArray text = signedInService()->assembledUrl(QStringLiteral("list_cart"), userBenchParams()).toUtf8();
    for (auto _ : state) {
        QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Md5);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_Md5OfSignedInEnvelope);

}  // namespace

// The library supplies main here, and no application object is made. The two helpers call
// pxInitTestProcess themselves the first time they run.
BENCHMARK_MAIN();
