#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// Requests of the shopper's messages. What the shell needs of it: the read mark.
class PXMessageService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // GET of the signed "read_message" envelope with "&message_type_id=", "&msg_id=" and
    // "&relation_id=" (a missing message or relation id goes as "0"). Nothing is sent without a
    // message type id. Answers are plain PXModels.
    void readMessage(const QString &messageTypeId, const QString &msgID, const QString &relationID);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
};
