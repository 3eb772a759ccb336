// The cart screen: its sections and rows, the bar's delete and wish-list actions, the typed
// count, select all, the empty cart and a cart the mall cannot give, in the root screen against
// the local mall.

#include "CartAttrChoose.h"
#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/Cart/NewCart/Controllers/PXCartSectionRows.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartEmptyView.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartSubmitView.h"
#include "Classes/Cart/NewCart/View/UITextField+PXCartNumTextField.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarAction.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallProductActions.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "shell/PXShellFixture.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"

#include <algorithm>
#include <optional>

namespace {

// What a failed reload without a message of the mall says.
const char *const kCartScreenNoAnswer = "抱歉，您的网络不给力哦，再试试吧~";
const char *const kCartScreenCollect = R"("collect_promotion":{"promotion_id":"8812","promotion_type":225,"promotion_name":"套装","max_limit_buy":"3"})";

QStringList cartScreenRowKinds(const PXCartGroup *group)
{
    QStringList kinds;
    for (int row = 0; row < PXCartSectionRows::numberOfRows(group); ++row) {
        const PXCartSectionRows::Row r = PXCartSectionRows::locate(group, row);
        switch (r.kind) {
        case PXCartSectionRows::Kind::ShopRow:
            kinds << QStringLiteral("shop ") + r.subgroup->groupId();
            break;
        case PXCartSectionRows::Kind::ProductRow:
            kinds << QStringLiteral("line ") + r.product->cart_product_item_id();
            break;
        case PXCartSectionRows::Kind::ClearRow:
            kinds << QStringLiteral("clear");
            break;
        case PXCartSectionRows::Kind::None:
            kinds << QStringLiteral("none");
            break;
        }
    }
    return kinds;
}

} // namespace

// Rows of each kind of section: the shop rows lead their lines; the unavailable section ends
// with the clear row; a shop section's rows are reused by their line's layout kind.
TEST(CartSectionRowsTest, RowsOfEachKindOfSection)
{
    PXCartStorage storage;
    storage.rebuild(cartAnswer({cartLineJson("1", "2", "2026-12-01 10:05:00", kCartScreenCollect),
                                cartLineJson("2", "2", "2026-12-01 10:04:00", kCartScreenCollect),
                                cartLineJson("3", "0", "2026-12-01 09:00:00", kCartScreenCollect),
                                cartLineJson("4", "5", "2026-12-01 08:00:00", R"("allow_check":"0")"),
                                cartLineJson("5", "5", "2026-12-01 07:00:00", R"("allow_check":"0")"),
                                cartLineJson("6", "1", "2026-12-01 06:00:00")}));
    ASSERT_EQ(storage.data().size(), 3);
    const PXCartGroup *collect = storage.data().at(0).get();
    const PXCartGroup *shop = storage.data().at(1).get();
    const PXCartGroup *unavailable = storage.data().at(2).get();
    struct Case {
        const PXCartGroup *group;
        QStringList kinds;
        QList<double> heightsOfShopAndClearRows;
    } cases[] = {
        {collect, {"shop 2_s", "line 1", "line 2", "shop 0_s", "line 3"}, {45, 45}},
        {unavailable, {"shop 5_s", "line 4", "line 5", "clear"}, {45, 45}},
        {shop, {"line 6"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group->groupId().toStdString());
        EXPECT_EQ(PXCartSectionRows::numberOfRows(c.group), c.kinds.size());
        EXPECT_EQ(cartScreenRowKinds(c.group), c.kinds);
        QList<double> fixed;
        for (int row = 0; row < c.kinds.size(); ++row)
            if (!c.kinds.at(row).startsWith(QLatin1String("line")))
                fixed << PXCartSectionRows::heightForRow(c.group, row);
        EXPECT_EQ(fixed, c.heightsOfShopAndClearRows);
    }
    // Beyond the last row there is nothing.
    EXPECT_EQ(PXCartSectionRows::locate(collect, 5).kind, PXCartSectionRows::Kind::None);
    EXPECT_EQ(PXCartSectionRows::locate(shop, -1).kind, PXCartSectionRows::Kind::None);

    struct Identifier {
        const PXCartGroup *group;
        int row;
        QString identifier;
    } identifiers[] = {
        {collect, 0, "cartCollectShopCellIdentifier"},
        {collect, 1, "cartProductCellIdentifier"},
        {unavailable, 0, "cartDisableCheckShopCellIdentifier"},
        {unavailable, 1, "disableCheckCellIdentifier"},
        {unavailable, 3, "disableCheckClearCellIdentifier"},
        {shop, 0, QStringLiteral("cartProductCellIdentifier%1").arg(shop->products().first()->productUIComponents())},
    };
    for (const Identifier &i : identifiers)
        EXPECT_EQ(PXCartSectionRows::reuseIdentifier(i.group, i.row), i.identifier) << i.row;
    // A product row is as high as its row says.
    EXPECT_EQ(PXCartSectionRows::heightForRow(shop, 0), PXCartShopCell::heightFromProduct(shop->products().first().get()));
}

class CartScreenTest : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        NSUserDefaults::standardUserDefaults()->setInteger(1, QStringLiteral("current_net_work_status"));
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        shell.reset();
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
        CartTest::TearDown();
    }
    QString cartKey() const { return QStringLiteral("udid:") + kUdid; }
    MallCartStore *store() const { return MallCartStore::of(server.get()); }
    // The cart tab, shown and reloaded.
    PXCartViewController *openCart()
    {
        const int before = server->requestCount(QStringLiteral("cart_list_product"));
        PXUIUtils::selectToolBarIndex(ToolBarActionCart, true, false);
        pxui::settle();
        auto *nav = shell->main->cartNav_new();
        auto *screen = nav ? qobject_cast<PXCartViewController *>(nav->viewControllers().value(0)) : nullptr;
        if (!screen || !waitForRequests("cart_list_product", before + 1))
            return nullptr;
        pxui::runUntil([&] { return screen->cartStorage()->reloadsStarted() > 0 && !screen->cartStorage()->data().isEmpty(); }, 8000);
        pxui::settle();
        return screen;
    }
    // Waits for the next reload the screen takes.
    bool reloaded(PXCartViewController *screen, const std::function<void()> &action)
    {
        bool done = false;
        auto c = QObject::connect(screen->cartStorage(), &PXCartStorage::didReload, [&] { done = true; });
        action();
        const bool ok = pxui::runUntil([&] { return done; }, 8000);
        QObject::disconnect(c);
        pxui::settle();
        return ok;
    }
    // The shopper's pull: a drag down the upper rows, let go past the control's threshold.
    void pullDown(UITableView *table)
    {
        const QPointF from = pxui::centerOf(table) - QPointF(0, 150);
        pxui::drag(shell->window.get(), from, from + QPointF(0, 240), 24, 10);
    }
    // Turns the wheel up over the table, a notch at a time, until its rows stand at the top.
    bool wheelToTheTop(UITableView *table)
    {
        constexpr int kMaxNotches = 200;
        for (int notch = 0; notch < kMaxNotches && table->contentOffset().y() > 0; ++notch) {
            pxui::wheelAt(shell->window.get(), pxui::centerOf(table), 1);
            pxui::runFor(20);
        }
        return pxui::runUntil([&] { return !table->isDecelerating(); }) && table->contentOffset().y() <= 0;
    }
    // The cart tab with the sample scarf line (1207, red L, 15 in stock) at a count of 5.
    PXCartViewController *openCartWithAScarfOf5()
    {
        store()->update(cartKey(), [](QList<MallCartLine> &cart, qint64 &) {
            for (MallCartLine &l : cart)
                if (l.productId == QLatin1String("1207"))
                    l.count = 5;
        });
        return openCart();
    }
    // Reads down the cart to the line of `productId` by the wheel and taps its attribute text:
    // the colour and size panel it opens, once at rest.
    PXCartChangeColorSizeVC *openChangePanel(PXCartViewController *screen, const char *productId)
    {
        UITableView *table = screen->tableView();
        PXCartShopCell *row = nullptr;
        const bool found = wheelToTheTop(table) && pxui::wheelDownUntil(shell->window.get(), pxui::centerOf(table), [&] {
            row = nullptr;
            for (PXCartShopCell *cell : pxui::findAll<PXCartShopCell>(table))
                if (cell->product() && cell->product()->product_id() == QLatin1String(productId)
                    && pxui::frameInWindow(table).contains(pxui::frameInWindow(cell->attr())))
                    row = cell;
            return row != nullptr;
        });
        if (!found || !pxui::runUntil([&] { return !table->isDecelerating(); }))
            return nullptr;
        pxui::settle();
        if (!pxui::tap(row->attr()))
            return nullptr;
        return shownColourSizePanel();
    }
    static UIButton *alertButton(const QString &title)
    {
        PXAlertView *alert = PXAlertView::currentAlert();
        return alert ? qobject_cast<UIButton *>(pxui::findByText(alert, title)) : nullptr;
    }
    std::unique_ptr<PXShellFixture> shell;
};

