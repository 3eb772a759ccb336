/*
 * Keeps the microblog account data for the whole app and sends shared content to the right outlet.
 * Six profile fields are stored in a property-list file in the documents directory. The two access
 * tokens are stored as one JSON keychain item. mutex_ guards accounts_ and keptTokens_: update and
 * saveData change the data and write it under the lock, and the keychain is touched only when the
 * token pair differs from keptTokens_. shareType sends microblog shares to the authorization
 * screen or the compose screen, after checking the token on the global queue, and sends chat
 * shares to the chat client.
 */
#include "Common/PXShareCenter/PXShareCenter.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Common/PXShareCenter/PXOAuth2VC.h"
#include "Common/PXShareCenter/PXShareContentVC.h"
#include "Common/PXShareCenter/PXSinaWeiBoEngine.h"
#include "Common/PXShareCenter/PXTCWeiBoEngine.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UINavigationController.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QPointer>
#include <QVariantMap>

namespace {

// The file keys of the six fields kept in the file; the two tokens go to one keychain item.
const char *const kShareFileKeys[] = {"sinaUid", "sinaScreenName", "sinaImage", "tcOpenid", "tcNick", "tcImage"};

// The order of the pointers matches kShareFileKeys, so one index names both the key and its field.
// There is no range check: callers loop over the size of kShareFileKeys.
QString *shareFileField(PXShareCenter::Accounts &a, int index)
{
    QString *fields[] = {&a.sinaUid, &a.sinaScreenName, &a.sinaImage, &a.tcOpenid, &a.tcNick, &a.tcImage};
    return fields[index];
}

// The desktop secret store talks over the session bus from the main thread only, and may take
// seconds to answer when none runs: the tokens are one item, written only when they changed;
// the engines' writes from the pool go to the main thread in order, a read from the pool waits
// for it.
bool shareOnMainThread()
{
    // Also true when no application object exists, so the keychain is then called directly on the
    // current thread.
    return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}

// If both tokens are empty, the item is deleted instead of storing empty strings. Off the main
// thread the write is queued without waiting. A failed write is only logged, and keptTokens_ has
// already moved on, so the same pair is not written again.
void shareWriteTokens(const QString &sina, const QString &tencent)
{
    const auto write = [sina, tencent] {
        const QString service = QString::fromLatin1(PXShareCenter::kKeychainService);
        const QString account = QString::fromLatin1(PXShareCenter::kKeychainAccount);
        if (sina.isEmpty() && tencent.isEmpty()) {
            PXKeychain::deletePassword(service, account);
            return;
        }
        const PXJson item = PXJson::object({{"sina", PXJson::fromString(sina)}, {"tc", PXJson::fromString(tencent)}});
        if (!PXKeychain::setPassword(QString::fromUtf8(item.toJsonText()), service, account))
            PXLOG(QStringLiteral("share tokens not kept: no secret store answers"));
    };
    if (shareOnMainThread())
        write();
    else
        dispatch_main_async(write);
}

// Off the main thread this call blocks until the main thread has read the item. loadData accepts
// only string members, so any other value gives empty tokens.
PXJson shareReadTokens()
{
    const QString service = QString::fromLatin1(PXShareCenter::kKeychainService);
    const QString account = QString::fromLatin1(PXShareCenter::kKeychainAccount);
    QString text;
    if (shareOnMainThread())
        text = PXKeychain::password(service, account);
    else
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { text = PXKeychain::password(service, account); },
            Qt::BlockingQueuedConnection);
    return PXJson::parse(text.toUtf8());
}

}  // namespace

PXShareCenter::PXShareCenter() = default;

// call_once creates and loads the center exactly once, even when several threads race here. The
// center is never deleted.
PXShareCenter *PXShareCenter::sharedCenter()
{
    static PXShareCenter *center = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        center = new PXShareCenter();
        center->loadData();
    });
    return center;
}

QString PXShareCenter::filePath()
{
    return PXPaths::childPath(PXPaths::documentsDirectory(), QString::fromLatin1(kFileName));
}

// On first run setDefault writes an empty file. Its empty tokens equal the default keptTokens_, so
// the keychain is left alone and is still read below. The read happens outside the lock, and the
// result is installed under it.
void PXShareCenter::loadData()
{
    if (!QFile::exists(filePath()))
        setDefault();
    const QVariantMap dict = PXPropertyList::readFile(filePath()).toMap();
    Accounts loaded;
    for (int i = 0; i < int(std::size(kShareFileKeys)); ++i)
        *shareFileField(loaded, i) = dict.value(QLatin1String(kShareFileKeys[i])).toString();
    const PXJson tokens = shareReadTokens();
    loaded.sinaAccessToken = tokens["sina"].isString() ? tokens["sina"].toString() : QString();
    loaded.tcAccessToken = tokens["tc"].isString() ? tokens["tc"].toString() : QString();
    QMutexLocker lock(&mutex_);
    accounts_ = loaded;
    // Recording the loaded pair means a later write that leaves the tokens unchanged does not
    // touch the keychain.
    keptTokens_ = {loaded.sinaAccessToken, loaded.tcAccessToken};
}

void PXShareCenter::setDefault()
{
    QMutexLocker lock(&mutex_);
    accounts_ = Accounts();
    writeLocked();
}

void PXShareCenter::saveData()
{
    QMutexLocker lock(&mutex_);
    writeLocked();
}

