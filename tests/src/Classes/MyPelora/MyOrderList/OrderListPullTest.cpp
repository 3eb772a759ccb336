// The order list's pull-to-refresh, pulled by a mouse drag on the platform's running clock: the
// header's texts while the pull goes on, the refresh at the release, and the header closing with
// the answer.

#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "platform/uikit/UILabel.h"
#include "support/PXUITestHarness.h"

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
