// The cart's bottom bar: its counts and buttons, the select-all box, and the start of the
// checkout (sign-in, pre-sale notice, balance check, checkout panel) against the local mall.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartSubmitView.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Main/PXSlideLayer.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "shell/PXShellFixture.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// A cart answer of `counts.size()` lines with those quantities; `checked` of them checked.
PXJson cartBarAnswer(const QList<int> &counts, int checked, const char *extra = "")
{
    QList<QByteArray> lines;
    for (int i = 0; i < counts.size(); ++i) {
        const QByteArray id = QByteArray::number(100 + i);
        QByteArray more = "\"product_count\":\"" + QByteArray::number(counts.at(i)) + "\",\"is_checked\":\"" +
                          (i < checked ? "1" : "0") + "\"";
        if (extra[0])
            more += QByteArray(",") + extra;
        lines << cartLineJson(id.constData(), "1", "2026-12-01 10:00:00", more.constData());
    }
    return cartAnswer(lines);
}

QList<int> cartBarOnes(int n)
{
    return QList<int>(n, 1);
}

PXWebCheckoutView *cartBarOpenPanel()
{
    auto *nav = PXSlideLayer::sharedLayer()->slipNav();
    if (!nav || nav->viewControllers().isEmpty())
        return nullptr;
    return pxui::find<PXWebCheckoutView>(nav->viewControllers().first()->view());
}

} // namespace

class CartSubmitBarTest : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
    }
    void TearDown() override
    {
        if (PXSlideLayer::sharedLayer()->isOpen())
            PXSlideLayer::sharedLayer()->closeSlideLayer();
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
        CartTest::TearDown();
    }
    // Counts the storage's reloads and waits for its first one.
    static bool loaded(PXCartStorage &storage, int &reloads)
    {
        QObject::connect(&storage, &PXCartStorage::didReload, [&reloads] { ++reloads; });
        storage.reloadWithOption(4);
        return pxRunLoopUntil([&] { return reloads == 1; }, 8000);
    }
    void signIn()
    {
        const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001"));
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setTokenId(token);
        user->setLoginState(QStringLiteral("1"));
        user->saveUserInfo();
    }
};

