// Changing a cart line's colour and size: the variant key, matching a choice to a variant, the
// stepper's bounds, clearing, and against the local mall a change that replaces the line.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/Cart/NewCart/View/PXProductAttrCombinationIdentifier.h"
#include "Classes/ProductPage/CSButton.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "MallCartActions.h"
#include "support/PXUITestHarness.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

namespace {

// The colour-only answer: two colour variants, no second attribute, and a promotion whose
// min_buy_n of 2 and limit_buy_num of 6 become the stepper's least and most. That is why a line
// count of 1 shows as 2, and why the table's 月白 total is 48.00 × 2 = ￥96.00.
const char *const kChangeColoursOnly = R"({"errorCode":0,"attr1_name":"颜色","attr1":["青色","月白"],"attr1_array":{},
  "product":[{"itemid":"1005","color":"青色","image":"","show_price_name":"salePrice","salePrice":"39.00"},
             {"itemid":"100502","color":"月白","image":"","show_price_name":"salePrice","salePrice":"48.00"}],
  "product_info_new":{"promo_model":[{"min_buy_n":"2","limit_buy_num":"6"}]}})";

// Colours and sizes, with attr1_array and attr2_array saying which sizes exist with each colour
// and which colours with each size. Grey exists only in L, so choosing grey greys out M. Variant
// 100722 names promoPrice as its shown price, so it costs 109.00 although its salePrice is 129.00.
// Variant 100731 names no price key, and the table expects its salePrice of 139.00.
const char *const kChangeColoursAndSizes = R"({"errorCode":0,"attr1_name":"颜色","attr2_name":"尺码",
  "attr1":["红色","灰色","驼色"],"attr2":["M","L"],
  "attr1_array":{"红色":["M","L"],"灰色":["L"],"驼色":["M","L"]},"attr2_array":{"M":["红色","驼色"],"L":["红色","灰色","驼色"]},
  "product":[{"itemid":"100711","color":"红色","size":"M","show_price_name":"salePrice","salePrice":"129.00"},
             {"itemid":"1007","color":"红色","size":"L","show_price_name":"salePrice","salePrice":"129.00"},
             {"itemid":"100722","color":"灰色","size":"L","show_price_name":"promoPrice","salePrice":"129.00","promoPrice":"109.00"},
             {"itemid":"100731","color":"驼色","size":"M","show_price_name":"","promoPrice":"","salePrice":"139.00"}]})";

// Returns the first CSButton in the screen's view whose normal title is `title`, or null when none
// has it. A title shared by a colour and a size would give whichever findAll meets first.
CSButton *changeChip(PXCartChangeColorSizeVC &vc, const QString &title)
{
    for (CSButton *chip : pxui::findAll<CSButton>(vc.view()))
        if (chip->titleForState(UIControlStateNormal) == title)
            return chip;
    return nullptr;
}

// The cart line the screens of the table change (its original price gives the price label).
PXCartProduct *changeLine()
{
    // Kept for the whole run: screens of several tests point at it.
    static PXCartProduct *line = new PXCartProduct(PXJson::parse(R"({"cart_product_item_id":"41","product_id":"1007",
        "low_price":"129.00","price":{"original_price":"159.00","pelora_price":"129.00"}})"));
    return line;
}

// Builds a screen for the shared line from an answer, setting product, count, answer, total and
// selected price, and then calling view(). view() comes last so the screen is built after every
// setter has run. The defaults are a low price of 129.00 and a count of 1.
std::unique_ptr<PXCartChangeColorSizeVC> changeScreen(const char *answer, const QString &lowPrice = QStringLiteral("129.00"),
                                                      const QString &count = QStringLiteral("1"))
{
    auto vc = std::make_unique<PXCartChangeColorSizeVC>();
    vc->setProduct(changeLine());
    vc->setSelectedNum(count);
    vc->setInfoDic(PXJson::parse(QByteArray(answer)));
    vc->setTotalPrice(QStringLiteral("￥129.00"));
    vc->setSelectedPrice(lowPrice);
    vc->view();
    return vc;
}

// One sequence of chip taps and what the screen should show after it.
struct MatchCase {
    const char *name;
    const char *answer;
    QStringList taps;
    // The matched variant's itemid; an empty string means no variant matched and itemID() stays
    // empty.
    const char *itemId;
    const char *priceText;     // the price label afterwards ("" = the opening text)
    // The total label afterwards: the matched price times the stepper's count, or the unchanged
    // opening total when nothing matched.
    const char *total;
};

