/*
 * Builds the customer-service feedback requests and turns their JSON answers into models. Each
 * request method records its kind with setType and then sends it: a GET through sendGet, or a POST
 * for the two publishing calls. When the answer arrives, getModelType and assembledModel switch on
 * the stored kind, so the kind must be set before the request leaves. The list and detail answers
 * fill their paging through pocketReadPaging and build one shared object per array element; the
 * other kinds get a plain PXModel. Arguments are read by index, and a missing, invalid or null
 * element becomes a null QString that pocketParam drops.
 */
#include "PXEngine/OldService/PXPocketCSService/PXPocketCSService.h"

#include "PXEngine/Utilities/Utilities.h"

namespace {

// Element i of a request's argument list; null when missing or nil.
QString pocketArg(const QVariantList &args, int i)
{
    // An index past the end, an invalid variant and a null variant all give a null QString; e.g.
    // getFeedbacklist({"2"}) reads page "2" and a null page size.
    if (i >= args.size() || !args.at(i).isValid() || args.at(i).isNull())
        return QString();
    return args.at(i).toString();
}

// The POST body at index i, converted with QVariant::toByteArray; a list shorter than i+1 sends an
// empty body.
QByteArray pocketBody(const QVariantList &args, int i)
{
    return i < args.size() ? args.at(i).toByteArray() : QByteArray();
}

// "&key=value" when the value is set.
QString pocketParam(const char *key, const QString &value)
{
    return value.isNull() ? QString() : PXOldService::param(QLatin1String(key), value);
}

QString pocketText(const PXJson &dic, const char *key)
{
    return Utilities::stringFromJsonValue(dic[key]);
}

// Copies the six paging numbers from the "pagedata" object into either answer; the server's
// page_count key lands in pageCount.
void pocketReadPaging(PXFeedbackPaging &into, const PXJson &dic)
{
    const PXJson page = dic["pagedata"];
    into.total = page["total"].integerValue();
    into.pageCount = page["page_count"].integerValue();
    into.start = page["start"].integerValue();
    into.end = page["end"].integerValue();
    into.page = page["page"].integerValue();
    into.pagesize = page["pagesize"].integerValue();
}

} // namespace

// setType comes before asynGet because getModelType reads type() when the answer is handled;
// another request sent before then replaces the kind it reports.
void PXPocketCSService::sendGet(int kind, const char *action, const QString &params)
{
    setType(kind);
    asynGet(assembledUrl(QLatin1String(action), params));
}

void PXPocketCSService::isHaveUnreadFeedback(const QVariantList &args)
{
    // Uses param rather than pocketParam, so the cust_id key is passed even when the argument is
    // null.
    sendGet(UnreadType, "is_have_unread_feedback", param(QStringLiteral("cust_id"), pocketArg(args, 0)));
}

void PXPocketCSService::getFeedbacklist(const QVariantList &args)
{
    // Both parameters are optional: {} sends neither, while {"1", "20"} appends
    // "&page=1&pagesize=20".
    sendGet(ListType, "get_user_feedback_list",
            pocketParam("page", pocketArg(args, 0)) + pocketParam("pagesize", pocketArg(args, 1)));
}

void PXPocketCSService::getFeedbackType(const QVariantList &args)
{
    sendGet(KindType, "get_feedback_type", param(QStringLiteral("feedback_type_id"), pocketArg(args, 0)));
}

void PXPocketCSService::getFeedbackDetail(const QVariantList &args)
{
    sendGet(DetailType, "get_user_feedback_detail",
            pocketParam("user_feedback_id", pocketArg(args, 0)) + pocketParam("page", pocketArg(args, 1)) +
                pocketParam("pagesize", pocketArg(args, 2)));
}

QString PXPocketCSService::createFeedbackUrl(const QVariantList &args)
{
    // Index 2 is the body and is skipped here; time comes from index 3. Unlike publishFeedbackUrl,
    // no port is rewritten.
    return assembledUrl(QStringLiteral("user_publish_feedback"),
                        pocketParam("feedback_type_id", pocketArg(args, 0)) + pocketParam("content_type", pocketArg(args, 1)) +
                            pocketParam("time", pocketArg(args, 3)));
}

QString PXPocketCSService::publishFeedbackUrl(const QVariantList &args)
{
    const QString url = assembledUrl(QStringLiteral("user_publish_feedback"),
                                     pocketParam("user_feedback_id", pocketArg(args, 0)) +
                                         pocketParam("content_type", pocketArg(args, 1)) + pocketParam("time", pocketArg(args, 3)));
    // Only the API host's port 82 moves; "82" elsewhere in the URL stays.
    return rewritePort(url, kPublishPort);
}

void PXPocketCSService::createFeedback(const QVariantList &args)
{
    // The kind is set before the POST, as in sendGet.
    setType(CreateType);
    asynPost(createFeedbackUrl(args), pocketBody(args, 2));
}

void PXPocketCSService::publishFeedback(const QVariantList &args)
{
    setType(PublishType);
    asynPost(publishFeedbackUrl(args), pocketBody(args, 2));
}

void PXPocketCSService::chooseRelationId(const QVariantList &args)
{
    sendGet(RelationType, "user_choose_relation_id",
            pocketParam("user_feedback_id", pocketArg(args, 0)) + pocketParam("relation_id", pocketArg(args, 1)));
}

