#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"

void PXMessageService::readMessage(const QString &messageTypeId, const QString &msgID, const QString &relationID)
{
    if (messageTypeId.isEmpty())
        return;
    const QString params = param(QStringLiteral("message_type_id"), messageTypeId) +
                           param(QStringLiteral("msg_id"), msgID.isEmpty() ? QStringLiteral("0") : msgID) +
                           param(QStringLiteral("relation_id"), relationID.isEmpty() ? QStringLiteral("0") : relationID);
    asynGet(assembledUrl(QStringLiteral("read_message"), params));
}

PXModelPtr PXMessageService::assembledModel(const PXJson &, int)
{
    return std::make_shared<PXModel>();
}
