/*
 * Keeps feedback messages that could not be sent in a property-list file in the documents folder,
 * with their pictures stored as separate files in an image folder. The single shared instance
 * loads the file when it is made into faildFeedbacklist_, a list of record maps, and every change
 * rewrites the whole file through saveData. maxMsgId_ is the counter behind each new message's
 * local id and is stored next to the list. Lookups turn matching records back into message
 * objects, and deletions also remove a record's picture when it lies inside the image folder.
 */
#include "Classes/MyPelora/MyFeedback/FaildFeedbackCenter.h"

#include "Classes/Login/PXUserInfo.h"
#include "platform/foundation/PXFolderCheck.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>

namespace {

// These are the stored file's keys; records written under an old key would no longer be read after
// a change.
const QString kFaildMaxKey = QStringLiteral("maxMsgId");
const QString kFaildListKey = QStringLiteral("feedback");
const QString kFaildLocalIdKey = QStringLiteral("msglocalId");
const QString kFaildContentKey = QStringLiteral("content");
const QString kFaildTypeKey = QStringLiteral("contentType");
const QString kFaildDateKey = QStringLiteral("date");
const QString kFaildCustKey = QStringLiteral("custId");
const QString kFaildFeedbackKey = QStringLiteral("feedbackId");

// Whether `path` names a file inside `folder` (after resolving links and "..").
bool faildPathInsideFolder(const QString &path, const QString &folder)
{
    // Non-empty when pxFileInsideFolders finds the path inside the folder.
    return !pxFileInsideFolders(path, {folder}).isEmpty();
}

} // namespace

FaildFeedbackCenter::FaildFeedbackCenter()
{
    loadData();
}

FaildFeedbackCenter *FaildFeedbackCenter::sharedFaildFeedbackCenter()
{
    // Made once and kept for the whole process: callers hold the pointer freely.
    static QMutex lock;
    static FaildFeedbackCenter *instance = nullptr;
    // Locked so that two threads calling first at the same moment cannot each make an instance.
    QMutexLocker locker(&lock);
    if (!instance)
        instance = new FaildFeedbackCenter();
    return instance;
}

QString FaildFeedbackCenter::filePath()
{
    return PXPaths::documentsDirectory() + QLatin1Char('/') + kFileName;
}

QString FaildFeedbackCenter::imageFolder()
{
    return PXPaths::documentsDirectory() + QLatin1Char('/') + kImageFolderName;
}

void FaildFeedbackCenter::loadData()
{
    // Reset first so that a missing or unreadable file leaves an empty list and a counter of 0.
    faildFeedbacklist_.clear();
    maxMsgId_ = 0;
    // A first run writes an empty file with the counter stored as the string "0".
    if (!QFileInfo::exists(filePath())) {
        PXPaths::ensureDirectory(PXPaths::documentsDirectory());
        PXPropertyList::writeFile(filePath(), QVariantMap{{kFaildMaxKey, QStringLiteral("0")}, {kFaildListKey, QVariantList()}});
    } else {
        const QVariant stored = PXPropertyList::readFile(filePath());
        // A file that does not read as a map is ignored here, and the cleanup at the end of the
        // load saves, which replaces it with an empty list.
        if (stored.typeId() == QMetaType::QVariantMap) {
            const QVariantMap dict = stored.toMap();
            // The counter is kept as a string; text that does not parse gives 0.
            maxMsgId_ = dict.value(kFaildMaxKey).toString().toLongLong();
            // Entries that are not maps are dropped.
            for (const QVariant &record : dict.value(kFaildListKey).toList())
                if (record.typeId() == QMetaType::QVariantMap)
                    faildFeedbacklist_.append(record);
        }
    }
    // Messages that never got a conversation are not kept past a load.
    deleteFaildFeedbackMsgByFeedbackId(kNoFeedbackId);
}

void FaildFeedbackCenter::saveData()
{
    // An empty list puts the counter back to 0, so ids start again at "1".
    if (faildFeedbacklist_.isEmpty())
        maxMsgId_ = 0;
    PXPropertyList::writeFile(filePath(), QVariantMap{{kFaildMaxKey, QString::number(maxMsgId_)},
                                                      {kFaildListKey, faildFeedbacklist_}});
}

void FaildFeedbackCenter::saveFaildFeedbackMsg(const PXFeedbackMessagePtr &message, const QString &feedbackId,
                                               const QByteArray &imageData)
{
    if (!message)
        return;
    // With the counter at 4 the new message gets id "5"; the counter is saved with the list, so a
    // later load continues from 5.
    ++maxMsgId_;
    message->localId = QString::number(maxMsgId_);
    // With picture data the content becomes the saved file's path, or an empty string when the
    // write failed.
    if (!imageData.isEmpty())
        message->content = saveFaildFeedbackMsgImage(imageData);
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // The user info is reloaded so that the record gets the current custId.
    user->loadUserInfo();
    faildFeedbacklist_.append(QVariantMap{{kFaildLocalIdKey, message->localId},
                                          {kFaildContentKey, message->content},
                                          {kFaildTypeKey, message->contentType},
                                          {kFaildDateKey, message->date},
                                          {kFaildCustKey, user->custId()},
                                          {kFaildFeedbackKey, feedbackId.isNull() ? kNoFeedbackId : feedbackId}});
    saveData();
}