// Caller holds mutex_. The whole file is rewritten each time, even when only a token changed.
void PXShareCenter::writeLocked()
{
    QVariantMap dict;
    for (int i = 0; i < int(std::size(kShareFileKeys)); ++i)
        dict.insert(QLatin1String(kShareFileKeys[i]), *shareFileField(accounts_, i));
    PXPaths::ensureDirectory(PXPaths::documentsDirectory());
    PXPropertyList::writeFile(filePath(), dict);
    const QPair<QString, QString> tokens{accounts_.sinaAccessToken, accounts_.tcAccessToken};
    if (tokens != keptTokens_) {
        keptTokens_ = tokens;
        shareWriteTokens(tokens.first, tokens.second);
    }
}

PXShareCenter::Accounts PXShareCenter::accounts() const
{
    QMutexLocker lock(&mutex_);
    return accounts_;
}

// change runs with mutex_ held, and QMutex is not recursive, so a change that calls accounts or
// update deadlocks.
void PXShareCenter::update(const std::function<void(Accounts &)> &change)
{
    QMutexLocker lock(&mutex_);
    change(accounts_);
    writeLocked();
}

// One lock per service: every type except Tencent uses the Sina lock.
std::mutex &PXShareCenter::engineLock(qint64 service)
{
    static std::mutex locks[2];
    return locks[service == PXShareTypeTCWeibo ? 1 : 0];
}

// ---- dispatch ----

void PXShareCenter::shareType(qint64 type, const UIImage &thumbnail, const QString &content, const QString &imageUrl,
                              const QString &url, const QString &price)
{
    // Types outside the four known ones do nothing.
    switch (quint64(type)) {
    case PXShareTypeSinaWeibo: handleSinaWeiBoContent(content, imageUrl, url, price); break;
    case PXShareTypeTCWeibo: handleTCWeiBoContent(content, imageUrl, url, price); break;
    case PXShareTypeWXSession: handleWXSessionSceneContent(content, thumbnail, url); break;
    case PXShareTypeWXTimeline: handleWXTimelineSceneContent(content, thumbnail, url); break;
    default: break;
    }
}

void PXShareCenter::handleSinaWeiBoContent(const QString &content, const QString &imageUrl, const QString &url,
                                           const QString &price)
{
    handleWeiBo(PXShareTypeSinaWeibo, content, imageUrl, url, price);
}

void PXShareCenter::handleTCWeiBoContent(const QString &content, const QString &imageUrl, const QString &url,
                                         const QString &price)
{
    handleWeiBo(PXShareTypeTCWeibo, content, imageUrl, url, price);
}

void PXShareCenter::handleWeiBo(qint64 type, const QString &content, const QString &imageUrl, const QString &url,
                                const QString &price)
{
    // If there is no slide navigation, nothing is shared.
    QPointer<UINavigationController> nav = PXSlideLayer::sharedLayer()->slipNav();
    if (!nav)
        return;
    const PXShareProduct product{content, imageUrl, url, price};
    const Accounts stored = accounts();
    const QString token = type == PXShareTypeSinaWeibo ? stored.sinaAccessToken : stored.tcAccessToken;
    // With no stored token the authorization screen opens at once, without a network check.
    if (token.isEmpty()) {
        nav->pushViewController(PXOAuth2VC::forShare(type, PXOAuthViewTypeShare, product), true);
        return;
    }
    // The token check may block, so it runs on the global queue, and the push happens back on the
    // main queue.
    dispatch_global_async([nav, type, product] {
        const bool usable = type == PXShareTypeSinaWeibo ? PXSinaWeiBoEngine::checkAccessToken()
                                                         : PXTCWeiBoEngine::checkAccessToken();
        dispatch_main_async([nav, type, product, usable] {
            // The panel the shopper shared from may have closed meanwhile.
            if (!nav)
                return;
            UIViewController *next = usable ? static_cast<UIViewController *>(PXShareContentVC::forShare(type, product))
                                            : PXOAuth2VC::forShare(type, PXOAuthViewTypeShare, product);
            nav->pushViewController(next, true);
        });
    });
}

void PXShareCenter::handleWXSessionSceneContent(const QString &content, const UIImage &thumbnail, const QString &url)
{
    // Scene 0 with a fixed title; the timeline share passes scene 1 and uses the content as both
    // title and description.
    sendWXMessage(0, QStringLiteral("分享商品"), content, thumbnail, url);
}

void PXShareCenter::handleWXTimelineSceneContent(const QString &content, const UIImage &thumbnail, const QString &url)
{
    sendWXMessage(1, content, content, thumbnail, url);
}

void PXShareCenter::sendWXMessage(int scene, const QString &title, const QString &content, const UIImage &thumbnail,
                                  const QString &url)
{
    PXChatClient *chat = PXOutsideServices::chat();
    // Without a chat client the share is dropped silently.
    if (!chat)
        return;
    QVariantMap message{{QStringLiteral("title"), title},
                        {QStringLiteral("description"), content},
                        {QStringLiteral("thumbnail"), QVariant::fromValue(thumbnail.toImage())},
                        {QStringLiteral("webpageUrl"), url}};
    chat->sendMessage(QVariantMap{{QStringLiteral("message"), message},
                                  {QStringLiteral("bText"), false},
                                  {QStringLiteral("scene"), scene}});
}

bool PXShareCenter::isWXAppInstalled() const
{
    PXChatClient *chat = PXOutsideServices::chat();
    return chat && chat->isAppInstalled();
}