TEST_F(CartScreenTest, ShowsTheServerCartInSectionsWithTheBar)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    UITableView *table = screen->tableView();
    EXPECT_EQ(table->numberOfSections(), int(screen->cartStorage()->data().size()));
    EXPECT_EQ(table->numberOfSections(), 5);
    for (int s = 0; s < table->numberOfSections(); ++s)
        EXPECT_EQ(table->numberOfRowsInSection(s), PXCartSectionRows::numberOfRows(screen->cartStorage()->data().at(s).get()));
    EXPECT_EQ(table->frame(), QRectF(20, 0, screen->view()->frame().width() - 40, screen->view()->frame().height() - 55));
    ASSERT_NE(screen->submit(), nullptr);
    EXPECT_FALSE(screen->submit()->isHidden());
    EXPECT_EQ(screen->submit()->frame().height(), 55);
    EXPECT_TRUE(!screen->emptyView() || screen->emptyView()->isHidden());
    EXPECT_FALSE(table->visibleCells().isEmpty());
    // The visible lines' pictures come from the local mall.
    EXPECT_TRUE(pxui::runUntil([&] {
        for (UITableViewCell *cell : table->visibleCells())
            if (auto *row = qobject_cast<PXCartShopCell *>(cell); row && row->cover() && row->cover()->image().isNull())
                return false;
        return true;
    }, 10000));
    pxui::settle();
    EXPECT_FALSE(pxui::saveSnapshot(screen->view(), QStringLiteral("cart_screen_full")).isEmpty());

    // Every appearance reloads with option 4; so does the shell's refresh.
    const int before = server->requestCount(QStringLiteral("cart_list_product"));
    PXUIUtils::refreshCart();
    ASSERT_TRUE(waitForRequests("cart_list_product", before + 1));
}

// Pulled down by a drag and let go past the threshold, the cart reloads; held open meanwhile, the
// pull-to-refresh control closes with the answer by moving the rows back up through the offsets
// between, not at one jump.
TEST_F(CartScreenTest, APullReloadsAndTheControlClosesByMovingTheRowsBack)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    UITableView *table = screen->tableView();
    UIRefreshControl *control = screen->refreshView();
    ASSERT_TRUE(control);
    const QString action = QStringLiteral("cart_list_product");
    server->armFault(MallFault::delay(MallFault::kHeld, action, 1));
    const int before = server->requestCount(action);
    pullDown(table);
    ASSERT_TRUE(waitForRequests("cart_list_product", before + 1));
    ASSERT_TRUE(pxui::runUntil([&] { return !table->isDecelerating(); }));
    EXPECT_TRUE(control->isRefreshing());
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), -control->holdHeight());

    QList<double> closing;
    const QMetaObject::Connection watch = QObject::connect(
        table, &UIScrollView::contentOffsetChanged, table, [&](const QPointF &o) { closing << o.y(); });
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !control->isRefreshing() && table->contentOffset().y() == 0; }, 8000));
    QObject::disconnect(watch);
    EXPECT_EQ(table->contentInset().top(), 0);
    EXPECT_GT(std::count_if(closing.begin(), closing.end(),
                            [&](double y) { return y > -control->holdHeight() + 5 && y < -5; }), 2)
        << "offsets on the way: " << closing.size();
}

