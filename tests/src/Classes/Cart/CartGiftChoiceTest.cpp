// A cart line's gift and exchange offers: the blocks under the row, the chooser panel and what
// it tells the server, the older list chooser's rules, and the local mall keeping the choice.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"
#include "Classes/Cart/NewCart/View/PXCartExchangedView.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeCell.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeDeselectAllCell.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeView.h"
#include "Classes/Cart/NewCart/View/PXCartGiftlistCell.h"
#include "Classes/Cart/NewCart/View/PXCartGiftlistView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UIButton.h"
#include "Classes/Cart/NewCart/View/PXCartMutipleGiftView.h"
#include "MallCartActions.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"

namespace {

// A line with a gift promotion (offers A, B, C; `chosen` is chosen) and, with `exchange`, an
// exchange promotion too.
PXJson giftLine(const char *chosen, bool exchange = false, const char *count = "1")
{
    // Builds the three offers A, B and C as comma-joined JSON objects, with cart_gift_item_id "c"
    // plus the letter and gift_id "g" plus the letter; only the offer whose letter equals `chosen`
    // gets is_selected "1". For example, "B" marks only cB/gB, and "" marks none.
    QByteArray offers;
    for (const char *id : {"A", "B", "C"})
        offers += QByteArray(offers.isEmpty() ? "" : ",") + R"({"cart_gift_item_id":"c)" + id + R"(","gift_id":"g)" + id +
                  R"(","gift_name":"赠品)" + id + R"(","stock":"5","is_selected":")" + (qstrcmp(id, chosen) == 0 ? "1" : "0") +
                  R"(","price":{"original_price":"20.00","pelora_price":"1.50"}})";
    // Line item 77 for product 1001 with a type-3 promotion P3 holding the offers. The
    // single_promotions array is left open here so that the exchange promotion can be appended
    // before the closing "]}" is added on return.
    QByteArray text = R"({"cart_product_item_id":"77","product_id":"1001","product_count":")" + QByteArray(count) +
                      R"(","single_promotions":[{"promotion_id":"P3","promotion_type":3,"gifts":[)" + offers + "]}";
    // The exchange promotion P28 (type 28) has one offer, cX/gX, that is already chosen, with
    // stock 2.
    if (exchange)
        text += R"(,{"promotion_id":"P28","promotion_type":28,"gifts":[{"cart_gift_item_id":"cX","gift_id":"gX","gift_name":"换购品","stock":"2","is_selected":"1","price":{"original_price":"30.00","pelora_price":"9.90"}}]})";
    return PXJson::parse(text + "]}");
}

// Each step acts on the panel as a user would: ChooseB and ChooseC check the boxes in rows 1 and
// 2, ChooseNone checks the deselect-all row, Done calls doneClicked and Close calls closeClicked.
enum class GiftStep { ChooseB, ChooseC, ChooseNone, Done, Close };

// One panel scenario: the line's starting choice, whether an exchange promotion is present, the
// steps in order, and what the server should then receive.
struct GiftPanelCase {
    const char *name;
    const char *chosen;
    bool exchange;
    QList<GiftStep> steps;
    const char *sent;           // action sent, "" for none
    // Key and expected value pairs, each compared with the last request of the `sent` action. Keys
    // that are not listed are not checked.
    QList<QPair<const char *, const char *>> params;
};

// Done sends the current choice even when it has not changed (gB again), and with both promotions
// present the panel offers and reports the type-3 gifts under P3.
const GiftPanelCase kGiftPanelCases[] = {
    {"B chosen, C and done sends one update", "B", false, {GiftStep::ChooseC, GiftStep::Done}, "cart_update_gift",
     {{"cart_product_item_id", "77"}, {"gift_id", "gC"}, {"promotion_id", "P3"}}},
    {"none after B sends a removal of B", "B", false, {GiftStep::ChooseNone, GiftStep::Done}, "cart_remove_gift",
     {{"cart_gift_item_id", "cB"}}},
    {"none with nothing chosen sends nothing", "", false, {GiftStep::ChooseNone, GiftStep::Done}, "", {}},
    {"closing after a change sends nothing", "B", false, {GiftStep::ChooseC, GiftStep::Close}, "", {}},
    {"the chosen offer again is sent again", "B", false, {GiftStep::Done}, "cart_update_gift", {{"gift_id", "gB"}}},
    {"the gift promotion wins over the exchange", "A", true, {GiftStep::ChooseB, GiftStep::Done}, "cart_update_gift",
     {{"gift_id", "gB"}, {"promotion_id", "P3"}}},
};