// The fourth row traced: 红色 then M matches 100711. 灰色 exists only in L, so it does not replace the
// choice, and the screen keeps 100711 at 129.00. In the fifth row, L then 灰色 matches 100722,
// priced by its promoPrice of 109.00.
const MatchCase kMatchCases[] = {
    {"colours only match at once", kChangeColoursOnly, {QStringLiteral("月白")}, "100502", "¥48.00", "￥96.00"},
    {"a colour alone matches nothing when sizes exist", kChangeColoursAndSizes, {QStringLiteral("驼色")}, "", "", "￥129.00"},
    {"colour and size match", kChangeColoursAndSizes, {QStringLiteral("驼色"), QStringLiteral("M")}, "100731", "¥139.00", "￥139.00"},
    {"A/S then B without S keeps A/S", kChangeColoursAndSizes, {QStringLiteral("红色"), QStringLiteral("M"), QStringLiteral("灰色")},
     "100711", "¥129.00", "￥129.00"},
    {"the named price key decides", kChangeColoursAndSizes, {QStringLiteral("L"), QStringLiteral("灰色")}, "100722", "¥109.00", "￥109.00"},
};

} // namespace

// a equals b when every value of a is in b, in any order. An empty a therefore equals anything,
// but a longer a does not equal its own subset.
TEST(CartAttrIdentifier, OneSidedSubsetTable)
{
    using Id = PXProductAttrCombinationIdentifier;
    const struct {
        QStringList a, b;
        bool equal;
    } cases[] = {
        {{QStringLiteral("red")}, {QStringLiteral("red"), QStringLiteral("XL")}, true},
        {{QStringLiteral("red"), QStringLiteral("XL")}, {QStringLiteral("red")}, false},
        {{}, {QStringLiteral("red")}, true},
        {{QStringLiteral("XL"), QStringLiteral("red")}, {QStringLiteral("red"), QStringLiteral("XL")}, true},
        {{QStringLiteral("blue")}, {QStringLiteral("red"), QStringLiteral("XL")}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Id(c.a).isEqual(Id(c.b)), c.equal) << c.a.join(',').toStdString() << " / " << c.b.join(',').toStdString();
    // An empty size is left out of a variant's key, so a colour-only variant has a one-value key,
    // and so does a sized variant with a blank size.
    EXPECT_EQ(Id::identifierOfVariant(PXJson::parse(R"({"color":"红色","size":""})")).array(), QStringList{QStringLiteral("红色")});
    EXPECT_EQ(Id::identifierOfVariant(PXJson::parse(R"({"color":"红色","size":"L"})")).array(),
              (QStringList{QStringLiteral("红色"), QStringLiteral("L")}));
}

// Each row gets a fresh screen, and its taps go straight to attrAction rather than through touch
// handling. Every tapped chip must end up selected.
TEST(CartChangeColorSize, MatchingTable)
{
    for (const MatchCase &c : kMatchCases) {
        SCOPED_TRACE(c.name);
        auto vc = changeScreen(c.answer);
        // The price label has no accessor, so it is looked up by its tag in the content view.
        auto *price = qobject_cast<UILabel *>(vc->contentView()->viewWithTag(PXCartChangeColorSizeVC::kPriceLabelTag));
        ASSERT_NE(price, nullptr);
        // Kept so that rows expecting no match can check that the label did not change.
        const QString opening = price->text();
        for (const QString &tap : c.taps) {
            CSButton *chip = changeChip(*vc, tap);
            ASSERT_NE(chip, nullptr) << tap.toStdString();
            vc->attrAction(chip);
            EXPECT_TRUE(chip->selectState());
        }
        EXPECT_EQ(vc->itemID(), QString::fromLatin1(c.itemId));
        EXPECT_EQ(price->text(), c.priceText[0] ? QString::fromUtf8(c.priceText) : opening);
        EXPECT_EQ(vc->totalPriceLbl()->text(), QString::fromUtf8(c.total));
    }
}

TEST(CartChangeColorSize, LayoutNarrowingStepperBoundsAndClearing)
{
    auto sized = changeScreen(kChangeColoursAndSizes);
    // Before any choice the total shows the "¥:" form; after a match it shows "￥" and the amount.
    EXPECT_EQ(sized->totalPriceLbl()->text(), QStringLiteral("¥:129.00"));
    ASSERT_NE(sized->colorsView(), nullptr);
    ASSERT_NE(sized->sizesView(), nullptr);
    // The size list sits 70 points under the colour list (30 + 20 + 20).
    EXPECT_EQ(sized->sizesView()->frame().y(), sized->colorsView()->frame().bottom() + 30 + 20 + 20);
    // Choosing a colour greys out the sizes that do not exist with it.
    sized->attrAction(changeChip(*sized, QStringLiteral("灰色")));
    EXPECT_FALSE(changeChip(*sized, QStringLiteral("M"))->isEnabled());
    EXPECT_TRUE(changeChip(*sized, QStringLiteral("L"))->isEnabled());
    sized->attrAction(changeChip(*sized, QStringLiteral("L")));
    EXPECT_EQ(sized->itemID(), QStringLiteral("100722"));
    const QString total = sized->totalPriceLbl()->text();
    // Clearing empties the colour string, re-enables every chip and disables confirm. The last
    // match's itemID and total stay as they were.
    sized->clearChoiceAction();
    EXPECT_FALSE(sized->postBtn()->isEnabled());
    EXPECT_EQ(sized->itemID(), QStringLiteral("100722"));
    EXPECT_EQ(sized->totalPriceLbl()->text(), total);
    EXPECT_TRUE(sized->colorString().isEmpty());
    EXPECT_TRUE(changeChip(*sized, QStringLiteral("M"))->isEnabled());
    EXPECT_FALSE(changeChip(*sized, QStringLiteral("L"))->selectState());
    // Choosing only a colour after clearing already re-enables confirm.
    sized->attrAction(changeChip(*sized, QStringLiteral("红色")));
    EXPECT_TRUE(sized->postBtn()->isEnabled());

    auto colours = changeScreen(kChangeColoursOnly);
    EXPECT_EQ(colours->sizesView(), nullptr);
    // The line's count of 1 is raised to the promotion's least, 2.
    EXPECT_EQ(colours->nsv()->tfNum()->text(), QStringLiteral("2"));
    EXPECT_EQ(colours->nsv()->minNum(), QStringLiteral("2"));
    EXPECT_EQ(colours->nsv()->maxNum(), QStringLiteral("6"));
    colours->attrAction(changeChip(*colours, QStringLiteral("青色")));
    // The count is set in the field and then passed to setCartBtnNum, which reprices: 3 × 39.00
    // gives ￥117.00.
    colours->nsv()->tfNum()->setText(QStringLiteral("3"));
    colours->setCartBtnNum(QStringLiteral("3"));
    EXPECT_EQ(colours->totalPriceLbl()->text(), QStringLiteral("￥117.00"));
}

// The stepper starts at the line's count, kept within the least (2) and the most (6) the
// product's promotion sells.
TEST(CartChangeColorSize, TheStepperStartsAtTheLinesCountWithinItsBounds)
{
    // Counts under 2 are raised and counts over 6 lowered; counts in between are shown as they
    // are.
    const struct {
        const char *count, *shown;
    } cases[] = {{"1", "2"}, {"4", "4"}, {"6", "6"}, {"8", "6"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        auto vc = changeScreen(kChangeColoursOnly, QStringLiteral("129.00"), QString::fromLatin1(c.count));
        EXPECT_EQ(vc->nsv()->tfNum()->text(), QString::fromLatin1(c.shown));
    }
    // The sized answer carries no promotion, so a count of 8 is not capped.
    EXPECT_EQ(changeScreen(kChangeColoursAndSizes, QStringLiteral("129.00"), QStringLiteral("8"))->nsv()->tfNum()->text(),
              QStringLiteral("8"));
}

// Runs the screens against the local mall, whose cart lines for this device are stored under
// "udid:" plus the test's udid.
class CartChangeServerTest : public CartTest
{
protected:
    QString cartKey() const { return QStringLiteral("udid:") + kUdid; }
    QList<MallCartLine> lines() const { return MallCartStore::of(server.get())->lines(cartKey()); }
    // Returns how many cart lines have product `pid`. When there are several, `count` receives the
    // count of the last one.
    int linesOf(const QString &pid, qint64 *count = nullptr) const
    {
        int n = 0;
        for (const MallCartLine &l : lines())
            if (l.productId == pid) {
                ++n;
                if (count)
                    *count = l.count;
            }
        return n;
    }
    // The storage's line of product `pid` after a reload.
    std::shared_ptr<PXCartProduct> reloadAndFind(PXCartStorage &storage, const QString &pid)
    {
        // The slot is connected before the reload starts so that a quick didReload is not missed.
        // It is disconnected afterwards because the lambda holds a reference to a local. Returns
        // null when the reloaded storage has no line of `pid`.
        int loads = 0;
        QMetaObject::Connection c = QObject::connect(&storage, &PXCartStorage::didReload, [&loads] { ++loads; });
        storage.reloadWithOption();
        EXPECT_TRUE(pxRunLoopUntil([&] { return loads > 0; }, 8000));
        QObject::disconnect(c);
        for (const auto &p : storage.products())
            if (p->product_id() == pid)
                return p;
        return nullptr;
    }
    std::unique_ptr<PXCartChangeColorSizeVC> openFor(PXCartProduct *line)
    {
        PXJson answer;
        bool answered = false;
        // Fetches the colour and size answer the way the row does before opening the screen. This
        // is the one get_color_size request that the first server test counts.
        PXCartRequestQueue::sendRead(QStringLiteral("get_color_size"), {{QStringLiteral("pid"), line->product_id()}},
                                     [&](const PXJson &a) { answer = a, answered = true; });
        EXPECT_TRUE(pxRunLoopUntil([&] { return answered; }, 8000));
        auto vc = std::make_unique<PXCartChangeColorSizeVC>();
        vc->setSelectedNum(QStringLiteral("1"));
        vc->setInfoDic(answer);
        vc->setTotalPrice(QStringLiteral("￥119.00"));
        vc->setProduct(line);
        vc->setSelectedPrice(line->low_price());
        // As the row opens it: loaded at the screen's size, then two thirds wide.
        const QRectF r = vc->view()->frame();
        // The screen is loaded at full size and then narrowed, so the layout checks see it after a
        // resize.
        vc->view()->setFrame(QRectF(0, 0, r.width() * 2 / 3, r.height()));
        return vc;
    }
};

TEST_F(CartChangeServerTest, ChangingTheColourLeavesOneLineOfTheNewVariant)
{
    PXCartStorage storage;
    auto line = reloadAndFind(storage, QStringLiteral("1207"));
    ASSERT_TRUE(line);
    // Pictures download only while the stored network state says the network is up.
    NSUserDefaults::standardUserDefaults()->setInteger(1, QStringLiteral("current_net_work_status"));
    auto vc = openFor(line.get());
    auto window = pxui::makeWindow();
    window->addSubview(vc->view());
    vc->attrAction(changeChip(*vc, QStringLiteral("红色")));
    // Choosing a colour loads its picture; the wait fails if no image arrives within 8 s.
    ASSERT_TRUE(pxui::runUntil([&] { return !vc->photoView()->image().isNull(); }, 8000));
    pxui::settle();
    // The confirm button keeps a 40-point margin from the right edge of the narrowed view.
    EXPECT_EQ(vc->postBtn()->frame().right(), vc->view()->frame().width() - 40);
    pxui::saveSnapshot(vc->view(), QStringLiteral("cart_change_color_size"));
    vc->attrAction(changeChip(*vc, QStringLiteral("驼色")));
    vc->attrAction(changeChip(*vc, QStringLiteral("M")));
    ASSERT_EQ(vc->itemID(), QStringLiteral("100731"));
    // The first confirm starts the append and disables the button. The second call, made while the
    // append runs, sends nothing, so only one append is counted below.
    vc->colorSizeDidAddToCart();
    EXPECT_TRUE(vc->isAppending());
    EXPECT_FALSE(vc->postBtn()->isEnabled());
    vc->colorSizeDidAddToCart();   // a second tap while the append runs adds nothing
    // The removal of the old line comes after the append, so the test waits for it and then for
    // the change queue to drain.
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    ASSERT_TRUE(pxRunLoopUntil([] { return PXCartRequestQueue::pendingChangeCount() == 0; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_append_products")), 1);
    EXPECT_EQ(linesOf(QStringLiteral("1207")), 0);
    EXPECT_EQ(linesOf(QStringLiteral("100731")), 1);
    // The screen had the answer from its opener and asked for none of its own.
    EXPECT_EQ(server->requestCount(QStringLiteral("get_color_size")), 1);
    vc->view()->removeFromSuperview();
}

TEST_F(CartChangeServerTest, TheLinesOwnVariantSetsItsCountAndAFailedAppendRemovesNothing)
{
    PXCartStorage storage;
    auto line = reloadAndFind(storage, QStringLiteral("1207"));
    ASSERT_TRUE(line);
    auto vc = openFor(line.get());
    vc->attrAction(changeChip(*vc, QStringLiteral("红色")));
    // Red/L is this line's own variant, so confirm updates the line's count to 3 instead of
    // appending a new line.
    vc->attrAction(changeChip(*vc, QStringLiteral("L")));
    vc->nsv()->tfNum()->setText(QStringLiteral("3"));
    vc->colorSizeDidAddToCart();
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 1));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !vc->isAppending(); }, 8000));
    qint64 count = 0;
    EXPECT_EQ(linesOf(QStringLiteral("1207"), &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_append_products")), 0);

    // Grey L has 3 in stock: 5 is refused, and the line stays.
    auto again = openFor(line.get());
    again->attrAction(changeChip(*again, QStringLiteral("灰色")));
    again->attrAction(changeChip(*again, QStringLiteral("L")));
    again->nsv()->tfNum()->setText(QStringLiteral("5"));
    again->colorSizeDidAddToCart();
    ASSERT_TRUE(waitForRequests("cart_append_products", 1));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !again->isAppending(); }, 8000));
    // After the refused append the button is enabled again, no removal is sent, and the grey L
    // line never appears.
    EXPECT_TRUE(again->postBtn()->isEnabled());
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_remove_item")), 0);
    EXPECT_EQ(linesOf(QStringLiteral("1207")), 1);
    EXPECT_EQ(linesOf(QStringLiteral("100722")), 0);
}

