/*
 * Sends the second-generation message-centre requests as GETs: each method joins an action name
 * with query pairs built by param and hands the URL from assembledUrl to asynGet. None calls
 * setType, so nothing here tells the answers apart.
 */
#include "PXEngine/OldService/PXMsgCenterService/PXMyMsgService.h"

namespace {

const QString kMyMsgCheckAction = QStringLiteral("news_notification_check_v2");
const QString kMyMsgFetchAction = QStringLiteral("news_notification_fetch");
const QString kMyMsgSwitchAction = QStringLiteral("news_notification_switch_v2");

} // namespace

void PXMyMsgService::news_notification_check_v2()
{
    // msg_type 0 asks about any new message; the red-dot check differs only in sending 1.
    asynGet(assembledUrl(kMyMsgCheckAction, param(QStringLiteral("msg_type"), QStringLiteral("0"))));
}

void PXMyMsgService::news_notification_have_reddot()
{
    asynGet(assembledUrl(kMyMsgCheckAction, param(QStringLiteral("msg_type"), QStringLiteral("1"))));
}

void PXMyMsgService::news_notification_fetch_systemMsg()
{
    asynGet(assembledUrl(kMyMsgFetchAction, param(QStringLiteral("m"), QStringLiteral("public"))));
}

void PXMyMsgService::news_notification_fetch_personalMsg(const QString &className, int pageIndex, int pageSize)
{
    asynGet(assembledUrl(kMyMsgFetchAction, param(QStringLiteral("m"), QStringLiteral("personal")) +
                                                QStringLiteral("&cursor=%1&size=%2").arg(pageIndex).arg(pageSize) +
                                                param(QStringLiteral("class_name"), className)));
}

void PXMyMsgService::get_news_notification_switch_v2()
{
    asynGet(assembledUrl(kMyMsgSwitchAction,
                         param(QStringLiteral("act"), QStringLiteral("get")) + param(QStringLiteral("switch_type"), QStringLiteral("1"))));
}

void PXMyMsgService::set_news_notification_switch_v2(bool on)
{
    asynGet(assembledUrl(kMyMsgSwitchAction, param(QStringLiteral("act"), QStringLiteral("set")) +
                                                 param(QStringLiteral("type_id"), QStringLiteral("0")) +
                                                 param(QStringLiteral("switch_type"), QStringLiteral("1")) +
                                                 param(QStringLiteral("switch"), on ? QStringLiteral("0") : QStringLiteral("1"))));
}
