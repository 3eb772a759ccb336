// The order table's rows: sections from the records, row kinds and heights, what each row
// shows, which buttons an order's status offers and where, and which record a button finds.

#include "Classes/MyPelora/MyOrderList/OrderActionCell.h"
#include "Classes/MyPelora/MyOrderList/OrderFilterViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderHeaderCell.h"
#include "Classes/MyPelora/MyOrderList/OrderProductCell.h"
#include "Classes/MyPelora/MyOrderList/OrderSearchResultViewController.h"
#include "Classes/MyPelora/MyOrderList/PXOrderPanelListController.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/OrderList.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/PXClock.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QDateTime>

#include <memory>

namespace {

// Parses the JSON text and passes it to the order service's own assembler, so the tests work on
// the same record tree that parsed reply data produces.
std::shared_ptr<OrderList> orderListOf(const char *text)
{
    return PXOrderService::assembleOrderList(PXJson::parse(QByteArray(text)));
}

// Two shops: the own store with two orders (two products, then none), an outside shop with one.
const char *const kTwoShops = R"({"big_order_list":[
  {"shop_id":"0","shop_name":"","small_order_list":[
    {"order_id":"A1","order_price":"12.00","status_code":"0","status_title":"等待到款",
     "product_list":[{"product_id":"1","product_name":"书","order_quantity":"3","bargin_price":"4.00","is_ebook":"1"},
                     {"product_id":"2","product_name":"茶","order_quantity":"2","bargin_price":"0.00"}]},
    {"order_id":"A2","order_price":"0.00","status_code":"-100","status_title":"取消","product_list":[]}]},
  {"shop_id":"7","shop_name":"青瓷坊","small_order_list":[
    {"order_id":"B1","order_price":"9.90","status_code":"300","status_title":"已发货",
     "product_list":[{"product_id":"3","product_name":"杯","order_quantity":"","bargin_price":"9.90"}]}]}],
  "pageinfo":{"total_num":"2"}})";

class OrderRowsTest : public PXTestCase
{
protected:
    // Builds an order with a fixed id and no products or price, so only its status code and title
    // can decide which buttons its action row shows.
    std::shared_ptr<SmallOrder> order(const char *code, const char *title)
    {
        auto o = std::make_shared<SmallOrder>();
        o->setOrder_id(QStringLiteral("X"));
        o->setStatus_code(QString::fromUtf8(code));
        o->setStatus_title(QString::fromUtf8(title));
        return o;
    }
};

} // namespace

