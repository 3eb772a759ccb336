// The activation panel against the local mall: its layout, an empty number, a refused card, a
// success that reloads the screen that opened it (coupons and gift cards), the password only
// in the POST body, one request per activation, and an opener gone before the answer.

#include "Classes/MyPelora/GiftCard/ActionCouponViewController.h"
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"
#include "GiftCardTestSupport.h"

namespace {

// Drives the activation panel through the gift-card and coupon screens that GiftCardScreenTest
// places, and checks its results through the local mall's request log: counts per action, plus the
// last request's method, query and body. panel and cards are QPointers, so a closed panel or a
// deleted screen reads as null rather than as a stale address. activate fills both fields and taps
// the button. waitAnswer then waits until the panel is gone or no longer activating. kActivate is
// the action every activation is sent under.
const QString kActivate = QStringLiteral("activate_coupon_pxmoney");

class ActivationPanelTest : public GiftCardScreenTest
{
protected:
    // Opens the gift-card screen and, from it, the activation panel.
    void openFromCards()
    {
        cards = place(new MyPrCardViewController(), MyPeloraViewController::kChildFrame);
        // The screen's first load must finish before the tap, so that later counts of
        // get_cust_pxmoney start from one request.
        ASSERT_TRUE(pxui::runUntil([&] { return !cards->isLoading(); }, 8000));
        ASSERT_TRUE(pxui::tap(cards->activateButton()));
        ASSERT_TRUE(waitPanel());
    }
    bool waitPanel()
    {
        // Assigns the found panel to the member while waiting, so callers use panel afterwards.
        // Both the wait and settle must succeed.
        return pxui::runUntil([&] { return (panel = qobject_cast<ActionCouponViewController *>(openPanel())) != nullptr; }) &&
               pxui::settle(3000);
    }
    void activate(const QString &number, const QString &password)
    {
        panel->textCardIdField()->setText(number);
        panel->textPasswordField()->setText(password);
        ASSERT_TRUE(pxui::tap(panel->activateButton()));
    }
    // True once the panel has closed or its request has finished. False after 8000 ms.
    bool waitAnswer() { return pxui::runUntil([&] { return !panel || !panel->isActivating(); }, 8000); }

    QPointer<MyPrCardViewController> cards;
    QPointer<ActionCouponViewController> panel;
};

} // namespace

TEST_F(ActivationPanelTest, PanelLayoutAndClearButtons)
{
    openFromCards();
    // actiType is 1 on a panel opened from the gift-card screen and 0 on one opened from the
    // coupon screen. The opening screen becomes the delegate.
    EXPECT_EQ(panel->actiType(), 1);
    EXPECT_EQ(panel->delegate(), cards.data());
    EXPECT_EQ(panel->titleText(), QStringLiteral("激活礼品卡"));
    EXPECT_EQ(panel->view()->frame().size(), QSizeF(512, 748));
    EXPECT_EQ(panel->textCardIdField()->superview()->frame(), QRectF(20, 70, 472, 40));
    EXPECT_EQ(panel->textPasswordField()->superview()->frame(), QRectF(20, 120, 472, 40));
    EXPECT_EQ(panel->textPasswordField()->frame(), QRectF(100, 8, 370, 20));
    EXPECT_EQ(panel->activateButton()->frame(), QRectF(164, 180, 184, 45));
    // The password shows as plain text, and the placeholder tells the user that it may be left
    // empty.
    EXPECT_FALSE(panel->textPasswordField()->isSecureTextEntry());
    EXPECT_EQ(panel->textPasswordField()->placeholder(), QStringLiteral("若无密码可不填"));
    pxui::saveSnapshot(window.get(), QStringLiteral("giftcard_activation"));

    panel->textCardIdField()->setText(QStringLiteral("GC1"));
    panel->textPasswordField()->setText(QStringLiteral("p"));
    // textFieldShouldClear empties only the field it is given and returns true; the other field
    // keeps its text.
    EXPECT_TRUE(panel->textFieldShouldClear(panel->textPasswordField()));
    EXPECT_EQ(panel->textCardIdField()->text() + "|" + panel->textPasswordField()->text(), QStringLiteral("GC1|"));
    panel->textPasswordField()->setText(QStringLiteral("p"));
    EXPECT_TRUE(panel->textFieldShouldClear(panel->textCardIdField()));
    EXPECT_EQ(panel->textCardIdField()->text() + "|" + panel->textPasswordField()->text(), QStringLiteral("|p"));

    // A panel built on its own, without an opener, shows the coupon title.
    ActionCouponViewController coupon;
    EXPECT_EQ(coupon.titleText(), QStringLiteral("激活礼券"));
}

