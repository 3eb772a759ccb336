// The app's own stored files read at launch (state file, search history, browsing history):
// damaged ones are replaced by sound empty ones at once, and refused writes are said once per
// kind.

#include "HistoryTestSupport.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/Search/PXSearchHistory.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using StoredFilesTest = PXTestCase;

struct StoredFile {
    const char *name;
    std::function<QString()> path;
    QMetaType::Type type;
    std::function<void()> read;   // what the launch (or the first screen) reads
};

const StoredFile kStoredFiles[] = {
    {"state file", [] { return PXUserInfo::stateFilePath(); }, QMetaType::QVariantMap,
     [] { PXUserInfo::sharedUserInfo()->loadUserInfo(); }},
    {"search history", [] { return PXSearchHistory::filePath(); }, QMetaType::QVariantList,
     [] { PXSearchHistory::getAllSearchHistoryKeywords(); }},
    {"browsing history", [] { return PXObject::productHistoryPath(); }, QMetaType::QVariantList,
     [] { PXObject::pxProductBrowseHistoryRead(); }},
};

QtMessageHandler storedFilesPrevious = nullptr;
QStringList storedFilesWarnings;

void storedFilesCollect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        storedFilesWarnings << text;
    if (type != QtWarningMsg && storedFilesPrevious)
        storedFilesPrevious(type, context, text);
}

} // namespace

TEST_F(StoredFilesTest, DamagedFilesAreReplacedBySoundEmptyOnesAtOnce)
{
    const QByteArray sound = PXPropertyList::toXml(QVariantList{QVariantMap{{QStringLiteral("key"), QStringLiteral("书")}}});
    const struct {
        const char *name;
        QByteArray bytes;
    } damages[] = {
        {"emptied", QByteArray()},
        {"cut", sound.left(sound.size() / 2)},
        {"random", QByteArray("\x89\xff\x00\x13garbage\xfe", 13)},
    };
    for (const StoredFile &f : kStoredFiles) {
        for (const auto &d : damages) {
            SCOPED_TRACE(std::string(f.name) + ", " + d.name);
            QFile file(f.path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(d.bytes);
            file.close();
            f.read();
            const QVariant healed = PXPropertyList::readFile(f.path());
            EXPECT_EQ(healed.typeId(), f.type);
            EXPECT_EQ(f.type == QMetaType::QVariantMap ? healed.toMap().size() : healed.toList().size(), 0);
            EXPECT_FALSE(QFile::permissions(f.path()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        }
    }
    EXPECT_FALSE(PXUserInfo::sharedUserInfo()->loginState() == QStringLiteral("1"));
}

TEST_F(StoredFilesTest, RefusedHistoryWritesAreLoggedOncePerKind)
{
    storedFilesWarnings.clear();
    storedFilesPrevious = qInstallMessageHandler(storedFilesCollect);
    CommonProduct product;
    product.setPx_id(QStringLiteral("1001"));
    // A write that succeeds ends an earlier run of failures: the next failure is said again.
    ASSERT_TRUE(PXObject::pxProductBrowseHistorySave(&product));
    PXSearchHistory::writesearchhistory(QStringLiteral("书"), QString());
    {
        ScopedWriteRefusal refusal;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(PXObject::pxProductBrowseHistorySave(&product));
            PXSearchHistory::writesearchhistory(QStringLiteral("书"), QString());
        }
    }
    qInstallMessageHandler(storedFilesPrevious);
    EXPECT_EQ(storedFilesWarnings.filter(QStringLiteral("browsing history: cannot write")).size(), 1) << storedFilesWarnings.join(u'\n').toStdString();
    EXPECT_EQ(storedFilesWarnings.filter(QStringLiteral("search history: cannot write")).size(), 1) << storedFilesWarnings.join(u'\n').toStdString();
}