// Opened from a product page there is no cart line to replace: confirm appends the variant and
// sends nothing else.
TEST_F(CartChangeServerTest, FromAProductPageConfirmOnlyAppends)
{
    PXCartStorage storage;
    auto line = reloadAndFind(storage, QStringLiteral("1207"));
    ASSERT_TRUE(line);
    auto opened = openFor(line.get());
    // The screen is tied to a product page instead of a cart line and reuses the answer openFor
    // fetched. No setProduct is called, so there is no line id to remove.
    ProductViewCtrlor page;
    PXCartChangeColorSizeVC vc;
    vc.setSelectedNum(QStringLiteral("1"));
    vc.setInfoDic(opened->infoDic());
    vc.setProductCtr(&page);
    vc.setFrom(QStringLiteral("selectcolorsize"));
    vc.view();
    vc.attrAction(changeChip(vc, QStringLiteral("驼色")));
    vc.attrAction(changeChip(vc, QStringLiteral("M")));
    ASSERT_EQ(vc.itemID(), QStringLiteral("100731"));
    vc.colorSizeDidAddToCart();
    ASSERT_TRUE(waitForRequests("cart_append_products", 1));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !vc.isAppending(); }, 8000));
    // The test also waits for the change queue to empty before checking, so a late removal would
    // still be counted.
    ASSERT_TRUE(pxRunLoopUntil([] { return PXCartRequestQueue::pendingChangeCount() == 0; }, 8000));
    pxui::settle();
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_remove_item")), 0);
    EXPECT_EQ(linesOf(QStringLiteral("1207")), 1);
    EXPECT_EQ(linesOf(QStringLiteral("100731")), 1);
}