// Pulled, then the wheel turned down the rows while the answer is out: the answer, good or
// failing, comes with the table scrolled and still ends the refresh, the held gap goes, and the
// next pull asks the cart again.
TEST_F(CartScreenTest, EveryAnswerEndsAPullThoughTheWheelMovedTheRowsMeanwhile)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    UITableView *table = screen->tableView();
    UIRefreshControl *control = screen->refreshView();
    ASSERT_TRUE(control);
    const QString action = QStringLiteral("cart_list_product");
    const struct {
        const char *answer;
        std::optional<MallFault> fault;
        const char *toast;   // what the screen says of a failed reload
    } cases[] = {
        {"the cart", std::nullopt, nullptr},
        {"an error", MallFault::error(action, 7, QStringLiteral("购物车正在维护"), -1), "购物车正在维护"},
        {"no answer", MallFault::status(502, action, -1), kCartScreenNoAnswer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        server->armFault(MallFault::delay(MallFault::kHeld, action, 1));
        if (c.fault)
            server->armFault(*c.fault);
        const int before = server->requestCount(action);
        pullDown(table);
        ASSERT_TRUE(waitForRequests("cart_list_product", before + 1));
        ASSERT_TRUE(pxui::runUntil([&] { return !table->isDecelerating(); }));
        ASSERT_TRUE(control->isRefreshing());
        ASSERT_TRUE(pxui::wheelDownUntil(shell->window.get(), pxui::centerOf(table),
                                         [&] { return table->contentOffset().y() > 0; }));

        ASSERT_TRUE(reloaded(screen, [&] { server->releaseHeldAnswers(); }));
        server->clearFaults();
        EXPECT_FALSE(control->isRefreshing());
        EXPECT_EQ(table->contentInset().top(), 0);
        EXPECT_GE(table->contentOffset().y(), 0);
        if (c.toast) {
            EXPECT_NE(pxui::findByText(screen->view(), QString::fromUtf8(c.toast)), nullptr);
        }

        PXPadToast::closeToastFromView(screen->view());
        ASSERT_TRUE(wheelToTheTop(table));
        const int again = server->requestCount(action);
        pullDown(table);
        ASSERT_TRUE(waitForRequests("cart_list_product", again + 1));
        EXPECT_TRUE(pxui::runUntil([&] { return !control->isRefreshing() && table->contentOffset().y() == 0; }, 8000));
        EXPECT_EQ(table->contentInset().top(), 0);
    }
}

// The checkout button with two- and three-digit counts lies inside the screen and the window,
// and its title fits it.
TEST_F(CartScreenTest, CheckoutButtonStaysInsideTheWindow)
{
    const struct {
        qint64 count;
        const char *title;
    } cases[] = {{17, "去结算(17)"}, {170, "去结算(99+)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        store()->update(cartKey(), [&](QList<MallCartLine> &cart, qint64 &) {
            cart.removeIf([](const MallCartLine &l) { return l.productId != QLatin1String("1001"); });
            cart.first().count = c.count;
            cart.first().checked = true;
        });
        auto *nav = shell->main->cartNav_new();
        auto *shown = nav ? qobject_cast<PXCartViewController *>(nav->viewControllers().value(0)) : nullptr;
        PXCartViewController *screen = shown && shown->submit() ? shown : openCart();
        ASSERT_NE(screen, nullptr);
        if (screen == shown) {
            ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
        }
        ASSERT_TRUE(screen->submit());
        UIButton *button = screen->submit()->submitButton();
        ASSERT_TRUE(pxui::runUntil([&] { return button->titleForState(UIControlStateNormal) == QString::fromUtf8(c.title); }, 8000));
        const QRectF inWindow = button->convertRectToView(button->bounds(), nullptr);
        EXPECT_TRUE(QRectF(0, 0, 1024, 768).contains(inWindow)) << inWindow.x() << "," << inWindow.right();
        EXPECT_TRUE(screen->view()->bounds().contains(button->convertRectToView(button->bounds(), screen->view())));
        EXPECT_LE(button->titleLabel()->sizeThatFits(button->bounds().size()).width(), button->bounds().width());
        pxui::settle();
        pxui::saveSnapshot(shell->window.get(), QStringLiteral("road_cart_checkout_%1").arg(c.count));
    }
}

TEST_F(CartScreenTest, DeleteAndWishListTakeTheSelectedLines)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    const qsizetype lines = store()->lines(cartKey()).size();
    const int selected = int(screen->cartStorage()->selectedProducts().size());
    ASSERT_GT(selected, 1);
    QStringList ids;
    for (const auto &line : screen->cartStorage()->selectedProducts())
        ids << line->cart_product_item_id();

    // Delete: the alert, then one request naming the selected lines without a trailing comma.
    screen->submit()->deleteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    pxui::settle();
    ASSERT_NE(alertButton(QStringLiteral("删除")), nullptr);
    ASSERT_TRUE(reloaded(screen, [&] { alertButton(QStringLiteral("删除"))->sendActionsForControlEvents(UIControlEventTouchUpInside); }));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), ids.join(QLatin1Char(',')));
    EXPECT_EQ(store()->lines(cartKey()).size(), lines - selected);
    EXPECT_TRUE(screen->cartStorage()->selectedProducts().isEmpty());
    EXPECT_FALSE(screen->submit()->deleteButton()->isEnabled());
}

