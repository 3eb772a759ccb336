// The link router: turns an in-app link into the opening of a screen, a tool-bar switch, a
// hand-over or nothing, and writes the usage-log event of the schemes that carry one.

#include "Classes/Home/PXHomeVC.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarAction.h"

#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace {

namespace Keys = PXLinkActionData;

// When the log page equals this ID, Router::log builds the others text from the link rather than
// taking it from the data.
constexpr qint64 kPushPageID = 1076;
constexpr int kPanelPosition = 3;   // every panel slides in from the right edge

// The PXLinkActionData keys are C strings; this turns one into the QString key used in the data
// maps.
QString linkDataKey(const char *k) { return QString::fromLatin1(k); }

bool valid(const QString &text) { return PXFunction::checkStringValid(QVariant(text)); }

// A dictionary carried in the data: a QVariantMap, or a PXJson object.
bool asDictionary(const QVariant &value, QVariantMap *out)
{
    // A QVariantMap is taken directly. A PXJson counts only when the variant holds exactly that
    // type and the JSON is an object; otherwise the result is false and *out is left untouched.
    if (value.typeId() == QMetaType::QVariantMap) {
        *out = value.toMap();
        return true;
    }
    if (value.canConvert<PXJson>() && value.metaType() == QMetaType::fromType<PXJson>()) {
        const PXJson json = value.value<PXJson>();
        if (json.isObject()) {
            *out = json.toVariant().toMap();
            return true;
        }
    }
    return false;
}

// Keeps a controller whose panel is still closing until it opens; a child of the application
// object, so what never opened goes with it.
QObject *pendingHolder()
{
    // Held by QPointer, so once the application object has deleted the holder the next call makes
    // a new one instead of returning a dangling pointer.
    static QPointer<QObject> holder;
    if (!holder)
        holder = new QObject(QCoreApplication::instance());
    return holder.data();
}

// Routes one link. run takes a snapshot of the presenter's visible canvas screen, its visible
// panel screen and whether a panel stack exists, then calls the branch of the first matching
// scheme prefix. Branches make screens through PXScreenFactory by registered name and hand them to
// the presenter, so a screen that is not registered is logged and skipped rather than ending the
// route with an error.
class Router
{
public:
    // The presenter may be null; run checks it before doing anything else.
    Router(const QString &link, const QVariantMap &data) : link_(link), data_(data), p_(PXLinkRouter::presenter()) {}

    void run();

private:
    // Reads key=value from the part after "://", split on "&"; the result is null when the key is
    // absent.
    QString prop(const QString &k) const { return PXUIUtils::getProperty(k, link_); }
    // The link decoded once more (the shop-search, shop-category and search schemes).
    QString decodedAgain() const { return PXFunction::URLDecodedString(link_); }

    // Null when the class is not registered or its maker made nothing; both cases are logged
    // together with the link.
    UIViewController *make(const char *className, const QVariantMap &values = {}) const
    {
        UIViewController *vc = PXScreenFactory::make(QString::fromLatin1(className), values);
        if (!vc)
            PXLOG(QStringLiteral("link %1: screen %2 is not available").arg(link_, QLatin1String(className)));
        return vc;
    }
    static bool is(const QObject *object, const char *className)
    {
        return PXScreenFactory::isKindOf(object, QString::fromLatin1(className));
    }
    // Calls a slot or invokable method by name, synchronously. A null target, or a method the
    // class does not declare, is only logged.
    void invoke(QObject *target, const char *method) const
    {
        if (!target || !QMetaObject::invokeMethod(target, method, Qt::DirectConnection))
            PXLOG(QStringLiteral("link %1: %2 could not be called").arg(link_, QLatin1String(method)));
    }
    // typeName must match the method's declared parameter type, such as "int" or "QString";
    // otherwise invokeMethod fails and only the log records it.
    template <class T>
    void invoke(QObject *target, const char *method, const char *typeName, const T &arg) const
    {
        if (!target || !QMetaObject::invokeMethod(target, method, Qt::DirectConnection, QGenericArgument(typeName, &arg)))
            PXLOG(QStringLiteral("link %1: %2 could not be called").arg(link_, QLatin1String(method)));
    }

