#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The second generation of the message-centre requests. It does not parse the answers: the
// owner gets the engine's base model with the raw answer (dictOriginalData). No screen uses it
// yet; main thread only.
class PXMyMsgService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // "news_notification_check_v2" with "&msg_type=0" (any new message) or "&msg_type=1" (the
    // red dot of personal messages).
    void news_notification_check_v2();
    void news_notification_have_reddot();
    // "news_notification_fetch" of the public messages, or of a page of the personal ones of a
    // class ("&cursor=", "&size=", "&class_name=").
    void news_notification_fetch_systemMsg();
    void news_notification_fetch_personalMsg(const QString &className, int pageIndex, int pageSize);
    // "news_notification_switch_v2" of the personal messages: read, or set (its wire "switch" is
    // "0" to turn them on and "1" to turn them off).
    void get_news_notification_switch_v2();
    void set_news_notification_switch_v2(bool on);
};