TEST_F(CartScreenTest, WishListMoveSignedIn)
{
    const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001"));
    PXUserInfo::sharedUserInfo()->setTokenId(token);
    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    QStringList products;
    for (const auto &line : screen->cartStorage()->selectedProducts())
        products << line->product_id();
    ASSERT_FALSE(products.isEmpty());
    screen->submit()->favoriteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    pxui::settle();
    ASSERT_NE(alertButton(QStringLiteral("移入")), nullptr);
    ASSERT_TRUE(reloaded(screen, [&] { alertButton(QStringLiteral("移入"))->sendActionsForControlEvents(UIControlEventTouchUpInside); }));
    EXPECT_EQ(lastParam("add_wishlist_multi_new", "product_ids"), products.join(QLatin1Char(',')));
    const QStringList wishes = MallWishlistStore::of(server.get())->list(QStringLiteral("100001"));
    for (const QString &p : products)
        EXPECT_TRUE(wishes.contains(p)) << p.toStdString();
    EXPECT_TRUE(screen->cartStorage()->selectedProducts().isEmpty());
    EXPECT_NE(pxui::findByText(screen->view(), QStringLiteral("收藏成功")), nullptr);
}

// The mall dropped the session meanwhile: the move signs the device out and offers the sign-in
// card (no "请先登录" toast); signing in again comes back to the cart.
TEST_F(CartScreenTest, WishListMoveWithADroppedSessionOffersSignIn)
{
    PXUserInfo::sharedUserInfo()->setTokenId(MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001")));
    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    MallAccountStore::of(server.get())->forgetSessions();
    screen->submit()->favoriteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    pxui::settle();
    ASSERT_NE(alertButton(QStringLiteral("移入")), nullptr);
    alertButton(QStringLiteral("移入"))->sendActionsForControlEvents(UIControlEventTouchUpInside);
    const auto card = [&] { return pxui::find<LoginModelView>(shell->main->view()); };
    ASSERT_TRUE(pxui::runUntil([&] { return card() != nullptr; }, 8000));
    EXPECT_FALSE(PXUIUtils::isLogin());
    EXPECT_TRUE(PXUserInfo::sharedUserInfo()->tokenId().isEmpty());
    EXPECT_EQ(pxui::findByText(screen->view(), QStringLiteral("请先登录")), nullptr);
    EXPECT_EQ(shell->main->currentNav(), shell->main->homeNav());

    auto *login = qobject_cast<PXLoginVC *>(card()->nav()->viewControllers().first());
    ASSERT_TRUE(login);
    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    login->finishWithResult(true);
    ASSERT_TRUE(pxui::runUntil([&] { return shell->main->currentNav() == shell->main->cartNav_new(); }, 8000));
}

// A typed count goes through the row's field: limits refuse with their text, a good count is
// saved and shown after the reload.
TEST_F(CartScreenTest, TypedCountIsSavedOnce)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    PXCartShopCell *row = nullptr;
    for (UITableViewCell *cell : screen->tableView()->visibleCells()) {
        auto *r = qobject_cast<PXCartShopCell *>(cell);
        if (r && r->product() && r->product()->product_id() == QLatin1String("1001"))
            row = r;
    }
    ASSERT_NE(row, nullptr);
    UITextField *field = row->countTextField();
    const QString item = row->product()->cart_product_item_id();
    // Letters are refused; digits pass.
    EXPECT_FALSE(screen->textFieldShouldChangeCharactersInRange(field, NSRange{0, 0}, QStringLiteral("a")));
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, NSRange{0, 0}, QStringLiteral("3")));
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, NSRange{0, 1}, QString()));

    field->becomeFirstResponder();
    pxui::settle();
    ASSERT_NE(screen->windowBgView(), nullptr);
    EXPECT_EQ(screen->editingProduct().get(), row->product());
    field->setText(QStringLiteral("3"));
    ASSERT_TRUE(reloaded(screen, [&] { screen->textFieldShouldReturn(field); }));
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_update_item_count")), 1);
    EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), item + QStringLiteral(".3"));
    for (const MallCartLine &l : store()->lines(cartKey()))
        if (l.productId == QLatin1String("1001")) {
            EXPECT_EQ(l.count, 3);
        }
    // The overlay closes with the editing.
    screen->hideEditCountViews();
    // (Taken off the window, the overlay goes.)
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->windowBgView() || !screen->windowBgView()->superview(); }));
}

TEST_F(CartScreenTest, SelectAllChecksEveryLineOnTheServer)
{
    store()->update(cartKey(), [](QList<MallCartLine> &cart, qint64 &) {
        for (MallCartLine &l : cart)
            l.checked = false;
    });
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->submit()->checkbox()->isChecked());
    ASSERT_TRUE(reloaded(screen, [&] { screen->submit()->checkbox()->setIsChecked(true); }));
    EXPECT_TRUE(screen->submit()->checkbox()->isChecked());
    // Every line, the unavailable ones and the one at count 0 too, each followed by a comma.
    EXPECT_EQ(lastParam("cart_check_item", "item_ids").count(QLatin1Char(',')), store()->lines(cartKey()).size());
    EXPECT_TRUE(screen->submit()->submitButton()->isEnabled());
}

// An empty cart hides the bar and shows the empty view; a line added elsewhere brings the bar
// back on the next appearance.
TEST_F(CartScreenTest, EmptyCartShowsTheEmptyView)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->submit(), nullptr);
    store()->setLines(cartKey(), {});
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    ASSERT_NE(screen->emptyView(), nullptr);
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_TRUE(screen->submit()->isHidden());
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    pxui::runUntil([&] { return !screen->emptyView()->productList().isEmpty(); }, 8000);
    pxui::settle();
    EXPECT_FALSE(pxui::saveSnapshot(screen->view(), QStringLiteral("cart_screen_empty")).isEmpty());

    store()->reset();
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_FALSE(screen->submit()->isHidden());
}

