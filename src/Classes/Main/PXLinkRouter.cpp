/*
 * Keeps the router's presenter and its CMS link handler in function-local statics that are created
 * on first use. It also provides the checks the router relies on: normalising only the
 * case-insensitive parts of a link, spotting links that act for the shopper, and judging a link's
 * origin and host. PXShellLinkPresenter maps each presentation request onto MainViewController,
 * PXSlideLayer, the notification centre or UIApplication. A controller it cannot place is deleted
 * on the spot. Controllers that are never shown are parented to a holder object under the
 * application object, and only the eight newest are kept.
 */
#include "Classes/Main/PXLinkRouter.h"

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace {

QString routerKey(const char *k) { return QString::fromLatin1(k); }

std::shared_ptr<PXLinkPresenter> &installedPresenter()
{
    // A function-local static created on first use, so presenter() can fill it lazily and
    // setPresenter can replace it at any time.
    static std::shared_ptr<PXLinkPresenter> presenter;
    return presenter;
}

PXLinkRouter::CmsLinkHandler &cmsHandler()
{
    // Stays empty until setCmsLinkHandler is called; showCmsPage tests it before calling it.
    static PXLinkRouter::CmsLinkHandler handler;
    return handler;
}

// Lower-cases the host part of what follows "://" in a web address.
QString lowerHost(const QString &rest)
{
    // The host ends at the first "/", "?" or "#", or at the end of the text if none appears. For
    // example, "Shop.Test/Item?ID=A" becomes "shop.test/Item?ID=A".
    qsizetype end = 0;
    while (end < rest.size() && !QStringLiteral("/?#").contains(rest.at(end)))
        ++end;
    return rest.left(end).toLower() + rest.mid(end);
}

// Lower-cases every parameter key (the text before a part's first "="), and parts that are
// bare words; values are kept.
QString lowerKeys(const QString &rest)
{
    QStringList parts = rest.split(QLatin1Char('&'));
    for (QString &part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // A part without "=" is lower-cased whole; otherwise only the key is. For example,
        // "PID=12&Color=Red&NEW" becomes "pid=12&color=Red&new".
        part = eq < 0 ? part.toLower() : part.left(eq).toLower() + part.mid(eq);
    }
    return parts.join(QLatin1Char('&'));
}

QString hostOf(const QString &address)
{
    // An empty or unparsable address yields an empty host, and isMallHost skips empty hosts.
    return QUrl(address).host().toLower();
}

// Keeps at most this many never-shown controllers alive for their running requests.
constexpr int kSilentControllers = 8;

} // namespace

// ---- router ---------------------------------------------------------------------------------------

PXLinkPresenter *PXLinkRouter::presenter()
{
    // When nothing is installed, or after setPresenter(nullptr), a new shell presenter is made
    // here and kept.
    std::shared_ptr<PXLinkPresenter> &p = installedPresenter();
    if (!p)
        p = std::make_shared<PXShellLinkPresenter>();
    return p.get();
}

std::shared_ptr<PXLinkPresenter> PXLinkRouter::setPresenter(std::shared_ptr<PXLinkPresenter> presenter)
{
    // Moving the old presenter out leaves the slot empty before the new one goes in. The returned
    // pointer is null if presenter() was never called and nothing was installed.
    std::shared_ptr<PXLinkPresenter> previous = std::move(installedPresenter());
    installedPresenter() = std::move(presenter);
    return previous;
}

QString PXLinkRouter::normalizedLink(const QString &link)
{
    // Line breaks are removed before the percent decoding, so line breaks that were written as
    // escapes survive it.
    QString text = link.trimmed();
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    text = PXFunction::URLDecodedString(text);
    // A link that is empty after trimming and decoding gives a null string.
    if (text.isEmpty())
        return QString();
    const qsizetype sep = text.indexOf(QLatin1String("://"));
    if (sep < 0)
        return text.toLower();   // no parameters: nothing whose case matters
    const QString scheme = text.left(sep).toLower();
    const QString rest = text.mid(sep + 3);
    const QString head = scheme + QLatin1String("://");
    // Web links keep their path, query and fragment as written; only the host changes case.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return head + lowerHost(rest);
    if (scheme == QLatin1String("paycenter"))
        return head + rest;   // order ids and amounts
    return head + lowerKeys(rest);
}

