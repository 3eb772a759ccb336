/*
 * Works as the hub for message-related requests on the main thread. It creates one service per
 * kind of request on first use, each bound to one of its callbacks, and cancels any request of
 * that kind still running before starting another. Good answers for unread counts, read marks and
 * the start-up configuration become notifications. The server time goes to the single block passed
 * to getTimeStamp. The center also holds the request engine's timestamp error count and its
 * variable device id.
 */
#include "Classes/Main/PXMessageCenter.h"

#include "Classes/Login/PXCMSmessage.h"
#include "Classes/Login/PXUserInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "Classes/Main/PXConfigService.h"
#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <cmath>

namespace {
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

void postValue(const char *name, const QVariant &value)
{
    QVariantMap info;
    info.insert(text(NSNotification::kValueObjectKey), value);
    NSNotificationCenter::defaultCenter()->postNotificationName(text(name), nullptr, info);
}
}  // namespace

PXMessageCenter::PXMessageCenter() = default;

PXMessageCenter::~PXMessageCenter()
{
    // Only services that were actually created are released. Each one is cast to the common base
    // so a single loop covers all four kinds.
    for (const auto &service : {std::static_pointer_cast<PXOldService>(m_readMsgService),
                                std::static_pointer_cast<PXOldService>(m_unreadService),
                                std::static_pointer_cast<PXOldService>(m_configService),
                                std::static_pointer_cast<PXOldService>(m_timeStampService)}) {
        if (service)
            service->releaseService();
    }
}

PXMessageCenter *PXMessageCenter::sharedCenter()
{
    // Never released: the request engine may still ask it while the process winds down. The
    // engine's parsing pool can be the first to ask, so the hub moves itself to the main thread,
    // where its services, timers and callbacks live.
    static PXMessageCenter *center = [] {
        auto *c = new PXMessageCenter;
        // Without an application object, the center stays on the thread that created it.
        if (QCoreApplication *app = QCoreApplication::instance(); app && c->thread() != app->thread())
            c->moveToThread(app->thread());
        return c;
    }();
    return center;
}

QString PXMessageCenter::valueForKey(const QString &key, const QString &ofURL)
{
    if (key.isEmpty() || ofURL.isEmpty())
        return {};
    // The query is taken fully encoded, so returned values stay percent-encoded.
    const QString query = QUrl(ofURL).query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return {};
    for (const QString &part : query.split(QLatin1Char('&'))) {
        // Parts with no "=" or with more than one are skipped, and the first matching key wins.
        // For example, "msg_id" in "?a=1&msg_id=9" gives "9", and a key that is absent gives a
        // null string.
        const QStringList pieces = part.split(QLatin1Char('='));
        if (pieces.size() == 2 && pieces.at(0) == key)
            return pieces.at(1);
    }
    return {};
}

// ---- services ----

std::shared_ptr<PXMessageService> PXMessageCenter::readMsgService()
{
    // The service is created on first use and kept; it calls back the member function given here.
    if (!m_readMsgService)
        m_readMsgService = std::make_shared<PXMessageService>(this, &PXMessageCenter::overReadMessage);
    return m_readMsgService;
}

std::shared_ptr<PXConfigService> PXMessageCenter::configService()
{
    if (!m_configService)
        m_configService = std::make_shared<PXConfigService>(this, &PXMessageCenter::overGetConfig);
    return m_configService;
}

std::shared_ptr<PXTimestampService> PXMessageCenter::timeStampService()
{
    if (!m_timeStampService)
        m_timeStampService = std::make_shared<PXTimestampService>(this, &PXMessageCenter::timeStampDidLoad);
    return m_timeStampService;
}

// ---- unread counts ----

std::shared_ptr<PXUserService> PXMessageCenter::unreadService()
{
    if (!m_unreadService)
        m_unreadService = std::make_shared<PXUserService>(this, &PXMessageCenter::unreadCountDidLoad);
    return m_unreadService;
}

void PXMessageCenter::refreshCMSUnreadCount()
{
    auto service = unreadService();
    // Any request still running is cancelled before the new one starts.
    service->cancelService();
    service->getCmsMessagecount();
}

void PXMessageCenter::refreshCMSUnreadCountAfterDelay(double seconds)
{
    // Seconds are rounded to milliseconds, so 1.5 gives 1500. Zero, negative and NaN values run
    // with no delay.
    const int ms = seconds > 0 ? static_cast<int>(std::lround(seconds * 1000.0)) : 0;
    dispatch_after(ms, this, [this] { refreshCMSUnreadCount(); });
}