    void canvasPush(const char *className, const QVariantMap &values, bool animated = true)
    {
        if (UIViewController *vc = make(className, values))
            p_->pushOnCanvas(vc, animated);
    }
    void toolBar(int action) { p_->selectToolBarAction(action); }
    void closeOpenPanel()
    {
        // Closes only when a panel screen was visible at the moment run began.
        if (panelScreen_)
            p_->closePanel();
    }
    // Closes the open panel and opens the controller once it has gone.
    void closeThenOpenPanel(UIViewController *vc, bool lockBlank)
    {
        // While the panel is closing, the controller is parented to the holder, so it is deleted
        // with the application object if the panel never finishes closing. The QPointer lets the
        // callback skip a controller that is already gone.
        vc->setParent(pendingHolder());
        QPointer<UIViewController> guarded(vc);
        PXLinkPresenter *p = p_;
        p_->closePanel([guarded, p, lockBlank] {
            if (!guarded)
                return;
            // The holder lets go before the controller is handed to the presenter.
            guarded->setParent(nullptr);
            p->openPanel(guarded, lockBlank);
        });
    }
    // A new Router with the same data checks the new link against the whole table again and takes
    // a fresh snapshot of the presenter.
    void reroute(const QString &link) { Router(link, data_).run(); }
    void log(int event) const;

    void cms();
    void payResult();
    void homeTab(bool alwaysSwitch);
    void selectGuanPage(QObject *home) const;
    void shop();
    void order();
    void product();
    void productList();
    void outlets(bool popMervale);
    void outletsProducts();
    void silentProduct(const char *method);
    void payCenter();
    void web();
    void reader();

    QString link_;
    QVariantMap data_;
    PXLinkPresenter *p_;
    // These three fields are filled once in run, before any branch acts, so branches see the
    // screens as they were when the link arrived.
    UIViewController *canvas_ = nullptr;
    QObject *panelScreen_ = nullptr;
    bool panelStack_ = false;
};

void Router::log(int event) const
{
    // The overloads that take logPageID leave this key out when it is 0, so those calls log
    // nothing.
    if (!data_.contains(linkDataKey(Keys::kLogPage)))
        return;
    const qint64 page = data_.value(linkDataKey(Keys::kLogPage)).toLongLong();
    // For kPushPageID the others text is assembled from the link; for any other page the caller's
    // kLogOthers string is used.
    const QString others = page == kPushPageID ? UserOperateLog::assumbleMsgUserLogOthers(link_)
                                               : data_.value(linkDataKey(Keys::kLogOthers)).toString();
    // A missing others value is passed on as an empty string rather than a null one.
    UserOperateLog::AddUserOperate(int(page), event, QLatin1String(""), link_, others.isNull() ? QLatin1String("") : others);
}

