// The logistics list of all orders with parcels and the phone activation step against the local
// mall.

#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXPhoneActivateVC.h"
#include "Classes/MyPelora/MyOrderExpress/GetListExpressViewController.h"
#include "MallOrderPanelActions.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/MyPelora/MyOrderPanel/OrderPanelTestSupport.h"
#include "support/PXBarTitleInk.h"

#include <QSet>

namespace {

// Fixture for the logistics list and the activation screen. It keeps guarded pointers to whatever
// a test opened so that TearDown can dispose of them.
class LogisticsListTest : public OrderPanelTest
{
protected:
    // TearDown runs closeScreens before deleting the screens, and only then calls the base
    // TearDown. A QPointer reads null once its object has been destroyed, so deleting one whose
    // object another owner already freed deletes nullptr, which does nothing.
    void TearDown() override
    {
        closeScreens();
        delete screen.data();
        delete activationNav.data();
        delete activation.data();
        OrderPanelTest::TearDown();
    }
    // openList places the list at the full 1024 x 748 size and requires exactly one list_express
    // request. It then waits up to 8000 ms for either the list data or the empty view, but this
    // wait is not asserted: on timeout each test's own checks report what is missing.
    GetListExpressViewController *openList()
    {
        screen = place(new GetListExpressViewController(), QRectF(0, 0, 1024, 748));
        EXPECT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_express")) == 1; }));
        pxui::runUntil([&] { return screen->listexpress() || screen->emptyView(); }, 8000);
        pxui::settle(3000);
        return screen;
    }
    // cardNumberOf returns the text after the "订单号：" prefix; mid(4) skips the prefix's four
    // characters. It returns an empty string while no such label exists yet, and the waits treat
    // that as a card not yet filled.
    static QString cardNumberOf(UIScrollView *column)
    {
        for (UILabel *label : pxui::findAll<UILabel>(column)) {
            if (label->text().startsWith(QStringLiteral("订单号：")))
                return label->text().mid(4);
        }
        return QString();
    }

    QPointer<GetListExpressViewController> screen;
    QPointer<PXPhoneActivateVC> activation;
    QPointer<UINavigationController> activationNav;
};

} // namespace

// In the activation screen's navigation bar the submit item draws "提交" moved by (5, 2) from
// where the bar puts a title; an adjustment given for other bar metrics moves nothing on the
// tablet's bar.
TEST_F(LogisticsListTest, ActivationSubmitTitleIsDrawnMovedInTheBar)
{
    // The screen sits in a 512-wide navigation controller so that the submit item lands in a real
    // bar.
    activation = new PXPhoneActivateVC();
    activationNav = place(new UINavigationController(activation), QRectF(0, 0, 512, 748));
    pxui::settle();
    UINavigationBar *bar = activationNav->navigationBar();
    // submitButton looks the button up again on each call, so the lookup after the adjustments
    // change sees whatever button the bar then holds.
    auto submitButton = [bar] { return qobject_cast<UIButton *>(pxui::findByText(bar, QStringLiteral("提交"))); };
    UIButton *submit = submitButton();
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->titleLabel()->frame().center() - submit->bounds().center(), QPointF(5, 2));
    // The ink is measured before any adjustment is reset, so it records the moved position.
    const QRect moved = pxui::barTitleInk(bar, submit);
    pxui::saveSnapshot(bar, QStringLiteral("activation_bar"), 2.0);

    // The same title where the bar itself puts it.
    activation->submitItem()->setTitlePositionAdjustment(UIOffset(), UIBarMetrics::Default);
    // Zeroing Default and giving Compact (9, 9) must bring the title back to the bar's own place.
    // The ink then differs by (10, 4), twice the (5, 2) point offset, and its size is unchanged.
    activation->submitItem()->setTitlePositionAdjustment(UIOffsetMake(9, 9), UIBarMetrics::Compact);
    pxui::settle();
    submit = submitButton();
    ASSERT_TRUE(submit);
    const QRect plain = pxui::barTitleInk(bar, submit);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(moved.topLeft() - plain.topLeft(), QPoint(10, 4));
    EXPECT_EQ(moved.size(), plain.size());
}