bool PXLinkRouter::isActingLink(const QString &normalizedLink)
{
    static const char *const acting[] = {"pxcart://pid", "addwish://pid", "paycenter://", "pay_result://", "login://"};
    for (const char *prefix : acting) {
        if (normalizedLink.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool PXLinkRouter::isTrustedOrigin(const QVariantMap &data)
{
    const QString origin = data.value(routerKey(PXLinkActionData::kOrigin)).toString();
    // A missing origin counts as in-app, and so do the in-app and push origins.
    if (origin.isEmpty() || origin == QLatin1String(PXLinkActionData::kOriginInApp)
        || origin == QLatin1String(PXLinkActionData::kOriginPush))
        return true;
    // A web-page origin is trusted only when its recorded host is a mall host. Links from other
    // applications, and any unknown origin, are not trusted.
    if (origin == QLatin1String(PXLinkActionData::kOriginWebPage))
        return isMallHost(data.value(routerKey(PXLinkActionData::kOriginHost)).toString());
    return false;
}

bool PXLinkRouter::isMallHost(const QString &hostText)
{
    QString host = hostText.trimmed().toLower();
    // Trailing dots are stripped, so "shop.test." compares as "shop.test".
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        return false;
    QStringList hosts;
    const PXJson configured = PXSettings::value(QStringLiteral("mall_hosts"));
    // A configured array replaces the built-in host; any other value of the setting falls back to
    // that built-in host.
    if (configured.isArray()) {
        for (qsizetype i = 0; i < configured.count(); ++i)
            hosts << configured[i].toString().trimmed().toLower();
    } else {
        hosts << QStringLiteral("vantrel.com");
    }
    // The API host, and the pay and checkout pages that act for the shopper.
    for (const char *key : {"API_PREFIX", "HTTS_PREFIX", "CHECKOUT_PAGE"})
        hosts << hostOf(NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(key)));
    for (const QString &mall : std::as_const(hosts)) {
        // Empty entries, such as the host of an unset prefix, are skipped so that they cannot
        // match anything.
        if (mall.isEmpty())
            continue;
        // The host matches an entry when it equals it or ends with a dot followed by it. With
        // "mall.test" listed, "m.mall.test" passes but "xmall.test" does not.
        if (host == mall || host.endsWith(QLatin1Char('.') + mall))
            return true;
    }
    return false;
}

void PXLinkRouter::setCmsLinkHandler(CmsLinkHandler handler) { cmsHandler() = std::move(handler); }

PXLinkRouter::CmsLinkHandler PXLinkRouter::cmsLinkHandler() { return cmsHandler(); }

QString PXLinkRouter::appStoreHost()
{
    return PXSettings::text(QStringLiteral("app_store_host"), QStringLiteral("itunes.apple.com")).toLower();
}

QString PXLinkRouter::readerAppURL()
{
    return QStringLiteral("zovidodazo://");
}

QString PXLinkRouter::readerAppStoreURL()
{
    return PXSettings::text(QStringLiteral("reader_app_store_url"),
                            QStringLiteral("https://itunes.apple.com/app/zovidodazo-reader"));
}

// ---- shell presenter --------------------------------------------------------------------------------

PXShellLinkPresenter::PXShellLinkPresenter() = default;

PXShellLinkPresenter::~PXShellLinkPresenter()
{
    // The QPointer is null if the application object has already deleted the holder, so only a
    // holder that still exists is deleted here.
    delete silentHolder_.data();
}

QObject *PXShellLinkPresenter::silentHolder()
{
    // The holder is made on first use as a child of the application object. If the application
    // deletes it, the QPointer clears and a new holder is made on the next call.
    if (!silentHolder_)
        silentHolder_ = new QObject(QCoreApplication::instance());
    return silentHolder_.data();
}

UIViewController *PXShellLinkPresenter::canvasVisibleViewController() const
{
    MainViewController *main = MainViewController::share();
    return main ? main->canvasVisibleViewController() : nullptr;
}

UIViewController *PXShellLinkPresenter::canvasRootViewController() const
{
    MainViewController *main = MainViewController::share();
    return main ? main->canvasRootViewController() : nullptr;
}

UIViewController *PXShellLinkPresenter::homeRootViewController() const
{
    MainViewController *main = MainViewController::share();
    UINavigationController *home = main ? main->homeNav() : nullptr;
    if (!home || home->viewControllers().isEmpty())
        return nullptr;
    return home->viewControllers().first();
}

QObject *PXShellLinkPresenter::visiblePanelScreen() const
{
    return PXSlideLayer::sharedLayer()->visibleSlideLayer();
}

bool PXShellLinkPresenter::hasPanelStack() const
{
    return PXSlideLayer::sharedLayer()->slipNav() != nullptr;
}

QSizeF PXShellLinkPresenter::rootViewSize() const
{
    MainViewController *main = MainViewController::share();
    if (main && main->isViewLoaded())
        return main->view()->bounds().size();
    // This fixed size is used while the root screen is missing or its view is not loaded yet.
    return QSizeF(1024, 748);
}

void PXShellLinkPresenter::pushOnCanvas(UIViewController *vc, bool animated)
{
    UIViewController *visible = canvasVisibleViewController();
    UINavigationController *nav = visible ? visible->navigationController() : nullptr;
    // The presenter owns vc, so a controller with no stack to go on is logged and deleted rather
    // than left behind.
    if (!nav) {
        PXLOG(QStringLiteral("no canvas stack to push %1 on").arg(QLatin1String(vc->metaObject()->className())));
        delete vc;
        return;
    }
    nav->pushViewController(vc, animated);
}

void PXShellLinkPresenter::popCanvas(bool animated)
{
    UIViewController *visible = canvasVisibleViewController();
    if (UINavigationController *nav = visible ? visible->navigationController() : nullptr)
        nav->popViewController(animated);
}

void PXShellLinkPresenter::pushWithAction(UIViewController *vc, int action, bool animated)
{
    // Without the root screen, the controller is deleted instead of being pushed.
    if (!MainViewController::share()) {
        delete vc;
        return;
    }
    MainViewController::pushViewController(vc, action, animated);
}

void PXShellLinkPresenter::selectToolBarAction(int action)
{
    PXUIUtils::selectToolBarIndex(action, true, true);
}

void PXShellLinkPresenter::pushOnPanel(UIViewController *vc, bool animated)
{
    UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
    if (!nav) {
        delete vc;
        return;
    }
    nav->pushViewController(vc, animated);
}

void PXShellLinkPresenter::openPanel(UIViewController *vc, bool lockBlank)
{
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();
    // Only one panel may be open at a time, so while one is open the new controller is deleted.
    if (layer->isOpen()) {
        // One panel at a time: the presenter ignores this request, so nothing opens.
        delete vc;
        return;
    }
    layer->callSlideLayerWithViewCtrlor(vc, 3, lockBlank);
}

void PXShellLinkPresenter::closePanel(std::function<void()> then)
{
    // When no continuation is given, closeSlideLayer is called without one.
    if (then)
        PXSlideLayer::sharedLayer()->closeSlideLayer(std::move(then));
    else
        PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void PXShellLinkPresenter::showLogin()
{
    PXUIUtils::showloginViewControllerSusscess({}, {});
}

void PXShellLinkPresenter::showWebPage(const QString &link)
{
    // The page is shown by notification, so whoever observes the web-load name does the loading;
    // the sender is null.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(MainViewController::kShouldLoadWebNotification), nullptr,
        {{QString::fromLatin1(NSNotification::kValueObjectKey), link}});
}

bool PXShellLinkPresenter::canOpenURL(const QString &url) const
{
    return UIApplication::sharedApplication()->canOpenURL(QUrl(url));
}

void PXShellLinkPresenter::openURL(const QString &url)
{
    UIApplication::sharedApplication()->openURL(QUrl(url));
}

void PXShellLinkPresenter::showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID)
{
    // The handler is copied before the call, so a handler that replaces itself while it runs stays
    // alive until it returns.
    if (const PXLinkRouter::CmsLinkHandler handler = PXLinkRouter::cmsLinkHandler()) {
        handler(link, cmsDic, logPageID);
        return;
    }
    PXLOG(QStringLiteral("no CMS link manager for %1").arg(link));
}

void PXShellLinkPresenter::keepSilentController(UIViewController *vc)
{
    QObject *holder = silentHolder();
    // Parenting appends vc to the holder's children, newest last, and the loop then deletes the
    // oldest until eight remain. With ten children, for example, indices 0 and 1 are deleted.
    vc->setParent(holder);
    const QObjectList kept = holder->children();
    for (qsizetype i = 0; i + kSilentControllers < kept.size(); ++i)
        delete kept.at(i);
}

void PXShellLinkPresenter::confirmActingLink(const QString &link, std::function<void()> proceed)
{
    // The app speaks Chinese everywhere else; the question must read as one of its own.
    auto *alert = new UIAlertView(QStringLiteral("打开此链接？"),
                                  QStringLiteral("此链接来自商城以外，将以您的身份操作：\n%1").arg(link),
                                  nullptr, QStringLiteral("取消"), {QStringLiteral("继续")});
    // proceed is moved into the handler. Any button other than cancel runs it, and a null proceed
    // does nothing.
    alert->setClickedHandler([proceed = std::move(proceed)](UIAlertView *view, int index) {
        if (index != view->cancelButtonIndex() && proceed)
            proceed();
    });
    alert->show();
}