// Returns the row's cell in section 0 only when it is an offer cell, and null otherwise. Rows 0 to
// 2 hold offers A, B and C in order.
PXCartGiftExchangeCell *giftOfferCell(PXCartGiftExchangeView &panel, int row)
{
    return qobject_cast<PXCartGiftExchangeCell *>(panel.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
}

PXCartGiftExchangeDeselectAllCell *giftNoneCell(PXCartGiftExchangeView &panel)
{
    // The deselect-all row is the last row, counted from the data source. With three offers it is
    // row 3, which is why the panel is expected to have four rows.
    const int last = panel.tableView()->dataSource()->tableViewNumberOfRowsInSection(panel.tableView(), 0) - 1;
    return qobject_cast<PXCartGiftExchangeDeselectAllCell *>(panel.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(last, 0)));
}

} // namespace

// The block under a row shows the chosen gift with the line's count as "x" plus the number, and
// uses the type-3 title and name.
TEST(CartGiftBlocks, ChosenOfferCountBadgeAndStrip)
{
    PXCartProduct gift(giftLine("B", false, "3"));
    PXCartExchangedView giftBlock(QRectF(0, 0, 600, 175));
    giftBlock.refresh(&gift);
    EXPECT_EQ(giftBlock.count()->text(), QStringLiteral("x3"));
    EXPECT_EQ(giftBlock.promotionName()->text(), QStringLiteral("赠品"));
    EXPECT_EQ(giftBlock.name()->text(), QStringLiteral("赠品B"));
    EXPECT_EQ(giftBlock.price()->text(), QStringLiteral("￥1.50"));
    // A name on one line gets a label only as high as the text.
    EXPECT_LT(giftBlock.name()->frame().height(), 40);
    EXPECT_EQ(giftBlock.title()->title()->text(), QStringLiteral("购买本商品可以选择一件赠品"));
    EXPECT_TRUE(giftBlock.strikethrough()->isHidden());
    // A three-digit count fits its label.
    PXCartProduct many(giftLine("B", false, "170"));
    giftBlock.refresh(&many);
    EXPECT_EQ(giftBlock.count()->text(), QStringLiteral("x170"));
    // The label's natural width for "x170" must fit inside its frame, so a three-digit count is
    // not cut off.
    EXPECT_LE(giftBlock.count()->sizeThatFits(QSizeF(1000, 18)).width(), giftBlock.count()->frame().width());

    // With both promotions present, the block shows the exchange offer, and its badge reads x1
    // although the line count is 3.
    PXCartProduct both(giftLine("A", true, "3"));
    PXCartExchangedView exchangeBlock(QRectF(0, 0, 600, 175));
    exchangeBlock.refresh(&both);
    EXPECT_EQ(exchangeBlock.count()->text(), QStringLiteral("x1"));
    EXPECT_EQ(exchangeBlock.promotionName()->text(), QStringLiteral("换购"));
    EXPECT_EQ(exchangeBlock.name()->text(), QStringLiteral("换购品"));
    EXPECT_EQ(exchangeBlock.title()->title()->text(), QStringLiteral("购买本商品可以选择一件换购"));
    // The title strip sits at the foot of the block: 130 + 45 = 175, which is the block's height.
    EXPECT_EQ(exchangeBlock.title()->frame(), QRectF(0, 130, 600, 45));
}

// A type-30 line lists each gift with either the line's count (x2) or, for stock "0", the
// out-of-stock text.
TEST(CartGiftBlocks, SeveralGiftsBlockListsEachWithCountOrSoldOut)
{
    PXCartProduct line(PXJson::parse(R"({"product_id":"1","product_count":"2","single_promotions":[{"promotion_type":30,"gifts":[
        {"gift_name":"手套","stock":"3"},{"gift_name":"围巾袋","stock":"0"},{"gift_name":"胸针","stock":"9"}]}]})"));
    // The expected height of 87 for these three gifts is taken as given; the block is then built
    // exactly that tall.
    const double h = PXCartMutipleGiftView::calculateHeight(line.promotion(QStringLiteral("30")));
    EXPECT_EQ(h, 87);
    PXCartMutipleGiftView block(QRectF(0, 0, 600, h), &line);
    // Only direct subviews that are labels are collected, in subview order, so the expected list
    // also fixes their order.
    QStringList texts;
    for (UIView *v : block.subviews())
        if (auto *label = qobject_cast<UILabel *>(v))
            texts << label->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("买一赠多"), QStringLiteral("购买本商品赠送以下商品"), QStringLiteral("手套"),
                                  QStringLiteral("x2"), QStringLiteral("围巾袋"), QStringLiteral("暂时缺货"),
                                  QStringLiteral("胸针"), QStringLiteral("x2")}));
}

