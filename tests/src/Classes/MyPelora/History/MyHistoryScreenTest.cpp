// The browsing-history panel and the tile grid on the history store: empty pages, rows, tabs
// and swipes, clearing one tab (also when the disk refuses), and the grid's tiles.

#include "HistoryTestSupport.h"
#include "Classes/MyPelora/HistoryViewController.h"
#include "Classes/MyPelora/MyHistoryViewController.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/MyPelora/ProductHistoryCell.h"
#include "Classes/MyPelora/ShopHistoryCell.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "src/Classes/Main/ScreenTestSupport.h"
#include "support/PXTestSupport.h"

#include <QFile>

namespace {

class MyHistoryScreenTest : public ScreenTest<PXTestCase>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        UserOperateLog::ClearData();
    }
    static void saveProduct(const QString &id, const QString &price)
    {
        CommonProduct p;
        p.setPx_id(id);
        p.setName(QStringLiteral("商品%1").arg(id));
        p.setPrice(price);
        PXObject::pxProductBrowseHistorySave(&p);
    }
    static void saveShop(int id, double points)
    {
        PXObject::addShopHistory({{QStringLiteral("shop_id"), id}, {QStringLiteral("shop_logo"), QString()},
                                  {QStringLiteral("shop_name"), QStringLiteral("店铺%1").arg(id)},
                                  {QStringLiteral("averagePoint"), points}});
    }
    MyHistoryViewController *open()
    {
        auto *history = place(new MyHistoryViewController());
        pxui::settle();
        return history;
    }
    // Usage lines of the history panel with that event and others text.
    static int historyLogged(int event, const QString &others)
    {
        int n = 0;
        const QString head = QStringLiteral("[%1][%2][ipad]").arg(MyHistoryViewController::kLogCode).arg(event);
        for (const QString &line : UserOperateLog::GetLogData().split(QLatin1Char('\n')))
            n += line.contains(head) && line.endsWith(QLatin1Char('[') + others + QLatin1Char(']'));
        return n;
    }
    bool confirmClear(int button)
    {
        if (!pxui::runUntil([] { return !UIAlertView::visibleAlerts().isEmpty(); }))
            return false;
        UIAlertView *alert = UIAlertView::visibleAlerts().last();
        EXPECT_EQ(alert->title(), QStringLiteral("确定要清空商品历史吗？"));
        // An alert takes touches once it has faded in.
        pxui::settle();
        return pxui::tap(alert->buttonAtIndex(button)) && pxui::runUntil([] { return UIAlertView::visibleAlerts().isEmpty(); });
    }
};

} // namespace

TEST_F(MyHistoryScreenTest, WithoutHistoryBothPagesShowTheirEmptyViews)
{
    MyHistoryViewController *history = open();
    ASSERT_TRUE(history->emptyProductView() && history->emptyShopView());
    EXPECT_EQ(history->emptyProductView()->frame(), QRectF(0, 0, 512, 704));
    EXPECT_EQ(history->emptyShopView()->frame(), QRectF(512, 0, 512, 704));
    EXPECT_EQ(history->scrollView()->contentSize(), QSizeF(1024, 704));
    EXPECT_EQ(historyLogged(MyHistoryViewController::kShowEvent, QString()), 1);
    EXPECT_EQ(historyLogged(MyHistoryViewController::kTabEvent, QStringLiteral("tab=商品历史")), 1);
    pxui::saveSnapshot(window.get(), QStringLiteral("history_panel_empty"));
}

TEST_F(MyHistoryScreenTest, RowsShowTheStoredListsAndSwipingSelectsTheShopTab)
{
    saveProduct(QStringLiteral("1"), QStringLiteral("9.90"));
    saveProduct(QStringLiteral("2"), QString());
    saveShop(5, 4.5);
    MyHistoryViewController *history = open();
    EXPECT_FALSE(history->emptyProductView());
    ASSERT_EQ(history->productTableView()->numberOfRowsInSection(0), 2);
    ASSERT_EQ(history->shopTableView()->numberOfRowsInSection(0), 1);
    const struct {
        int row;
        QString price;
    } rows[] = {{0, QStringLiteral("¥")}, {1, QStringLiteral("¥9.90")}}; // saved without a price: the sign alone
    for (const auto &r : rows) {
        auto *cell = qobject_cast<ProductHistoryCell *>(
            history->productTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r.row, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->priceLabel()->text(), r.price);
        EXPECT_TRUE(cell->originalPriceLabel()->isHidden());
    }
    pxui::saveSnapshot(window.get(), QStringLiteral("history_panel_products"));

    history->scrollView()->setContentOffset(QPointF(512, 0));
    history->scrollViewDidEndDecelerating(history->scrollView());
    EXPECT_EQ(history->historyKindSegmentedControl()->selectedSegmentIndex(), 1u);
    EXPECT_EQ(historyLogged(MyHistoryViewController::kTabEvent, QStringLiteral("tab=店铺历史")), 1);
    pxui::settle();
    auto *shop = qobject_cast<ShopHistoryCell *>(history->shopTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopNameLabel()->text(), QStringLiteral("店铺5"));
    pxui::saveSnapshot(window.get(), QStringLiteral("history_panel_shops"));
}