TEST_F(CartSubmitBarTest, CountsAndButtonsFollowTheSelectedLines)
{
    struct Case {
        const char *name;
        QList<int> counts;
        int checked;
        QString submit, remove, favorite;
        bool enabled;
    } cases[] = {
        {"40+50+20 pieces", {40, 50, 20}, 3, "去结算(99+)", "删除(3)", "收藏(3)", true},
        {"99 pieces exactly", {40, 50, 9}, 3, "去结算(99)", "删除(3)", "收藏(3)", true},
        {"100 lines", cartBarOnes(100), 100, "去结算(99+)", "删除(99+)", "收藏(99+)", true},
        {"99 lines", cartBarOnes(99), 99, "去结算(99)", "删除(99)", "收藏(99)", true},
        {"nothing selected", {2, 3}, 0, "去结算(0)", "删除", "收藏", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXCartStorage storage;
        storage.rebuild(cartBarAnswer(c.counts, c.checked));
        PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
        bar.refresh(&storage);
        EXPECT_EQ(bar.submitButton()->titleForState(UIControlStateNormal), c.submit);
        EXPECT_EQ(bar.deleteButton()->titleForState(UIControlStateNormal), c.remove);
        EXPECT_EQ(bar.favoriteButton()->titleForState(UIControlStateNormal), c.favorite);
        EXPECT_EQ(bar.deleteButton()->isEnabled(), c.enabled);
        EXPECT_EQ(bar.favoriteButton()->isEnabled(), c.enabled);
        EXPECT_EQ(bar.submitButton()->isEnabled(), c.enabled);
        // Offered it shows red; not offered it is clear like the other buttons of the bar.
        EXPECT_EQ(bar.submitButton()->backgroundColor(), c.enabled ? cartRed() : QColor(Qt::transparent));
        EXPECT_EQ(bar.checkbox()->isChecked(), c.checked == c.counts.size());
    }
}

TEST_F(CartSubmitBarTest, LayoutAndTotal)
{
    PXCartStorage storage;
    storage.rebuild(cartBarAnswer({1}, 1));   // the answer's total is 12.30
    PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
    bar.refresh(&storage);
    EXPECT_EQ(bar.submitButton()->frame(), QRectF(844, 7.5, 100, 40));
    EXPECT_EQ(bar.checkbox()->frame(), QRectF(30, 15, 25, 25));
    EXPECT_EQ(bar.checkbox()->superview(), &bar);
    EXPECT_EQ(bar.selectAllTitle()->frame(), QRectF(65, 17.5, 40, 20));
    EXPECT_EQ(bar.deleteButton()->frame(), QRectF(115, 7.5, 100, 40));
    EXPECT_EQ(bar.favoriteButton()->frame(), QRectF(225, 7.5, 100, 40));
    EXPECT_EQ(bar.titleLabel()->frame(), QRectF(325, 7.5, 200, 40));
    EXPECT_EQ(bar.titleLabel()->text(), QStringLiteral("商品金额总计："));
    EXPECT_EQ(bar.priceLabel()->frame(), QRectF(525, 5.5, 280, 48));
    EXPECT_EQ(bar.priceLabel()->text(), QStringLiteral("¥ 12.30"));
    EXPECT_TRUE(bar.titleFlag()->isHidden());
}

// A bar made before its screen took the canvas's width follows the screen: the checkout button
// keeps its place at the right end instead of running off the window.
TEST_F(CartSubmitBarTest, BarFollowsItsScreensWidth)
{
    PXCartStorage storage;
    storage.rebuild(cartBarAnswer({17}, 1));
    UIView screen(QRectF(0, 0, 1024, 768));
    auto *bar = new PXCartSubmitView(QRectF(0, 693, 1024, 55), &storage);
    screen.addSubview(bar);
    bar->refresh(&storage);
    screen.setFrame(QRectF(74, 0, 950, 768));
    EXPECT_EQ(bar->frame().width(), 950);
    EXPECT_EQ(bar->submitButton()->frame(), QRectF(950 - 140, 7.5, 100, 40));
    EXPECT_EQ(bar->submitButton()->titleForState(UIControlStateNormal), QStringLiteral("去结算(17)"));
}

// The box shows every checkable line checked; lines that cannot be checked do not count, and
// showing the state sends nothing.
TEST_F(CartSubmitBarTest, SelectAllBoxReadsTheCheckableLinesOnly)
{
    PXCartStorage storage;
    storage.rebuild(cartBarAnswer({1, 1}, 0, R"("allow_check":"0")"));
    PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
    int events = 0;
    bar.checkbox()->addTarget(&bar, [&](UIControl *, UIEvent *) { ++events; }, PXCartCheckbox::kPXCartCheckboxChangedEvent);
    bar.refresh(&storage);
    EXPECT_TRUE(bar.checkbox()->isChecked());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_check_item")), 0);
    // A checkable line at count 0 counts like any other: unchecked, the box is unchecked.
    storage.rebuild(cartBarAnswer({1, 0}, 1));
    bar.refresh(&storage);
    EXPECT_FALSE(bar.checkbox()->isChecked());
    EXPECT_EQ(events, 0);
}

// A row's tick changes the buttons at once; refreshing again does not observe a line twice.
TEST_F(CartSubmitBarTest, ButtonsFollowEachTickOnce)
{
    PXCartStorage storage;
    storage.rebuild(cartBarAnswer({1, 1, 1}, 1));
    PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
    bar.refresh(&storage);
    bar.refresh(&storage);
    EXPECT_EQ(bar.observedLineCount(), 3);
    storage.products().at(1)->setIsChecked(true);
    EXPECT_EQ(bar.deleteButton()->titleForState(UIControlStateNormal), QStringLiteral("删除(2)"));
    // A reload replaces the lines: the old ones are no longer watched.
    storage.rebuild(cartBarAnswer({1}, 0));
    bar.refresh(&storage);
    EXPECT_EQ(bar.observedLineCount(), 1);
    EXPECT_EQ(bar.deleteButton()->titleForState(UIControlStateNormal), QStringLiteral("删除"));
}

// Select all names every line (the unavailable ones and the one at count 0 too), each followed
// by a comma, and the cart reloads with option 6; the rows' states come from the reload.
TEST_F(CartSubmitBarTest, SelectAllSendsEveryLineAndReloads)
{
    PXCartStorage storage;
    int reloads = 0;
    ASSERT_TRUE(loaded(storage, reloads));
    PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
    bar.refresh(&storage);
    EXPECT_FALSE(bar.checkbox()->isChecked());
    bar.checkbox()->setIsChecked(true);
    ASSERT_TRUE(waitForRequests("cart_check_item", 1));
    QStringList expected;
    int zeroLines = 0;
    for (const auto &line : storage.products()) {
        expected << line->cart_product_item_id() + QLatin1Char(',');
        if (line->count() == 0)
            ++zeroLines;
    }
    EXPECT_EQ(zeroLines, 1);   // the sample cart's line at count 0
    EXPECT_EQ(lastParam("cart_check_item", "item_ids"), expected.join(QString()));
    EXPECT_EQ(lastParam("cart_check_item", "batch_ids"), QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return reloads == 2; }, 8000));
    bar.refresh(&storage);
    EXPECT_TRUE(bar.checkbox()->isChecked());
    EXPECT_EQ(bar.selectAllTitle()->textColor(), QColor(120, 120, 120));
    // Every checkable line is checked on the server (the one at count 0 too); the unavailable
    // ones stay as they were.
    for (const MallCartLine &l : MallCartStore::of(server.get())->lines(QStringLiteral("udid:") + kUdid))
        EXPECT_EQ(l.checked, l.allowCheck) << l.productId.toStdString();
}