namespace {

MallFault cartScreenErrorAnswer(int code, const char *message)
{
    MallFault f = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("cart_list_product"), -1);
    f.errorCode = code;
    f.errorMsg = QString::fromUtf8(message);
    return f;
}

// A request answered with a time-stamp error once (94, 95) or without end (95 past the engine's
// cap of resends): `answered` when the request's own answer comes in the end.
struct CartTimeStampFault {
    const char *name;
    MallFault::Kind kind;
    int times;
    bool answered;
};
const CartTimeStampFault kCartTimeStampFaults[] = {
    {"94", MallFault::Kind::Error94, 1, true},
    {"95", MallFault::Kind::Error95, 1, true},
    {"95 without end", MallFault::Kind::Error95, -1, false},
};

} // namespace

// A reload the mall does not answer, or answers with an error, keeps the rows the screen shows
// and says what went wrong; the cart is never shown as empty.
TEST_F(CartScreenTest, AFailedReloadKeepsTheRowsAndSaysSo)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    const int sections = screen->tableView()->numberOfSections();
    ASSERT_GT(sections, 0);
    const struct {
        MallFault fault;
        const char *text;
    } cases[] = {
        {MallFault::of(MallFault::Kind::Drop, QStringLiteral("cart_list_product"), -1), kCartScreenNoAnswer},
        {MallFault::of(MallFault::Kind::NonJson, QStringLiteral("cart_list_product"), -1), kCartScreenNoAnswer},
        {MallFault::status(502, QStringLiteral("cart_list_product"), -1), kCartScreenNoAnswer},
        {cartScreenErrorAnswer(7, "购物车正在维护"), "购物车正在维护"},
        {cartScreenErrorAnswer(7, ""), "加载失败，请稍后重试"},
        // A list of another shape, and a price beyond what cents hold: broken answers.
        {MallFault::answer(QStringLiteral("cart_list_product"), R"({"errorCode":0,"products":{"0":{"product_id":"1"}}})", -1),
         kCartScreenNoAnswer},
        {MallFault::answer(QStringLiteral("cart_list_product"),
                           R"({"errorCode":0,"products":[{"product_id":"1","vip_price":"99999999999999999999999.99"}]})", -1),
         kCartScreenNoAnswer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        PXPadToast::closeToastFromView(screen->view());
        pxui::settle();
        server->armFault(c.fault);
        ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
        server->clearFaults();
        EXPECT_EQ(screen->tableView()->numberOfSections(), sections);
        EXPECT_FALSE(screen->tableView()->visibleCells().isEmpty());
        EXPECT_EQ(screen->failureView(), nullptr);
        EXPECT_TRUE(!screen->emptyView() || screen->emptyView()->isHidden());
        EXPECT_FALSE(screen->submit()->isHidden());
        EXPECT_NE(pxui::findByText(screen->view(), QString::fromUtf8(c.text)), nullptr);
    }
    // The mall gone altogether.
    PXPadToast::closeToastFromView(screen->view());
    server->stop();
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    EXPECT_EQ(screen->tableView()->numberOfSections(), sections);
    EXPECT_NE(pxui::findByText(screen->view(), QString::fromUtf8(kCartScreenNoAnswer)), nullptr);
}

// The cart's lines in every shape the mall may send them: a list, empty or not, is the cart,
// and an answer without lines, or with null for them, is an emptied cart; lines that came as a
// text or an object are a broken answer: the rows shown stay and the screen says the load
// failed.
TEST_F(CartScreenTest, CartLinesInEveryShape)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    const int sections = screen->tableView()->numberOfSections();
    ASSERT_GT(sections, 0);
    const struct {
        const char *name;
        QByteArray lines;   // empty: the answer has no "products"
        bool emptied;
    } cases[] = {
        {"null", "null", true},
        {"text", R"("x")", false},
        {"object", R"({"0":{"product_id":"1"}})", false},
        {"absent", "", true},
        {"empty list", "[]", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PXPadToast::closeToastFromView(screen->view());
        pxui::settle();
        server->armFault(MallFault::reshaped(QStringLiteral("cart_list_product"), QStringLiteral("products"), c.lines));
        ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
        server->clearFaults();
        EXPECT_EQ(pxui::findByText(screen->view(), QString::fromUtf8(kCartScreenNoAnswer)) != nullptr, !c.emptied);
        if (!c.emptied) {
            EXPECT_EQ(screen->tableView()->numberOfSections(), sections);
            EXPECT_TRUE(!screen->emptyView() || screen->emptyView()->isHidden());
            EXPECT_FALSE(screen->submit()->isHidden());
            continue;
        }
        EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
        ASSERT_NE(screen->emptyView(), nullptr);
        EXPECT_FALSE(screen->emptyView()->isHidden());
        ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
        EXPECT_EQ(screen->tableView()->numberOfSections(), sections);
    }
}

