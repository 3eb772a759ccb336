// The history grid's tile and the older product view cross out a list price only, never the
// unavailable wording shown in its place.

#include "Classes/MyPelora/HistoryViewController.h"
#include "Classes/MyPelora/UITableViewSubCellProductList.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIImageView.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <memory>

namespace {

std::shared_ptr<CommonProduct> historyListedProduct(const QString &listPrice)
{
    auto p = std::make_shared<CommonProduct>();
    p->setName(QStringLiteral("茶"));
    p->setPrice(QStringLiteral("9.9"));
    p->setOriginal_price(listPrice);
    return p;
}

// Whether the tile holds a line: a plain 1-point-high view.
bool historyTileHasLine(UIView *tile)
{
    for (UIView *v : pxui::findAll<UIView>(tile))
        if (v->metaObject() == &UIView::staticMetaObject && v->frame().height() == 1)
            return true;
    return false;
}

} // namespace

class HistoryStruckPrices : public PXTestCase
{
};

TEST_F(HistoryStruckPrices, OnlyAListPriceIsCrossedOut)
{
    std::unique_ptr<UIView> tile;
    UITableViewSubCellProductList older;
    const PXStruckPriceScreen screens[] = {
        {"history tile", [&](const QString &price) { tile.reset(HistoryViewController::makeTile(*historyListedProduct(price))); },
         [&] { return historyTileHasLine(tile.get()); }},
        {"older product view",
         [&](const QString &price) {
             older.setPxProduct(historyListedProduct(price));
             older.shouldUpdateInterface();
         },
         [&] { return !older.imageViewOriginalPriceDeleteLine()->isHidden(); }},
    };
    for (const PXStruckPriceScreen &screen : screens)
        pxExpectStrikesOnlyPrices(screen);
}