// The rows test drives one list through three layers: the flat row conversion, the table's row
// counts and heights, and the cells it hands out, so a change in any layer shows up here.
TEST_F(OrderRowsTest, SectionsRowsAndHeights)
{
    const auto list = orderListOf(kTwoShops);
    // Each shop becomes a flat list: an order's products come first, then that order's action row.
    // An order with no products still gets its action row, so the first shop gives 2 + 1 for A1
    // and 0 + 1 for A2, which is 4.
    const auto sections = PXOrderRowsController::convertArray(list->big_order_list);
    ASSERT_EQ(sections.size(), 2);
    ASSERT_EQ(sections.at(0).size(), 4);   // two products, their action row, the empty order's action row
    EXPECT_TRUE(sections.at(0).at(0).product && sections.at(0).at(1).product);
    EXPECT_EQ(sections.at(0).at(2).order->order_id(), QStringLiteral("A1"));
    EXPECT_EQ(sections.at(0).at(3).order->order_id(), QStringLiteral("A2"));
    // The products carry their order's id and status wording.
    EXPECT_EQ(sections.at(0).at(1).product->order_id(), QStringLiteral("A1"));
    // The conversion copies each order's id and status title onto its products, and the product
    // row later reads the status from there.
    EXPECT_EQ(sections.at(0).at(1).product->product_status(), QStringLiteral("等待到款"));

    OrderSearchResultViewController screen;
    screen.setFilterKind(QStringLiteral("搜索"));
    screen.setDataArray(list->big_order_list);
    screen.view()->setFrame(QRectF(0, 0, 768, 748));
    screen.loadViewIfNeeded();
    UITableView *table = screen.tableView();
    ASSERT_EQ(screen.numberOfSectionsInTableView(table), 2);
    // Table rows wrap the converted items: the first section has 1 header + 4 items + 1 separator
    // = 6, and the second has 1 header + 1 product + 1 action row = 3.
    EXPECT_EQ(screen.tableViewNumberOfRowsInSection(table, 0), 6);   // header, 4 items, separator
    EXPECT_EQ(screen.tableViewNumberOfRowsInSection(table, 1), 3);   // the last section has no separator
    // Each row kind has its own height and reuse identifier: header 53, product 120, action 53,
    // separator 30. Row 3 of section 0 is item 2, which is A1's action row.
    const struct {
        int section, row;
        double height;
        QString identifier;
    } rows[] = {{0, 0, 53, OrderHeaderCell::kReuseIdentifier},
                {0, 1, 120, OrderProductCell::kReuseIdentifier},
                {0, 3, 53, OrderActionCell::kReuseIdentifier},
                {0, 5, 30, PXOrderRowsController::kSeparatorReuseIdentifier},
                {1, 2, 53, OrderActionCell::kReuseIdentifier}};
    for (const auto &r : rows) {
        const NSIndexPath path = NSIndexPath::indexPathForRow(r.row, r.section);
        EXPECT_EQ(screen.tableViewHeightForRowAtIndexPath(table, path), r.height);
        // A cell the table has not placed belongs to the caller.
        UITableViewCell *cell = screen.tableViewCellForRowAtIndexPath(table, path);
        // Takes ownership only of a cell with no superview, so a cell built just for this call is
        // freed while a cell the table placed stays with the table.
        const std::unique_ptr<UITableViewCell> unplaced(cell && !cell->superview() ? cell : nullptr);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), r.identifier);
    }

    // A single shop is also the last section, so it gets no separator: 1 header + 1 product + 1
    // action row = 3. Its order also lacks a price and a status title.
    const auto single = orderListOf(R"({"big_order_list":[{"shop_id":"3","shop_name":"店","small_order_list":[
        {"order_id":"C","status_code":"0","product_list":[{"product_id":"1"}]}]}]})");
    OrderSearchResultViewController one;
    one.setDataArray(single->big_order_list);
    one.loadViewIfNeeded();
    EXPECT_EQ(one.tableViewNumberOfRowsInSection(one.tableView(), 0), 3);   // no separator at all
}

