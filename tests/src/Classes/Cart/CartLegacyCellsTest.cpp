// The older cart and order-flow cells: the select button's centring, the count changes and
// typed digits of the editable cart cell, the owner calls of the order-flow cells, and the
// older cart row's prices and local counts.

#include "Classes/Cart/NewCart/View/PXCartCell.h"
#include "Classes/Cart/NewCart/View/PXCartLegacyCellOwner.h"
#include "Classes/Cart/NewCart/View/PXCartNavButton.h"
#include "Classes/Cart/NewCart/View/PXCartSelectButton.h"
#include "Classes/Cart/NewCart/View/UITableViewCellCart.h"
#include "Classes/Cart/NewCart/View/UITableViewCellCartShop.h"
#include "Classes/Cart/NewCart/View/UITableViewCellSubmitAddressBook.h"
#include "Classes/Cart/NewCart/View/UITableViewOrderSubmit.h"
#include "Classes/Cart/NewCart/View/UITableViewOrderSubmitLastCell.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

#include <gtest/gtest.h>

namespace {

// An owner (a screen, so a QObject) that writes down every call it gets.
class CartLegacyRecordingOwner : public QObject, public PXCartLegacyCellOwner
{
public:
    // The calls are recorded in the order they arrive, so the tests can check both the calls and
    // their order.
    QStringList calls;
    void multiUpdateCartFormCell(CommonProduct *product, const QString &count) override
    {
        // A null product is recorded as "-".
        calls << QStringLiteral("count %1 %2").arg(product ? product->product_id() : QStringLiteral("-"), count);
    }
    // A non-null cell means the table should scroll to that cell; null means it should scroll
    // back.
    void shouldChangeContentOffset(UITableViewCell *cell) override { calls << (cell ? QStringLiteral("offset cell") : QStringLiteral("offset back")); }
    void shouldMultiUpdateCart(CommonProduct *, const QString &count) override { calls << QStringLiteral("shop count ") + count; }
    void payButtonPressed() override { calls << QStringLiteral("pay"); }
    void shouldShowMainView() override { calls << QStringLiteral("main"); }
    void shouldActionClose() override { calls << QStringLiteral("close"); }
    void shouldGetOrder(const QString &orderID) override { calls << QStringLiteral("order ") + orderID; }
    void modifyAddress(const QVariantMap &a) override { calls << QStringLiteral("edit ") + a.value(QStringLiteral("addr_id")).toString(); }
    void deleteAddress(const QVariantMap &a) override
    {
        // Records the address_id value and the size of the map, so a test can tell which map the
        // cell built.
        calls << QStringLiteral("delete %1/%2").arg(a.value(QStringLiteral("address_id")).toString()).arg(a.size());
    }
};

// Fills a CommonProduct from JSON and also sets its promotion from the "promotion" member, which
// the price-table cases rely on.
std::shared_ptr<CommonProduct> cartLegacyProduct(const char *json)
{
    const PXJson info = PXJson::parse(json);
    auto p = pxFilledModel<CommonProduct>(info);
    p->setPromotion(info["promotion"]);
    return p;
}

} // namespace

class CartLegacyCellsTest : public PXTestCase
{
};

// The inner 25×25 button is centred in the frame: (47 − 25) / 2 = 11 and (130 − 25) / 2 = 52.5.
// When the frame is also 25×25, it sits at the origin.
TEST_F(CartLegacyCellsTest, SelectButtonStaysCentred)
{
    PXCartSelectButton button;
    button.setFrame(QRectF(0, 0, 47, 130));
    EXPECT_EQ(button.btn()->frame(), QRectF(11, 52.5, 25, 25));
    button.setFrame(QRectF(5, 5, 25, 25));
    EXPECT_EQ(button.btn()->frame(), QRectF(0, 0, 25, 25));
}

