/*
 * Builds the GET requests of the message-notice calls and turns their JSON answers into models.
 * Each request method first records its kind with setType and then sends the assembled URL.
 * getModelType maps that recorded kind to a model class, and assembledModel, given the kind, fills
 * a PXMessageList, a PXDiscountInfo or a bare PXModel.
 */
#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"

#include "PXEngine/Utilities/Utilities.h"

void PXMessageService::getMessageSettings()
{
    // The kind is set before sending, so the answer is matched with the right model class.
    setType(SettingsType);
    asynGet(assembledUrl(QStringLiteral("get_message_settings"), QString()));
}

void PXMessageService::switchMessage(const QString &messageTypeId, const QString &state)
{
    // Only null strings stop the call, and an empty id or state is still sent.
    if (messageTypeId.isNull() || state.isNull())
        return;
    setType(SwitchType);
    asynGet(assembledUrl(QStringLiteral("switch_message"),
                         param(QStringLiteral("message_type_id"), messageTypeId) + param(QStringLiteral("switch"), state)));
}

void PXMessageService::readMessage(const QString &messageTypeId, const QString &msgID, const QString &relationID)
{
    // Here an empty type id stops the request, as does a null one.
    if (messageTypeId.isEmpty())
        return;
    setType(ReadType);
    // Empty ids go as "0": for example, msgID "" with relationID "88" sends msg_id 0 and
    // relation_id 88.
    const QString params = param(QStringLiteral("message_type_id"), messageTypeId) +
                           param(QStringLiteral("msg_id"), msgID.isEmpty() ? QStringLiteral("0") : msgID) +
                           param(QStringLiteral("relation_id"), relationID.isEmpty() ? QStringLiteral("0") : relationID);
    asynGet(assembledUrl(QStringLiteral("read_message"), params));
}

void PXMessageService::getMessageDiscountForPage(qint64 page, qint64 pageSize)
{
    setType(DiscountType);
    // The page number and page size are written as plain decimal text.
    asynGet(assembledUrl(QStringLiteral("get_message_discount"),
                         param(QStringLiteral("page"), QString::number(page)) +
                             param(QStringLiteral("page_size"), QString::number(pageSize))));
}

PXModelClass PXMessageService::getModelType() const
{
    return getModelTypeForKind(type());
}

PXModelClass PXMessageService::getModelTypeForKind(int kind) const
{
    // Switch and read answers carry nothing to keep, so a plain PXModel is their class, and an
    // unknown kind gives null.
    switch (kind) {
    case SettingsType: return &pxModelClass<PXMessageList>;
    case SwitchType:
    case ReadType: return &pxModelClass<PXModel>;
    case DiscountType: return &pxModelClass<PXDiscountInfo>;
    default: return nullptr;
    }
}

PXMessageList *PXMessageService::assembleSettings(PXMessageList *list, const PXJson &dic)
{
    // Without a "settings_list" array the list is returned unchanged, so its msgList stays empty.
    if (!Utilities::checkArray(dic, "settings_list"))
        return list;
    for (const PXJson &item : dic["settings_list"].elements()) {
        auto message = std::make_shared<PXMessage>();
        message->msgID = Utilities::stringFromJsonValue(item["id"]);
        message->msgName = Utilities::stringFromJsonValue(item["type_name"]);
        // The wire gives the state as a number or a text ("01" too): written back as "%d".
        message->state = QString::number(item["switch"].intValue());
        list->msgList.append(message);
    }
    return list;
}

PXDiscountPtr PXMessageService::assembleDiscount(const PXJson &dic)
{
    // A nil item yields null, which the discount-list loop skips.
    if (dic.isNil())
        return nullptr;
    auto discount = std::make_shared<PXDiscount>();
    // Each field is read through stringFromJsonValue under its wire key.
    const auto text = [&dic](const char *key) { return Utilities::stringFromJsonValue(dic[key]); };
    discount->msgID = text("id");
    discount->custID = text("cust_id");
    discount->msgTypeID = text("message_type_id");
    discount->relationID = text("relation_id");
    discount->isRead = text("is_read");
    discount->imgUrl = text("img_url");
    discount->productName = text("product_name");
    discount->addedPrice = text("added_price");
    discount->vaildDate = text("vaild_date");
    discount->anewPrice = text("new_price");
    return discount;
}

PXModelPtr PXMessageService::assembledModel(const PXJson &dic, int kind)
{
    switch (kind) {
    case DiscountType: {
        auto info = std::make_shared<PXDiscountInfo>();
        // Without a "pagedata" object all six paging numbers stay 0.
        if (Utilities::checkDictionary(dic, "pagedata")) {
            const PXJson page = dic["pagedata"];
            info->total = page["total"].integerValue();
            info->pageCount = page["page_count"].integerValue();
            info->start = page["start"].integerValue();
            info->end = page["end"].integerValue();
            info->page = page["page"].integerValue();
            info->pagesize = page["pagesize"].integerValue();
        }
        // Items keep answer order, and nil items are skipped, so discountList can be shorter than
        // the array.
        if (Utilities::checkArray(dic, "discount_list")) {
            for (const PXJson &item : dic["discount_list"].elements())
                if (PXDiscountPtr discount = assembleDiscount(item))
                    info->discountList.append(discount);
        }
        return info;
    }
    case SettingsType: {
        auto list = std::make_shared<PXMessageList>();
        assembleSettings(list.get(), dic);
        return list;
    }
    // Switch, read and any other kind get an empty PXModel, never null.
    default: return std::make_shared<PXModel>();
    }
}