// An offer's struck-through list price is the mall price of a gift and the original price of
// any other offer; only an exchange shows its exchange price.
TEST(CartGiftBlocks, OfferListPriceFollowsThePromotionType)
{
    const struct {
        const char *type;
        const char *listPrice;
        bool exchange;
    } cases[] = {{"3", "￥1.50", false}, {"28", "￥20.00", true}, {"30", "￥20.00", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // The type goes into the JSON as a bare number, and the promotion is then looked up by its
        // string form.
        PXCartProduct line(PXJson::parse(QByteArray(R"({"product_id":"1","single_promotions":[{"promotion_id":"P","promotion_type":)") +
                                         c.type + R"(,"gifts":[{"gift_id":"g","gift_name":"品","price":{"original_price":"20.00","pelora_price":"1.50"}}]}]})"));
        PXCartGiftExchangeCell cell(QStringLiteral("offer"));
        cell.refresh(line.promotion(QString::fromLatin1(c.type))->gifts().value(0));
        ASSERT_TRUE(cell.originalPrice()->attrString());
        EXPECT_EQ(cell.originalPrice()->attrString()->string(), QString::fromUtf8(c.listPrice));
        EXPECT_TRUE(cell.originalPrice()->strikethrough());
        // The exchange price label is visible exactly when the case is an exchange.
        EXPECT_EQ(!cell.exchangePrice()->isHidden(), c.exchange);
        if (c.exchange) {
            EXPECT_EQ(cell.exchangePrice()->string(), QStringLiteral("换购价：¥1.50"));
        }
    }
    // A list price that is no price says so, without a line through the wording.
    PXCartProduct broken(PXJson::parse(R"({"product_id":"1","single_promotions":[{"promotion_id":"P","promotion_type":3,
        "gifts":[{"gift_id":"g","gift_name":"品","price":{"original_price":"20.00","pelora_price":"-1.50"}}]}]})"));
    // Type 3 reads pelora_price as the list price, so the negative -1.50 is what turns it into the
    // unavailable text.
    PXCartGiftExchangeCell cell(QStringLiteral("offer"));
    cell.refresh(broken.promotion(QStringLiteral("3"))->gifts().value(0));
    EXPECT_EQ(cell.originalPrice()->attrString()->string(), pxPriceUnavailableText());
    EXPECT_FALSE(cell.originalPrice()->strikethrough());
}

// Adds nothing to CartTest. Its tests use that fixture's `server`, waitForRequests and lastParam.
class CartGiftPanelTest : public CartTest
{
};

TEST_F(CartGiftPanelTest, ChoiceRulesAndWhatDoneSends)
{
    for (const GiftPanelCase &c : kGiftPanelCases) {
        SCOPED_TRACE(c.name);
        PXCartProduct line(giftLine(c.chosen, c.exchange));
        // The panel is built for the line and reads the line's current choice to set which box
        // starts checked.
        PXCartGiftExchangeView panel(QRectF(0, 0, 512, 748), &line);
        EXPECT_EQ(panel.titleLbl()->text(), QStringLiteral("选择赠品"));
        // Three offers plus the deselect-all row.
        ASSERT_EQ(panel.tableView()->numberOfRowsInSection(0), 4);
        for (GiftStep step : c.steps) {
            switch (step) {
            case GiftStep::ChooseB:
                giftOfferCell(panel, 1)->checkbox()->setIsChecked(true);
                break;
            case GiftStep::ChooseC:
                giftOfferCell(panel, 2)->checkbox()->setIsChecked(true);
                break;
            case GiftStep::ChooseNone:
                giftNoneCell(panel)->checkbox()->setIsChecked(true);
                break;
            case GiftStep::Done:
                panel.doneClicked();
                break;
            case GiftStep::Close:
                panel.closeClicked();
                break;
            }
        }
        // One box checked at a time, and the line's own records never change.
        int checked = giftNoneCell(panel)->checkbox()->isChecked() ? 1 : 0;
        // Rows 0 to 2 are the offer rows; the deselect-all row was already counted above.
        for (int row = 0; row < 3; ++row)
            checked += giftOfferCell(panel, row)->checkbox()->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        for (PXCartPromotionGift *offer : line.promotion(QStringLiteral("3"))->gifts())
            EXPECT_EQ(offer->isSelected(), offer->gift_id() == QStringLiteral("g") + QLatin1String(c.chosen));
        // When no action is expected, the request queue must already be empty right after the
        // steps.
        if (c.sent[0] == '\0') {
            EXPECT_EQ(PXCartRequestQueue::pendingChangeCount(), 0);
            continue;
        }
        // Counts that action's requests now, then waits until one more arrives and the queue has
        // drained, each wait lasting up to 8000 ms.
        const int before = server->requestCount(QString::fromLatin1(c.sent));
        ASSERT_TRUE(waitForRequests(c.sent, before + 1)) << c.sent;
        ASSERT_TRUE(pxRunLoopUntil([] { return PXCartRequestQueue::pendingChangeCount() == 0; }, 8000));
        for (const auto &[key, value] : c.params)
            EXPECT_EQ(lastParam(c.sent, key), QString::fromUtf8(value)) << key;
        // Update and remove requests together must number exactly one more than before, so the
        // other action was not sent as well.
        EXPECT_EQ(server->requestCount(QStringLiteral("cart_update_gift")) + server->requestCount(QStringLiteral("cart_remove_gift")),
                  before + 1);
        // Clears the server's request log so that the next scenario's counts start from zero.
        server->clearRequests();
    }
}

