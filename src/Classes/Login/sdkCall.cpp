/*
 * Keeps one lazily made sdkCall behind a mutex and turns the library's results into notifications.
 * authorize passes permissions to the shared client and maps its three session results onto the
 * callback methods. Each callback, and each API response whose name is in the table, goes through
 * post. post queues the notification on the main thread and drops it if the object was deleted
 * first. resetSDK clears the pointer at once but defers the deletion, so the next getinstance
 * makes a fresh object.
 */
#include "Classes/Login/sdkCall.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIAlertView.h"

#include <QMutex>
#include <QPointer>

namespace {

QMutex sdkCallMutex;
sdkCall *sdkCallInstance = nullptr;

// The library's API responses and the notification each becomes.
const char *const kSdkCallResponses[] = {
    "getUserInfoResponse", "getListResponse",   "getListPhotoResponse",     "kCheckPageFansResponse",
    "addShareResponse",    "kAddAlbumResponse", "uploadPicResponse",        "kAddOneBlogResponse",
    "addTopicResponse",    "kSetUserHeadPicResponse", "kGetVipInfoResponse", "kGetVipRichInfoResponse",
    "kMatchNickTipsResponse", "kGetIntimateFriendResponse", "kSendStoryResponse"};

}  // namespace

sdkCall *sdkCall::getinstance()
{
    QMutexLocker lock(&sdkCallMutex);
    if (!sdkCallInstance)
        sdkCallInstance = new sdkCall();
    return sdkCallInstance;
}

void sdkCall::resetSDK()
{
    QMutexLocker lock(&sdkCallMutex);
    // deleteLater lets the current event finish. Closures already queued by post then find their
    // QPointer null and post nothing.
    if (sdkCallInstance)
        sdkCallInstance->deleteLater();
    sdkCallInstance = nullptr;
}

void sdkCall::showInvalidTokenOrOpenIDMessage()
{
    auto *alert = new UIAlertView(QStringLiteral("api调用失败"), QStringLiteral("可能授权已过期，请重新获取"), nullptr,
                                  QStringLiteral("OK"));
    alert->show();
}

void sdkCall::authorize(const QStringList &permissions)
{
    QPointer<sdkCall> self = this;
    // The result can arrive after resetSDK has deleted this object; the guarded pointer turns it
    // into a no-op.
    oauth()->authorize(permissions, [self](PXInstantMessagingClient::SessionResult result) {
        if (!self)
            return;
        switch (result) {
        case PXInstantMessagingClient::SessionResult::SignedIn: self->tencentDidLogin(); break;
        // The cancelled flag is ignored, so a failure and a missing network both end in
        // loginFailed.
        case PXInstantMessagingClient::SessionResult::Failed: self->tencentDidNotLogin(false); break;
        case PXInstantMessagingClient::SessionResult::NoNetwork: self->tencentDidNotNetWork(); break;
        }
    });
}

void sdkCall::post(const char *name, const QVariantMap &userInfo)
{
    // Observers are screens: they hear it on the main thread whatever thread the library used.
    QPointer<sdkCall> self = this;
    // The name is copied into a QString now, so the closure does not depend on the caller's
    // pointer.
    const QString notification = QString::fromLatin1(name);
    dispatch_main_async([self, notification, userInfo] {
        if (self)
            NSNotificationCenter::defaultCenter()->postNotificationName(notification, self, userInfo);
    });
}

void sdkCall::tencentDidLogin()
{
    post(kLoginSuccessed);
}

void sdkCall::tencentDidNotLogin(bool)
{
    post(kLoginFailed);
}

void sdkCall::tencentDidNotNetWork()
{
    post(kLoginFailed);
}

void sdkCall::didReceiveResponse(const QString &name, const QVariant &response)
{
    // Exact, case-sensitive comparison against the 15 table names; a name not in the table posts
    // nothing.
    for (const char *known : kSdkCallResponses) {
        if (name == QLatin1String(known)) {
            post(known, {{QStringLiteral("kResponse"), response}});
            return;
        }
    }
}

void sdkCall::tencentCloseWindow(QObject *controller)
{
    // The sender is also put in the user info under "oauth", next to the controller under
    // "UIViewController".
    post("kCloseWnd", {{QStringLiteral("oauth"), QVariant::fromValue(static_cast<QObject *>(this))},
                       {QStringLiteral("UIViewController"), QVariant::fromValue(controller)}});
}
