#pragma once

#include <QString>

#include <memory>

// One message of a feedback conversation: a text (contentType 1) or a picture with its small
// and large addresses. Messages of the server's conversation carry statusflag "0"; the store of
// messages that could not be sent gives its own "2" and a local number.
struct PXFeedbackMessage {
    QString roleType;
    QString contentType;
    QString content;
    QString date;
    QString smallImgurl;
    QString largeImgurl;
    QString statusflag;
    QString localId;
    QString imagePath;
    QString tipsContent;
};
using PXFeedbackMessagePtr = std::shared_ptr<PXFeedbackMessage>;