TEST_F(LogisticsListTest, EachOrderHasItsOwnColumn)
{
    GetListExpressViewController *list = openList();
    // At least three orders are needed so there is a neighbouring pair and both a delivered order
    // and a done order.
    const int n = int(list->listArray().size());
    ASSERT_GE(n, 3);
    // Each order costs one get_order_express request, so the count must equal n.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_order_express")) == n; }, 8000));
    // This waits, without asserting, until every column shows an order number. The exact checks
    // follow.
    pxui::runUntil([&] {
        const auto columns = list->columns();
        return std::all_of(columns.cbegin(), columns.cend(), [](UIScrollView *c) { return !cardNumberOf(c).isEmpty(); });
    }, 8000);
    const QList<UIScrollView *> columns = list->columns();
    ASSERT_EQ(columns.size(), n);
    // The scroll width is one column width per order; with n = 3 it is three column widths.
    EXPECT_EQ(list->bgscrollview()->contentSize().width(), GetListExpressViewController::kColumnWidth * n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // Column i starts at i column widths and shows the order at position i of listArray, so
        // columns follow the list's order.
        EXPECT_EQ(columns.at(i)->frame().x(), GetListExpressViewController::kColumnWidth * i);
        EXPECT_EQ(cardNumberOf(columns.at(i)), list->listArray().at(i)->order_id());
    }
    // No text of one order's card runs into the card of the order beside it.
    for (int i = 0; i + 1 < n; ++i) {
        for (UILabel *left : pxui::findAll<UILabel>(columns.at(i))) {
            const QRectF l = left->convertRectToView(left->bounds(), list->bgscrollview());
            for (UILabel *right : pxui::findAll<UILabel>(columns.at(i + 1)))
                EXPECT_FALSE(l.intersects(right->convertRectToView(right->bounds(), list->bgscrollview())))
                    << left->text().toStdString() << " / " << right->text().toStdString();
        }
    }
    // A delivered order's answer has an empty task: a footer without its button; a done order's
    // task gives the button.
    const auto columnOf = [&](const QString &status) -> UIScrollView * {
        for (int i = 0; i < n; ++i) {
            if (list->listArray().at(i)->status() == status)
                return columns.at(i);
        }
        return nullptr;
    };
    UIScrollView *delivered = columnOf(QStringLiteral("已送达"));
    UIScrollView *done = columnOf(QStringLiteral("交易成功"));
    ASSERT_TRUE(delivered && done);
    EXPECT_TRUE(pxui::findAll<UIButton>(delivered).isEmpty());
    EXPECT_EQ(pxui::findAll<UIButton>(done).size(), 1);
    // The done column is taller than a card plus a footer, which shows its button adds height.
    EXPECT_GT(done->contentSize().height(), GetListExpressViewController::kCardHeight + GetListExpressViewController::kFooterHeight);
}

TEST_F(LogisticsListTest, NothingListedShowsTheEmptyStateAndAsksNoOrder)
{
    // The answer says express_num 0 yet still carries a result. The screen must go by the count,
    // show the empty state and not ask about the listed order.
    answerWith(QStringLiteral("list_express"), QStringLiteral(R"({"express_num":0,"results":[{"order_id":"61200185"}]})"));
    GetListExpressViewController *list = openList();
    EXPECT_NE(list->emptyView(), nullptr);
    EXPECT_NE(pxui::findByText(list->view(), QStringLiteral("暂时没有物流信息")), nullptr);
    // The 300 ms wait gives any stray per-order request time to arrive before the count is
    // checked.
    pxui::runFor(300);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_order_express")), 0);
    EXPECT_TRUE(list->columns().isEmpty());
}

