// The older category browser's crossed-out list prices: the big-picture row and the three
// layouts of the drawn product view cross out a list price only, never the unavailable wording.

#include "Classes/Category/CateView.h"
#include "Classes/Category/UITableViewCellProductListBigPicture.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIImageView.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"

#include <algorithm>

namespace {

// A product at 268 whose list price is the text under test.
std::shared_ptr<CommonProduct> categoryListedProduct(const QString &listPrice)
{
    auto p = std::make_shared<CommonProduct>();
    p->setName(QStringLiteral("茶"));
    p->setPrice(QStringLiteral("268"));
    p->setOriginal_price(listPrice);
    return p;
}

// True when any piece of the drawn layout is marked as struck through.
bool categoryDrawsAStruckPiece(const CateView &view)
{
    const QList<CateView::Piece> pieces = view.layoutPieces();
    return std::any_of(pieces.begin(), pieces.end(), [](const CateView::Piece &p) { return p.struck; });
}

} // namespace

class CategoryStruckPrices : public PXTestCase
{
};

TEST_F(CategoryStruckPrices, OnlyAListPriceIsCrossedOut)
{
    UITableViewCellProductListBigPicture big;
    CateView thumbnail(QRectF(0, 0, 216, 300));
    CateView list(QRectF(0, 0, 600, 150));
    list.setCellType(CateView::List);
    CateView large(QRectF(0, 0, 600, 600));
    large.setCellType(CateView::Large);
    // Wraps a drawn view as a screen: a setter that fills it with a product of the given list
    // price, and a probe that reports a struck piece; both capture the view by reference, so the
    // views must outlive the screens.
    const auto drawnView = [](const char *name, CateView &view) {
        return PXStruckPriceScreen{name, [&view](const QString &price) { view.setCommonProduct(categoryListedProduct(price)); },
                                   [&view] { return categoryDrawsAStruckPiece(view); }};
    };
    const PXStruckPriceScreen screens[] = {
        {"big-picture row",
         [&](const QString &price) {
             // The row is filled and then updated before its delete-line picture is read as the
             // crossing.
             big.setPxProduct(categoryListedProduct(price));
             big.shouldUpdateInterface();
         },
         [&] { return !big.imageViewDeleteLine()->isHidden(); }},
        drawnView("drawn view, thumbnail", thumbnail),
        drawnView("drawn view, list", list),
        drawnView("drawn view, large", large),
    };
    // Each screen goes through the same shared check of which price texts get crossed out.
    for (const PXStruckPriceScreen &screen : screens)
        pxExpectStrikesOnlyPrices(screen);
}
