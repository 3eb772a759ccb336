// The order list's pull-to-refresh, pulled by a mouse drag on the platform's running clock: the
// header's texts while the pull goes on, the refresh at the release, and the header closing with
// the answer.

#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "platform/uikit/UILabel.h"
#include "support/PXUITestHarness.h"

#include <QThread>

namespace {

class OrderListPullTest : public OrderScreenTest
{
protected:
    void TearDown() override
    {
        closeScreens();
        delete list.data();
        OrderScreenTest::TearDown();
    }
    bool waitLoaded()
    {
        return pxui::runUntil([&] { return list && !list->isLoading(); }, 8000) && pxui::settle(3000);
    }
    int pageOneAsks() const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.action == QLatin1String("order_list") && r.param(QStringLiteral("page")) == QLatin1String("1");
        return n;
    }

    QPointer<OrderListViewController> list;
};

} // namespace

// Pulled 100 points past the top the header asks to be let go; let go there, it holds the list
// open, shows its loading text and asks page 1 once; the answer closes it back to the top. A
// second pull does the same. Held still before the release or let go at once, alike.
TEST_F(OrderListPullTest, APullByADragRefreshesAndTheAnswerClosesTheHeader)
{
    list = place(new OrderListViewController(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(waitLoaded());
    UITableView *table = list->tableView();
    RefreshView *header = list->refreshView();
    const QPointF from = pxui::centerOf(table) - QPointF(0, 200);
    for (const int holdMs : {300, 0}) {
        SCOPED_TRACE(holdMs);
        const int asked = pageOneAsks();
        // The answer is held while the loading state is looked at: let through, it could close
        // the header before the test sees it open.
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("order_list"), 1));
        pxui::press(window.get(), from);
        for (int i = 1; i <= 20; ++i) {
            pxui::runFor(10);
            pxui::move(window.get(), from + QPointF(0, 10 * i));
        }
        pxui::runFor(holdMs);
        EXPECT_LT(table->contentOffset().y(), -75);
        EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("放手吧我要刷新啦..."));
        pxui::release(window.get(), from + QPointF(0, 200));
        ASSERT_TRUE(pxui::runUntil([&] { return pageOneAsks() == asked + 1; }, 3000)) << "the release refreshes";
        EXPECT_EQ(header->refreshState(), 2u);
        EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("玩儿命加载中..."));
        server->releaseHeldAnswers();
        ASSERT_TRUE(waitLoaded());
        ASSERT_TRUE(pxui::runUntil([&] {
            return table->contentInset().top() == 0 && table->contentOffset().y() == 0 && !table->isDecelerating();
        }, 3000)) << "the header closes with the answer";
        EXPECT_EQ(header->refreshState(), 0u);
        EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("轻轻下拉刷新精彩..."));
        pxui::runFor(300);
        EXPECT_EQ(pageOneAsks(), asked + 1);
        EXPECT_EQ(list->dataArray().size(), 10);
    }
}

// Pulled 90 points and let go with the answer held: the list springs back to the header's 70
// points and rests there, the header whole (its text and rings in sight), until the answer comes;
// the answer closes it to the top through the offsets between.
TEST_F(OrderListPullTest, LetGoPastTheThresholdTheListRestsWithTheHeaderWholeUntilTheAnswer)
{
    list = place(new OrderListViewController(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(waitLoaded());
    UITableView *table = list->tableView();
    RefreshView *header = list->refreshView();
    // The first frame after the release on time, then late (the main thread busy for longer than
    // the scroll view's longest step): a late frame springs the list far back in one step.
    for (const int busyAfterReleaseMs : {0, 60}) {
        SCOPED_TRACE(busyAfterReleaseMs);
        const int asked = pageOneAsks();
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("order_list"), 1));
        const QPointF from = pxui::centerOf(table) - QPointF(0, 200);
        pxui::press(window.get(), from);
        for (int i = 1; i <= 18; ++i) {
            pxui::runFor(10);
            pxui::move(window.get(), from + QPointF(0, 10 * i));
        }
        pxui::runFor(150);
        ASSERT_LT(table->contentOffset().y(), -80);
        pxui::release(window.get(), from + QPointF(0, 180));
        QThread::msleep(busyAfterReleaseMs);
        ASSERT_TRUE(pxui::runUntil([&] { return pageOneAsks() == asked + 1 && !table->isDecelerating(); }, 3000));
        EXPECT_EQ(table->contentInset().top(), 70);
        EXPECT_DOUBLE_EQ(table->contentOffset().y(), -70);
        pxui::runFor(500);
        EXPECT_DOUBLE_EQ(table->contentOffset().y(), -70) << "held open while the answer is out";
        EXPECT_GE(header->convertRectToView(header->statusLabel()->frame(), table).top(), table->contentOffset().y())
            << "the status text in sight";
        EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("玩儿命加载中..."));

        QList<double> closing;
        const QMetaObject::Connection watch = QObject::connect(
            table, &UIScrollView::contentOffsetChanged, table, [&](const QPointF &o) { closing << o.y(); });
        server->releaseHeldAnswers();
        ASSERT_TRUE(waitLoaded());
        ASSERT_TRUE(pxui::runUntil([&] { return table->contentOffset().y() == 0 && !table->isScrollAnimating(); }, 3000));
        QObject::disconnect(watch);
        EXPECT_EQ(table->contentInset().top(), 0);
        EXPECT_GT(std::count_if(closing.begin(), closing.end(), [](double y) { return y > -65 && y < -5; }), 2);
    }
}
