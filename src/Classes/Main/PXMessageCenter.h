#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXLockedValue.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class PXConfigService;
class PXMessageService;
class PXTimestampService;
class PXUserService;

// Broadcasts of the message centre. A dictionary that is the post's object travels as the
// post's value object (user info key "object", read with NSNotification::objectValue).
//   "notification unread message count": object = QVariantMap link_url -> unread_count (texts),
//       one entry per unread item; posted only when at least one item came.
//   "notification clear all unread message": no object, no user info.
//   "a message has been handled for notification": user info = those of "message_type_id",
//       "msg_id", "relation_id" the read mark's request carried (empty when none).
//   "notification get config did load": object = the get_config answer as
//       QVariant::fromValue(PXJson) (key order and number types kept).
inline constexpr char kPXUnreadMessageCountNotification[] = "notification unread message count";
inline constexpr char kPXClearAllUnreadMessageNotification[] = "notification clear all unread message";
inline constexpr char kPXMessageHandledNotification[] = "a message has been handled for notification";
inline constexpr char kPXGetConfigDidLoadNotification[] = "notification get config did load";

// The process's hub of shared small state and of requests that several screens start but
// nobody owns: unread counts of the server's CMS messages (broadcast to the badges), read marks,
// a one-shot fetch of the server time, the start-up configuration switches, and what the request
// engine keeps for the run (the counter of consecutive time-stamp errors and the cached device
// identifier).
//
// Threads: everything runs on the main thread, except exceptionCount / setExceptionCount and
// variableUDID / setVariableUDID, which the request engine also calls from its parsing pool; those
// sit behind a lock.
class PXMessageCenter : public QObject
{
public:
    // The one hub of the process, created on first use (from any thread; it lives on the main
    // thread) and never released; never null.
    static PXMessageCenter *sharedCenter();

    // The first "key=value" part of the URL's query whose split at "=" gives exactly two pieces
    // and whose name equals `key`; values are not decoded. Null QString when the key or the URL
    // is empty, when the URL has no query, or when no part matches.
    static QString valueForKey(const QString &key, const QString &ofURL);

    // ---- unread counts ----
    // Cancels the running unread request and asks "get_cms_message_count" (pageid 0).
    void refreshCMSUnreadCount();
    // Schedules one more refreshCMSUnreadCount on the main thread after `seconds`.
    void refreshCMSUnreadCountAfterDelay(double seconds);
    // The answer: posts the unread-count broadcast when it holds at least one complete item.
    void unreadCountDidLoad(const PXModelPtr &model);
    // Posts "notification clear all unread message" (at sign-out).
    void clearAllUnreadMessageState();

    // ---- read marks ----
    // Sends "read_message" (a mark still in flight is not cancelled).
    void readMessage(const QString &messageTypeId, const QString &msgID, const QString &relationID);
    void overReadMessage(const PXModelPtr &model);

    // ---- server time ----
    // Keeps `block` as the one pending block (replacing an earlier one), cancels the running
    // time request and sends "get_time". The block is called once with the server time in
    // seconds, -1 when the request failed. A null block does nothing.
    void getTimeStamp(std::function<void(double)> block);
    void timeStampDidLoad(const PXModelPtr &model);

    // ---- start-up configuration ----
    // Cancels the running configuration request and sends "get_config".
    void getConfig();
    // Applies the answer: the user's web sign-in status, "outlets voice search isopen",
    // "recomment_product_isopen", then the get-config broadcast.
    void overGetConfig(const PXModelPtr &model);

    // ---- what the request engine keeps (any thread) ----
    qint64 exceptionCount() const;
    void setExceptionCount(qint64 count);
    // One more consecutive time-stamp error, as one step: adds 1 and gives true while the count
    // is at most `cap`; at a higher count it changes nothing and gives false (the run is endless).
    bool countTimeStampError(qint64 cap);
    // The cached device identifier; a null QString until it is first computed.
    QString variableUDID() const;
    void setVariableUDID(const QString &udid);

    // ---- the services, created on first use and kept ----
    std::shared_ptr<PXMessageService> readMsgService();
    std::shared_ptr<PXUserService> unreadService();
    std::shared_ptr<PXConfigService> configService();
    std::shared_ptr<PXTimestampService> timeStampService();

    // Whether a server-time block is waiting for its answer.
    bool hasPendingTimeStampBlock() const { return static_cast<bool>(m_timeStampBlock); }

    PXMessageCenter();
    ~PXMessageCenter() override;

private:
    PXLockedValue<qint64> m_exceptionCount{0};
    PXLockedValue<QString> m_variableUDID;

    std::shared_ptr<PXMessageService> m_readMsgService;
    std::shared_ptr<PXUserService> m_unreadService;
    std::shared_ptr<PXConfigService> m_configService;
    std::shared_ptr<PXTimestampService> m_timeStampService;
    std::function<void(double)> m_timeStampBlock;
};
