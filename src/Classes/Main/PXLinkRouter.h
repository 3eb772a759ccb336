#pragma once

// What the link router (the routing half of PXUIUtils) needs around it: the keys of the data
// dictionary handed along with a link, the origin of a link, the normalisation, and the
// presenter through which it reaches the root screen, the slide-in panel and the platform.
//
// Links that act on the shopper's behalf (add to cart, add to the wish list, pay, report a
// payment result, sign in) are only acted on when they come from inside the application or
// from a web page of a configured mall host. From another application or another web page
// they wait for the shopper's confirmation (PXLinkPresenter::confirmActingLink) and are
// routed only after it.
//
// Targets are made through PXScreenFactory by class name; their entry values are Qt
// properties named after their setters (setProductID -> "productID", setStr_cid -> "str_cid").
// Operations the router calls on a target (payResult(int), getOutletsCategories(),
// GetOutletsProducts(), addProductToCart(QString), addWishlist(QString), selectGuanPage(QString))
// are called by name, so target classes declare them Q_INVOKABLE.

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class UIViewController;

namespace PXLinkActionData {
// Passed through to the target (a CMS page dictionary, an order dictionary).
inline constexpr const char *kUseData = "data_key_use_data";
// Usage-log page id of the routing screen (integer); 1076: opened from a push message.
inline constexpr const char *kLogPage = "data_key_log_page";
// Extra text for the usage-log line's "others" field.
inline constexpr const char *kLogOthers = "data_key_log_others";
// Where the link came from (one of the origins below); absent means inside the application.
inline constexpr const char *kOrigin = "data_key_link_origin";
// For the web-page origin: the host of the page the link was taken from.
inline constexpr const char *kOriginHost = "data_key_link_origin_host";

inline constexpr const char *kOriginInApp = "in_app";        // native screens, CMS data
inline constexpr const char *kOriginPush = "push";           // a push message of the mall
inline constexpr const char *kOriginOtherApp = "other_app";  // an open-URL call of another application
inline constexpr const char *kOriginWebPage = "web_page";    // a navigation intercepted in a web page
} // namespace PXLinkActionData

// The router's view of the shell. The default implementation talks to MainViewController and
// PXSlideLayer; tests install a recording one. Controllers handed to it have no parent; the
// presenter owns them from then on (and deletes those it cannot show).
class PXLinkPresenter
{
public:
    virtual ~PXLinkPresenter() = default;

    // ---- routing context ----
    // Top controller of the shown tool-bar stack, and that stack's first controller.
    virtual UIViewController *canvasVisibleViewController() const = 0;
    virtual UIViewController *canvasRootViewController() const = 0;
    // First controller of the home stack (the home page).
    virtual UIViewController *homeRootViewController() const = 0;
    // The open panel's top controller or content view; null when no panel is open.
    virtual QObject *visiblePanelScreen() const = 0;
    // Whether an open panel holds a controller in its own navigation stack.
    virtual bool hasPanelStack() const = 0;
    // Size of the root screen's view.
    virtual QSizeF rootViewSize() const = 0;

    // ---- presentation ----
    virtual void pushOnCanvas(UIViewController *vc, bool animated) = 0;
    // Pops the shown stack by one screen.
    virtual void popCanvas(bool animated) = 0;
    // MainViewController::pushViewController(vc, action, animated).
    virtual void pushWithAction(UIViewController *vc, int action, bool animated) = 0;
    // PXUIUtils::selectToolBarIndex(action, popToRoot YES, animated YES).
    virtual void selectToolBarAction(int action) = 0;
    virtual void pushOnPanel(UIViewController *vc, bool animated) = 0;
    // Opens the controller as the slide-in panel at position 3.
    virtual void openPanel(UIViewController *vc, bool lockBlank) = 0;
    // Closes the open panel; `then` (when given) runs once it has gone.
    virtual void closePanel(std::function<void()> then = {}) = 0;
    virtual void showLogin() = 0;
    // Broadcasts "should_load_web" with the link as the value object.
    virtual void showWebPage(const QString &link) = 0;
    virtual bool canOpenURL(const QString &url) const = 0;
    virtual void openURL(const QString &url) = 0;
    // Hands a "cms://" or "kill://" link to the CMS link manager.
    virtual void showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID) = 0;
    // A controller made only to run one operation (add to cart, add to the wish list) and never
    // shown: the presenter keeps it alive while its work may still run.
    virtual void keepSilentController(UIViewController *vc) = 0;
    // Asks the shopper whether a link from outside may act; `proceed` runs on yes only.
    virtual void confirmActingLink(const QString &link, std::function<void()> proceed) = 0;
};