TEST_F(MyHistoryScreenTest, ClearingOneTabLeavesTheOtherAndIsLoggedEitherWay)
{
    saveProduct(QStringLiteral("1"), QStringLiteral("1.00"));
    saveShop(5, 5);
    MyHistoryViewController *history = open();
    history->clickEmpty();
    ASSERT_TRUE(confirmClear(0));   // 取消
    EXPECT_EQ(history->productTableView()->numberOfRowsInSection(0), 1);
    history->clickEmpty();
    ASSERT_TRUE(confirmClear(1));   // 清空
    EXPECT_EQ(history->productTableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(history->emptyProductView());
    EXPECT_EQ(history->emptyProductView()->superview(), history->scrollView());
    EXPECT_TRUE(PXObject::pxProductBrowseHistoryRead()->isEmpty());
    EXPECT_EQ(PXObject::shopBrowseHistory()->size(), 1);
    EXPECT_EQ(historyLogged(MyHistoryViewController::kClearEvent, QStringLiteral("tab=商品历史")), 2);
}

TEST_F(MyHistoryScreenTest, AClearTheDiskRefusesKeepsTheListAndSaysSo)
{
    saveProduct(QStringLiteral("1"), QStringLiteral("1.00"));
    MyHistoryViewController *history = open();
    history->clickEmpty();
    {
        ScopedWriteRefusal refusal;
        ASSERT_TRUE(confirmClear(1));
    }
    EXPECT_EQ(history->productTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(PXObject::pxProductBrowseHistoryRead()->size(), 1);
    EXPECT_EQ(toastText(history->view()), QStringLiteral("清空失败，请稍后重试"));
}

TEST_F(MyHistoryScreenTest, GridTilesFollowTheProductsFields)
{
    CommonProduct both, formerOnly, bare;
    both.setPrice(QStringLiteral("25.00"));
    both.setOriginal_price(QStringLiteral("30.00"));
    both.setName(QStringLiteral("活着"));
    formerOnly.setOriginal_price(QStringLiteral("30.00"));
    struct Case {
        const CommonProduct *product;
        int labels;
        bool formerAtLeft;
    } cases[] = {{&both, 3, false}, {&formerOnly, 1, true}, {&bare, 0, false}};
    for (const Case &c : cases) {
        std::unique_ptr<UIView> tile(HistoryViewController::makeTile(*c.product));
        EXPECT_EQ(tile->frame().size(), HistoryViewController::kTileSize);
        const auto labels = pxui::findAll<UILabel>(tile.get());
        ASSERT_EQ(labels.size(), c.labels);
        if (c.product->original_price().isEmpty())
            continue;
        UILabel *former = labels.last();
        EXPECT_EQ(former->text(), QStringLiteral("￥30.00"));
        EXPECT_EQ(former->frame().left() == 5, c.formerAtLeft);
    }
}

TEST_F(MyHistoryScreenTest, GridReadsTheHistoryEachTimeItShows)
{
    saveProduct(QStringLiteral("1"), QStringLiteral("1.00"));
    auto *grid = place(new HistoryViewController());
    ASSERT_TRUE(pxui::runUntil([&] { return grid->histories().has_value(); }));
    EXPECT_EQ(grid->numberOfTilesInTilesView(grid->tilesView()), 1);
    grid->clearAction();
    EXPECT_EQ(grid->numberOfTilesInTilesView(grid->tilesView()), 0);
    EXPECT_TRUE(PXObject::pxProductBrowseHistoryRead()->isEmpty());
}
