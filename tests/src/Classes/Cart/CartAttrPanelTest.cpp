// The bottom attribute panel of a cart line: lists in reverse attribute order with the main
// list on top, choosing in order, variant rows, and what confirm sends.

#include "CartAttrChoose.h"
#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrView.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/MBProgressHUD.h"

namespace {

const char *const kAttrPanelAnswer = R"({"errorCode":0,"attr1_name":"颜色","attr2_name":"尺码",
  "attr1":["红色","灰色","驼色"],"attr2":["M","L"],
  "attr1_array":{"红色":["M","L"],"灰色":["L"],"驼色":["M","L"]},"attr2_array":{"M":["红色","驼色"],"L":["红色","灰色","驼色"]},
  "product":[{"itemid":"100711","color":"红色","size":"M","show_price_name":"salePrice","salePrice":"129.00"},
             {"itemid":"1007","color":"红色","size":"L","show_price_name":"salePrice","salePrice":"129.00"},
             {"itemid":"100722","color":"灰色","size":"L","show_price_name":"vipPrice","OriginalPrice":"159.00"},
             {"itemid":"100731","color":"驼色","size":"M","show_price_name":"salePrice","salePrice":"139.00"}]})";

QStringList attrPanelRows(const PXCartProductAttrView &panel)
{
    QStringList rows;
    for (PXCartProductAttrCombinationView *row : panel.combinationViews())
        rows << row->combinationsTitle()->text();
    return rows;
}

} // namespace

class CartAttrPanelTest : public CartTest
{
protected:
    std::unique_ptr<PXCartProduct> line = std::make_unique<PXCartProduct>(PXJson::parse(
        R"({"cart_product_item_id":"41","product_id":"1007","catalog":[{"attribute_value":"红色"},{"attribute_value":"L"}],
            "price":{"pelora_price":"129.00"}})"));
    // The panel deletes itself once it has been dismissed; the rest go with the test.
    QPointer<PXCartProductAttrView> openPanel()
    {
        auto *panel = new PXCartProductAttrView(QRectF(0, 368, 984, 400), QStringLiteral("1007"),
                                                PXCartProductAttrView::defaultCombinationOf(line.get()), line.get());
        panel->colorSizeAnswered(PXJson::parse(kAttrPanelAnswer));
        panels.append(panel);
        return panel;
    }
    void TearDown() override
    {
        for (const auto &p : panels)
            delete p.data();
        CartTest::TearDown();
    }
    QList<QPointer<PXCartProductAttrView>> panels;
};

TEST_F(CartAttrPanelTest, ListsComeInReverseOrderAndAreChosenInOrder)
{
    auto panel = openPanel();
    const QList<PXCartProductAttrListView *> lists = panel->attrListViews();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(panel->mainAttrListView(), lists.at(0));
    EXPECT_EQ(lists.at(0)->attrTitle(), QStringLiteral("尺码"));
    EXPECT_EQ(lists.at(1)->attrTitle(), QStringLiteral("颜色"));
    EXPECT_EQ(lists.at(0)->title()->text(), QStringLiteral("L"));   // the present variant's value
    // The present variant's row is the only one and cannot be removed.
    EXPECT_EQ(attrPanelRows(*panel), QStringList{QStringLiteral("红色/L")});
    EXPECT_TRUE(panel->combinationViews().at(0)->disableCancelButton());
    // Layout: each view 10 points under the one before.
    const QList<UIView *> views = panel->viewComponents();
    for (qsizetype i = 1; i < views.size(); ++i)
        EXPECT_EQ(views.at(i)->frame().y(), views.at(i - 1)->frame().bottom() + 10);

    // The colour list before the size list: a hint, and no row.
    lists.at(1)->expandClicked();
    attrPanelChoose(lists.at(1), QStringLiteral("驼色"));
    EXPECT_FALSE(lists.at(1)->isExpanding());
    EXPECT_EQ(lists.at(1)->attrKey(), QStringLiteral("驼色"));
    ASSERT_NE(MBProgressHUD::HUDForView(panel), nullptr);
    EXPECT_EQ(MBProgressHUD::HUDForView(panel)->labelText(), QStringLiteral("请按顺序选择"));
    EXPECT_EQ(panel->combinationViews().size(), 1);

    // The size first narrows the colours, then the colour completes the variant.
    attrPanelChoose(lists.at(0), QStringLiteral("M"));
    EXPECT_EQ(lists.at(1)->attrs(), (QStringList{QStringLiteral("红色"), QStringLiteral("驼色")}));
    EXPECT_EQ(lists.at(0)->title()->text(), QStringLiteral("尺码"));
    EXPECT_EQ(panel->combinationViews().size(), 1);
    attrPanelChoose(lists.at(1), QStringLiteral("驼色"));
    EXPECT_EQ(attrPanelRows(*panel), (QStringList{QStringLiteral("红色/L"), QStringLiteral("驼色/M")}));
    EXPECT_EQ(lists.at(1)->attrs().size(), 3);   // the full list again
    for (PXCartProductAttrCombinationView *row : panel->combinationViews())
        EXPECT_FALSE(row->disableCancelButton());
    EXPECT_EQ(panel->combinationViews().at(1)->price()->text(), QStringLiteral("¥ 139.00"));
    // The same variant again adds no second row.
    attrPanelChoose(lists.at(0), QStringLiteral("M"));
    attrPanelChoose(lists.at(1), QStringLiteral("驼色"));
    EXPECT_EQ(panel->combinationViews().size(), 2);
}

TEST_F(CartAttrPanelTest, ConfirmAppendsFirstAndRemovesTheLineOnlyAfterwards)
{
    // Only the present variant: nothing is sent.
    openPanel()->submit();
    EXPECT_EQ(PXCartRequestQueue::pendingChangeCount(), 0);
    // The present variant removed and a new one chosen: the append, then the removal.
    auto panel = openPanel();
    const QList<PXCartProductAttrListView *> lists = panel->attrListViews();
    attrPanelChoose(lists.at(0), QStringLiteral("M"));
    attrPanelChoose(lists.at(1), QStringLiteral("驼色"));
    panel->combinationViews().at(0)->removeClicked();
    EXPECT_EQ(attrPanelRows(*panel), QStringList{QStringLiteral("驼色/M")});
    EXPECT_TRUE(panel->combinationViews().at(0)->disableCancelButton());
    panel->submit();
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    ASSERT_TRUE(pxRunLoopUntil([&] { return panel.isNull(); }, 8000));   // dismissed after the change
    const QList<MallRequest> all = server->requests();
    qsizetype append = -1, remove = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).action == QLatin1String("cart_append_products"))
            append = i;
        if (all.at(i).action == QLatin1String("cart_remove_item"))
            remove = i;
    }
    ASSERT_GE(append, 0);
    EXPECT_LT(append, remove);
    EXPECT_EQ(lastParam("cart_append_products", "product_ids"), QStringLiteral("100731"));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), QStringLiteral("41"));
}
