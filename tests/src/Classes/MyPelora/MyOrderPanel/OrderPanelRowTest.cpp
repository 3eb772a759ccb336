// The package row of the order panels in its three configurations, the older order row and the
// activation code, without a server answer.

#include "Classes/Login/PXPhoneActivateVC.h"
#include "Classes/MyPelora/MyOrderList/UITableMyOrderListCell.h"
#include "Classes/MyPelora/MyOrderList/UITableViewCellTypeOrder.h"
#include "Classes/MyPelora/MyOrderList/WaritPayViewController.h"
#include "PXEngine/Common/PXMoney.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "support/PXHostileAmounts.h"

#include <functional>

namespace {

using PackageRowTest = OrderScreenTest;

// packageOf builds an order with index 2, which gives the "包裹2" title. Product j gets id 1001 + j
// and quantity j + 1, so three products are 1001 x1, 1002 x2 and 1003 x3.
std::shared_ptr<PXNormalOrderItem> packageOf(const QString &parent, const QString &orderId, const QString &orderIds,
                                             int products, const QString &status = QStringLiteral("已发货"))
{
    auto item = std::make_shared<PXNormalOrderItem>();
    item->setParent_id(parent);
    item->setOrder_id(orderId);
    item->setOrder_ids(orderIds);
    item->setIndex(2);
    item->setStatus(status);
    QList<std::shared_ptr<PXOrderProductItem>> list;
    for (int j = 0; j < products; ++j) {
        auto p = std::make_shared<PXOrderProductItem>();
        p->setProduct_id(QString::number(1001 + j));
        p->setOrder_quantity(QString::number(j + 1));
        list.append(p);
    }
    item->order_items = list;
    return item;
}

using Configure = std::function<void(UITableMyOrderListCell *, const std::shared_ptr<PXNormalOrderItem> &)>;
// These are the three ways a row is configured: the order panel, the merged payment list and the
// receipt confirmation list.
const Configure kPanel = [](UITableMyOrderListCell *c, const auto &i) { c->updateView(i); };
const Configure kMerged = [](UITableMyOrderListCell *c, const auto &i) { c->updateItemView(i); };
const Configure kConfirm = [](UITableMyOrderListCell *c, const auto &i) { c->updateconfirmView(i); };

// RecordingOwner logs each callback as text, in call order, so one list can check both which
// callbacks ran and in what order.
class RecordingOwner : public QObject, public UITableMyOrderListCellOwner
{
public:
    QStringList calls;
    void actionPress(const std::shared_ptr<PXNormalOrderItem> &i) override { calls << "confirm " + i->order_id(); }
    void checkPress(const std::shared_ptr<PXNormalOrderItem> &i) override { calls << "logistics " + i->order_id(); }
    void postSuperViewSelect(const std::shared_ptr<PXNormalOrderItem> &i) override { calls << "open " + i->order_id(); }
    void shouldOrderShowProductInfo(const std::shared_ptr<PXOrderProductItem> &p, const std::shared_ptr<PXNormalOrderItem> &i) override
    {
        calls << "product " + p->product_id() + " of " + i->order_id();
    }
};

} // namespace

