// The wish list's price texts: the tile and the older row show an amount the app cannot read as
// unavailable, and a readable one as the mall sent it.

#include "Classes/MyPelora/MyWishlist/MyWishProductCell.h"
#include "Classes/MyPelora/MyWishlist/UITableViewCellWish.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXBangService/ProductBestsellItem.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class WishPriceTexts : public PXTestCase
{
};

// Each form in kPXHostileAmounts is set as both price and original price and then pushed through
// three price paths: the tile's UpdateProductView, the older row's shouldGetProductImage, and the
// row's shouldGetProductBestsell fed from a bestseller item. Every label read afterwards must pass
// pxShowsNoAmount, and a failure prints the text that was actually shown.
TEST_F(WishPriceTexts, HostileAmountsShowNoAmount)
{
    for (const char *form : kPXHostileAmounts) {
        // One loop covers every form, so the trace names the form behind any failing assertion.
        SCOPED_TRACE(form);
        auto product = std::make_shared<CommonProduct>();
        product->setPrice(QString::fromUtf8(form));
        product->setOriginal_price(QString::fromUtf8(form));
        MyWishProductCell tile(UITableViewCellStyle::Default, QStringLiteral("wish"));
        tile.UpdateProductView(product);
        EXPECT_TRUE(pxShowsNoAmount(tile.labelprice()->text(), form)) << tile.labelprice()->text().toStdString();
        EXPECT_TRUE(pxShowsNoAmount(tile.labelorganleprice()->text(), form)) << tile.labelorganleprice()->text().toStdString();

        // The row is declared inside the loop, so each form starts with fresh labels and none can
        // pass on text left by a previous amount.
        UITableViewCellWish row;
        row.setPxProduct(product);
        row.shouldGetProductImage();
        EXPECT_TRUE(pxShowsNoAmount(row.priceLabel()->text(), form)) << row.priceLabel()->text().toStdString();
        EXPECT_TRUE(pxShowsNoAmount(row.formerPriceLabel()->text(), form)) << row.formerPriceLabel()->text().toStdString();
        auto best = std::make_shared<ProductBestsellItem>();
        best->setPxprice(QString::fromUtf8(form));
        row.setProductbestsellitem(best);
        // The bestseller path is checked on the same priceLabel that the product path filled just
        // above; the expectation reads the label again after this call.
        row.shouldGetProductBestsell();
        EXPECT_TRUE(pxShowsNoAmount(row.priceLabel()->text(), form)) << row.priceLabel()->text().toStdString();
    }
}

TEST_F(WishPriceTexts, ReadableAmountsKeepTheMallsDigits)
{
    auto product = std::make_shared<CommonProduct>();
    product->setPrice(QStringLiteral("59.5"));
    product->setOriginal_price(QStringLiteral("0"));
    MyWishProductCell tile(UITableViewCellStyle::Default, QStringLiteral("wish"));
    tile.UpdateProductView(product);
    // A readable amount gains only the "¥ " prefix, with its digits unchanged: "59.5" stays "59.5"
    // and is not padded to two places.
    EXPECT_EQ(tile.labelprice()->text(), QStringLiteral("¥ 59.5"));
    // An original price of "0" is readable, so it shows as "¥ 0" rather than as unavailable.
    EXPECT_EQ(tile.labelorganleprice()->text(), QStringLiteral("¥ 0"));
}

// The older row crosses out its former price only, never the unavailable wording.
TEST_F(WishPriceTexts, FormerPriceIsCrossedOutOnlyWhenAPrice)
{
    UITableViewCellWish row;
    // The helper is given a name, a setter that applies a candidate original price to the one
    // reused row (the sale price fixed at 9.9), and a probe that reports whether the strike line
    // is visible.
    pxExpectStrikesOnlyPrices({"older wish row",
                               [&](const QString &price) {
                                   auto product = std::make_shared<CommonProduct>();
                                   product->setPrice(QStringLiteral("9.9"));
                                   product->setOriginal_price(price);
                                   row.setPxProduct(product);
                                   row.shouldGetProductImage();
                               },
                               [&] { return !row.formerPriceLine()->isHidden(); }});
}
