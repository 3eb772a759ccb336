// The store of feedback messages that did not reach the conversation: its file, its pictures,
// its local numbers, and the paths it refuses to touch.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/MyPelora/MyFeedback/FaildFeedbackCenter.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXFileModes.h"
#include "support/PXTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

class FaildFeedbackCenterTest : public PXTestCase
{
protected:
    // The customer id is set and saved before the shared store is taken, so saved messages are
    // filed under 10001, which the lookup by customer relies on.
    void SetUp() override
    {
        PXTestCase::SetUp();
        PXUserInfo::sharedUserInfo()->setCustId(QStringLiteral("10001"));
        PXUserInfo::sharedUserInfo()->saveUserInfo();
        store = FaildFeedbackCenter::sharedFaildFeedbackCenter();
        // Each test has its own data folder: the store reads it afresh.
        store->loadData();
    }
    // contentType defaults to "1"; pictures here use "2". The fixed date keeps records comparable
    // across runs.
    static PXFeedbackMessagePtr message(const QString &content, const QString &type = QStringLiteral("1"))
    {
        auto m = std::make_shared<PXFeedbackMessage>();
        m->content = content;
        m->contentType = type;
        m->date = QStringLiteral("2026-12-13 10:00:00");
        return m;
    }
    // Encodes a 4×4 red image as PNG bytes in memory, giving saveImage real picture data to store.
    static QByteArray png()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // Reads the plist from disk on each call, so checks see what the store wrote, not its
    // in-memory list.
    static QVariantMap file() { return PXPropertyList::readFile(FaildFeedbackCenter::filePath()).toMap(); }

    FaildFeedbackCenter *store = nullptr;
};

} // namespace

