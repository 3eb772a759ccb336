/*
 * Router tests call registerFakeScreens() before building a RecordingPresenter. The presenter
 * makes its home screen, its canvas and its panel through PXScreenFactory, so only then are they
 * FakeScreens. They call restoreScreens() afterwards. The router reads and writes entry values on
 * FakeScreens as dynamic properties and invokes their actions by name. The presenter logs each
 * request as one string in record() and takes ownership of every controller handed to it.
 * describeValue() and describe() turn screens and their values into strings, so a test can compare
 * the whole record with one expected list.
 */
#pragma once

// A stand-in for the screens the router opens, and a presenter that records what the router asks
// of the shell. Every target class name is registered with the screen factory as a FakeScreen;
// what the screens are asked to do is written to the same record as the presenter's calls.

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace routertest {

// A function-local static shared by every test in the process. Nothing in this header clears it,
// so each test has to reset it itself.
inline QStringList &record()
{
    static QStringList r;
    return r;
}

inline QString describeValue(const QVariant &v)
{
    // A PXJson value is unwrapped into its variant form and then formatted by the same rules.
    if (v.metaType() == QMetaType::fromType<PXJson>())
        return describeValue(v.value<PXJson>().toVariant());
    // QVariantMap iterates in sorted key order, so the output is stable. For example, b=true and
    // a=1 format as {a=1,b=true}, and an empty map formats as {}.
    if (v.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QLatin1Char('=') + describeValue(it.value());
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Any other type falls back to QVariant::toString(), which yields an empty string for types it
    // cannot convert.
    return v.toString();
}

// Every entry value the router sets is a property here; operations are recorded.
class FakeScreen : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(QVariant productID READ get_productID WRITE set_productID)
    Q_PROPERTY(QVariant backIsBack READ get_backIsBack WRITE set_backIsBack)
    Q_PROPERTY(QVariant pageId READ get_pageId WRITE set_pageId)
    Q_PROPERTY(QVariant pageID READ get_pageID WRITE set_pageID)
    Q_PROPERTY(QVariant page_id READ get_page_id WRITE set_page_id)
    Q_PROPERTY(QVariant paySuccessState READ get_paySuccessState WRITE set_paySuccessState)
    Q_PROPERTY(QVariant partOrderItemsDict READ get_partOrderItemsDict WRITE set_partOrderItemsDict)
    Q_PROPERTY(QVariant orderType READ get_orderType WRITE set_orderType)
    Q_PROPERTY(QVariant isOrderInfoShow READ get_isOrderInfoShow WRITE set_isOrderInfoShow)
    Q_PROPERTY(QVariant shop_id READ get_shop_id WRITE set_shop_id)
    Q_PROPERTY(QVariant strshopid READ get_strshopid WRITE set_strshopid)
    Q_PROPERTY(QVariant keyword READ get_keyword WRITE set_keyword)
    Q_PROPERTY(QVariant shopId READ get_shopId WRITE set_shopId)
    Q_PROPERTY(QVariant storecategorite READ get_storecategorite WRITE set_storecategorite)
    Q_PROPERTY(QVariant strOrderId READ get_strOrderId WRITE set_strOrderId)
    Q_PROPERTY(QVariant selectIndex READ get_selectIndex WRITE set_selectIndex)
    Q_PROPERTY(QVariant str_cid READ get_str_cid WRITE set_str_cid)
    Q_PROPERTY(QVariant strkey_word READ get_strkey_word WRITE set_strkey_word)
    Q_PROPERTY(QVariant promo_id READ get_promo_id WRITE set_promo_id)
    Q_PROPERTY(QVariant postcategory_id READ get_postcategory_id WRITE set_postcategory_id)
    Q_PROPERTY(QVariant shopid READ get_shopid WRITE set_shopid)
    Q_PROPERTY(QVariant prdlistId READ get_prdlistId WRITE set_prdlistId)
    Q_PROPERTY(QVariant activeid READ get_activeid WRITE set_activeid)
    Q_PROPERTY(QVariant brandid READ get_brandid WRITE set_brandid)
public:
    // Backs every property below, keyed by the property's own name. A value the router never set
    // reads back as an invalid QVariant and is left out of describe().
    QVariantMap values;

    // Each getter and setter pair below follows this pattern: read or insert the entry under the
    // property's exact name. Several names differ only in case or underscores and stay separate
    // keys.
    QVariant get_productID() const { return values.value(QStringLiteral("productID")); }
    void set_productID(const QVariant &v) { values.insert(QStringLiteral("productID"), v); }
    QVariant get_backIsBack() const { return values.value(QStringLiteral("backIsBack")); }
    void set_backIsBack(const QVariant &v) { values.insert(QStringLiteral("backIsBack"), v); }
    QVariant get_pageId() const { return values.value(QStringLiteral("pageId")); }
    void set_pageId(const QVariant &v) { values.insert(QStringLiteral("pageId"), v); }
    QVariant get_pageID() const { return values.value(QStringLiteral("pageID")); }
    void set_pageID(const QVariant &v) { values.insert(QStringLiteral("pageID"), v); }
    QVariant get_page_id() const { return values.value(QStringLiteral("page_id")); }
    void set_page_id(const QVariant &v) { values.insert(QStringLiteral("page_id"), v); }
    QVariant get_paySuccessState() const { return values.value(QStringLiteral("paySuccessState")); }
    void set_paySuccessState(const QVariant &v) { values.insert(QStringLiteral("paySuccessState"), v); }
    QVariant get_partOrderItemsDict() const { return values.value(QStringLiteral("partOrderItemsDict")); }
    void set_partOrderItemsDict(const QVariant &v) { values.insert(QStringLiteral("partOrderItemsDict"), v); }
    QVariant get_orderType() const { return values.value(QStringLiteral("orderType")); }
    void set_orderType(const QVariant &v) { values.insert(QStringLiteral("orderType"), v); }
    QVariant get_isOrderInfoShow() const { return values.value(QStringLiteral("isOrderInfoShow")); }
    void set_isOrderInfoShow(const QVariant &v) { values.insert(QStringLiteral("isOrderInfoShow"), v); }
    QVariant get_shop_id() const { return values.value(QStringLiteral("shop_id")); }
    void set_shop_id(const QVariant &v) { values.insert(QStringLiteral("shop_id"), v); }
    QVariant get_prdlistId() const { return values.value(QStringLiteral("prdlistId")); }
    void set_prdlistId(const QVariant &v) { values.insert(QStringLiteral("prdlistId"), v); }
    QVariant get_strshopid() const { return values.value(QStringLiteral("strshopid")); }
    void set_strshopid(const QVariant &v) { values.insert(QStringLiteral("strshopid"), v); }
    QVariant get_keyword() const { return values.value(QStringLiteral("keyword")); }
    void set_keyword(const QVariant &v) { values.insert(QStringLiteral("keyword"), v); }
    QVariant get_shopId() const { return values.value(QStringLiteral("shopId")); }
    void set_shopId(const QVariant &v) { values.insert(QStringLiteral("shopId"), v); }
    QVariant get_storecategorite() const { return values.value(QStringLiteral("storecategorite")); }
    void set_storecategorite(const QVariant &v) { values.insert(QStringLiteral("storecategorite"), v); }
    QVariant get_strOrderId() const { return values.value(QStringLiteral("strOrderId")); }
    void set_strOrderId(const QVariant &v) { values.insert(QStringLiteral("strOrderId"), v); }
    QVariant get_selectIndex() const { return values.value(QStringLiteral("selectIndex")); }
    void set_selectIndex(const QVariant &v) { values.insert(QStringLiteral("selectIndex"), v); }
    QVariant get_str_cid() const { return values.value(QStringLiteral("str_cid")); }
    void set_str_cid(const QVariant &v) { values.insert(QStringLiteral("str_cid"), v); }
    QVariant get_strkey_word() const { return values.value(QStringLiteral("strkey_word")); }
    void set_strkey_word(const QVariant &v) { values.insert(QStringLiteral("strkey_word"), v); }
    QVariant get_promo_id() const { return values.value(QStringLiteral("promo_id")); }
    void set_promo_id(const QVariant &v) { values.insert(QStringLiteral("promo_id"), v); }
    QVariant get_postcategory_id() const { return values.value(QStringLiteral("postcategory_id")); }
    void set_postcategory_id(const QVariant &v) { values.insert(QStringLiteral("postcategory_id"), v); }
    QVariant get_shopid() const { return values.value(QStringLiteral("shopid")); }
    void set_shopid(const QVariant &v) { values.insert(QStringLiteral("shopid"), v); }
    QVariant get_activeid() const { return values.value(QStringLiteral("activeid")); }
    void set_activeid(const QVariant &v) { values.insert(QStringLiteral("activeid"), v); }
    QVariant get_brandid() const { return values.value(QStringLiteral("brandid")); }
    void set_brandid(const QVariant &v) { values.insert(QStringLiteral("brandid"), v); }

    QString describe() const
    {
        // Prefixes the class name PXScreenFactory reports for this object to its formatted values,
        // for example ProductViewCtrlor{productID=5}, or ProductViewCtrlor{} when nothing was set.
        return PXScreenFactory::madeClassName(this) + describeValue(values);
    }

    // Q_INVOKABLE makes these actions callable by name through the meta-object. Each one only
    // logs, giving lines such as ProductViewCtrlor{productID=5}.addProductToCart(5).
    Q_INVOKABLE void selectGuanPage(const QString &link) { note(QStringLiteral("selectGuanPage(%1)").arg(link)); }
    Q_INVOKABLE void payResult(int result) { note(QStringLiteral("payResult(%1)").arg(result)); }
    Q_INVOKABLE void getOutletsCategories() { note(QStringLiteral("getOutletsCategories()")); }
    Q_INVOKABLE void GetOutletsProducts() { note(QStringLiteral("GetOutletsProducts()")); }
    Q_INVOKABLE void addProductToCart(const QString &pid) { note(QStringLiteral("addProductToCart(%1)").arg(pid)); }
    Q_INVOKABLE void addWishlist(const QString &pid) { note(QStringLiteral("addWishlist(%1)").arg(pid)); }

private:
    // The line captures the screen's values at the moment of the call, so later property writes do
    // not change lines already recorded.
    void note(const QString &call) { record() << describe() + QLatin1Char('.') + call; }
};

inline const QStringList &targetClasses()
{
    // Built once on first use. The same list drives both registration and removal, so the two stay
    // in step.
    static const QStringList names{
        "FlashPriceListViewcotrler", "PayCenterViewController", "PXHomeVC", "SmallGuanViewController",
        "WebShopViewController", "ShopstoreViewController", "ShowShopTypeViewController",
        "StoreFiterDetailViewCtrler", "MyOrderDetailViewController", "ProductViewCtrlor",
        "BandsellViewController", "PXRegisterVC", "RuzuzurViewController", "CategoryFilterViewController",
        "SearchFilterViewController", "PromoListViewController", "CmsListViewController",
        "WeiBrandViewController", "MervaleViewController", "PXCartViewController", "MyRuzuzurViewController",
        "CardListViewController", "FavourableViewController", "OtherScreen"};
    return names;
}

inline void registerFakeScreens()
{
    // Each factory ignores the entry map it is given and returns a new FakeScreen, which the
    // caller then owns.
    for (const QString &name : targetClasses())
        PXScreenFactory::registerScreen(name, [](const QVariantMap &) { return new FakeScreen(); });
}

// Puts the real catalogue back.
inline void restoreScreens()
{
    // The fakes are removed before the real catalogue registers again.
    for (const QString &name : targetClasses())
        PXScreenFactory::unregisterScreen(name);
    PXScreenCatalog::registerAll();
}

inline QString describe(const QObject *object)
{
    // A FakeScreen describes itself with its values. Any other object gives its Qt class name, and
    // a null pointer gives "nothing".
    if (auto *fake = qobject_cast<const FakeScreen *>(object))
        return fake->describe();
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("nothing");
}

// The shell as the router sees it, and a record of what it asks.
class RecordingPresenter : public PXLinkPresenter
{
public:
    // Controllers of the shown stack, root first, by registered class name.
    void setCanvas(const QStringList &classes)
    {
        // Old canvas controllers are destroyed here. The first class becomes the root and the last
        // one the visible screen.
        canvas.clear();
        for (const QString &c : classes)
            canvas.emplace_back(PXScreenFactory::make(c));
    }
    // "": no panel; "view": a plain view panel; otherwise the class on top of the panel stack.
    void setPanel(const QString &top)
    {
        // Both are reset first, so at most one of panelView and panelTop is ever set.
        panelView.reset();
        panelTop.reset();
        if (top == QLatin1String("view"))
            panelView = std::make_unique<UIView>();
        else if (!top.isEmpty())
            panelTop.reset(PXScreenFactory::make(top));
    }

    // An empty canvas reports no visible or root controller.
    UIViewController *canvasVisibleViewController() const override { return canvas.empty() ? nullptr : canvas.back().get(); }
    UIViewController *canvasRootViewController() const override { return canvas.empty() ? nullptr : canvas.front().get(); }
    // The home screen is made when the presenter is built, so it is a FakeScreen only if
    // registerFakeScreens() ran first.
    UIViewController *homeRootViewController() const override { return home.get(); }
    // A panel controller takes precedence over a plain panel view. With neither set, this returns
    // null.
    QObject *visiblePanelScreen() const override
    {
        if (panelTop)
            return panelTop.get();
        return panelView.get();
    }
    // This is true only for a controller panel; a plain view panel does not count as a stack.
    bool hasPanelStack() const override { return bool(panelTop); }
    // A fixed size, so router code that lays out from it gives the same numbers in every test.
    QSizeF rootViewSize() const override { return QSizeF(1024, 748); }

    // Pushes are logged and kept in made, but canvas is left untouched, so the visible controller
    // stays as the test set it.
    void pushOnCanvas(UIViewController *vc, bool animated) override { take(vc, QStringLiteral("canvas push"), animated); }
    void popCanvas(bool animated) override
    {
        // An empty canvas still logs the pop and simply has nothing to remove.
        record() << QStringLiteral("pop canvas %1").arg(animated ? "animated" : "still");
        if (!canvas.empty())
            canvas.pop_back();
    }
    void pushWithAction(UIViewController *vc, int action, bool animated) override
    {
        // Logs lines such as "push action 3 PXCartViewController{} animated".
        take(vc, QStringLiteral("push action %1").arg(action), animated);
    }
    void selectToolBarAction(int action) override { record() << QStringLiteral("toolbar %1").arg(action); }
    void pushOnPanel(UIViewController *vc, bool animated) override { take(vc, QStringLiteral("panel push"), animated); }
    void openPanel(UIViewController *vc, bool lockBlank) override
    {
        // Logs the opened screen's description, plus " locked" when lockBlank is true.
        record() << QStringLiteral("open panel ") + describe(vc) + (lockBlank ? QStringLiteral(" locked") : QString());
        made.emplace_back(vc);
    }
    // Clears both panel slots, then runs the continuation synchronously before returning, as if
    // the panel had already gone.
    void closePanel(std::function<void()> then) override
    {
        record() << QStringLiteral("close panel");
        panelTop.reset();
        panelView.reset();
        if (then)
            then();   // the panel has gone
    }
    void showLogin() override { record() << QStringLiteral("login"); }
    void showWebPage(const QString &link) override { record() << QStringLiteral("web ") + link; }
    // Ignores the URL; the answer depends only on readerInstalled, which is false by default.
    bool canOpenURL(const QString &) const override { return readerInstalled; }
    void openURL(const QString &url) override { record() << QStringLiteral("open url ") + url; }
    void showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID) override
    {
        // Logs the link, the log page id and the formatted cms data in one line.
        record() << QStringLiteral("cms %1 page %2 data %3").arg(link).arg(logPageID).arg(describeValue(cmsDic));
    }
    // Keeps the controller alive in made without showing it, and logs it.
    void keepSilentController(UIViewController *vc) override
    {
        record() << QStringLiteral("keep ") + describe(vc);
        made.emplace_back(vc);
    }
    void confirmActingLink(const QString &link, std::function<void()> proceed) override
    {
        record() << QStringLiteral("confirm ") + link;
        // The continuation is stored, not run. A test moves the router forward by calling
        // pendingConfirmation, and a second confirmation replaces the first.
        pendingConfirmation = std::move(proceed);
    }

    std::vector<std::unique_ptr<UIViewController>> canvas;
    std::unique_ptr<UIViewController> home{PXScreenFactory::make(QStringLiteral("PXHomeVC"))};
    std::unique_ptr<UIViewController> panelTop;
    std::unique_ptr<UIView> panelView;
    // Owns every controller pushed, opened or kept, so none of them is freed while the test may
    // still inspect it.
    std::vector<std::unique_ptr<UIViewController>> made;
    std::function<void()> pendingConfirmation;
    bool readerInstalled = false;

private:
    void take(UIViewController *vc, const QString &what, bool animated)
    {
        // Every take line ends in " animated" or " still", so tests can check the animation flag.
        record() << what + QLatin1Char(' ') + describe(vc) + (animated ? QStringLiteral(" animated") : QStringLiteral(" still"));
        made.emplace_back(vc);
    }
};

} // namespace routertest
