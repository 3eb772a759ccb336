#pragma once

#include "Classes/MyPelora/MySelfPelo/PXDiscountInfo.h"
#include "Classes/MyPelora/MySelfPelo/PXMessageList.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// Requests of the shopper's message notices: the notice kinds with their on/off state, the
// switching of one kind, the read mark of a notice and the pages of price-drop notices. Users:
// the settings panels (read and switch), the price-drop notices screen (pages), the unread-count
// hub and the rewards list (read marks). One instance serves one kind of request at a time; the
// kind of the request sent last (serviceType) picks the answer model:
//   0 getMessageSettings -> PXMessageList, 1 switchMessage -> PXModel,
//   2 readMessage -> PXModel, 3 getMessageDiscountForPage -> PXDiscountInfo.
// Built and sent on the main thread; answers are parsed on the engine's pool and delivered on
// the main thread.
class PXMessageService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum ServiceType { SettingsType = 0, SwitchType = 1, ReadType = 2, DiscountType = 3 };

    int serviceType() const { return type(); }

    // "get_message_settings", no parameters of its own.
    void getMessageSettings();
    // "switch_message" with "&message_type_id=" and "&switch="; nothing is sent when either is
    // null.
    void switchMessage(const QString &messageTypeId, const QString &state);
    // GET of the signed "read_message" envelope with "&message_type_id=", "&msg_id=" and
    // "&relation_id=" (a missing message or relation id goes as "0"). Nothing is sent without a
    // message type id.
    void readMessage(const QString &messageTypeId, const QString &msgID, const QString &relationID);
    // "get_message_discount" with "&page=" and "&page_size=".
    void getMessageDiscountForPage(qint64 page, qint64 pageSize);

    PXModelClass getModelType() const override;
    PXModelClass getModelTypeForKind(int type) const override;
    PXModelPtr assembledModel(const PXJson &dic, int type) override;

    static PXMessageList *assembleSettings(PXMessageList *list, const PXJson &dic);
    static PXDiscountPtr assembleDiscount(const PXJson &dic);
};