// Error 96 (signed out on the server): the sign-in card opens; signing in asks for the list again,
// giving up leaves the list.
TEST_F(LogisticsListTest, SignedOutAnswerOpensTheSignInCardThenRetriesOrLeaves)
{
    PXShellFixture shell;
    // Both outcomes run in one test. Faults and request counts are cleared on each pass so the
    // counts below start from zero.
    for (const bool signsIn : {true, false}) {
        SCOPED_TRACE(signsIn ? "signs in" : "gives up");
        server->clearFaults();
        server->clearRequests();
        answerWith(QStringLiteral("list_express"), QStringLiteral(R"({"errorCode":96,"errorMsg":"请先登录"})"));
        QPointer<GetListExpressViewController> list = new GetListExpressViewController();
        // The list is pushed over a root controller, so giving up has somewhere to return to.
        auto *nav = new UINavigationController(new UIViewController());
        place(nav, QRectF(0, 0, 1024, 748));
        nav->pushViewController(list, false);
        pxui::settle();
        PXLoginVC *login = nullptr;
        // This polls for a sign-in card under the shell's main view and takes the first controller
        // of the card's own navigation controller as the PXLoginVC.
        ASSERT_TRUE(pxui::runUntil([&] {
            const auto cards = pxui::findAll<LoginModelView>(shell.main->view());
            login = cards.isEmpty() ? nullptr : qobject_cast<PXLoginVC *>(cards.first()->nav()->viewControllers().value(0));
            return login != nullptr;
        }, 8000));
        // Faults are cleared before the outcome is given, so the retry gets a normal answer
        // instead of error 96 again.
        server->clearFaults();
        login->finishWithResult(signsIn);
        if (signsIn) {
            // Two requests means the first one plus exactly one retry.
            EXPECT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_express")) == 2; }));
            EXPECT_EQ(nav->topViewController(), list.data());
        } else {
            EXPECT_TRUE(pxui::runUntil([&] { return nav->topViewController() != list.data(); }));
            EXPECT_EQ(server->requestCount(QStringLiteral("list_express")), 1);
        }
        pxui::settle();
        // The navigation controller is detached and deleted on each pass, so the next pass starts
        // from a fresh one.
        nav->view()->removeFromSuperview();
        nav->removeFromParentViewController();
        delete nav;
    }
}

TEST_F(LogisticsListTest, ActivationSendsTheTrimmedCodeAndReportsTheOutcome)
{
    activation = place(new PXPhoneActivateVC(), QRectF(0, 0, 512, 748));
    activation->setPhoneNumber(kMallSampleActivationPhone);
    activation->setPassword(QStringLiteral("secret12"));
    int successes = 0;
    QObject owner;
    // The counter is cumulative across both cases, so the case order matters. With the right code
    // first, the wrong code's expected count of 0 would fail.
    NSNotificationCenter::defaultCenter()->addObserver(&owner, PXPhoneActivateVC::kSuccessNotification,
                                                       [&](const NSNotification &) { ++successes; });

    // A code of only spaces is rejected with a toast before any request is sent.
    activation->activateCodeTextField()->setText(QStringLiteral("   "));
    activation->activate();
    EXPECT_EQ(toastText(activation->view()), QStringLiteral("请输入激活码"));
    // The snapshot of the total request count shows that asking for a new code sends nothing.
    const int sent = server->requestCount();
    activation->getActivateCode();   // the resend sends nothing
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(), sent);

    const struct {
        QString typed;
        bool ok;
    } codes[] = {{" 111111 ", false}, {" " + kMallSampleActivationCode + "\t", true}};
    for (const auto &c : codes) {
        SCOPED_TRACE(c.typed.toStdString());
        activation->activateCodeTextField()->setText(c.typed);
        const int before = server->requestCount(QStringLiteral("reg2"));
        activation->activate();
        // Submit stays disabled while reg2 is in flight and comes back on the answer. Waiting for
        // it is how the test knows the answer arrived.
        EXPECT_FALSE(activation->submitItem()->isEnabled());
        ASSERT_TRUE(pxui::runUntil([&] { return activation->submitItem()->isEnabled(); }, 8000));
        EXPECT_EQ(server->requestCount(QStringLiteral("reg2")), before + 1);
        // The server gets the trimmed code, but the field keeps exactly what was typed.
        EXPECT_EQ(sentParam(QStringLiteral("reg2"), QStringLiteral("verify")), c.typed.trimmed());
        EXPECT_EQ(sentParam(QStringLiteral("reg2"), QStringLiteral("mobile_verify")), kMallSampleActivationPhone);
        EXPECT_EQ(sentParam(QStringLiteral("reg2"), QStringLiteral("registertype")), QStringLiteral("1"));
        EXPECT_EQ(successes, c.ok ? 1 : 0);
        EXPECT_EQ(PXAlertView::currentAlert() != nullptr, !c.ok);
        EXPECT_EQ(activation->activateCodeTextField()->text(), c.typed);
        if (PXAlertView::currentAlert())
            PXAlertView::currentAlert()->closeAlert();
        // The test waits for the alert to close so the next case starts without one.
        ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; }));
    }
}
