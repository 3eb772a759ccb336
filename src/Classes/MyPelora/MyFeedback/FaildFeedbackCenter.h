#pragma once

#include "PXEngine/OldService/PXPocketCSService/PXFeedbackMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

// The device's store of feedback messages that did not reach the customer-service
// conversation: one property list ("Documents/faildFeedbackMsgs.plist": "maxMsgId", the last
// local number handed out, and "feedback", the records oldest first) and a folder of pictures
// ("Documents/faidFeedbackImage", the bytes as received). Every change is written at once.
// Records stored without a conversation ("feedbackId" "-1") do not survive the next load.
//
// A picture file is deleted only when its stored path lies inside the picture folder, and a
// picture name never leaves that folder: the file and its paths come from outside.
//
// One instance for the process, made on first use under a lock and never destroyed. Nothing in
// the application stores or resends messages yet. Main thread (the store itself takes no lock).
class FaildFeedbackCenter
{
public:
    static inline const QString kFileName = QStringLiteral("faildFeedbackMsgs.plist");
    static inline const QString kImageFolderName = QStringLiteral("faidFeedbackImage");
    static inline const QString kNoFeedbackId = QStringLiteral("-1");
    static inline const QString kPictureType = QStringLiteral("2");

    static FaildFeedbackCenter *sharedFaildFeedbackCenter();

    FaildFeedbackCenter(const FaildFeedbackCenter &) = delete;
    FaildFeedbackCenter &operator=(const FaildFeedbackCenter &) = delete;

    static QString filePath();
    static QString imageFolder();

    // Replaces the list with the file's (creating the file when missing), then drops the records
    // without a conversation.
    void loadData();
    void saveData();

    // Gives the message the next local number, stores its picture (the message's content becomes
    // the picture's path) and appends its record; a null feedback id stores "-1".
    void saveFaildFeedbackMsg(const PXFeedbackMessagePtr &message, const QString &feedbackId, const QByteArray &imageData);
    QString saveFaildFeedbackMsgImage(const QByteArray &imageData);
    // Writes the bytes into `folder` as `name` (or "image") with ".png" when they decode as a
    // picture, else ".jpg", counting "_2", "_3" ... past existing files; returns the path, or an
    // empty text when the file could not be written.
    QString saveImage(const QByteArray &imageData, const QString &folder, const QString &name);

    QList<PXFeedbackMessagePtr> getFaildFeedbackMsgByFeedbackId(const QString &feedbackId) const;
    QList<PXFeedbackMessagePtr> getFaildFeedbackMsgByCustId(const QString &custId) const;
    PXFeedbackMessagePtr getFeedbackMessage(const QString &localId) const;

    void deleteFaildFeedbackMsgByLocalId(const QString &localId);
    void deleteFaildFeedbackMsgByFeedbackId(const QString &feedbackId);

    qint64 maxMsgId() const { return maxMsgId_; }
    const QVariantList &faildFeedbacklist() const { return faildFeedbacklist_; }

private:
    FaildFeedbackCenter();
    ~FaildFeedbackCenter() = default;

    QList<PXFeedbackMessagePtr> messagesWhere(const QString &key, const QString &value) const;
    // Deletes the record's picture when it is a picture record inside the picture folder.
    static void removePictureOf(const QVariantMap &record);

    QVariantList faildFeedbacklist_;
    qint64 maxMsgId_ = 0;
};
