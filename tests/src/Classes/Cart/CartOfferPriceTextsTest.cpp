// The cart's offer rows and the colour and size panel's opening price: an amount the app cannot
// read shows as unavailable, a readable one as the mall sent it.

#include "Classes/Cart/NewCart/View/PXCartGiftlistCell.h"
#include "PXEngine/OldService/PXCartService/ExchangeProduct.h"
#include "PXEngine/OldService/PXCartService/GiftProduct.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class CartOfferPriceTexts : public PXTestCase
{
};

// Every hostile amount, set as the gift's price or as both exchange prices, must show as no amount
// on each price label of the offer rows.
TEST_F(CartOfferPriceTexts, HostileAmountsShowNoAmount)
{
    for (const char *form : kPXHostileAmounts) {
        SCOPED_TRACE(form);
        const QString amount = QString::fromUtf8(form);
        auto gift = std::make_shared<GiftProduct>();
        gift->setG_o_price(amount);
        PXCartGiftlistCell giftRow(QStringLiteral("gift"));
        giftRow.setViewWithGiftProduct(gift);
        EXPECT_TRUE(pxShowsNoAmount(giftRow.labelPrice()->text(), form)) << giftRow.labelPrice()->text().toStdString();

        auto exchange = std::make_shared<ExchangeProduct>();
        exchange->setGift_original_price(amount);
        exchange->setGift_exchange_price(amount);
        PXCartGiftlistCell exchangeRow(QStringLiteral("exchange"));
        exchangeRow.setViewWithGiftProduct(exchange);
        EXPECT_TRUE(pxShowsNoAmount(exchangeRow.labelPrice()->text(), form)) << exchangeRow.labelPrice()->text().toStdString();
        EXPECT_TRUE(pxShowsNoAmount(exchangeRow.exchangePriceLbl()->text(), form))
            << exchangeRow.exchangePriceLbl()->text().toStdString();
    }
}

TEST_F(CartOfferPriceTexts, ReadableAmountsKeepTheMallsDigits)
{
    auto exchange = std::make_shared<ExchangeProduct>();
    exchange->setGift_original_price(QStringLiteral("39"));
    exchange->setGift_exchange_price(QStringLiteral("9.9"));
    PXCartGiftlistCell row(QStringLiteral("exchange"));
    row.setViewWithGiftProduct(exchange);
    // Readable amounts keep the mall's digits after "¥ ": "39" is not padded to 39.00, and "9.9"
    // stays as written.
    EXPECT_EQ(row.labelPrice()->text(), QStringLiteral("¥ 39"));
    EXPECT_EQ(row.exchangePriceLbl()->text(), QStringLiteral("¥ 9.9"));
}