QString FaildFeedbackCenter::saveFaildFeedbackMsgImage(const QByteArray &imageData)
{
    return saveImage(imageData, imageFolder(), QString());
}

QString FaildFeedbackCenter::saveImage(const QByteArray &imageData, const QString &folder, const QString &name)
{
    const QString extension = QImage::fromData(imageData).isNull() ? QStringLiteral(".jpg") : QStringLiteral(".png");
    // A name that could leave the folder (a path, "..") is not used.
    const QString base = !name.isEmpty() && PXPaths::isSafeFileName(name + extension) ? name : QStringLiteral("image");
    QString path = folder + QStringLiteral("/%1%2").arg(base, extension);
    // When image.png exists the next tries are image_2.png, image_3.png and so on until a free
    // name is found.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QStringLiteral("/%1_%2%3").arg(base).arg(n).arg(extension);
    // The shopper's pictures are kept like every other kept file: owner-only (the folder too,
    // when it is made here) and whole or not at all.
    if (!pxWriteFileAtomically(path, imageData))
        return QString();
    // The full path is returned and stored as the message content.
    return path;
}

QList<PXFeedbackMessagePtr> FaildFeedbackCenter::messagesWhere(const QString &key, const QString &value) const
{
    QList<PXFeedbackMessagePtr> out;
    for (const QVariant &entry : faildFeedbacklist_) {
        const QVariantMap record = entry.toMap();
        // Exact string match; a record missing the key reads as an empty string, so searching for
        // "" also matches it.
        if (record.value(key).toString() != value)
            continue;
        auto message = std::make_shared<PXFeedbackMessage>();
        message->localId = record.value(kFaildLocalIdKey).toString();
        message->content = record.value(kFaildContentKey).toString();
        message->contentType = record.value(kFaildTypeKey).toString();
        message->date = record.value(kFaildDateKey).toString();
        // Stored messages are the shopper's own and marked as not sent.
        message->roleType = QStringLiteral("1");
        message->statusflag = QStringLiteral("2");
        out.append(message);
    }
    return out;
}

QList<PXFeedbackMessagePtr> FaildFeedbackCenter::getFaildFeedbackMsgByFeedbackId(const QString &feedbackId) const
{
    return messagesWhere(kFaildFeedbackKey, feedbackId);
}

QList<PXFeedbackMessagePtr> FaildFeedbackCenter::getFaildFeedbackMsgByCustId(const QString &custId) const
{
    return messagesWhere(kFaildCustKey, custId);
}

PXFeedbackMessagePtr FaildFeedbackCenter::getFeedbackMessage(const QString &localId) const
{
    const auto found = messagesWhere(kFaildLocalIdKey, localId);
    // The first matching record wins.
    return found.isEmpty() ? nullptr : found.first();
}

void FaildFeedbackCenter::removePictureOf(const QVariantMap &record)
{
    // Only picture records own a file, whose path is their content.
    if (record.value(kFaildTypeKey).toString() != kPictureType)
        return;
    const QString path = record.value(kFaildContentKey).toString();
    // A path outside the image folder is never deleted, whatever the record says.
    if (faildPathInsideFolder(path, imageFolder()))
        QFile::remove(path);
}

void FaildFeedbackCenter::deleteFaildFeedbackMsgByLocalId(const QString &localId)
{
    // Stops at the first matching record.
    for (qsizetype i = 0; i < faildFeedbacklist_.size(); ++i) {
        const QVariantMap record = faildFeedbacklist_.at(i).toMap();
        if (record.value(kFaildLocalIdKey).toString() == localId) {
            removePictureOf(record);
            faildFeedbacklist_.removeAt(i);
            break;
        }
    }
    // Saves even when no record matched.
    saveData();
}

void FaildFeedbackCenter::deleteFaildFeedbackMsgByFeedbackId(const QString &feedbackId)
{
    // Walks backwards so that removeAt does not shift the next record past the loop.
    for (qsizetype i = faildFeedbacklist_.size() - 1; i >= 0; --i) {
        const QVariantMap record = faildFeedbacklist_.at(i).toMap();
        if (record.value(kFaildFeedbackKey).toString() == feedbackId) {
            removePictureOf(record);
            faildFeedbacklist_.removeAt(i);
        }
    }
    // Saves even when nothing was removed, which rewrites the file.
    saveData();
}