TEST_F(FaildFeedbackCenterTest, OneInstanceAndANewFile)
{
    EXPECT_EQ(FaildFeedbackCenter::sharedFaildFeedbackCenter(), store);
    // A fresh store writes maxMsgId as "0" and an empty feedback list.
    EXPECT_EQ(file().value(QStringLiteral("maxMsgId")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(file().value(QStringLiteral("feedback")).toList().isEmpty());
    EXPECT_TRUE(FaildFeedbackCenter::filePath().endsWith(QStringLiteral("/Documents/faildFeedbackMsgs.plist")));
}

TEST_F(FaildFeedbackCenterTest, MessagesPicturesAndNumbers)
{
    // Two pictures: image.png, then image_2.png; bytes that are no picture get ".jpg".
    auto first = message(QString(), QStringLiteral("2"));
    store->saveFaildFeedbackMsg(first, QStringLiteral("9001"), png());
    auto second = message(QString(), QStringLiteral("2"));
    store->saveFaildFeedbackMsg(second, QStringLiteral("9001"), png());
    auto text = message(QStringLiteral("没有送到"));
    store->saveFaildFeedbackMsg(text, QString(), QByteArray());
    const QString folder = FaildFeedbackCenter::imageFolder();
    // Saving a picture replaces the message's content with the path of the stored file.
    EXPECT_EQ(first->content, folder + QStringLiteral("/image.png"));
    EXPECT_EQ(second->content, folder + QStringLiteral("/image_2.png"));
    EXPECT_TRUE(store->saveImage("not a picture", folder, QString()).endsWith(QStringLiteral("/image.jpg")));
    // Local ids are handed out as "1", "2", "3" in save order; concatenated they give "123", and
    // the file's maxMsgId follows to 3.
    EXPECT_EQ(first->localId + second->localId + text->localId, QStringLiteral("123"));
    EXPECT_EQ(file().value(QStringLiteral("maxMsgId")).toString(), QStringLiteral("3"));

    const auto inThread = store->getFaildFeedbackMsgByFeedbackId(QStringLiteral("9001"));
    ASSERT_EQ(inThread.size(), 2);
    // A saved message has statusflag "2" and roleType "1"; concatenated they give "21".
    EXPECT_EQ(inThread.at(0)->statusflag + inThread.at(0)->roleType, QStringLiteral("21"));
    EXPECT_EQ(store->getFaildFeedbackMsgByCustId(QStringLiteral("10001")).size(), 3);
    EXPECT_EQ(store->getFeedbackMessage(QStringLiteral("3"))->content, QStringLiteral("没有送到"));
    // An id past the highest one given out finds nothing.
    EXPECT_EQ(store->getFeedbackMessage(QStringLiteral("4")), nullptr);

    // A load drops the message without a conversation; the pictures stay with theirs.
    store->loadData();
    // The text message was saved with an empty feedback id, so the load drops it: 3 records become
    // 2.
    EXPECT_EQ(store->faildFeedbacklist().size(), 2);
    EXPECT_EQ(store->getFeedbackMessage(QStringLiteral("3")), nullptr);

    // Removing the conversation removes its pictures; an empty store counts from 1 again.
    store->deleteFaildFeedbackMsgByLocalId(QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/image.png")));
    store->deleteFaildFeedbackMsgByFeedbackId(QStringLiteral("9001"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/image_2.png")));
    // With no records left, maxMsgId returns to "0", so the next save gets local id "1".
    EXPECT_EQ(file().value(QStringLiteral("maxMsgId")).toString(), QStringLiteral("0"));
    auto again = message(QStringLiteral("再来"));
    store->saveFaildFeedbackMsg(again, QStringLiteral("9002"), QByteArray());
    EXPECT_EQ(again->localId, QStringLiteral("1"));
}

TEST_F(FaildFeedbackCenterTest, PathsFromOutsideStayInTheirFolder)
{
    // A stored picture path that leads out of the picture folder is left alone.
    const QString outside = PXPaths::documentsDirectory() + QStringLiteral("/keep.png");
    QFile keep(outside);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    QDir().mkpath(FaildFeedbackCenter::imageFolder());
    // Record 1 reaches keep.png through "/../" inside the picture folder. Record 2 names keep.png
    // directly but has feedbackId -1.
    const QVariantList records{
        QVariantMap{{QStringLiteral("msglocalId"), QStringLiteral("1")},
                    {QStringLiteral("content"), FaildFeedbackCenter::imageFolder() + QStringLiteral("/../keep.png")},
                    {QStringLiteral("contentType"), QStringLiteral("2")},
                    {QStringLiteral("feedbackId"), QStringLiteral("9001")}},
        QVariantMap{{QStringLiteral("msglocalId"), QStringLiteral("2")},
                    {QStringLiteral("content"), outside},
                    {QStringLiteral("contentType"), QStringLiteral("2")},
                    {QStringLiteral("feedbackId"), QStringLiteral("-1")}}};
    ASSERT_TRUE(PXPropertyList::writeFile(FaildFeedbackCenter::filePath(),
                                          QVariantMap{{QStringLiteral("maxMsgId"), QStringLiteral("2")}, {QStringLiteral("feedback"), records}}));
    store->loadData();
    // Only record 1 survives the load; the record with feedbackId -1 is dropped.
    EXPECT_EQ(store->faildFeedbacklist().size(), 1);
    store->deleteFaildFeedbackMsgByLocalId(QStringLiteral("1"));
    EXPECT_TRUE(store->faildFeedbacklist().isEmpty());
    // Deleting record 1 removes the record but leaves keep.png, since its path leads out of the
    // picture folder.
    EXPECT_TRUE(QFileInfo::exists(outside));

    // A name with a path in it does not leave the folder.
    const QString folder = FaildFeedbackCenter::imageFolder();
    // Each name holds a path step or an absolute path; the saved file must still land directly in
    // the folder.
    for (const char *name : {"../escape", "a/b", "..", "/etc/x"}) {
        const QString path = store->saveImage(png(), folder, QString::fromLatin1(name));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath()) << name;
    }
    // A plain name is kept and given ".png", because the bytes are PNG.
    EXPECT_TRUE(store->saveImage(png(), folder, QStringLiteral("shot")).endsWith(QStringLiteral("/shot.png")));

    // A file that is no dictionary reads as an empty store.
    QFile broken(FaildFeedbackCenter::filePath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A plist whose root is an array, not a dictionary.
    broken.write("<plist><array/></plist>");
    broken.close();
    store->loadData();
    EXPECT_TRUE(store->faildFeedbacklist().isEmpty());
    // The broken file also resets the counter to 0.
    EXPECT_EQ(store->maxMsgId(), 0);
}

TEST_F(FaildFeedbackCenterTest, PicturesAreKeptForTheShopperOnly)
{
    auto picture = message(QString(), QStringLiteral("2"));
    store->saveFaildFeedbackMsg(picture, QStringLiteral("9001"), png());
    ASSERT_TRUE(QFileInfo::exists(picture->content));
    int files = 0;
    // No entry in the picture folder may be open to other users. files counts what the folder
    // holds.
    EXPECT_EQ(pxEntriesOpenToOthers(FaildFeedbackCenter::imageFolder(), &files), QStringList());
    EXPECT_EQ(files, 1);   // the picture alone: no temporary file left beside it
}
