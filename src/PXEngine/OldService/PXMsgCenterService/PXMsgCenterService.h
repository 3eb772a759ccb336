#pragma once

#include "PXEngine/OldService/PXMsgCenterService/PXHaveMsg.h"
#include "PXEngine/OldService/PXMsgCenterService/PXMsgList.h"
#include "PXEngine/OldService/PXMsgCenterService/PXSetMsg.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// Requests of the message centre: whether new messages wait, the system and personal message
// lists, and the two switches. The kind of the request sent last (serviceType) picks the
// model: 0 getSettingStatus -> PXSetMsg, 1 setSettingStatus -> PXModel, 2 getSysMessage and
// 3 getMyMessage -> PXMsgList, 4 getIsNotHaveMsg -> PXHaveMsg. No screen uses it yet; built and
// sent on the main thread, parsed on the engine's pool.
class PXMsgCenterService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum ServiceType { GetSettingType = 0, SetSettingType = 1, SysMessageType = 2, MyMessageType = 3, HaveMsgType = 4 };

    int serviceType() const { return type(); }

    // "news_notification_check".
    void getIsNotHaveMsg();
    // "news_notification_get" with "&type=1" (personal) or "&type=0" (system).
    void getMyMessage();
    void getSysMessage();
    // "news_notification_switch" with "&act=get", or "&act=set&type=<type>&status=<status>".
    void getSettingStatus();
    void setSettingStatus(qint64 status, qint64 type);

    PXModelClass getModelTypeForKind(int type) const override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
};