TEST_F(CartLegacyCellsTest, CartCellCountsGoToTheOwner)
{
    CartLegacyRecordingOwner owner;
    UITableViewCellCart cell;
    cell.setSuperViewController(&owner);
    cell.setPxProduct(cartLegacyProduct(R"({"product_id":"5","product_count":"0","price":"20.00","vip_price":"18.50","name":"书"})"));
    cell.shouldUpdateInterface();
    // The difference label shows price minus vip_price: 20.00 − 18.50 = 1.50.
    EXPECT_EQ(cell.labelPrice()->text(), QStringLiteral("￥20.00"));
    EXPECT_EQ(cell.labelPriceDifference()->text(), QStringLiteral("￥1.50"));
    // Minus on 0 asks for 0, never -1; plus for one more.
    cell.actionChangeCount(cell.buttonMinus());
    // Plus works from the text field, not from the product's count, so "3" becomes a request for
    // 4.
    cell.textFieldCount()->setText(QStringLiteral("3"));
    cell.actionChangeCount(cell.buttonPlus());
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("count 5 0"), QStringLiteral("count 5 4")}));
}

// Accepts only ASCII digits, or an empty replacement (a deletion). Signs, letters, full-width
// digits and spaces are refused.
TEST_F(CartLegacyCellsTest, CartCellTakesDigitsOnly)
{
    struct Case {
        const char *replacement;
        bool accepted;
    };
    const Case cases[] = {{"12", true}, {"", true}, {"-1", false}, {"1a", false}, {"１", false}, {" 3", false}};
    UITableViewCellCart cell;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replacement);
        EXPECT_EQ(cell.textFieldShouldChangeCharactersInRange(cell.textFieldCount(), NSRange{0, 0}, QString::fromUtf8(c.replacement)),
                  c.accepted);
        // countChanged ends up true after every call, including the refused ones.
        EXPECT_TRUE(cell.countChanged());
    }
    // The end of the edit hands the typed count over once.
    CartLegacyRecordingOwner owner;
    cell.setSuperViewController(&owner);
    cell.setPxProduct(cartLegacyProduct(R"({"product_id":"6"})"));
    cell.textFieldCount()->setText(QStringLiteral("7"));
    // Starting an edit asks for the offset to move to the cell. Each end of editing asks to move
    // back, but only the first end hands over the count.
    cell.textFieldDidBeginEditing(cell.textFieldCount());
    cell.textFieldDidEndEditing(cell.textFieldCount());
    cell.textFieldDidEndEditing(cell.textFieldCount());
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("offset cell"), QStringLiteral("offset back"), QStringLiteral("count 6 7"),
                                        QStringLiteral("offset back")}));
}

// Each order-flow cell forwards its actions to the owner set with setSuperViewController, in the
// order the actions are fired.
TEST_F(CartLegacyCellsTest, OrderFlowCellsCallTheirOwner)
{
    auto owner = std::make_unique<CartLegacyRecordingOwner>();
    UITableViewOrderSubmit submit;
    submit.setSuperViewController(owner.get());
    ASSERT_TRUE(submit.btnPay());
    submit.btnPay()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    UITableViewOrderSubmitLastCell last;
    last.setSuperViewController(owner.get());
    last.setOrderID(QStringLiteral("O-1"));
    last.actionClose();
    last.actionPay();
    last.actionShowOrder();
    UITableViewCellSubmitAddressBook address;
    address.setSuperViewController(owner.get());
    address.setPxAddressBook({{QStringLiteral("addr_id"), QStringLiteral("88")}, {QStringLiteral("name"), QStringLiteral("x")}});
    address.actionEdit();
    address.actionDelete();
    // The edit call receives the map holding addr_id 88. The delete call receives a one-entry map
    // whose address_id is 88.
    EXPECT_EQ(owner->calls, (QStringList{QStringLiteral("pay"), QStringLiteral("main"), QStringLiteral("close"), QStringLiteral("order O-1"),
                                         QStringLiteral("edit 88"), QStringLiteral("delete 88/1")}));
    // A gone owner is not called.
    owner.reset();
    last.actionShowOrder();
    address.buttonhiden();
    EXPECT_TRUE(address.buttonedit()->isHidden());
    EXPECT_TRUE(address.buttondel()->isHidden());
}

// One row of the price table: the expected price and total texts, and whether the mobile mark, the
// promotion flag and the struck-through list price are visible.
struct CartLegacyPriceCase {
    const char *name;
    const char *json;
    const char *price;
    const char *total;
    bool mobileMark;
    bool flag;
    bool listPrice;
};