TEST_F(CartChangeServerTest, ColourSizeAnswersOfTheLocalMall)
{
    // Sends one get_color_size read for `pid` and waits up to 8 s for the answer.
    const auto ask = [this](const QString &pid) {
        PXJson answer;
        bool answered = false;
        PXCartRequestQueue::sendRead(QStringLiteral("get_color_size"), {{QStringLiteral("pid"), pid}},
                                     [&](const PXJson &a) { answer = a, answered = true; });
        EXPECT_TRUE(pxRunLoopUntil([&] { return answered; }, 8000));
        return answer;
    };
    const PXJson scarf = ask(QStringLiteral("1207"));
    EXPECT_EQ(scarf["attr2_name"].toString(), QStringLiteral("尺码"));
    EXPECT_EQ(scarf["product"].count(), 5);
    const PXJson cup = ask(QStringLiteral("1205"));
    EXPECT_TRUE(cup["attr2"].isNil());
    // valueOfData follows a dotted path, and "0" picks the first promotion model.
    EXPECT_EQ(PXFunction::valueOfData(cup, QStringLiteral("product_info_new.promo_model.0.min_buy_n")).toString(), QStringLiteral("2"));
    const PXJson page = ask(QStringLiteral("201411"));
    EXPECT_EQ(page["attr1_name"].toString(), QStringLiteral("颜色"));
    EXPECT_GT(page["product"].count(), 10);
    // An unknown product id comes back with a non-zero errorCode.
    EXPECT_NE(pxIntValue(ask(QStringLiteral("999999"))["errorCode"].stringValue()), 0);
}