void PXMessageCenter::unreadCountDidLoad(const PXModelPtr &model)
{
    if (!model || model->hasError())
        return;
    // Items without a link or a count have nothing a badge could show: they are skipped.
    auto message = std::dynamic_pointer_cast<PXCMSmessage>(model);
    // The answer may arrive as a PXCMSmessage, or as a plain model that is rebuilt from its
    // original dictionary.
    if (!message)
        message = PXCMSmessage::fromDictionary(model->dictOriginalData());
    QVariantMap counts;
    for (const auto &item : message->unread()) {
        if (item->link_url().isEmpty() || item->unread_count().isEmpty())
            continue;
        // Counts are keyed by link URL, so a later item with the same link replaces the earlier
        // count.
        counts.insert(item->link_url(), item->unread_count());
    }
    // No notification is posted when no item passes the filter.
    if (!counts.isEmpty())
        postValue(kPXUnreadMessageCountNotification, counts);
}

void PXMessageCenter::clearAllUnreadMessageState()
{
    // Posted with no sender and no user info.
    NSNotificationCenter::defaultCenter()->postNotificationName(text(kPXClearAllUnreadMessageNotification));
}

// ---- read marks ----

void PXMessageCenter::readMessage(const QString &messageTypeId, const QString &msgID, const QString &relationID)
{
    PXLOG(QStringLiteral("设定一个关联ID为已读"));
    readMsgService()->readMessage(messageTypeId, msgID, relationID);
}

void PXMessageCenter::overReadMessage(const PXModelPtr &model)
{
    if (!model || model->hasError())
        return;
    QVariantMap info;
    // The ids are read back from the request's URL. Keys missing from it are left out, and the
    // notification is posted even when none are found.
    const QString url = model->originalURL();
    if (!url.isEmpty()) {
        for (const char *key : {"message_type_id", "msg_id", "relation_id"}) {
            const QString value = valueForKey(text(key), url);
            if (!value.isNull())
                info.insert(text(key), value);
        }
    }
    NSNotificationCenter::defaultCenter()->postNotificationName(text(kPXMessageHandledNotification), nullptr, info);
}

// ---- server time ----

void PXMessageCenter::getTimeStamp(std::function<void(double)> block)
{
    // A null block is ignored, and no request is made.
    if (!block)
        return;
    // A new call replaces any block still waiting, so only the latest caller is answered.
    m_timeStampBlock = std::move(block);
    auto service = timeStampService();
    service->cancelService();
    service->setType(PXTimestampService::TimestampKind);
    service->getAsyntimestamp();
}

void PXMessageCenter::timeStampDidLoad(const PXModelPtr &model)
{
    // -1 marks a failed or missing answer; 0 marks an answer that is not a PXTimestamp.
    double value = -1;
    if (model && !model->hasError()) {
        auto stamp = std::dynamic_pointer_cast<PXTimestamp>(model);
        value = stamp ? pxDoubleValue(stamp->timestamp()) : 0;
    }
    if (m_timeStampBlock) {
        // The block is moved out and its slot cleared before the call, so a block that calls
        // getTimeStamp again keeps the new block it stores.
        auto block = std::move(m_timeStampBlock);
        m_timeStampBlock = nullptr;
        block(value);
    }
}

// ---- start-up configuration ----

void PXMessageCenter::getConfig()
{
    PXLOG(QStringLiteral("获取配置开关"));
    auto service = configService();
    service->cancelService();
    service->getConfig();
}

void PXMessageCenter::overGetConfig(const PXModelPtr &model)
{
    if (!model || model->hasError())
        return;
    const PXJson dic = model->dictOriginalData();
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // The server's integer is stored on the shared user info as an unsigned value.
    user->setH5LoginStatus(static_cast<quint64>(dic["h5_login_status"].integerValue()));

    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(dic["voice_search"].boolValue(), QStringLiteral("outlets voice search isopen"));
    const PXJson popDiv = dic["home_pop_div"];
    // home_pop_div is written only when present, so an answer without it keeps the stored value.
    if (!popDiv.isNil())
        defaults->setObject(popDiv.toVariant(), QStringLiteral("recomment_product_isopen"));
    // The preferences are written out before the notification, so observers read the new values.
    defaults->synchronize();
    // Observers receive the whole answer dictionary as the value object.
    postValue(kPXGetConfigDidLoadNotification, QVariant::fromValue(dic));
}

// ---- what the request engine keeps ----

qint64 PXMessageCenter::exceptionCount() const
{
    return m_exceptionCount.get();
}

void PXMessageCenter::setExceptionCount(qint64 count)
{
    m_exceptionCount.set(count);
}

bool PXMessageCenter::countTimeStampError(qint64 cap)
{
    // The count goes up while it is at most cap, within one update call. With cap 3 and a start of
    // 0, the call returns true four times, leaving the count at 4, and then returns false.
    return m_exceptionCount.update([cap](qint64 &count) {
        if (count > cap)
            return false;
        ++count;
        return true;
    });
}

QString PXMessageCenter::variableUDID() const
{
    return m_variableUDID.get();
}

void PXMessageCenter::setVariableUDID(const QString &udid)
{
    m_variableUDID.set(udid);
}