TEST_F(CartLegacyCellsTest, OlderRowPriceTable)
{
    // Totals are the chosen unit price times the count (10.00 × 3 = 30.00, 9.90 × 2 = 19.80),
    // except with the undercutting promotion: its price label shows 8.00 while the total stays
    // 10.00. A promotion price above vip_price is ignored.
    const CartLegacyPriceCase cases[] = {
        {"plain vip price", R"({"vip_price":"10.00","sale_price":"12.00","original_price":"15.00","product_count":"3"})", "￥ 10.00",
         "¥ 30.00", false, false, false},
        {"mobile-only price below the sale price",
         R"({"vip_price":"10.00","sale_price":"12.00","mobile_exclusive_price":"9.90","original_price":"15.00","product_count":"2"})",
         "￥ 9.90", "¥ 19.80", true, false, true},
        {"promotion price undercuts", R"({"vip_price":"10.00","sale_price":"12.00","original_price":"15.00","product_count":"1",
            "promotion":{"101":{"promotion_type":"101","vip_price":"8.00"}}})",
         "￥ 8.00", "¥ 10.00", false, true, true},
        {"promotion price above is ignored", R"({"vip_price":"10.00","sale_price":"12.00","original_price":"15.00","product_count":"1",
            "promotion":{"102":{"promotion_type":"102","vip_price":"11.00"}}})",
         "￥ 10.00", "¥ 10.00", false, false, false},
    };
    for (const CartLegacyPriceCase &c : cases) {
        SCOPED_TRACE(c.name);
        PXCartCell cell(UITableViewCellStyle::Default, QStringLiteral("old"));
        cell.setViewWithProduct(cartLegacyProduct(c.json));
        EXPECT_EQ(cell.labelPrice()->text(), QString::fromUtf8(c.price));
        EXPECT_EQ(cell.labelTotal()->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(!cell.mobileExclusiveImgView()->isHidden(), c.mobileMark);
        EXPECT_EQ(!cell.promotionFlagImage()->isHidden(), c.flag);
        EXPECT_EQ(!cell.originalPrice()->isHidden(), c.listPrice);
        if (c.flag) {
            // The promotion flag ends 2 points to the left of the price label.
            EXPECT_EQ(cell.promotionFlagImage()->frame().right(), cell.labelPrice()->frame().left() - 2);
        }
    }
}

// Plus and minus change the count on the row and on its product record. Minus at 1 fires the
// delete button instead of going to 0.
TEST_F(CartLegacyCellsTest, OlderRowCountsAreLocal)
{
    PXCartCell cell(UITableViewCellStyle::Default, QStringLiteral("old"));
    int deletes = 0;
    // Counts touch-up actions on the delete button through a block target with no receiver.
    cell.deleteBtn()->addTarget(nullptr, [&deletes](UIControl *, UIEvent *) { ++deletes; }, UIControlEventTouchUpInside);
    cell.setViewWithProduct(cartLegacyProduct(R"({"product_id":"9","product_count":"2","checkable":"1","vip_price":"1.00"})"));
    EXPECT_TRUE(cell.plusBtn()->isEnabled());
    cell.plusProductCount();
    EXPECT_EQ(cell.numTextField()->text(), QStringLiteral("3"));
    cell.minusProductCount();
    cell.minusProductCount();
    EXPECT_EQ(cell.numTextField()->text(), QStringLiteral("1"));
    EXPECT_EQ(deletes, 0);
    cell.minusProductCount();
    EXPECT_EQ(deletes, 1);
    // The product keeps the row's count, 1, because the delete did not lower it.
    EXPECT_EQ(cell.product()->product_count(), QStringLiteral("1"));
    // Not checkable: no plus, no typing.
    cell.setViewWithProduct(cartLegacyProduct(R"({"product_id":"9","product_count":"2","checkable":"0"})"));
    EXPECT_FALSE(cell.plusBtn()->isEnabled());
    EXPECT_FALSE(cell.numTextField()->isEnabled());
    EXPECT_EQ(cell.selectBtn()->product_id(), QStringLiteral("9"));
}

