/*
 * Sends the five message-centre requests and turns their JSON answers into models. Each request
 * method stores its kind with setType before sending a GET through assembledUrl.
 * getModelTypeForKind and assembledModel switch on that stored kind. Message lists are flattened
 * from groups and ordered by id; the set-switch answer and unknown kinds give a bare PXModel.
 */
#include "PXEngine/OldService/PXMsgCenterService/PXMsgCenterService.h"

#include "PXEngine/Utilities/Utilities.h"

#include <algorithm>

namespace {

const QString kMsgCenterCheckAction = QStringLiteral("news_notification_check");
const QString kMsgCenterGetAction = QStringLiteral("news_notification_get");
const QString kMsgCenterSwitchAction = QStringLiteral("news_notification_switch");

PXMsgPtr msgCenterMessage(const PXJson &dic)
{
    auto msg = std::make_shared<PXMsg>();
    msg->m_id = dic["id"].integerValue();
    const auto text = [&dic](const char *key) { return Utilities::stringFromJsonValue(dic[key]); };
    msg->title = text("title");
    msg->content = text("content");
    msg->jump = text("jump");
    msg->creation_date = text("creation_date");
    msg->template_id = text("template_id");
    return msg;
}

} // namespace

void PXMsgCenterService::getIsNotHaveMsg()
{
    // setType must run before asynGet, since the answer is parsed by the kind stored here.
    setType(HaveMsgType);
    asynGet(assembledUrl(kMsgCenterCheckAction, QString()));
}

void PXMsgCenterService::getMyMessage()
{
    setType(MyMessageType);
    asynGet(assembledUrl(kMsgCenterGetAction, QStringLiteral("&type=1")));
}

void PXMsgCenterService::getSysMessage()
{
    setType(SysMessageType);
    asynGet(assembledUrl(kMsgCenterGetAction, QStringLiteral("&type=0")));
}

void PXMsgCenterService::getSettingStatus()
{
    setType(GetSettingType);
    asynGet(assembledUrl(kMsgCenterSwitchAction, QStringLiteral("&act=get")));
}

void PXMsgCenterService::setSettingStatus(qint64 status, qint64 kind)
{
    setType(SetSettingType);
    // arg fills %1 with kind and %2 with status, so setSettingStatus(1, 0) sends
    // "&act=set&type=0&status=1".
    asynGet(assembledUrl(kMsgCenterSwitchAction, QStringLiteral("&act=set&type=%1&status=%2").arg(kind).arg(status)));
}

PXModelClass PXMsgCenterService::getModelTypeForKind(int kind) const
{
    switch (kind) {
    case GetSettingType: return &pxModelClass<PXSetMsg>;
    case SysMessageType:
    case MyMessageType: return &pxModelClass<PXMsgList>;
    case HaveMsgType: return &pxModelClass<PXHaveMsg>;
    // SetSettingType lands here and gets no model class, though assembledModel still returns a
    // bare PXModel for it.
    default: return nullptr;
    }
}

PXModelPtr PXMsgCenterService::assembledModel(const PXJson &dic, int kind)
{
    switch (kind) {
    case GetSettingType: {
        auto set = std::make_shared<PXSetMsg>();
        const PXJson status = dic["status"];
        // A missing key keeps the default true, so only the switches the answer names can turn
        // off.
        if (!status["person"].isNil())
            set->person = status["person"].boolValue();
        if (!status["public"].isNil())
            set->system = status["public"].boolValue();
        return set;
    }
    case HaveMsgType: {
        auto have = std::make_shared<PXHaveMsg>();
        // Counts per kind are summed: [2, 0, 3] gives 5.
        for (const PXJson &count : dic["hasNew"].elements())
            have->hasNew += count.integerValue();
        return have;
    }
    case SysMessageType:
    case MyMessageType: {
        auto list = std::make_shared<PXMsgList>();
        for (const PXJson &group : dic["data"].elements())
            for (const PXJson &item : group.elements())
                if (item.isObject())
                    list->contents.append(msgCenterMessage(item));
        // Higher ids come first, and stable_sort keeps answer order among equal ids: 3, 7, 7
        // becomes 7, 7, 3.
        std::stable_sort(list->contents.begin(), list->contents.end(),
                         [](const PXMsgPtr &a, const PXMsgPtr &b) { return a->m_id > b->m_id; });
        return list;
    }
    default: return std::make_shared<PXModel>();
    }
}
