// The centre's guess-you-like blocks: an amount the app cannot read shows as unavailable, a
// readable one as the mall sent it.

#include "Classes/MyPelora/MySelfPelo/LikeTableViewCell.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class CentrePriceTexts : public PXTestCase
{
};

TEST_F(CentrePriceTexts, HostileAmountsShowNoAmountAndReadableOnesKeepTheirDigits)
{
    // Builds a product with id 1001 and the amount as both prices, fills a fresh cell, and reads
    // the label tagged tag inside cover 1. qobject_cast gives null if that view is not a UILabel.
    const auto shown = [](const QString &amount, int tag) {
        auto product = std::make_shared<CommonProduct>();
        product->setProduct_id(QStringLiteral("1001"));
        product->setPrice(amount);
        product->setOriginal_price(amount);
        LikeTableViewCell cell;
        cell.setCommonProduct(product, nullptr, nullptr);
        return qobject_cast<UILabel *>(cell.imgCover(1)->viewWithTag(tag))->text();
    };
    for (const char *form : kPXHostileAmounts) {
        // Both the sale-price label and the list-price label must show no amount for every hostile
        // form.
        for (int tag : {LikeTableViewCell::kPriceTag, LikeTableViewCell::kOriginalTag}) {
            const QString text = shown(QString::fromUtf8(form), tag);
            EXPECT_TRUE(pxShowsNoAmount(text, form)) << form << " / " << tag << " -> " << text.toStdString();
        }
    }
    // A readable amount gains only the "¥ " prefix and keeps its digits.
    EXPECT_EQ(shown(QStringLiteral("59.5"), LikeTableViewCell::kPriceTag), QStringLiteral("¥ 59.5"));
}

// A block crosses out its list price only, never the unavailable wording.
TEST_F(CentrePriceTexts, ListPriceIsCrossedOutOnlyWhenAPrice)
{
    LikeTableViewCell cell;
    // The one cell is reused for every candidate list price. The probe finds the strike view by
    // kStrikeTag inside the same cover.
    pxExpectStrikesOnlyPrices(
        {"guess-you-like block",
         [&](const QString &price) {
             auto product = std::make_shared<CommonProduct>();
             product->setProduct_id(QStringLiteral("1001"));
             product->setPrice(QStringLiteral("9.9"));
             product->setOriginal_price(price);
             cell.setCommonProduct(product, nullptr, nullptr);
         },
         [&] { return !cell.imgCover(1)->viewWithTag(LikeTableViewCell::kStrikeTag)->isHidden(); }});
}
