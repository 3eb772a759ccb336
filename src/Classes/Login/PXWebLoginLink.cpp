/*
 * Decides how a web sign-in page treats each navigation, builds the address of the mall's web
 * sign-in form, and stores the outcome of a sign-in. decide reads only the request's scheme, the
 * host of its main document and the percent-decoded full address. webHost picks the form host from
 * the stored API entry and the settings, and formAddress builds on that host. storeSignIn either
 * replaces the signed-in state or shows a failure toast on the given view.
 */
#include "Classes/Login/PXWebLoginLink.h"

#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/NSURLRequest.h"

#include <QUrl>

namespace {

// Reduces an address to scheme, host and port: path, query, fragment and user info are all
// dropped, and an empty address gives an empty text.
QString webLoginOrigin(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::RemoveUserInfo);
}

}  // namespace

bool PXWebLoginLink::valid(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("(null)");
}

PXWebLoginLink PXWebLoginLink::decide(const NSURLRequest &request)
{
    PXWebLoginLink link;
    // The scheme is lowercased, so "HTTPS" or "LoginSuccess" match as well; an empty or "(null)"
    // scheme returns the default Refuse.
    const QString scheme = request.scheme().toLower();
    if (!valid(scheme))
        return link;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        link.action = Action::Open;
        return link;
    }
    // These are prefix tests, so any scheme that begins with these words counts. A scheme that
    // begins with neither is opened like a web page, without any host check.
    const bool success = scheme.startsWith(QLatin1String("loginsuccess"));
    const bool back = scheme.startsWith(QLatin1String("loginback"));
    if (!success && !back) {
        link.action = Action::Open;
        return link;
    }
    // Only the mall's own pages may sign the shopper in or close the page.
    if (!PXLinkRouter::isMallHost(request.mainDocumentURL().host()))
        return link;
    // A leave link from a mall page carries no values, so none are read.
    if (back) {
        link.action = Action::Leave;
        return link;
    }
    // The values are read from the whole address after percent-decoding, so encoded nicknames
    // arrive as plain text. A value missing from the link is whatever getProperty gives for an
    // absent name.
    const QString decoded = QUrl::fromPercentEncoding(request.absoluteString().toUtf8());
    link.action = Action::SignIn;
    link.sessionID = PXUIUtils::getProperty(QStringLiteral("sessionID"), decoded);
    link.type = PXUIUtils::getProperty(QStringLiteral("type"), decoded);
    link.nickname = PXUIUtils::getProperty(QStringLiteral("nickname"), decoded);
    link.isregister = PXUIUtils::getProperty(QStringLiteral("isregister"), decoded);
    return link;
}

QString PXWebLoginLink::webHost()
{
    // The host of the stored API entry is compared with the hosts of the staging and production
    // entries in the settings. An empty host matches neither, so the fallback is the entry's own
    // origin (empty when the entry is empty).
    const QString api = NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("API_PREFIX"));
    const QString apiHost = QUrl(api).host();
    const auto hostOf = [](const QString &setting) { return QUrl(PXSettings::text(setting)).host(); };
    if (!apiHost.isEmpty() && apiHost == hostOf(QStringLiteral("api_prefix_staging")))
        return PXSettings::text(QStringLiteral("web_login_host_staging"));
    if (!apiHost.isEmpty() && apiHost == hostOf(QStringLiteral("api_prefix_production")))
        return PXSettings::text(QStringLiteral("web_login_host_production"));
    return webLoginOrigin(QUrl(api));
}

QString PXWebLoginLink::formAddress(const QString &path)
{
    // The host is read once, so the form host and the return address sent in "burl" always agree.
    const QString host = webHost();
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    // Each value is percent-encoded on its own before it is joined; burl is the web host followed
    // by "/success.html".
    return host + path + QStringLiteral("?sid=") + PXOldService::percentEncoded(PXSettings::text(QStringLiteral("web_login_sid"))) +
           QStringLiteral("&burl=") + PXOldService::percentEncoded(host + QStringLiteral("/success.html")) +
           QStringLiteral("&client_version=") +
           PXOldService::percentEncoded(defaults->stringForKey(QStringLiteral("client_version"))) +
           QStringLiteral("&udid=") + PXOldService::percentEncoded(Utilities::pxUniqueIdentifier()) +
           QStringLiteral("&appkey=") + PXOldService::percentEncoded(PXSettings::text(QStringLiteral("web_login_appkey")));
}

bool PXWebLoginLink::storeSignIn(const PXModelPtr &model, UIView *view)
{
    // A null model also fails here. Its error text is shown only when it has an error with text;
    // otherwise the fixed failure text shows for 2.5 seconds.
    if (!PXUserService::signedInRecord(model)) {
        const QString message = model && model->hasError() ? model->errorMsg() : QString();
        PXPadToast::showToastFromView(view, PXToastTypeFail,
                                      message.isEmpty() ? QStringLiteral("登录失败，请稍后尝试") : message, 2.5);
        return false;
    }
    // The former user info is cleared before the new signed-in state is stored, not after it.
    PXUserInfo::sharedUserInfo()->clearUserInfo();
    PXLoginVC::storeSignedInState(model);
    return true;
}