// A checked offer box acts like a radio button: tapping it again leaves it checked, and tapping
// another box moves the check there.
TEST_F(CartGiftPanelTest, TappingACheckedBoxChangesNothing)
{
    auto window = pxui::makeWindow();
    PXCartProduct line(giftLine("B"));
    // The panel is added to a real window so that taps reach it. It is deleted by hand at the end.
    auto *panel = new PXCartGiftExchangeView(QRectF(0, 0, 512, 748), &line);
    window->addSubview(panel);
    // Lets layout finish before the cells are fetched and tapped.
    pxui::settle();
    PXCartCheckbox *b = giftOfferCell(*panel, 1)->checkbox();
    ASSERT_TRUE(b->isChecked());
    ASSERT_TRUE(pxui::tap(b));
    EXPECT_TRUE(b->isChecked());
    ASSERT_TRUE(pxui::tap(giftOfferCell(*panel, 0)->checkbox()));
    EXPECT_TRUE(giftOfferCell(*panel, 0)->checkbox()->isChecked());
    EXPECT_FALSE(b->isChecked());
    pxui::saveSnapshot(panel, QStringLiteral("cart_gift_panel"));
    delete panel;
}

// Runs the panel against the storage loaded from the test server. Each change is followed by a
// reload that shows what the server kept.
TEST_F(CartGiftPanelTest, TheServerKeepsTheChoiceAndRefusesASoldOutOffer)
{
    PXCartStorage storage;
    // Returns a raw pointer to a line that the storage owns, or null when no line has that product
    // id.
    const auto lineOf = [&storage](const char *pid) -> PXCartProduct * {
        for (const auto &p : storage.products())
            if (p->product_id() == QLatin1String(pid))
                return p.get();
        return nullptr;
    };
    // Collects the gift ids that are marked chosen in the given promotion of the given line. A
    // missing line gives an empty list.
    const auto chosenOf = [&](const char *pid, const char *type) {
        QStringList ids;
        if (PXCartProduct *line = lineOf(pid))
            for (PXCartPromotionGift *g : line->promotion(QString::fromLatin1(type))->gifts())
                if (g->isSelected())
                    ids << g->gift_id();
        return ids;
    };
    // Counts didReload signals. `reloaded` records the count at the moment it is called and spins
    // the run loop until the count rises, for up to 8000 ms.
    int loads = 0;
    QObject::connect(&storage, &PXCartStorage::didReload, [&loads] { ++loads; });
    const auto reloaded = [&loads] {
        const int before = loads;
        return pxRunLoopUntil([&] { return loads > before; }, 8000);
    };
    storage.reloadWithOption();
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(chosenOf("1001", "3"), QStringList{QStringLiteral("501")});

    {
        // Row 1 is the second offer. Done sends the change, and the reload awaited after the block
        // shows 502 chosen.
        PXCartGiftExchangeView panel(QRectF(0, 0, 512, 748), lineOf("1001"));
        giftOfferCell(panel, 1)->checkbox()->setIsChecked(true);
        panel.doneClicked();
    }
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(chosenOf("1001", "3"), QStringList{QStringLiteral("502")});

    // The sold-out exchange offer is refused: the reload shows the server's unchanged choice.
    {
        PXCartGiftExchangeView panel(QRectF(0, 0, 512, 748), lineOf("1202"));
        EXPECT_EQ(panel.titleLbl()->text(), QStringLiteral("选择换购"));
        giftOfferCell(panel, 1)->checkbox()->setIsChecked(true);
        panel.doneClicked();
    }
    ASSERT_TRUE(reloaded());
    EXPECT_TRUE(chosenOf("1202", "28").isEmpty());
    // The refused exchange request was still sent, so there are two update requests in all: one
    // for 1001 and one for 1202.
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_update_gift")), 2);

    {
        PXCartGiftExchangeView panel(QRectF(0, 0, 512, 748), lineOf("1001"));
        // Choosing none on a line with a chosen offer sends a removal; after the reload no offer
        // on 1001 is chosen.
        giftNoneCell(panel)->checkbox()->setIsChecked(true);
        panel.doneClicked();
    }
    ASSERT_TRUE(reloaded());
    EXPECT_TRUE(chosenOf("1001", "3").isEmpty());
}

