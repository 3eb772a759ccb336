#pragma once

#include "PXEngine/OldService/PXPocketCSService/PXFeedbackDetail.h"
#include "PXEngine/OldService/PXPocketCSService/PXFeedbackisHaveUnread.h"
#include "PXEngine/OldService/PXPocketCSService/PXFeedbacklistInfo.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QVariantList>

// Requests of the shopper's customer-service feedback conversations: the unread flag, the
// conversation list, the feedback kinds, one conversation's messages, a new conversation or a
// new message (both POST, the message bytes as the body), and the choice of a relation id.
// Each operation takes its arguments as one list in the order documented; a missing or null
// element is nil, and parameters marked "if set" are then left out.
//
// The kind of the request sent last (serviceType) picks the answer model, so one instance
// serves one request at a time. Nothing in the application sends these requests yet.
// Built and sent on the main thread; answers are parsed on the engine's pool and delivered on
// the main thread.
class PXPocketCSService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum ServiceType {
        UnreadType = 0,    // is_have_unread_feedback -> PXFeedbackisHaveUnread
        ListType = 1,      // get_user_feedback_list -> PXFeedbacklistInfo
        KindType = 2,      // get_feedback_type -> PXModel (read dictOriginalData)
        DetailType = 3,    // get_user_feedback_detail -> PXFeedbackDetail
        CreateType = 4,    // user_publish_feedback, new conversation -> PXModel
        PublishType = 5,   // user_publish_feedback, into a conversation -> PXModel
        RelationType = 6   // user_choose_relation_id -> PXModel
    };
    // The port the publishing request goes to when the API host is on port 82.
    static inline const QString kPublishPort = QStringLiteral("8281");

    int serviceType() const { return type(); }

    // [customer id]: "&cust_id=" always.
    void isHaveUnreadFeedback(const QVariantList &args);
    // [page, page size]: "&page=", "&pagesize=" (each if set).
    void getFeedbacklist(const QVariantList &args);
    // [feedback type id]: "&feedback_type_id=" always.
    void getFeedbackType(const QVariantList &args);
    // [feedback id, page, page size]: "&user_feedback_id=", "&page=", "&pagesize=" (each if set).
    void getFeedbackDetail(const QVariantList &args);
    // [feedback type id, content type, body bytes, time]: a new conversation.
    void createFeedback(const QVariantList &args);
    // [feedback id, content type, body bytes, time]: a message into a conversation.
    void publishFeedback(const QVariantList &args);
    // [feedback id, relation id] (each if set).
    void chooseRelationId(const QVariantList &args);

    // The request URLs of the two POSTs (publishing goes to port 8281 when the API is on 82).
    QString createFeedbackUrl(const QVariantList &args);
    QString publishFeedbackUrl(const QVariantList &args);

    PXModelClass getModelType() const override;
    PXModelClass getModelTypeForKind(int type) const override;
    PXModelPtr assembledModel(const PXJson &dic, int type) override;

    static std::shared_ptr<PXFeedbackisHaveUnread> assembledFeedbackIsHaveUnread(const PXJson &dic);
    static std::shared_ptr<PXFeedbacklistInfo> assembledFeedbacklistInfo(const PXJson &dic);
    static std::shared_ptr<PXFeedbackDetail> assembledFeedbackDetail(const PXJson &dic);

private:
    void sendGet(int kind, const char *action, const QString &params);
};