TEST_F(OrderRowsTest, HeaderProductAndTotals)
{
    OrderHeaderCell header;
    auto own = std::make_shared<BigOrder>();
    own->setShop_id(QStringLiteral("0"));
    own->setShop_name(QStringLiteral("某店"));
    auto unnamed = std::make_shared<BigOrder>();
    unnamed->setShop_id(QStringLiteral("9"));
    auto shop = std::make_shared<BigOrder>();
    shop->setShop_id(QStringLiteral("7"));
    shop->setShop_name(QStringLiteral("青瓷坊"));
    // A shop id of "0", or a shop with no name, shows the fixed own-store wording and cannot be
    // tapped. Only a named outside shop shows its name, the arrow and the enter label, and takes
    // touches.
    for (const auto &[big, name, tappable] : {std::tuple{own, QStringLiteral("朗阅自营"), false},
                                               std::tuple{unnamed, QStringLiteral("朗阅自营"), false},
                                               std::tuple{shop, QStringLiteral("青瓷坊"), true}}) {
        header.bindNormalBigOrder(big);
        EXPECT_EQ(header.shopName()->text(), name);
        EXPECT_EQ(header.arrow()->isHidden(), !tappable);
        EXPECT_EQ(header.enterShopLabel()->isHidden(), !tappable);
        EXPECT_EQ(header.isUserInteractionEnabled(), tappable);
    }
    // Binding null must leave the last shown name in place rather than clear it.
    header.bindNormalBigOrder(nullptr);
    EXPECT_EQ(header.shopName()->text(), QStringLiteral("青瓷坊"));

    const auto list = orderListOf(kTwoShops);
    // The return value is dropped; the call is made only so the products carry their order's
    // status before the product row is bound.
    PXOrderRowsController::convertArray(list->big_order_list);
    OrderProductCell product;
    product.bindOrderProduct(list->big_order_list.at(0)->small_order_list.at(0)->product_list.at(0));
    EXPECT_EQ(product.nameLabel()->text(), QStringLiteral("书"));
    EXPECT_EQ(product.priceLabel()->text(), QStringLiteral("¥ 4.00"));
    // The price reads as "¥ " plus the server digits, and the quantity "3" gains a count suffix.
    EXPECT_EQ(product.quantityLabel()->text(), QStringLiteral("3件"));
    EXPECT_FALSE(product.eBookRibbon()->isHidden());
    EXPECT_EQ(product.statusLabel()->text(), QStringLiteral("等待到款"));
    // A reused row shows no quantity for an empty one; the wording "取消" reads "已取消".
    auto cancelled = list->big_order_list.at(1)->small_order_list.at(0)->product_list.at(0);
    cancelled->setProduct_status(QStringLiteral("取消"));
    product.bindOrderProduct(cancelled);
    EXPECT_EQ(product.quantityLabel()->text(), QString());
    EXPECT_TRUE(product.eBookRibbon()->isHidden());
    EXPECT_EQ(product.statusLabel()->text(), QStringLiteral("已取消"));

    OrderActionCell action;
    auto two = list->big_order_list.at(0)->small_order_list.at(0);
    action.bindSmallOrder(two, QStringLiteral("0"));
    EXPECT_EQ(action.totalQuantity()->text(), QStringLiteral("共2件商品"));   // entries, not 3 + 2
    EXPECT_EQ(action.totalPrice()->text(), QStringLiteral("¥ 12.00"));
    // A2's product list is empty, so the count reads 0, while the price still comes from the
    // order's own amount.
    action.bindSmallOrder(list->big_order_list.at(0)->small_order_list.at(1), QStringLiteral("0"));
    EXPECT_EQ(action.totalQuantity()->text(), QStringLiteral("共0件商品"));
}

TEST_F(OrderRowsTest, ButtonsByStatus)
{
    // Bit flags let one int in each case name exactly the set of buttons that should be visible.
    enum Button { Pay = 1, Cancel = 2, Confirm = 4, Flow = 8, Delete = 16 };
    const struct {
        const char *code;
        const char *title;
        const char *shop;
        int shown;
        double cancelX, flowX;
    } cases[] = {
        {"0", "等待到款", "7", Pay | Cancel, 514, 612},
        {"0", "等待审核", "7", Cancel, 612, 612},
        {"0", "别的", "0", 0, 612, 612},
        {"100", "正在配货", "0", Cancel, 612, 612},
        {"100", "正在配货", "0abc", Cancel, 612, 612},
        {"100", "正在配货", "7", 0, 612, 612},
        {"300", "已发货", "7", Confirm | Flow, 612, 514},
        {"400", "已送达", "7", Flow, 612, 612},
        {"-100", "取消", "7", Delete, 612, 612},
        {"1000", "交易成功", "7", Delete, 612, 612},
        {"1100", "交易未成功", "7", Delete, 612, 612},
        {"200", "已出库", "0", 0, 612, 612},
        {"500", "等待自提", "0", 0, 612, 612},
        {"abc", "等待到款", "0", Pay | Cancel, 514, 612},
    };
    OrderActionCell cell;
    // Bind the busiest layout first, so every case also proves that a reused row is reset.
    cell.bindSmallOrder(order("300", "已发货"), QStringLiteral("0"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.title + " shop " + c.shop);
        cell.bindSmallOrder(order(c.code, c.title), QString::fromUtf8(c.shop));
        EXPECT_EQ(!cell.instantPayButton()->isHidden(), bool(c.shown & Pay));
        EXPECT_EQ(!cell.cancelOrderButton()->isHidden(), bool(c.shown & Cancel));
        EXPECT_EQ(!cell.confirmOrderButton()->isHidden(), bool(c.shown & Confirm));
        EXPECT_EQ(!cell.checkFlowButton()->isHidden(), bool(c.shown & Flow));
        EXPECT_EQ(!cell.deleteOrderButton()->isHidden(), bool(c.shown & Delete));
        EXPECT_EQ(cell.cancelOrderButton()->frame().x(), c.cancelX);
        EXPECT_EQ(cell.checkFlowButton()->frame().x(), c.flowX);
        // The pay button keeps the right-hand slot whatever the status.
        EXPECT_EQ(cell.instantPayButton()->frame(), OrderActionCell::kRightButtonFrame);
    }
}