TEST_F(CartLegacyCellsTest, NavButtonNeverHighlights)
{
    PXCartNavButton button(QRectF(0, 0, 100, 40));
    // setHighlighted is ignored, so the button never reports itself as highlighted.
    button.setHighlighted(true);
    EXPECT_FALSE(button.isHighlighted());
    EXPECT_EQ(button.titleRectForContentRect(button.bounds()), QRectF(0, 0, 60, 40));
    // In 100×40 bounds, the title takes the left 60 points and the image sits at x 55, centred
    // vertically: (40 − 12) / 2 = 14.
    EXPECT_EQ(button.imageRectForContentRect(button.bounds()), QRectF(55, 14, 40, 12));
}

// The older cart rows read every price through the app's money reader: a price that is none
// shows the unavailable wording, and so does every amount worked out from it (difference,
// subtotal, total), never a made-up ￥0.00, a negative price or a wrapped product.
TEST_F(CartLegacyCellsTest, OlderRowsShowNoPriceAsUnavailable)
{
    const QString none = pxPriceUnavailableText();
    // The same text is used for both price and original_price, and vip_price and the count are set
    // separately.
    const auto row = [](const QString &price, const QString &vip, const char *count) {
        return cartLegacyProduct(QStringLiteral(R"({"product_id":"5","product_count":"%1","price":"%2","vip_price":"%3",
            "original_price":"%2","name":"书"})")
                                     .arg(QString::fromUtf8(count), price, vip)
                                     .toUtf8()
                                     .constData());
    };
    // Expected texts: the price, difference and subtotal on the editable cart and shop cells, then
    // the old row's price and total.
    struct Case {
        QString price, vip;
        const char *count;
        QString shownPrice, difference, subtotal, oldRowPrice, oldRowTotal;
    };
    // 18.50 × 2 = 37.00. In cents, the huge vip_price is the largest qint64 value, so doubling it
    // overflows and the subtotal and total show as unavailable, while the one-step difference
    // still shows. A count of −1 also leaves no subtotal.
    QList<Case> cases{
        {"20.00", "18.50", "2", "￥20.00", "1.50", "￥37.00", "￥ 18.50", "¥ 37.00"},
        {"20.00", "92233720368547758.07", "2", "￥20.00", "-92233720368547738.07", none, "￥ 92233720368547758.07", none},
        {"20.00", "18.50", "-1", "￥20.00", "1.50", none, "￥ 18.50", none},
        // Prices are the amounts their texts start with; the old row shows the mall's text.
        {"20元", "18.5元", "2", "￥20.00", "1.50", "￥37.00", "￥ 18.5元", "¥ 37.00"},
    };
    // A hostile price spoils only the price and difference, because the subtotal comes from
    // vip_price. A hostile vip_price spoils every amount except the plain price.
    for (const char *hostile : kPXHostileAmounts) {
        const QString h = QString::fromUtf8(hostile);
        cases.append({h, "18.50", "2", none, none, "￥37.00", "￥ 18.50", "¥ 37.00"});
        cases.append({"20.00", h, "2", "￥20.00", none, none, none, none});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE((c.price + " / " + c.vip + " x " + c.count).toStdString());
        UITableViewCellCart cart;
        cart.setPxProduct(row(c.price, c.vip, c.count));
        cart.shouldUpdateInterface();
        EXPECT_EQ(cart.labelPrice()->text(), c.shownPrice);
        // The cart cell adds "￥" to a readable difference, while the shop cell below shows the
        // difference without it.
        EXPECT_EQ(cart.labelPriceDifference()->text(), c.difference == none ? none : QStringLiteral("￥") + c.difference);
        EXPECT_EQ(cart.labelSubtotal()->text(), c.subtotal);
        UITableViewCellCartShop shop;
        shop.setPxProduct(row(c.price, c.vip, c.count));
        shop.shouldUpdateInterface();
        EXPECT_EQ(shop.labelPrice()->text(), c.shownPrice);
        EXPECT_EQ(shop.labelPriceDifference()->text(), c.difference);
        EXPECT_EQ(shop.labelSubtotal()->text(), c.subtotal);
        PXCartCell old(UITableViewCellStyle::Default, QStringLiteral("old"));
        old.setViewWithProduct(row(c.price, c.vip, c.count));
        // The old row shows vip_price as the mall wrote it after "￥ ", for example "18.5元".
        EXPECT_EQ(old.labelPrice()->text(), c.oldRowPrice);
        EXPECT_EQ(old.labelTotal()->text(), c.oldRowTotal);
    }
}