// With nothing loaded yet (or an empty cart last seen), a failed reload covers the screen with
// the failure face instead of the empty cart; a tap reloads, and the cart shows once the mall
// answers.
TEST_F(CartScreenTest, ACartThatCannotLoadOffersARetry)
{
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("cart_list_product"), -1));
    PXUIUtils::selectToolBarIndex(ToolBarActionCart, true, false);
    pxui::settle();
    auto *nav = shell->main->cartNav_new();
    auto *screen = nav ? qobject_cast<PXCartViewController *>(nav->viewControllers().value(0)) : nullptr;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pxui::runUntil([&] { return screen->failureView() != nullptr; }, 10000));
    pxui::settle();
    EXPECT_EQ(screen->failureView()->loadingType(), PXCartViewController::kPXCartServerBusyFace);
    EXPECT_EQ(screen->emptyView(), nullptr);
    EXPECT_TRUE(!screen->submit() || screen->submit()->isHidden());
    EXPECT_NE(pxui::findByText(screen->view(), QString::fromUtf8(kCartScreenNoAnswer)), nullptr);
    EXPECT_FALSE(pxui::saveSnapshot(screen->view(), QStringLiteral("cart_screen_failed")).isEmpty());

    // Taps land apart, so that each is a single tap, once the face has faded in.
    int taps = 0;
    const auto tapFace = [&] {
        pxui::settle();
        ASSERT_NE(screen->failureView(), nullptr);
        pxui::tapAt(screen->view()->window(), pxui::centerOf(screen->failureView()) + QPointF(0, 60 * taps++));
    };
    // Tapping while the device is offline asks again and shows the no-network face.
    const auto tapAndWait = [&](int face) {
        const int before = server->requestCount(QStringLiteral("cart_list_product"));
        tapFace();
        return waitForRequests("cart_list_product", before + 1) &&
               pxui::runUntil([&] { return screen->failureView() && screen->failureView()->loadingType() == face; }, 10000);
    };
    PXReachability::shared()->setForcedStatus(PXReachability::NotReachable);
    ASSERT_TRUE(tapAndWait(PXCartViewController::kPXCartNoNetworkFace));
    EXPECT_NE(pxui::findByText(screen->view(), QStringLiteral("请检查您的设备是否已经联网")), nullptr);
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);

    // The mall answers: the rows and the bar, the face gone.
    server->clearFaults();
    ASSERT_TRUE(reloaded(screen, tapFace));
    EXPECT_EQ(screen->failureView(), nullptr);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 5);
    ASSERT_NE(screen->submit(), nullptr);
    EXPECT_FALSE(screen->submit()->isHidden());
    EXPECT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(screen->view()) == nullptr; }));

    // An empty cart last seen is no cart to keep: the failure face replaces the empty view, and
    // comes off when the mall answers again.
    store()->setLines(cartKey(), {});
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    ASSERT_NE(screen->emptyView(), nullptr);
    server->armFault(cartScreenErrorAnswer(7, "购物车正在维护"));
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    ASSERT_NE(screen->failureView(), nullptr);
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_NE(pxui::findByText(screen->view(), QStringLiteral("购物车正在维护")), nullptr);
    server->clearFaults();
    ASSERT_TRUE(reloaded(screen, tapFace));
    EXPECT_EQ(screen->failureView(), nullptr);
    EXPECT_FALSE(screen->emptyView()->isHidden());
}

// A change the mall answers with a time-stamp error goes again, signed anew, and is answered:
// the "+" tapped on a row reaches the mall's cart once, and the tick tapped while it was out
// waits behind it and follows. Past the engine's cap of resends the error itself comes back and
// the row says so; the next change still goes out.
TEST_F(CartScreenTest, AChangeAnsweredWithATimeStampErrorGoesAgainAndTheNextFollows)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    // The first row whose "+" and tick the shopper can reach, and its line in the mall's cart.
    const auto shownAt = [&](UIControl *control) {
        return control && control->isEnabled() && shell->window->hitTest(pxui::centerOf(control), nullptr) == control;
    };
    const auto reachableRow = [&]() -> PXCartShopCell * {
        for (UITableViewCell *cell : screen->tableView()->visibleCells())
            if (auto *r = qobject_cast<PXCartShopCell *>(cell); r && r->product() && shownAt(r->plusBtn()) && shownAt(r->checkbox()))
                return r;
        return nullptr;
    };
    QString productId;
    const auto mallLine = [&] {
        for (const MallCartLine &l : store()->lines(cartKey()))
            if (l.productId == productId)
                return l;
        return MallCartLine{};
    };
    const QString count = QStringLiteral("cart_update_item_count");
    for (const CartTimeStampFault &c : kCartTimeStampFaults) {
        SCOPED_TRACE(c.name);
        PXPadToast::closeToastFromView(screen->view());
        pxui::settle();
        PXCartShopCell *row = reachableRow();
        ASSERT_NE(row, nullptr);
        productId = row->product()->product_id();
        const MallCartLine before = mallLine();
        const QString tick = before.checked ? QStringLiteral("cart_uncheck_item") : QStringLiteral("cart_check_item");
        const int counts = server->requestCount(count);
        const int ticks = server->requestCount(tick);
        server->armFault(MallFault::delay(MallFault::kHeld, count, 1));
        server->armFault(MallFault::of(c.kind, count, c.times));
        pxui::tapAt(shell->window.get(), pxui::centerOf(row->plusBtn()));
        ASSERT_TRUE(waitForRequests("cart_update_item_count", counts + 1));
        pxui::tapAt(shell->window.get(), pxui::centerOf(row->checkbox()));
        pxui::runFor(100);
        EXPECT_EQ(server->requestCount(tick), ticks) << "the tick waits for the count";
        ASSERT_TRUE(reloaded(screen, [&] { server->releaseHeldAnswers(); }));
        ASSERT_TRUE(waitForRequests(tick.toLatin1().constData(), ticks + 1));
        server->clearFaults();
        // Past the cap: answers of other requests, which reset the count of time-stamp errors
        // in a row, may come between the count's.
        if (c.answered)
            EXPECT_EQ(server->requestCount(count), counts + 2);
        else
            EXPECT_GE(server->requestCount(count), counts + 1 + kPXTimeStampErrorResendCap);
        EXPECT_EQ(mallLine().count, before.count + (c.answered ? 1 : 0));
        EXPECT_EQ(mallLine().checked, !before.checked);
        EXPECT_EQ(pxui::findByText(screen->view(), QStringLiteral("时间戳错误")) != nullptr, !c.answered);
        // The sample cart again for the next case (its lines have limits).
        store()->reset();
        ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    }
}