TEST_F(ActivationPanelTest, EmptyNumberAndRefusedCardsStayOpen)
{
    openFromCards();
    // An empty number is refused on the panel itself, with a toast and no request.
    activate(QString(), QStringLiteral("826451"));
    EXPECT_EQ(toastText(panel->view()), QStringLiteral("卡号不能为空"));
    EXPECT_FALSE(panel->isActivating());
    EXPECT_EQ(server->requestCount(kActivate), 0);

    const struct {
        const char *name;
        QString number, password;
    } refused[] = {
        {"wrong password", QStringLiteral("GC20140001"), QStringLiteral("000000")},
        {"unknown number", QStringLiteral("GC99999999"), QString()},
        {"spaces are sent as typed", QStringLiteral("   "), QString()},
    };
    int sent = 0;
    // Each refusal sends exactly one request, with the number exactly as typed, spaces included.
    // The panel stays open and keeps the number.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        activate(r.number, r.password);
        ASSERT_TRUE(waitAnswer());
        EXPECT_EQ(server->requestCount(kActivate), ++sent);
        EXPECT_EQ(server->lastRequest(kActivate)->param(QStringLiteral("number")), r.number);
        EXPECT_EQ(toastText(panel->view()), QStringLiteral("激活失败"));
        EXPECT_EQ(openPanel(), panel.data());
        EXPECT_EQ(panel->textCardIdField()->text(), r.number);
    }
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_pxmoney")), 1);   // not reloaded
}

TEST_F(ActivationPanelTest, SuccessReloadsTheGiftCardsWithThePasswordOnlyInTheBody)
{
    openFromCards();
    activate(QStringLiteral("GC20140001"), QStringLiteral("826451"));
    // Success closes the slide layer that holds the panel.
    ASSERT_TRUE(pxui::runUntil([&] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 8000));
    const auto sent = server->lastRequest(kActivate);
    ASSERT_TRUE(sent);
    // The password travels only in the POST body: the query holds neither its value nor a pwd key.
    EXPECT_EQ(sent->method, QByteArray("POST"));
    EXPECT_FALSE(sent->query.contains(QStringLiteral("826451")));
    EXPECT_FALSE(sent->query.contains(QStringLiteral("pwd")));
    EXPECT_EQ(sent->body, QByteArray("number=GC20140001&pwd=826451"));

    // The opener loaded again: the card is in the list and in the amount.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_cust_pxmoney")) == 2 && !cards->isLoading(); }, 8000));
    EXPECT_EQ(cards->arraycard().size(), 5);
    EXPECT_EQ(cards->amountLabel()->text(), QStringLiteral("¥ 362.50"));
}

TEST_F(ActivationPanelTest, SuccessFromTheCouponScreenReloadsTheCoupons)
{
    auto *coupons = place(new GiftCardViewController(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return !coupons->isLoading(); }, 8000));
    ASSERT_TRUE(pxui::tap(coupons->activateButton()));
    ASSERT_TRUE(waitPanel());
    EXPECT_EQ(panel->actiType(), 0);
    EXPECT_EQ(panel->titleText(), QStringLiteral("激活礼券"));
    // A coupon without a password: the empty "pwd=" is sent.
    activate(QStringLiteral("CP88880001"), QString());
    ASSERT_TRUE(pxui::runUntil([&] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 8000));
    // An empty password field still sends the key, as "pwd=" with nothing after it.
    EXPECT_EQ(server->lastRequest(kActivate)->body, QByteArray("number=CP88880001&pwd="));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_cust_coupon")) == 2 && !coupons->isLoading(); }, 8000));
    EXPECT_EQ(coupons->pxProductListArray().size(), 5);
    EXPECT_EQ(coupons->labelnumber()->text(), QStringLiteral("4"));
    // Only the opener reloads; the gift-card list is never requested from the coupon screen.
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_pxmoney")), 0);
}

TEST_F(ActivationPanelTest, OneActivationAtATimeAndAGoneOpenerIsNotCalled)
{
    openFromCards();
    // The mall holds the activation answer back, so the panel stays in its activating state until
    // releaseHeldAnswers.
    server->armFault(MallFault::delay(MallFault::kHeld, kActivate));
    activate(QStringLiteral("GC20140002"), QStringLiteral("390175"));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(kActivate) == 1; }, 8000));
    EXPECT_TRUE(panel->isActivating());
    ASSERT_TRUE(pxui::tap(panel->activateButton()));   // in flight: nothing more is sent
    pxui::settle(1000);
    EXPECT_EQ(server->requestCount(kActivate), 1);

    // The opener goes while the answer is out: the panel still closes, nothing is reloaded.
    delete cards.data();
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 8000));
    EXPECT_EQ(server->requestCount(kActivate), 1);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_pxmoney")), 1);
}