// Signed out: the sign-in card; after signing in only cart_sync and a reload follow.
TEST_F(CartSubmitBarTest, SignedOutCheckoutSignsInAndSyncsTheCart)
{
    PXShellFixture shell;
    PXCartStorage storage;
    int reloads = 0;
    ASSERT_TRUE(loaded(storage, reloads));
    PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
    bar.refresh(&storage);
    bar.submit();
    pxui::settle();
    auto *card = pxui::find<LoginModelView>(shell.main->view());
    ASSERT_NE(card, nullptr);
    auto *login = qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_balance_cart")), 0);

    login->usernameField()->setText(QStringLiteral("13800138000"));
    login->passwordField()->setText(QStringLiteral("abc123"));
    login->loginButton()->setEnabled(true);
    ASSERT_TRUE(pxui::tap(login->loginButton()));
    ASSERT_TRUE(waitForRequests("cart_sync", 1));
    ASSERT_TRUE(pxRunLoopUntil([&] { return reloads == 2; }, 8000));
    pxui::settle();
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_sync")), 1);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_balance_cart")), 0);
    EXPECT_EQ(cartBarOpenPanel(), nullptr);
}

// Signed in: the pre-sale notice first when a selected line is a pre-sale one, then the balance
// check; its error is shown on the bar and opens nothing; success opens the whole cart's panel.
TEST_F(CartSubmitBarTest, SignedInCheckoutChecksTheBalanceThenOpensThePanel)
{
    PXShellFixture shell;
    signIn();
    const QString key = QStringLiteral("cust:100001");
    MallCartStore *carts = MallCartStore::of(server.get());
    carts->update(key, [](QList<MallCartLine> &cart, qint64 &) {
        for (MallCartLine &l : cart)
            l.checked = l.presale;   // only the pre-sale line is selected
    });
    PXCartStorage storage;
    int reloads = 0;
    ASSERT_TRUE(loaded(storage, reloads));
    ASSERT_TRUE(storage.hasPresaleProduct());
    auto *bar = new PXCartSubmitView(QRectF(0, 0, 984, 55), &storage);
    shell.main->view()->addSubview(bar);
    bar->refresh(&storage);

    bar->submit();
    pxui::settle();
    PXAlertView *notice = PXAlertView::currentAlert();
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(pxui::findByText(notice, QStringLiteral("您的订单中含有预售商品，整张订单将在预售商品到货后发送，请您耐心等待。")), nullptr);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_balance_cart")), 0);
    auto *ok = qobject_cast<UIButton *>(pxui::findByText(notice, QStringLiteral("确定")));
    ASSERT_NE(ok, nullptr);
    ok->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(waitForRequests("cart_balance_cart", 1));
    ASSERT_TRUE(pxRunLoopUntil([] { return cartBarOpenPanel() != nullptr; }, 8000));
    EXPECT_EQ(cartBarOpenPanel()->shopId(), QStringLiteral("0"));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    // Nothing the server can balance: its message, no panel.
    carts->update(key, [](QList<MallCartLine> &cart, qint64 &) {
        for (MallCartLine &l : cart)
            l.checked = false;
    });
    bar->balanceCart();
    ASSERT_TRUE(waitForRequests("cart_balance_cart", 2));
    ASSERT_TRUE(pxRunLoopUntil([&] { return pxui::findByText(bar, QStringLiteral("请选择要结算的商品")) != nullptr; }, 8000));
    EXPECT_EQ(cartBarOpenPanel(), nullptr);
}