TEST_F(OrderRowsTest, ButtonFindsItsOwnRecord)
{
    const auto window = pxui::makeWindow();
    const auto list = orderListOf(kTwoShops);
    // The screen is heap-allocated and deleted before the window, which is declared first and so
    // is destroyed last, keeping the view's parent alive until the screen is gone.
    auto *screen = new OrderSearchResultViewController();
    screen->setFilterKind(QStringLiteral("搜索"));
    screen->setDataArray(list->big_order_list);
    screen->view()->setFrame(QRectF(0, 0, 768, 748));
    window->addSubview(screen->view());
    // Layout must run so the table places real cells, which lets cellForRowAtIndexPath return the
    // cells on screen.
    pxui::settle();
    UITableView *table = screen->tableView();
    // Row 4 of section 0 lies past the header and A1's three rows, so it is A2's action row.
    // getObjectFromButton must map a button inside it back to A2's item and not to a neighbour's.
    auto *second = qobject_cast<OrderActionCell *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0)));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(screen->getObjectFromButton(second->deleteOrderButton()).order->order_id(), QStringLiteral("A2"));
    auto *first = qobject_cast<OrderActionCell *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)));
    EXPECT_EQ(screen->getObjectFromButton(first->instantPayButton()).order->order_id(), QStringLiteral("A1"));
    // Row 2 holds A1's second product, so its image button has to resolve to product "2".
    auto *product = qobject_cast<OrderProductCell *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    EXPECT_EQ(screen->getObjectFromButton(product->imageButton()).product->product_id(), QStringLiteral("2"));
    delete screen;
}

// ---- the filter panel -------------------------------------------------------------------------------

namespace {

struct OrderFilterSpy : public QObject, public OrderFilterProtocol {
    // Records each time and status pair in call order, so the test can check both what was sent
    // and how many times.
    void filterOrderByTime(unsigned time, unsigned status) override { calls.append({time, status}); }
    QList<QPair<unsigned, unsigned>> calls;
};

} // namespace

TEST_F(OrderRowsTest, FilterPanelValues)
{
    // A fixed clock makes the year buttons predictable: the current year goes in slot 2 and the
    // year before in slot 3.
    PXClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(12, 0)).toMSecsSinceEpoch());
    OrderFilterSpy spy;
    OrderFilterViewController panel;
    panel.setDelegate(&spy);
    panel.view()->setFrame(QRectF(0, 0, 512, 748));
    panel.loadViewIfNeeded();
    const auto times = panel.timeFilterArray();
    const auto statuses = panel.statusFilterArray();
    ASSERT_EQ(times.size(), 4);
    ASSERT_EQ(statuses.size(), 7);
    EXPECT_EQ(times.at(2)->titleForState(UIControlStateNormal), QStringLiteral("2026年"));
    EXPECT_EQ(times.at(3)->titleForState(UIControlStateNormal), QStringLiteral("2025年"));
    EXPECT_EQ(panel.backgroundViews().size(), 2);

    panel.statusFilterButtonClicked(statuses.at(2));
    panel.clickConfirm();   // no time: a toast asks for one, nothing is sent
    EXPECT_TRUE(spy.calls.isEmpty());
    EXPECT_TRUE(pxui::findByText(panel.view(), QStringLiteral("请选择筛选时间")));
    // After clearing, choosing only time slot 1 sends the pair (2, 0): slot 1 stands for value 2,
    // and no status gives 0. Later, slot 3 with status 5 sends (4, 5).
    panel.clickClean();
    panel.timeFilterButtonClicked(times.at(1));
    panel.clickConfirm();
    panel.timeFilterButtonClicked(times.at(3));
    panel.timeFilterButtonClicked(times.at(3));   // tapping the chosen one keeps it
    EXPECT_TRUE(times.at(3)->isSelected());
    EXPECT_FALSE(times.at(1)->isSelected());
    panel.statusFilterButtonClicked(statuses.at(5));
    panel.clickConfirm();
    EXPECT_EQ(spy.calls, (QList<QPair<unsigned, unsigned>>{{2, 0}, {4, 5}}));
    EXPECT_EQ(panel.getCurrentTimeButtonTitle(), QStringLiteral("2025年"));
    EXPECT_EQ(panel.getCurrentStatusButtonTitle(), QStringLiteral("待收货"));
    // Clearing drops both choices, so the title getters return null strings and the chosen button
    // loses its selected state.
    panel.clickClean();
    EXPECT_TRUE(panel.getCurrentTimeButtonTitle().isNull());
    EXPECT_TRUE(panel.getCurrentStatusButtonTitle().isNull());
    EXPECT_FALSE(times.at(3)->isSelected());
    // Puts the system clock back so later tests do not inherit the fixed time.
    PXClock::useSystemClock();
}