PXModelClass PXPocketCSService::getModelType() const
{
    // Follows the kind of the request sent last.
    return getModelTypeForKind(type());
}

PXModelClass PXPocketCSService::getModelTypeForKind(int kind) const
{
    switch (kind) {
    case UnreadType: return &pxModelClass<PXFeedbackisHaveUnread>;
    case ListType: return &pxModelClass<PXFeedbacklistInfo>;
    case DetailType: return &pxModelClass<PXFeedbackDetail>;
    case KindType:
    case CreateType:
    case PublishType:
    // These four kinds carry nothing to parse into fields, so they map to the base model; an
    // unknown kind gives nullptr.
    case RelationType: return &pxModelClass<PXModel>;
    default: return nullptr;
    }
}

PXModelPtr PXPocketCSService::assembledModel(const PXJson &dic, int kind)
{
    switch (kind) {
    case UnreadType: return assembledFeedbackIsHaveUnread(dic);
    case ListType: return assembledFeedbacklistInfo(dic);
    case DetailType: return assembledFeedbackDetail(dic);
    case KindType:
    case CreateType:
    case PublishType:
    // A fresh empty PXModel; dic is not read for these kinds.
    case RelationType: return std::make_shared<PXModel>();
    default: return nullptr;
    }
}

std::shared_ptr<PXFeedbackisHaveUnread> PXPocketCSService::assembledFeedbackIsHaveUnread(const PXJson &dic)
{
    auto model = std::make_shared<PXFeedbackisHaveUnread>();
    model->isHaveUnread = pocketText(dic, "is_have_unread");
    return model;
}

std::shared_ptr<PXFeedbacklistInfo> PXPocketCSService::assembledFeedbacklistInfo(const PXJson &dic)
{
    auto info = std::make_shared<PXFeedbacklistInfo>();
    pocketReadPaging(*info, dic);
    // message_type_id sits at the top of the answer and is copied into every conversation of the
    // page.
    const QString messageTypeId = pocketText(dic, "message_type_id");
    // Without an array the page still returns, with its paging filled and an empty feedbacklist.
    if (!dic["feedback_list"].isArray())
        return info;
    for (const PXJson &entry : dic["feedback_list"].elements()) {
        auto feedback = std::make_shared<PXFeedback>();
        feedback->feedback_id = pocketText(entry, "id");
        feedback->cust_id = pocketText(entry, "cust_id");
        feedback->relation_id = pocketText(entry, "relation_id");
        feedback->is_have_unread = pocketText(entry, "is_have_unread");
        // The conversation's first and last messages sit under content.first and content.last,
        // each with its own content and content_type.
        const PXJson first = entry["content"]["first"];
        const PXJson last = entry["content"]["last"];
        feedback->firstContent = pocketText(first, "content");
        feedback->firstContentType = pocketText(first, "content_type");
        feedback->lastContent = pocketText(last, "content");
        feedback->lastContentType = pocketText(last, "content_type");
        // The conversation's creation_date is read from its last message block, not from the entry
        // itself.
        feedback->creation_date = pocketText(last, "creation_date");
        feedback->last_change_date = pocketText(entry, "last_change_date");
        feedback->message_type_id = messageTypeId;
        info->feedbacklist.append(feedback);
    }
    return info;
}

std::shared_ptr<PXFeedbackDetail> PXPocketCSService::assembledFeedbackDetail(const PXJson &dic)
{
    auto detail = std::make_shared<PXFeedbackDetail>();
    pocketReadPaging(*detail, dic);
    detail->message_type_id = pocketText(dic, "message_type_id");
    // The conversation's fields come from the "feedback" object, while the paging and
    // message_type_id come from the top of the answer.
    const PXJson head = dic["feedback"];
    auto feedback = std::make_shared<PXFeedback>();
    feedback->feedback_id = pocketText(head, "id");
    feedback->cust_id = pocketText(head, "cust_id");
    feedback->relation_id = pocketText(head, "relation_id");
    feedback->is_have_unread = pocketText(head, "is_have_unread");
    // The detail's thread names its first message's kind under the key "1".
    feedback->firstContentType = pocketText(head, "1");
    feedback->creation_date = pocketText(head, "creation_date");
    feedback->last_change_date = pocketText(head, "last_change_date");
    detail->feedback = feedback;
    if (!dic["feedback_detail_list"].isArray())
        return detail;
    for (const PXJson &entry : dic["feedback_detail_list"].elements()) {
        auto message = std::make_shared<PXFeedbackMessage>();
        // Every message parsed here gets statusflag "0"; none reads it from the entry.
        message->statusflag = QStringLiteral("0");
        message->roleType = pocketText(entry, "role_type");
        message->contentType = pocketText(entry, "content_type");
        message->date = pocketText(entry, "creation_date");
        const QString content = pocketText(entry, "content");
        // Content type 1 keeps the text as it is; any other value is treated as a pair of picture
        // addresses.
        if (pxIntValue(message->contentType) == 1) {
            message->content = content;
        } else {
            // Picture content has the form "small|large": "s.jpg|l.jpg" gives smallImgurl s.jpg
            // and largeImgurl l.jpg; with no bar, value(1) leaves largeImgurl empty.
            const QStringList parts = content.split(QLatin1Char('|'));
            message->smallImgurl = parts.value(0);
            message->largeImgurl = parts.value(1);
        }
        // The server sends the newest first; the list reads oldest first.
        detail->messagelist.prepend(message);
    }
    return detail;
}