class PXLinkRouter
{
public:
    PXLinkRouter() = delete;

    // The presenter in use (the shell presenter unless one was installed).
    static PXLinkPresenter *presenter();
    // Installs a presenter (null: the shell presenter again). Returns the previous one.
    static std::shared_ptr<PXLinkPresenter> setPresenter(std::shared_ptr<PXLinkPresenter> presenter);

    // Trimmed, line breaks removed, percent-decoded once (UTF-8); the scheme and the parameter
    // keys lower-cased, the values kept as written (ids, keywords and web addresses can depend
    // on case). For web links the scheme and the host are lower-cased, the rest kept; the
    // payload of "paycenter://" is kept. Null when the result is empty or cannot be decoded.
    static QString normalizedLink(const QString &link);

    // Whether routing the (normalised) link acts for the shopper without a screen of its own.
    static bool isActingLink(const QString &normalizedLink);
    // Whether a link with this data dictionary comes from a trusted origin.
    static bool isTrustedOrigin(const QVariantMap &data);
    // Whether a web host belongs to the mall: one of the settings' "mall_hosts" (or a sub-host
    // of one), or the host of the configured API prefix, pay host or checkout page.
    static bool isMallHost(const QString &host);

    // The shell presenter's CMS link manager; set by the owner of CMS pages. Without one
    // "cms://" and "kill://" links are logged and do nothing.
    using CmsLinkHandler = std::function<void(const QString &link, const QVariant &cmsDic, qint64 logPageID)>;
    static void setCmsLinkHandler(CmsLinkHandler handler);
    static CmsLinkHandler cmsLinkHandler();

    // The App Store's web host, the reader application's scheme and its App Store page.
    static QString appStoreHost();
    static QString readerAppURL();
    static QString readerAppStoreURL();
};

// The presenter of the running application: the root screen (MainViewController), the
// slide-in panel presenter (PXSlideLayer), the platform and a confirmation alert.
class PXShellLinkPresenter : public PXLinkPresenter
{
public:
    PXShellLinkPresenter();
    ~PXShellLinkPresenter() override;

    UIViewController *canvasVisibleViewController() const override;
    UIViewController *canvasRootViewController() const override;
    UIViewController *homeRootViewController() const override;
    QObject *visiblePanelScreen() const override;
    bool hasPanelStack() const override;
    QSizeF rootViewSize() const override;
    void pushOnCanvas(UIViewController *vc, bool animated) override;
    void popCanvas(bool animated) override;
    void pushWithAction(UIViewController *vc, int action, bool animated) override;
    void selectToolBarAction(int action) override;
    void pushOnPanel(UIViewController *vc, bool animated) override;
    void openPanel(UIViewController *vc, bool lockBlank) override;
    void closePanel(std::function<void()> then = {}) override;
    void showLogin() override;
    void showWebPage(const QString &link) override;
    bool canOpenURL(const QString &url) const override;
    void openURL(const QString &url) override;
    void showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID) override;
    void keepSilentController(UIViewController *vc) override;
    void confirmActingLink(const QString &link, std::function<void()> proceed) override;

private:
    QObject *silentHolder();
    // Child of the application object, so kept controllers go with it, before static teardown.
    QPointer<QObject> silentHolder_;
};