// The older chooser works on a CommonProduct's gift_list. An offer with gift_stock "0" cannot be
// selected.
TEST_F(CartGiftPanelTest, OlderListChooserRules)
{
    auto line = std::make_shared<CommonProduct>();
    line->setProduct_id(QStringLiteral("1001"));
    line->setPromotion_type(QStringLiteral("3"));
    line->setProduct_count(QStringLiteral("1"));
    line->setGift_list(PXJson::parse(R"([{"g_p_id":"501","g_p_name":"棉麻茶巾","g_o_price":"19.00","selected":"0","gift_stock":"30"},
        {"g_p_id":"502","g_p_name":"竹制茶盘","g_o_price":"39.00","selected":"0","gift_stock":"0"}])"));
    PXCartGiftlistView view(QRectF(0, 0, 512, 748));
    view.setMainProduct(line);
    EXPECT_EQ(view.titleLbl()->text(), QStringLiteral("选择赠品"));
    ASSERT_EQ(view.tableView()->numberOfRowsInSection(0), 2);
    const auto cellAt = [&view](int row) {
        return qobject_cast<PXCartGiftlistCell *>(view.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    };
    ASSERT_TRUE(cellAt(0) && cellAt(1));
    EXPECT_TRUE(cellAt(0)->selectBtn()->isEnabled());
    EXPECT_FALSE(cellAt(1)->selectBtn()->isEnabled());   // sold out
    // Nothing chosen: saving only asks for a choice.
    view.done();
    EXPECT_TRUE(view.selectGiftId().isEmpty());
    // The first tap selects 501 and marks its button selected.
    view.selectGift(cellAt(0)->selectBtn());
    EXPECT_EQ(view.selectGiftId(), QStringLiteral("501"));
    EXPECT_TRUE(cellAt(0)->selectBtn()->isSelected());
    // A second tap on the chosen offer means none, which goes to the server as gift 0.
    view.selectGift(cellAt(0)->selectBtn());
    EXPECT_EQ(view.selectGiftId(), QStringLiteral("0"));
    view.done();
    ASSERT_TRUE(waitForRequests("add_gift_cart", 1));
    EXPECT_EQ(lastParam("add_gift_cart", "gift_id"), QStringLiteral("0"));
    EXPECT_EQ(lastParam("add_gift_cart", "product_id"), QStringLiteral("1001"));

    // A line shown with its chosen offer: saving that choice again only closes.
    auto chosen = std::make_shared<CommonProduct>();
    chosen->setProduct_id(QStringLiteral("1001"));
    chosen->setPromotion_type(QStringLiteral("3"));
    chosen->setGift_list(PXJson::parse(R"([{"g_p_id":"501","g_p_name":"棉麻茶巾","selected":"1","gift_stock":"3"}])"));
    PXCartGiftlistView again(QRectF(0, 0, 512, 748));
    again.setMainProduct(chosen);
    // Asks for the first row so that the table has built it before the original choice is read.
    ASSERT_NE(again.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), nullptr);
    EXPECT_EQ(again.originalSelectGiftId(), QStringLiteral("501"));
    again.done();
    view.tableView()->reloadData();
    // The second view's Done on its unchanged choice added no request, so the count is still the
    // single request from the first view.
    EXPECT_EQ(server->requestCount(QStringLiteral("add_gift_cart")), 1);
}
