// The promotion list's and the also-bought list's price texts: an amount the app cannot read
// shows as unavailable, a readable one as the mall sent it.

#include "Classes/ProductPage/GiftViewController.h"
#include "Classes/ProductPage/PromoListViewController.h"
#include "PXEngine/OldService/PXCartService/PromoProduct.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class ProductPriceTexts : public PXTestCase
{
};

// Each hostile form goes into both prices of a promotion row and into the price of an also-bought
// row. Every label must then pass pxShowsNoAmount, which is also given the form that was fed in.
TEST_F(ProductPriceTexts, HostileAmountsShowNoAmount)
{
    for (const char *form : kPXHostileAmounts) {
        SCOPED_TRACE(form);
        const QString amount = QString::fromUtf8(form);
        PromoProduct product;
        product.setSale_price(amount);
        product.setOriginal_price(amount);
        // The row is built again for each form, so no text from an earlier form can stay on it.
        PromoListCell promo(QStringLiteral("promo"), 500);
        promo.updateView(product);
        // The streamed label text is printed only when the check fails, and shows what the label
        // really held.
        EXPECT_TRUE(pxShowsNoAmount(promo.priceLabel()->text(), form)) << promo.priceLabel()->text().toStdString();
        EXPECT_TRUE(pxShowsNoAmount(promo.marketPriceLabel()->text(), form)) << promo.marketPriceLabel()->text().toStdString();

        ProductMoreAlsoBuyCell alsoBought(QStringLiteral("also"));
        // The also-bought row reads its price from the "price" key of a plain map turned into
        // PXJson.
        alsoBought.updateView(PXJson::fromVariant(QVariantMap{{QStringLiteral("price"), amount}}));
        EXPECT_TRUE(pxShowsNoAmount(alsoBought.priceLabel()->text(), form)) << alsoBought.priceLabel()->text().toStdString();
    }
}

TEST_F(ProductPriceTexts, ReadableAmountsKeepTheMallsDigits)
{
    ProductMoreAlsoBuyCell alsoBought(QStringLiteral("also"));
    alsoBought.updateView(PXJson::fromVariant(QVariantMap{{QStringLiteral("price"), QStringLiteral("268.5")}}));
    // A readable amount keeps its digits as sent, so "268.5" is not padded to two places, and it
    // follows the yuan sign and a space.
    EXPECT_EQ(alsoBought.priceLabel()->text(), QStringLiteral("￥ 268.5"));
}

// An exchange offer's list price is crossed out; what is no price shows the unavailable wording
// with no line through it.
TEST_F(ProductPriceTexts, ExchangeOfferCrossesOutOnlyAPrice)
{
    // Builds an exchange offer's cell data: a JSON object with id, name and the given sale price,
    // wrapped in a QVariant as setCellData takes it.
    const auto offer = [](const QString &price) {
        return QVariant::fromValue(PXJson::fromVariant(QVariantMap{{QStringLiteral("gift_id"), QStringLiteral("9")},
                                                                   {QStringLiteral("gift_name"), QStringLiteral("杯子")},
                                                                   {QStringLiteral("gift_sale_price"), price}}));
    };
    // One cell is reused for every form. Each round first sets a real price and asserts that the
    // line shows, so the hidden line after the hostile form shows that the form hid it.
    ExchangeCell cell(UITableViewCellStyle::Default, QStringLiteral("ExchangeCell"));
    for (const char *form : kPXHostileAmounts) {
        SCOPED_TRACE(form);
        cell.setCellData(offer(QStringLiteral("59.00")));
        ASSERT_FALSE(cell.strikeLine()->isHidden());
        cell.setCellData(offer(QString::fromUtf8(form)));
        EXPECT_TRUE(pxShowsNoAmount(cell.priceLabel()->text(), form)) << cell.priceLabel()->text().toStdString();
        EXPECT_TRUE(cell.strikeLine()->isHidden());
    }
    // Each leading amount is shown verbatim after the sign, with no space, and is still struck
    // through.
    for (const PXLeadingAmount &c : kPXLeadingAmounts) {
        cell.setCellData(offer(QString::fromUtf8(c.text)));
        EXPECT_EQ(cell.priceLabel()->text(), QStringLiteral("￥") + QString::fromUtf8(c.text));
        EXPECT_FALSE(cell.strikeLine()->isHidden()) << c.text;
    }
}

// The promotion list's row and the exchange offer cross out a list price only.
TEST_F(ProductPriceTexts, ListPricesAreCrossedOutOnlyWhenPrices)
{
    // Both cells outlive the screens below, whose lambdas capture them by reference and change
    // them on every call.
    PromoListCell promo(QStringLiteral("promo"), 500);
    ExchangeCell exchange(UITableViewCellStyle::Default, QStringLiteral("ExchangeCell"));
    // Each screen pairs a name with two callbacks: one puts a candidate list price on its cell,
    // the other reports whether the strike line shows. pxExpectStrikesOnlyPrices drives both.
    const PXStruckPriceScreen screens[] = {
        {"promotion list row",
         [&](const QString &price) {
             PromoProduct product;
             // The sale price stays at a readable value, so only the list price changes between
             // calls.
             product.setSale_price(QStringLiteral("9.9"));
             product.setOriginal_price(price);
             promo.updateView(product);
         },
         [&] { return !promo.strikeLine()->isHidden(); }},
        {"exchange offer",
         [&](const QString &price) {
             // Unlike the offer in the test above, this one carries no gift_name.
             exchange.setCellData(QVariant::fromValue(PXJson::fromVariant(
                 QVariantMap{{QStringLiteral("gift_id"), QStringLiteral("9")}, {QStringLiteral("gift_sale_price"), price}})));
         },
         [&] { return !exchange.strikeLine()->isHidden(); }},
    };
    for (const PXStruckPriceScreen &screen : screens)
        pxExpectStrikesOnlyPrices(screen);
}

// A free gift's price reads through the checked reader: the mall's digits after the caption,
// or the unavailable wording in their place.
TEST_F(ProductPriceTexts, GiftPriceReadsAsAPrice)
{
    GiftCell cell(UITableViewCellStyle::Default, QStringLiteral("GiftCell"));
    // Sets the gift cell's data from the given sale price and returns what its price label then
    // reads.
    const auto shown = [&cell](const QString &price) {
        cell.setCellData(QVariant::fromValue(PXJson::fromVariant(
            QVariantMap{{QStringLiteral("gift_id"), QStringLiteral("9")}, {QStringLiteral("gift_sale_price"), price}})));
        return cell.priceLabel()->text();
    };
    // Every hostile form gives the caption, a space and the unavailable wording, with no sign.
    for (const char *form : kPXHostileAmounts)
        EXPECT_EQ(shown(QString::fromUtf8(form)), QStringLiteral("朗阅价 ") + pxPriceUnavailableText()) << form;
    // A readable price gives the caption, a space, the sign and the digits unchanged.
    EXPECT_EQ(shown(QStringLiteral("59.5")), QStringLiteral("朗阅价 ￥59.5"));
    for (const PXLeadingAmount &c : kPXLeadingAmounts)
        EXPECT_EQ(shown(QString::fromUtf8(c.text)), QStringLiteral("朗阅价 ￥") + QString::fromUtf8(c.text));
}