// In these cases the strip's frame is 100 per product up to a per-screen width (340, 250 or 245),
// while contentSize is always 100 per product. For example, four products on the panel give a 340
// frame holding 400 of content.
TEST_F(PackageRowTest, EachScreenSplitsLaysOutAndSizesItsStrip)
{
    const struct {
        const char *screen;
        Configure configure;
        bool split;
        int products;
        QRectF title;
        double stripY;
        double stripWidth;
        QPointF status;
    } cases[] = {
        {"panel, whole order", kPanel, false, 2, {}, 15, 200, {480, 35}},
        {"panel, package", kPanel, true, 4, {18, 10, 300, 20}, 40, 340, {480, 85}},
        {"panel, no products", kPanel, true, 0, {18, 10, 300, 20}, 40, 0, {480, 85}},
        {"merged, whole order", kMerged, false, 1, {}, 15, 100, {380, 45}},
        {"merged, package", kMerged, true, 4, {20, 10, 300, 30}, 45, 250, {380, 65}},
        {"confirm, whole order", kConfirm, false, 4, {}, 10, 245, {260, 35}},
        {"confirm, package", kConfirm, true, 1, {20, 10, 300, 30}, 45, 100, {260, 60}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        UITableMyOrderListCell cell(QStringLiteral("cell"));
        cell.setFrame(QRectF(0, 0, 752, 44));
        // The panel compares order_ids, the lists order_id: a split package differs in both.
        auto item = c.split ? packageOf(QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("456,457"), c.products)
                            : packageOf(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"), c.products);
        c.configure(&cell, item);
        // A split package row is 150 high because its title line adds height over the 125 of a
        // whole order.
        EXPECT_EQ(cell.frame().height(), c.split ? 150 : 125);
        EXPECT_EQ(cell.labelOrderid()->isHidden(), !c.split);
        if (c.split) {
            EXPECT_EQ(cell.labelOrderid()->text(), QStringLiteral("包裹2 （456）"));
            EXPECT_EQ(cell.labelOrderid()->frame(), c.title);
        }
        EXPECT_EQ(cell.prdscrollview()->frame().y(), c.stripY);
        EXPECT_EQ(cell.prdscrollview()->frame().width(), c.stripWidth);
        EXPECT_EQ(cell.prdscrollview()->contentSize().width(), 100.0 * c.products);
        EXPECT_EQ(cell.labedrstatus()->frame().topLeft(), c.status);
    }
}

TEST_F(PackageRowTest, ButtonsFollowTheStatusOnEachScreen)
{
    const struct {
        QString status;
        bool panelConfirm, panelLogistics, listConfirm;
    } cases[] = {
        {"已发货", true, true, true},      {"等待自提", true, false, true},  {"已送达", false, true, false},
        {"交易未成功", false, true, false}, {"交易成功", false, true, false}, {"等待到款", false, false, false},
        {"正在配货", false, false, false}, {"", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        // The same status is put through all three configurations, each on a fresh cell.
        UITableMyOrderListCell panel(QStringLiteral("cell")), merged(QStringLiteral("cell")), confirm(QStringLiteral("cell"));
        panel.updateView(packageOf("9", "9", "9", 1, c.status));
        merged.updateItemView(packageOf("9", "9", "9", 1, c.status));
        confirm.updateconfirmView(packageOf("9", "9", "9", 1, c.status));
        EXPECT_EQ(!panel.confirmButton()->isHidden(), c.panelConfirm);
        EXPECT_EQ(!panel.logisticsButton()->isHidden(), c.panelLogistics);
        // The panel's confirm button keeps one frame whether or not it is hidden.
        EXPECT_EQ(panel.confirmButton()->frame(), QRectF(620, 15, 110, 35));
        EXPECT_TRUE(merged.confirmButton()->isHidden() && merged.logisticsButton()->isHidden());
        EXPECT_EQ(!confirm.confirmButton()->isHidden(), c.listConfirm);
        EXPECT_TRUE(confirm.logisticsButton()->isHidden());
        EXPECT_EQ(confirm.confirmButton()->frame().topLeft(), QPointF(380, 40));
        // Only 等待到款 is drawn red on the panel; every other status is grey.
        const QColor expected = c.status == "等待到款" ? QColor(255, 70, 60) : QColor(100, 100, 100);
        EXPECT_EQ(panel.labedrstatus()->textColor(), expected);
    }
    // On the confirmation list a split package moves the confirm button down from y 40 to 70.
    UITableMyOrderListCell split(QStringLiteral("cell"));
    split.updateconfirmView(packageOf("123", "456", "", 1));
    EXPECT_EQ(split.confirmButton()->frame().topLeft(), QPointF(380, 70));
    // An empty status and the text "null" both show nothing, in grey.
    for (const QString &absent : {QString(), QStringLiteral("null")}) {
        UITableMyOrderListCell cell(QStringLiteral("cell"));
        cell.updateView(packageOf("9", "9", "9", 1, absent));
        EXPECT_EQ(cell.labedrstatus()->text(), QString());
        EXPECT_EQ(cell.labedrstatus()->textColor(), QColor(100, 100, 100));
    }
}

TEST_F(PackageRowTest, BadgesAndTapsReachTheOwner)
{
    const struct {
        QString quantity;
        QString badge;
    } badges[] = {{"2", "x2"}, {"", ""}, {"null", ""}, {QString(), ""}, {"12", "x12"}};
    for (const auto &b : badges)
        EXPECT_EQ(UITableMyOrderListCell::quantityText(b.quantity), b.badge) << b.quantity.toStdString();

    RecordingOwner owner;
    UITableMyOrderListCell panel(QStringLiteral("cell")), confirm(QStringLiteral("cell"));
    panel.setOwner(&owner, &owner);
    confirm.setOwner(&owner, &owner);
    // With three products, thumbnail 1 is product 1002 with quantity 2, hence the "x2" badge and
    // the first logged call.
    panel.updateView(packageOf("123", "456", "456,457", 3));
    confirm.updateconfirmView(packageOf("123", "456", "", 3));
    const QList<PXURLImageView *> thumbnails = pxui::findAll<PXURLImageView>(panel.prdscrollview());
    ASSERT_EQ(thumbnails.size(), 3);
    EXPECT_EQ(pxui::findAll<UILabel>(thumbnails.at(1)).first()->text(), QStringLiteral("x2"));
    // Tapping the thumbnail, both buttons and the row body produce the four calls, in the order
    // they are made.
    panel.pxURLImageViewDidTap(thumbnails.at(1), QPointF(), UIImage());
    panel.actionbtnPress();
    panel.checkbtnPress();
    panel.tapActionAtPoint(QPointF(300, 100));
    const QList<PXURLImageView *> confirmThumbnails = pxui::findAll<PXURLImageView>(confirm.prdscrollview());
    ASSERT_EQ(confirmThumbnails.size(), 3);
    // Confirmation thumbnails carry tag 100, take no touches and have no badge, so the confirm
    // cell adds nothing to the log.
    EXPECT_EQ(confirmThumbnails.at(0)->tag(), 100);
    EXPECT_FALSE(confirmThumbnails.at(0)->isUserInteractionEnabled());
    EXPECT_TRUE(pxui::findAll<UILabel>(confirmThumbnails.at(0)).isEmpty());
    EXPECT_EQ(owner.calls, (QStringList{"product 1002 of 456", "confirm 456", "logistics 456", "open 456"}));
    // Configured again with fewer products, the strip holds only the new thumbnails.
    panel.updateView(packageOf("9", "9", "9", 1));
    pxui::settle(200);
    EXPECT_EQ(pxui::findAll<PXURLImageView>(panel.prdscrollview()).size(), 1);
}

// orderOfThumbnail scans the groups in order and returns the first order whose products include
// the product, or an empty string. Parents here hold no products, so only packages match. 1003 is
// only in B1. 1001 is found in A first, even though B2 belongs to B.
TEST_F(PackageRowTest, AThumbnailOpensTheFirstOrderHoldingItsProduct)
{
    auto parentA = packageOf("A", "A", "", 0);
    auto packageA = packageOf("A", "A", "", 1);   // products 1001
    auto parentB = packageOf("B", "B", "", 0);
    auto packageB1 = packageOf("B", "B1", "", 3);  // products 1001..1003
    auto packageB2 = packageOf("B", "B2", "", 2);
    const QList<QList<std::shared_ptr<PXNormalOrderItem>>> groups = {{parentA, packageA}, {parentB, packageB1, packageB2}};
    PXOrderProductItem product;
    product.setProduct_id(QStringLiteral("1003"));
    EXPECT_EQ(WaritPayViewController::orderOfThumbnail(groups, product, *packageB2), QStringLiteral("B1"));
    product.setProduct_id(QStringLiteral("1001"));
    EXPECT_EQ(WaritPayViewController::orderOfThumbnail(groups, product, *packageB2), QStringLiteral("A"));
    product.setProduct_id(QStringLiteral("7"));
    EXPECT_EQ(WaritPayViewController::orderOfThumbnail(groups, product, *packageB2), QString());
}

TEST_F(PackageRowTest, OlderRowShowsPriceStatusAndExpandsTheLogistics)
{
    const struct {
        QString price;
        QString shown;
    } prices[] = {{"12.5", "￥12.50"}, {"0.005", "￥0.01"}, {"99999999999.99", "￥99999999999.99"},
                  {QString(), "暂无报价"}};
    for (const auto &p : prices)
        EXPECT_EQ(UITableViewCellTypeOrder::priceText(p.price), p.shown) << p.price.toStdString();
    // What is no price (a negative amount too) says so instead of showing ￥0.00 or ￥-3.00.
    for (const char *hostile : kPXHostileAmounts)
        EXPECT_EQ(UITableViewCellTypeOrder::priceText(QString::fromUtf8(hostile)), pxPriceUnavailableText()) << hostile;

    UITableViewCellTypeOrder row;
    auto order = std::make_shared<ListRow>();
    order->setOrderid(QStringLiteral("61200185"));
    // The status with a trailing space gets the plain status colour, so the check for awaiting
    // payment compares the text exactly.
    order->setStatus(QStringLiteral("等待到款 "));
    row.shouldDisplay(order);
    EXPECT_EQ(row.labelStatus()->textColor(), UITableViewCellTypeOrder::kStatusColour);
    EXPECT_EQ(row.buttonexpress()->titleForState(UIControlStateNormal), QStringLiteral("+ 物流详情"));
    EXPECT_TRUE(row.labelExpress()->isHidden());
    order->setStatus(QStringLiteral("等待到款"));
    // After two calls with the same logistics text, the label is 256 taller than it was when
    // hidden, and the button switches from + to -.
    const double before = row.labelExpress()->frame().height();
    row.shouldDisplay(order, QStringLiteral("快件已被揽收"));
    row.shouldDisplay(order, QStringLiteral("快件已被揽收"));
    EXPECT_EQ(row.labelExpress()->frame().height(), before + 256);
    EXPECT_EQ(row.labelStatus()->textColor(), UITableViewCellTypeOrder::kAwaitingPaymentColour);
    EXPECT_EQ(row.buttonexpress()->titleForState(UIControlStateNormal), QStringLiteral("- 物流详情"));
    EXPECT_FALSE(row.labelExpress()->isHidden());
    // Passing nullptr keeps the order already shown.
    row.shouldDisplay(nullptr);
    EXPECT_EQ(row.pxOrder(), order);
}

TEST_F(PackageRowTest, ActivationCodeIsTrimmed)
{
    const struct {
        QString typed;
        QString sent;
    } codes[] = {{"  246810 ", "246810"}, {"\n246810\r\n", "246810"}, {" \t ", ""}, {"24 68", "24 68"}};
    for (const auto &c : codes)
        EXPECT_EQ(PXPhoneActivateVC::trimmedCode(c.typed), c.sent);
}