TEST_F(OrderRowsTest, AProductThumbnailShowsTheWholePicture)
{
    // A wide picture, red at its left end and green elsewhere, larger than the 100-point square:
    // scaled down whole, its left end shows and the square keeps white bands above and below.
    const auto window = pxui::makeWindow();
    auto *product = new OrderProductCell();
    window->addSubview(product);
    // A 400 by 200 picture fitted whole into the 100-point square scales by 0.25 to 100 by 50,
    // centred with 25-point white bands above and below. Its 40-pixel red strip becomes 10 points
    // wide.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(x, y, Qt::red);
    product->imageButton()->setImage(UIImage(picture), UIControlStateNormal);
    pxui::settle();
    const QImage shot = product->imageButton()->snapshotImage(1.0);
    ASSERT_EQ(shot.size(), QSize(100, 100));
    // x = 4 falls inside the 10-point red strip, and x = 60 falls in the green area, both on the
    // middle line at y = 50.
    EXPECT_EQ(shot.pixelColor(4, 50), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(60, 50), QColor(Qt::green));
    // y = 8 lies in the upper white band, which ends at y = 25.
    EXPECT_EQ(shot.pixelColor(60, 8), QColor(Qt::white));
    delete product;
}

// Every amount of the order rows goes through the app's money reader: the server's digits when
// they are a price, the unavailable wording when they are none (never "¥ abc" or "¥ -158.00").
TEST(OrderRowsMoney, AmountsThatAreNoPriceSaySo)
{
    // Valid amounts are shown as "¥ " plus the unchanged digits, so "4" stays "¥ 4" and is not
    // padded to two decimals.
    QList<std::pair<QString, QString>> cases{{"12.00", "¥ 12.00"}, {"4", "¥ 4"}, {"0.5", "¥ 0.5"}};
    for (const char *hostile : kPXHostileAmounts)
        cases.append({QString::fromUtf8(hostile), pxPriceUnavailableText()});
    cases.append({pxPriceUnavailableText(), pxPriceUnavailableText()}); // a package sum that is none
    OrderProductCell productRow;
    OrderActionCell actionRow;
    // Each amount goes to a product's price, an order's total and the panel header, and all three
    // must show the same text.
    for (const auto &[amount, shown] : cases) {
        SCOPED_TRACE(amount.toStdString());
        auto product = std::make_shared<OrderProduct>();
        product->setBargin_price(amount);
        productRow.bindOrderProduct(product);
        EXPECT_EQ(productRow.priceLabel()->text(), shown);
        auto order = std::make_shared<SmallOrder>();
        order->setOrder_price(amount);
        actionRow.bindSmallOrder(order, QStringLiteral("0"));
        EXPECT_EQ(actionRow.totalPrice()->text(), shown);
        // An empty amount skips the header check, so the header helper is checked only with
        // non-empty text.
        if (!amount.isEmpty()) {
            EXPECT_EQ(PXOrderPanelListController::headerTotalText(amount), shown);
        }
    }
}
