#pragma once

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "Classes/Shopstore/StoreFiterView.h"
#include "Classes/Shopstore/StoreNameView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

class PXShopService;

// An outside seller's shop shown as a mall web page ("H5_SHOP_PREFIX" with the client parameters
// and the shop id, "#page_id=" for a shop activity page). Pages whose address contains
// "shop.php" load in place; every other navigation is refused and turned back into an in-app
// link (interceptString strips a leading mall web-page prefix, a setting): "back://" returns
// to the stack's root, "shop_category_list://" opens or closes the shop's category panel (a
// category grid picked in it is pushed over the page, the panel still open underneath), and
// the rest goes to the link router with the page's host as its origin, so links that act for
// the shopper act only from mall hosts. The shop's home data ("shop_main") feeds the panel (the
// shop browsing history is written by the show-type entry alone). Without "H5_SHOP_PREFIX" the
// page stays empty; a load that fails only turns the network activity indicator off.
//
// Opened by the router for "shop://...&show_type_sp=0" and "shop_activity://id=&page_id=".
// Owns its web view and service; main thread only.
class WebShopViewController : public UIViewController, public UIWebViewDelegate, public PXStoreNameViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString shop_id READ shop_id WRITE setShop_id)
    Q_PROPERTY(QString page_id READ page_id WRITE setPage_id)
public:
    static constexpr qint64 kLogPage = 1080;
    static constexpr double kWarningSeconds = 2.5;
    static inline const QString kPrefixKey = QStringLiteral("H5_SHOP_PREFIX");
    // The settings key of the mall web-page prefixes interceptString strips (besides the folder
    // of the shop page).
    static inline const QString kPagePrefixesSetting = QStringLiteral("web_shop_page_prefixes");

    // What the page does with a navigation.
    enum class LinkAction { Load, Back, Categories, Route };

    WebShopViewController();
    ~WebShopViewController() override;

    const QString &shop_id() const { return shop_id_; }
    void setShop_id(const QString &id) { shop_id_ = id; }
    const QString &page_id() const { return page_id_; }
    void setPage_id(const QString &id) { page_id_ = id; }

    void getShopStoreService(const QString &shopId);
    void ShopstoreLoadData(const PXModelPtr &model);
    // The in-app link inside a page URL: the URL without a leading mall web-page prefix (the
    // settings' prefixes and the folder of the shop page itself, longest first). Scheme names
    // with "_" ("shop_category_list://") are no URL schemes to the engine: the page's links
    // of that kind arrive resolved against the page's folder, and leave it here again.
    static QString interceptString(const QString &url);
    static QString interceptString(const QString &url, const QStringList &prefixes);
    static QStringList pagePrefixes();
    // What a navigation to the URL does, and the link it routes (for Route).
    static LinkAction decideLink(const QString &url, QString *link = nullptr);
    // The routing data of a link taken from a page: the web-page origin with the page's host.
    static QVariantMap linkOrigin(const NSURLRequest &request, const QUrl &shownPage);
    // The address the page loads ("" without a prefix).
    QString shopPageAddress() const;

    // PXStoreNameViewDelegate: only the panel toggle does something here.
    void PushStoreFilterView() override;
    void updataSearchList(const QString &) override {}
    void updataSortFuntion(const QString &, const QString &) override {}
    void getFilterViewList(const QRectF &) override {}

    // UIWebViewDelegate
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

    // State, for tests.
    UIWebView *bgwebview() const { return bgwebview_; }
    StoreFiterView *storefilterview() const { return storefilterview_; }
    const std::shared_ptr<PXShopstore> &shopstore() const { return shopstore_; }
    bool isYes() const { return isYes_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString shop_id_;
    QString page_id_ = QStringLiteral("");
    QPointer<UIWebView> bgwebview_;
    std::shared_ptr<PXShopService> shophomeservice_;
    std::shared_ptr<PXShopstore> shopstore_;
    QPointer<StoreFiterView> storefilterview_;
    bool isYes_ = false;
};