// The first load of the cart answered with a time-stamp error goes again and shows the rows;
// past the engine's cap of resends it shows the cart's failure face with the mall's message.
TEST_F(CartScreenTest, AFirstLoadAnsweredWithATimeStampErrorShowsTheRowsOrTheFailureFace)
{
    for (const CartTimeStampFault &c : kCartTimeStampFaults) {
        SCOPED_TRACE(c.name);
        shell.reset();
        shell = std::make_unique<PXShellFixture>();
        const int loads = server->requestCount(QStringLiteral("cart_list_product"));
        server->armFault(MallFault::of(c.kind, QStringLiteral("cart_list_product"), c.times));
        PXUIUtils::selectToolBarIndex(ToolBarActionCart, true, false);
        pxui::settle();
        auto *nav = shell->main->cartNav_new();
        auto *screen = nav ? qobject_cast<PXCartViewController *>(nav->viewControllers().value(0)) : nullptr;
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(pxui::runUntil([&] { return screen->tableView()->numberOfSections() > 0 || screen->failureView(); }, 10000));
        pxui::settle();
        server->clearFaults();
        // Past the cap: the answers of the screen's other requests, which reset the count of
        // time-stamp errors in a row, may come between the cart's.
        if (c.answered)
            EXPECT_EQ(server->requestCount(QStringLiteral("cart_list_product")), loads + 2);
        else
            EXPECT_GE(server->requestCount(QStringLiteral("cart_list_product")), loads + 1 + kPXTimeStampErrorResendCap);
        if (c.answered) {
            EXPECT_EQ(screen->tableView()->numberOfSections(), 5);
            EXPECT_EQ(screen->failureView(), nullptr);
            EXPECT_FALSE(screen->tableView()->visibleCells().isEmpty());
            continue;
        }
        ASSERT_NE(screen->failureView(), nullptr);
        EXPECT_NE(pxui::findByText(screen->view(), QStringLiteral("时间戳错误")), nullptr);
    }
}

// The sample line standing at count 0: its field reads 0; the return key ends the editing, which
// sends the count 0 like any other, and as the field still reads 0 it asks "您确定删除该商品吗？":
// "取消" keeps the line, "删除" removes it.
TEST_F(CartScreenTest, ReturnOnALineAtZeroAsksBeforeDeleting)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    UITableView *table = screen->tableView();
    NSIndexPath path{-1, -1};
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            const auto row = PXCartSectionRows::locate(screen->cartStorage()->data().at(s).get(), r);
            if (row.product && row.product->product_id() == QLatin1String("1211"))
                path = NSIndexPath{s, r};
        }
    ASSERT_GE(path.section, 0);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
    pxui::settle();
    const auto zeroField = [&]() -> UITextField * {
        auto *row = qobject_cast<PXCartShopCell *>(table->cellForRowAtIndexPath(path));
        return row && row->product() && row->product()->product_id() == QLatin1String("1211") ? row->countTextField() : nullptr;
    };
    UITextField *field = zeroField();
    ASSERT_NE(field, nullptr);
    const QString item = product(field)->cart_product_item_id();
    EXPECT_EQ(field->text(), QStringLiteral("0"));

    // (The row is looked up again each time: closing the editing reloads the table.)
    const auto pressReturn = [&] {
        field = zeroField();
        if (!field)
            return false;
        field->becomeFirstResponder();
        pxui::settle();
        screen->textFieldShouldReturn(field);
        pxui::settle();
        PXAlertView *alert = PXAlertView::currentAlert();
        return alert && pxui::findByText(alert, QStringLiteral("您确定删除该商品吗？"));
    };
    ASSERT_TRUE(pressReturn());
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 1));
    EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), item + QStringLiteral(".0"));
    alertButton(QStringLiteral("取消"))->sendActionsForControlEvents(UIControlEventTouchUpInside);
    pxui::settle();
    // The line stays as it stood.
    const auto lines = screen->cartStorage()->products();
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const auto &l) {
        return l->product_id() == QLatin1String("1211") && l->product_count() == QLatin1String("0");
    }));
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_remove_item")), 0);
    screen->hideEditCountViews();
    pxui::settle();

    ASSERT_TRUE(pressReturn());
    ASSERT_TRUE(reloaded(screen, [&] { alertButton(QStringLiteral("删除"))->sendActionsForControlEvents(UIControlEventTouchUpInside); }));
    EXPECT_TRUE(waitForRequests("cart_update_item_count", 2));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), item);
    for (const MallCartLine &l : store()->lines(cartKey()))
        EXPECT_NE(l.productId, QStringLiteral("1211"));
}

// The cart answer bent out of shape: numbers written as text read as the same cart; every
// plain value null is no cart the shopper could pay for, so the rows shown stay and the
// screen says the load failed.
TEST_F(CartScreenTest, BentCartAnswersReadAsTheSameCartOrFail)
{
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    const int sections = screen->tableView()->numberOfSections();
    const QString total = screen->submit()->priceLabel()->text();
    server->armFault(MallFault::of(MallFault::Kind::NumbersAsText, QStringLiteral("cart_list_product"), -1));
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    EXPECT_EQ(screen->tableView()->numberOfSections(), sections);
    EXPECT_EQ(screen->submit()->priceLabel()->text(), total);

    server->clearFaults();
    server->armFault(MallFault::of(MallFault::Kind::NullValues, QStringLiteral("cart_list_product"), -1));
    ASSERT_TRUE(reloaded(screen, [] { PXUIUtils::refreshCart(); }));
    server->clearFaults();
    pxui::saveSnapshot(screen->view(), QStringLiteral("cart_null_values"));
    EXPECT_EQ(screen->tableView()->numberOfSections(), sections);
    EXPECT_EQ(screen->submit()->priceLabel()->text(), total);
    EXPECT_NE(pxui::findByText(screen->view(), QString::fromUtf8(kCartScreenNoAnswer)), nullptr);
}