void Router::run()
{
    if (!p_ || link_.isEmpty())
        return;
    canvas_ = p_->canvasVisibleViewController();
    panelScreen_ = p_->visiblePanelScreen();
    panelStack_ = p_->hasPanelStack();

    using Branch = void (*)(Router &);
    // An entry with a null branch is still recognised: it matches, ends the search and does
    // nothing.
    struct Scheme { const char *prefix; Branch branch; };
    // Tested in this order; the first prefix that matches decides.
    static const Scheme schemes[] = {
        {"cms://", [](Router &r) { r.cms(); }},
        {"kill://", [](Router &r) { r.cms(); }},
        {"seckill://", [](Router &r) {
             QVariantMap values;
             const QString pageId = r.prop(QStringLiteral("page_id"));
             if (valid(pageId))
                 values.insert(QStringLiteral("pageId"), pageId);
             // pageId is set only when valid, so otherwise the screen keeps whatever value its
             // maker gave it.
             r.canvasPush("FlashPriceListViewcotrler", values);
             r.log(4605);
         }},
        {"pay_result://", [](Router &r) { r.payResult(); }},
        {"index://", [](Router &r) { r.homeTab(true); r.log(1002); }},
        {"guan://", [](Router &r) { r.homeTab(false); }},
        {"small_guan://", [](Router &r) {
             const QString pageId = r.prop(QStringLiteral("page_id"));
             // Without a valid page_id nothing opens and nothing is logged.
             if (valid(pageId))
                 r.canvasPush("SmallGuanViewController", {{QStringLiteral("pageID"), pageId}});
         }},
        {"myorder://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); r.log(4044); }},
        {"shop://", [](Router &r) { r.shop(); r.log(4200); }},
        {"shop_search://", [](Router &r) {
             // Properties are read from the decoded link, so id and key come out decoded one more
             // time than prop would give them.
             const QString link = r.decodedAgain();
             r.canvasPush("ShopstoreViewController",
                          {{QStringLiteral("strshopid"), PXUIUtils::getProperty(QStringLiteral("id"), link)},
                           {QStringLiteral("keyword"), PXUIUtils::getProperty(QStringLiteral("key"), link)}});
         }},
        {"shop_category://", [](Router &r) {
             const QString link = r.decodedAgain();
             // The category and the shop id travel together as one nested map under a single entry
             // value.
             const QVariantMap category{{QStringLiteral("category"), PXUIUtils::getProperty(QStringLiteral("cid"), link)},
                                        {QStringLiteral("shopID"), PXUIUtils::getProperty(QStringLiteral("id"), link)}};
             r.canvasPush("StoreFiterDetailViewCtrler", {{QStringLiteral("storecategorite"), category}});
         }},
        {"shop_activity://", [](Router &r) {
             r.canvasPush("WebShopViewController", {{QStringLiteral("shop_id"), r.prop(QStringLiteral("id"))},
                                                    {QStringLiteral("page_id"), r.prop(QStringLiteral("page_id"))}});
         }},
        {"wishlist://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"express://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"address://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"bagcs://", nullptr},
        {"discount://", [](Router &r) { r.reroute(QStringLiteral("cms://page_id=-2000")); }},
        {"fb_init://", nullptr},
        {"fb://", nullptr},
        {"order://", [](Router &r) { r.order(); }},
        {"active_money://", [](Router &r) { r.log(4183); }},
        {"product://", [](Router &r) { r.product(); r.log(4201); }},
        {"search://", [](Router &r) {
             const QString link = r.decodedAgain();
             const QString keyText = PXUIUtils::getProperty(QStringLiteral("key"), link);
             if (keyText.isEmpty())
                 return;
             const QString cid = PXUIUtils::getProperty(QStringLiteral("cid"), link);
             r.reroute(QStringLiteral("local_productlist://keywords=%1&cid=%2").arg(keyText, cid));
         }},
        {"review://", nullptr},
        {"history://", [](Router &r) { r.toolBar(ToolBarActionHistory); r.log(6305); }},
        {"sign://", nullptr},
        {"bang://action", [](Router &r) {
             // A missing or non-numeric index gives 0 from toInt.
             r.canvasPush("BandsellViewController",
                          {{QStringLiteral("selectIndex"), r.prop(QStringLiteral("index")).toInt()}});
         }},
        {"reco://", nullptr},
        {"cstel://", nullptr},
        {"feedback://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"help://", nullptr},
        {"update://", nullptr},
        {"about://", [](Router &r) { r.toolBar(ToolBarActionAbout); }},
        {"recharge", nullptr},
        {"setting://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"login://", [](Router &r) { r.p_->showLogin(); }},
        {"reg://", [](Router &r) { r.canvasPush("PXRegisterVC", {}); }},
        {"pxmoney://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"coupon://", [](Router &r) {
             NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
             // Stored and saved before the tool-bar switch, so the value is already in the
             // preferences when the action runs.
             defaults->setObject(QStringLiteral("coupon"), QStringLiteral("mypeloravc index"));
             defaults->synchronize();
             r.toolBar(ToolBarActionMyPelora);
         }},
        {"cpoints://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"balance://", [](Router &r) { r.toolBar(ToolBarActionMyPelora); }},
        {"mytask://", nullptr},
        {"myyb://", nullptr},
        {"mybenefits://", [](Router &r) { r.canvasPush("RuzuzurViewController", {}); }},
        {"pxreader://", [](Router &r) { r.reader(); }},
        {"http://", [](Router &r) { r.web(); }},
        {"https://", [](Router &r) { r.web(); }},
        {"local_coupon://", nullptr},
        {"flash_price://", [](Router &r) { r.canvasPush("FlashPriceListViewcotrler", {}); r.log(4605); }},
        {"local_productlist://", [](Router &r) { r.productList(); }},
        {"cate_products://", [](Router &r) {
             r.canvasPush("CategoryFilterViewController", {{QStringLiteral("str_cid"), r.prop(QStringLiteral("cid"))}});
         }},
        {"outlets://", [](Router &r) { r.outlets(true); }},
        {"outlets_brands://", [](Router &r) { r.outlets(false); }},
        {"outlets_products://", [](Router &r) { r.outletsProducts(); }},
        {"cart://", [](Router &r) {
             // Switches only when the cart is not already the visible canvas screen.
             if (!is(r.canvas_, "PXCartViewController"))
                 r.toolBar(ToolBarActionCart);
         }},
        {"pxcart://pid", [](Router &r) { r.silentProduct("addProductToCart"); }},
        {"addwish://pid", [](Router &r) { r.silentProduct("addWishlist"); }},
        {"coupon_products://", nullptr},
        {"paycenter://", [](Router &r) { r.payCenter(); }},
    };
    // Fails the build when an entry is added or removed without updating this count.
    static_assert(sizeof(schemes) / sizeof(schemes[0]) == 59, "the scheme table has 59 prefixes");

    for (const Scheme &scheme : schemes) {
        if (!link_.startsWith(QLatin1String(scheme.prefix)))
            continue;
        if (scheme.branch)
            scheme.branch(*this);
        // The first match ends the search, even when its branch is null.
        return;
    }
}

void Router::cms()
{
    const QString pageId = prop(QStringLiteral("page_id"));
    // page_id -2000 leads to the tool bar instead of a CMS page. Any other id, or none, goes to
    // showCmsPage with the caller's data and the log page, which is 0 when absent.
    if (valid(pageId) && pageId == QLatin1String("-2000")) {
        toolBar(ToolBarActionMyPelora);
        return;
    }
    const qint64 page = data_.value(linkDataKey(Keys::kLogPage)).toLongLong();
    p_->showCmsPage(link_, data_.value(linkDataKey(Keys::kUseData)), page);
}

void Router::payResult()
{
    const QString result = prop(QStringLiteral("result"));
    // A link without "result=" does nothing; a non-numeric result gives state 0.
    if (result.isNull())
        return;
    const int state = result.toInt();
    // While a panel stack is open, a visible PayCenterViewController is told the result in place;
    // otherwise a new one is pushed onto the panel. With no stack, it opens as a new panel.
    if (panelStack_) {
        if (is(panelScreen_, "PayCenterViewController")) {
            invoke(panelScreen_, "payResult", "int", state);
            return;
        }
        if (UIViewController *vc = make("PayCenterViewController", {{QStringLiteral("paySuccessState"), state}}))
            p_->pushOnPanel(vc, true);
        return;
    }
    if (UIViewController *vc = make("PayCenterViewController", {{QStringLiteral("paySuccessState"), state}}))
        p_->openPanel(vc, false);
}

void Router::selectGuanPage(QObject *home) const
{
    // A PXHomeVC is called directly; any other object is reached by method name through
    // invokeMethod.
    if (auto *page = qobject_cast<PXHomeVC *>(home))
        page->selectGuanPage(link_);
    else if (home)
        invoke(home, "selectGuanPage", "QString", link_);
}

void Router::homeTab(bool alwaysSwitch)
{
    if (!alwaysSwitch && is(canvas_, "PXHomeVC")) {
        selectGuanPage(canvas_);
        return;
    }
    toolBar(ToolBarActionHome);
    // Uses the presenter's home root instead of canvas_, because the snapshot was taken before the
    // switch.
    selectGuanPage(p_->homeRootViewController());
}

void Router::shop()
{
    closeOpenPanel();
    const QString id = prop(QStringLiteral("id"));
    if (link_.contains(QLatin1String("&show_type_sp"))) {
        if (prop(QStringLiteral("show_type_sp")) == QLatin1String("0"))
            canvasPush("WebShopViewController", {{QStringLiteral("shop_id"), id}}, false);
        else
            canvasPush("ShopstoreViewController", {{QStringLiteral("strshopid"), id}}, false);
        return;
    }
    // The show-type screen picks the shop's kind of page; where no such screen is built, the
    // native shop page opens, so "进入店铺" never leads nowhere.
    if (!PXScreenFactory::has(QStringLiteral("ShowShopTypeViewController"))) {
        canvasPush("ShopstoreViewController", {{QStringLiteral("strshopid"), id}});
        return;
    }
    canvasPush("ShowShopTypeViewController", {{QStringLiteral("shopId"), id}});
}

void Router::order()
{
    // The tool-bar switch happens first, even when the detail screen then turns out to be
    // unavailable.
    toolBar(ToolBarActionMyPelora);
    UIViewController *vc = make("MyOrderDetailViewController", {{QStringLiteral("strOrderId"), prop(QStringLiteral("id"))}});
    if (!vc)
        return;
    const QSizeF root = p_->rootViewSize();
    // The panel takes half the root width at full height; for example, a 1024×768 root gives a
    // 512×768 frame.
    vc->view()->setFrame(QRectF(0, 0, root.width() / 2, root.height()));
    vc->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // An open panel stack is closed first, and the detail opens once that panel has gone.
    if (panelStack_)
        closeThenOpenPanel(vc, false);
    else
        p_->openPanel(vc, false);
}

void Router::product()
{
    UIViewController *vc = make("ProductViewCtrlor", {{QStringLiteral("productID"), prop(QStringLiteral("pid"))}});
    if (!vc)
        return;
    if (!panelStack_) {
        p_->openPanel(vc, false);
        return;
    }
    // The new page is stacked only on top of another product page, marked to go back; any other
    // panel is replaced.
    if (is(panelScreen_, "ProductViewCtrlor")) {
        PXScreenFactory::applyEntryValues(vc, {{QStringLiteral("backIsBack"), true}});
        p_->pushOnPanel(vc, true);
        return;
    }
    closeThenOpenPanel(vc, false);
}

void Router::productList()
{
    const QString cateId = prop(QStringLiteral("cate_id"));
    const QString keywords = prop(QStringLiteral("keywords"));
    const QString promoId = prop(QStringLiteral("promo_id"));
    const QString pageId = prop(QStringLiteral("page_id"));
    // Only the first valid parameter is used, in this order: cate_id, keywords, promo_id, page_id.
    if (valid(cateId)) {
        closeOpenPanel();
        // The third argument is true unless source_page equals 1.
        if (UIViewController *vc = make("CategoryFilterViewController", {{QStringLiteral("str_cid"), cateId}}))
            p_->pushWithAction(vc, ToolBarActionCategory, prop(QStringLiteral("source_page")).toInt() != 1);
    } else if (valid(keywords)) {
        closeOpenPanel();
        QVariantMap values{{QStringLiteral("strkey_word"), keywords}};
        const QString cid = prop(QStringLiteral("cid"));
        if (valid(cid))
            values.insert(QStringLiteral("str_cid"), cid);
        if (UIViewController *vc = make("SearchFilterViewController", values))
            p_->pushWithAction(vc, ToolBarActionSearchResult, false);
    } else if (valid(promoId)) {
        // backIsBack follows whether a panel stack is open, which matches where the list is
        // placed.
        if (UIViewController *vc = make("PromoListViewController", {{QStringLiteral("promo_id"), promoId},
                                                                    {QStringLiteral("backIsBack"), panelStack_}})) {
            if (panelStack_)
                p_->pushOnPanel(vc, true);
            else
                p_->openPanel(vc, false);
        }
        // The promo branch logs its own event and returns before the common one.
        log(9014);
        return;
    } else if (valid(pageId)) {
        canvasPush("CmsListViewController", {{QStringLiteral("page_id"), pageId}});
    }
    // Logged even when no parameter was valid and nothing opened.
    log(4700);
}

void Router::outlets(bool popMervale)
{
    const QString cid = prop(QStringLiteral("cid"));
    const QVariantMap values{{QStringLiteral("postcategory_id"), cid}};
    // Both lambdas capture values by reference; they run only within this call, so the map
    // outlives them.
    auto refresh = [this, &values](UIViewController *brand) {
        PXScreenFactory::applyEntryValues(brand, values);
        invoke(brand, "getOutletsCategories");
    };
    // The brand page shows on the canvas: a panel over it goes first.
    closeOpenPanel();
    auto pushBrand = [this, &values] {
        if (UIViewController *vc = make("WeiBrandViewController", values)) {
            vc->view()->setFrame(QRectF(0, 0, 964, 748));
            p_->pushOnCanvas(vc, true);
        }
    };
    // An already visible brand page only takes the new cid and reloads its categories.
    if (is(canvas_, "WeiBrandViewController")) {
        refresh(canvas_);
        return;
    }
    if (popMervale && is(canvas_, "MervaleViewController")) {
        p_->popCanvas(false);
        if (is(p_->canvasVisibleViewController(), "WeiBrandViewController"))
            refresh(p_->canvasRootViewController());
        else
            pushBrand();
        return;
    }
    pushBrand();
}

void Router::outletsProducts()
{
    // On a visible sale screen the panel closes and the screen reloads its products in place.
    if (is(canvas_, "MervaleViewController")) {
        closeOpenPanel();
        invoke(canvas_, "GetOutletsProducts");
        return;
    }
    // The sale opens on the canvas, so a panel over it (the product page's clearance row) goes.
    closeOpenPanel();
    canvasPush("MervaleViewController", {{QStringLiteral("shopid"), prop(QStringLiteral("shop_id"))},
                                         {QStringLiteral("activeid"), prop(QStringLiteral("active_id"))},
                                         {QStringLiteral("brandid"), prop(QStringLiteral("brand_id"))}});
}

void Router::silentProduct(const char *method)
{
    const QString pid = prop(QStringLiteral("pid"));
    UIViewController *vc = make("ProductViewCtrlor", {{QStringLiteral("productID"), pid}});
    if (!vc)
        return;
    // The presenter owns the controller from here on and may already have let it go.
    const QPointer<UIViewController> kept = vc;
    p_->keepSilentController(vc);
    if (kept)
        invoke(kept.data(), method, "QString", pid);
}

void Router::payCenter()
{
    QVariantMap orders;
    if (!asDictionary(data_.value(linkDataKey(Keys::kUseData)), &orders)) {
        orders.clear();
        const QString payload = link_.mid(link_.indexOf(QLatin1String("://")) + 3);
        for (const QString &pair : payload.split(QLatin1Char(';'))) {
            const QStringList pieces = pair.split(QLatin1Char(','));
            if (pieces.size() == 2)
                orders.insert(pieces.at(0), pieces.at(1));
        }
    }
    // With no orders nothing opens, but the event is still logged.
    if (!orders.isEmpty()) {
        UIViewController *vc = make("PayCenterViewController", {{QStringLiteral("partOrderItemsDict"), orders},
                                                                {QStringLiteral("orderType"), QStringLiteral("0")},
                                                                {QStringLiteral("isOrderInfoShow"), false}});
        if (vc && panelStack_) {
            PXScreenFactory::applyEntryValues(vc, {{QStringLiteral("backIsBack"), true}});
            p_->pushOnPanel(vc, true);
        } else if (vc) {
            // This panel opens with lockBlank true, unlike the other panels the router opens.
            p_->openPanel(vc, true);
        }
    }
    log(9024);
}

void Router::web()
{
    // The host the link continues with: up to the first "/", "?", "#" or ":".
    const QString rest = link_.mid(link_.indexOf(QLatin1String("://")) + 3);
    qsizetype end = 0;
    // The scan stops at the first "/", "?", "#" or ":", so a port, path or query after the host is
    // not compared.
    while (end < rest.size() && !QStringLiteral("/?#:").contains(rest.at(end)))
        ++end;
    const QString host = PXLinkRouter::appStoreHost();
    // Links whose host equals the store host go to the system through openURL; every other web
    // link opens in the in-app web page. An empty store host never matches.
    if (!host.isEmpty() && rest.left(end) == host) {
        p_->openURL(link_);
        return;
    }
    p_->showWebPage(link_);
}

void Router::reader()
{
    const QString app = PXLinkRouter::readerAppURL();
    // Opens the reader app when the system can open its URL, and its store page otherwise.
    if (p_->canOpenURL(app))
        p_->openURL(app);
    else
        p_->openURL(PXLinkRouter::readerAppStoreURL());
}

// Routes a normalised link, first holding back acting links from untrusted origins until the
// shopper confirms them.
void routeNormalized(const QString &normalized, const QVariantMap &data)
{
    if (normalized.isEmpty())
        return;
    // When isActingLink holds and isTrustedOrigin does not, the link waits for the shopper's
    // confirmation; without a presenter it is dropped.
    if (PXLinkRouter::isActingLink(normalized) && !PXLinkRouter::isTrustedOrigin(data)) {
        PXLinkPresenter *p = PXLinkRouter::presenter();
        if (!p)
            return;
        // After confirmation the data is marked as in-app origin without an origin host, and a
        // Router is built directly, so the confirmed link is not held back a second time.
        QVariantMap confirmed = data;
        confirmed.insert(linkDataKey(Keys::kOrigin), linkDataKey(Keys::kOriginInApp));
        confirmed.remove(linkDataKey(Keys::kOriginHost));
        p->confirmActingLink(normalized, [normalized, confirmed] { Router(normalized, confirmed).run(); });
        return;
    }
    Router(normalized, data).run();
}

// The origin keys of a caller's data object travel into the routing dictionary.
void copyOrigin(const QVariant &data, QVariantMap *dict)
{
    QVariantMap map;
    if (!asDictionary(data, &map))
        return;
    // Only these two keys are copied, and only when the caller's data is a dictionary or a JSON
    // object.
    for (const char *k : {Keys::kOrigin, Keys::kOriginHost}) {
        if (map.contains(linkDataKey(k)))
            dict->insert(linkDataKey(k), map.value(linkDataKey(k)));
    }
}

} // namespace

void PXUIUtils::actionForLinkURL(const QString &linkUrl)
{
    if (linkUrl.isEmpty())
        return;
    // Routes with empty data, so nothing is logged and no origin is set.
    actionForLinkURL(linkUrl, QVariantMap());
}

void PXUIUtils::actionForLinkURL(const QString &linkUrl, qint64 logPageID, const QVariant &data)
{
    if (linkUrl.isEmpty())
        return;
    QVariantMap dict;
    if (logPageID != 0)
        dict.insert(linkDataKey(Keys::kLogPage), logPageID);
    if (data.isValid() && !data.isNull()) {
        QVariantMap map;
        // kLogOthers is lifted out of the data into the routing map, while the data itself also
        // travels whole under kUseData.
        if (asDictionary(data, &map) && map.contains(linkDataKey(Keys::kLogOthers)))
            dict.insert(linkDataKey(Keys::kLogOthers), map.value(linkDataKey(Keys::kLogOthers)));
        dict.insert(linkDataKey(Keys::kUseData), data);
        copyOrigin(data, &dict);
    }
    actionForLinkURL(linkUrl, dict);
}

void PXUIUtils::actionForLinkURL(const QString &linkUrl, qint64 logPageID, const QString &withOthers, const QVariant &data)
{
    if (linkUrl.isEmpty())
        return;
    QVariantMap dict;
    if (logPageID != 0)
        dict.insert(linkDataKey(Keys::kLogPage), logPageID);
    // A null withOthers leaves the key out, whereas an empty non-null string is stored and logged
    // as empty.
    if (!withOthers.isNull())
        dict.insert(linkDataKey(Keys::kLogOthers), withOthers);
    if (data.isValid() && !data.isNull()) {
        dict.insert(linkDataKey(Keys::kUseData), data);
        copyOrigin(data, &dict);
    }
    actionForLinkURL(linkUrl, dict);
}

void PXUIUtils::actionForLinkURL(const QString &linkUrl, const QVariantMap &data)
{
    if (linkUrl.isEmpty())
        return;
    // Every overload ends here: PXLinkRouter normalises the link first, and an empty result routes
    // nothing.
    routeNormalized(PXLinkRouter::normalizedLink(linkUrl), data);
}

QString PXUIUtils::getProperty(const QString &key, const QString &formLinkURL)
{
    if (formLinkURL.isEmpty() || key.isEmpty())
        return QString();
    const qsizetype start = formLinkURL.indexOf(QLatin1String("://"));
    // A link with no "://", or with nothing after it, gives a null string.
    if (start < 0 || start + 3 >= formLinkURL.size())
        return QString();
    const QString wanted = key + QLatin1Char('=');
    const QStringList parts = formLinkURL.mid(start + 3).split(QLatin1Char('&'));
    for (const QString &part : parts) {
        if (part.startsWith(wanted))
            return part.mid(wanted.size());
    }
    return QString();
}
