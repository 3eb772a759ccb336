#pragma once

#include "platform/services/PXOutsideServices.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

// The process-wide owner of the instant-messaging (QQ) client library's sign-in object: it turns
// the library's callbacks into notifications the sign-in screen observes ("loginSuccessed",
// "loginFailed"; the API responses under their own names with the response in "kResponse"),
// posted on the main thread with this object as sender. The library is a platform stand-in; its
// application is not installed here, so an authorisation ends in "loginFailed".
//
// One instance (getinstance), made under a lock; resetSDK forgets it. Main thread for the rest.
class sdkCall : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kLoginSuccessed = "loginSuccessed";
    static constexpr const char *kLoginFailed = "loginFailed";

    static sdkCall *getinstance();
    static void resetSDK();
    // The alert for a profile request the library refused: "api调用失败".
    static void showInvalidTokenOrOpenIDMessage();

    // The library's sign-in object (the shared client; tests replace it).
    PXInstantMessagingClient *oauth() const { return PXInstantMessagingClient::shared(); }
    // Asks the library to authorise `permissions`; the outcome arrives as a notification.
    void authorize(const QStringList &permissions);

    // ---- the library's callbacks ----
    void tencentDidLogin();
    void tencentDidNotLogin(bool cancelled);
    void tencentDidNotNetWork();
    // An API response of the library: posted under `name` (a fixed table, see the .cpp) with the
    // response in "kResponse"; unknown names are dropped.
    void didReceiveResponse(const QString &name, const QVariant &response);
    void tencentCloseWindow(QObject *controller);

    QVariantList photos() const { return photos_; }
    QVariantList thumbPhotos() const { return thumbPhotos_; }

private:
    sdkCall() = default;
    void post(const char *name, const QVariantMap &userInfo = {});

    QVariantList photos_;
    QVariantList thumbPhotos_;
};