// A tap on a row's attribute text opens the colour and size panel with the line total the row
// shows (unit price times count), not the answer's own line money, which here says otherwise.
TEST_F(CartScreenTest, ColourSizePanelOpensWithTheTotalOfTheTappedRow)
{
    server->armFault(MallFault::reshaped(QStringLiteral("cart_list_product"), QStringLiteral("products"),
                                         R"([{"cart_product_item_id":"41","product_id":"1207","main_product_id":"1207",)"
                                         R"("product_name":"羊毛围巾","shop_id":"7","shop_name":"青瓷坊旗舰店","product_count":"2",)"
                                         R"("stock":15,"low_price":"129.00","product_total_money":"1.00","is_checked":"1",)"
                                         R"("allow_check":"1","add_cart_date":"2026-12-01 10:00:00",)"
                                         R"("catalog":[{"attribute_value":"红色"},{"attribute_value":"L"}]}])"));
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    auto *row = pxui::find<PXCartShopCell>(screen->tableView());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->attr()->text(), QStringLiteral("红色/L"));
    const QString shown = row->labelTotal()->text();
    ASSERT_EQ(shown, QStringLiteral("￥258.00"));

    pxui::tapAt(shell->window.get(), pxui::centerOf(row->attr()));
    PXCartChangeColorSizeVC *panel = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        panel = qobject_cast<PXCartChangeColorSizeVC *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return panel != nullptr;
    }, 8000));
    // The panel's first amount is the row's, in the panel's opening form.
    EXPECT_EQ(panel->totalPriceLbl()->text(), QStringLiteral("¥:") + shown.mid(1));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000));
}

// A line of 5 changed to another colour and size, then to its own variant, through the row's
// attribute text, the panel's chips and its confirm: the panel starts at the line's count, and
// the cart holds 5 after each change.
TEST_F(CartScreenTest, AColourOrSizeChangeKeepsTheLinesCount)
{
    PXCartViewController *screen = openCartWithAScarfOf5();
    ASSERT_NE(screen, nullptr);
    const auto countOf = [this](const char *pid) {
        qint64 count = -1;
        for (const MallCartLine &l : store()->lines(cartKey()))
            if (l.productId == QLatin1String(pid))
                count = l.count;
        return count;
    };
    const struct {
        const char *line;      // the product of the tapped line
        const char *action;    // what confirm sends
        const char *result;    // the product of the line afterwards
    } changes[] = {{"1207", "cart_append_products", "100731"}, {"100731", "cart_update_item_count", "100731"}};
    for (const auto &c : changes) {
        SCOPED_TRACE(c.line);
        PXCartChangeColorSizeVC *panel = openChangePanel(screen, c.line);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->nsv()->tfNum()->text(), QStringLiteral("5"));
        ASSERT_TRUE(tapColourSizeChips(panel, {"驼色", "M"}));
        ASSERT_EQ(panel->itemID(), QStringLiteral("100731"));
        const int sent = server->requestCount(QString::fromLatin1(c.action));
        ASSERT_TRUE(reloaded(screen, [&] { ASSERT_TRUE(pxui::tap(panel->postBtn())); }));
        ASSERT_TRUE(pxui::runUntil([] { return PXCartRequestQueue::pendingChangeCount() == 0; }, 8000));
        EXPECT_EQ(server->requestCount(QString::fromLatin1(c.action)), sent + 1);
        EXPECT_EQ(countOf(c.result), 5);
        EXPECT_EQ(countOf("1207"), -1);
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000));
        // The cart shows the change once the removal's own reload is in.
        ASSERT_TRUE(pxui::runUntil([&] {
            const auto &lines = screen->cartStorage()->products();
            return std::none_of(lines.cbegin(), lines.cend(), [](const auto &p) { return p->product_id() == QLatin1String("1207"); });
        }, 8000));
        pxui::settle();
    }
}

// A change the mall refuses leaves the panel open with the line as it was, and says why only
// when the mall's reason is exactly "超过库存": a line of 5 changed to a variant with 3 in stock
// (the mall's own refusal), a reason that only begins with those words, and the line's own
// variant whose count the mall refuses.
TEST_F(CartScreenTest, ARefusedColourOrSizeChangeSaysWhy)
{
    PXCartViewController *screen = openCartWithAScarfOf5();
    ASSERT_NE(screen, nullptr);
    const struct {
        std::initializer_list<const char *> chips;
        const char *action;    // what confirm sends
        const char *refusal;   // the mall's answer when the mall itself does not refuse
        const char *toast;
    } cases[] = {
        {{"灰色", "L"}, "cart_append_products", nullptr, "超过库存"},
        {{"驼色", "M"}, "cart_append_products", R"({"errorCode":2,"errorMsg":"超过库存上限"})", "修改失败"},
        {{"红色", "L"}, "cart_update_item_count", R"({"errorCode":2,"errorMsg":"超过库存"})", "超过库存"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.toast);
        const QString action = QString::fromLatin1(c.action);
        if (c.refusal)
            server->armFault(MallFault::answer(action, c.refusal, 1));
        PXCartChangeColorSizeVC *panel = openChangePanel(screen, "1207");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(tapColourSizeChips(panel, c.chips));
        const int sent = server->requestCount(action);
        ASSERT_TRUE(pxui::tap(panel->postBtn()));
        const QString toast = QString::fromUtf8(c.toast);
        ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByText(panel->view(), toast) != nullptr; }, 8000));
        EXPECT_EQ(server->requestCount(action), sent + 1);
        EXPECT_EQ(pxui::findByText(panel->view(), toast == QStringLiteral("修改失败") ? QStringLiteral("超过库存")
                                                                                     : QStringLiteral("修改失败")),
                  nullptr);
        // The panel stays for another try; the line is as it was.
        EXPECT_EQ(PXSlideLayer::sharedLayer()->visibleSlideLayer(), panel);
        EXPECT_TRUE(panel->postBtn()->isEnabled());
        const QList<MallCartLine> lines = store()->lines(cartKey());
        EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(), [](const MallCartLine &l) {
                      return l.productId == QLatin1String("1207") && l.count == 5;
                  }), 1);
        server->clearFaults();
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000));
    }
}
