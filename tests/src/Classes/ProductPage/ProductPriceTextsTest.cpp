// The promotion list's and the also-bought list's price texts: an amount the app cannot read
// shows as unavailable, a readable one as the mall sent it.

#include "Classes/ProductPage/PromoListViewController.h"
#include "PXEngine/OldService/PXCartService/PromoProduct.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class ProductPriceTexts : public PXTestCase
{
};

TEST_F(ProductPriceTexts, HostileAmountsShowNoAmount)
{
    for (const char *form : kPXHostileAmounts) {
        SCOPED_TRACE(form);
        const QString amount = QString::fromUtf8(form);
        PromoProduct product;
        product.setSale_price(amount);
        product.setOriginal_price(amount);
        PromoListCell promo(QStringLiteral("promo"), 500);
        promo.updateView(product);
        EXPECT_TRUE(pxShowsNoAmount(promo.priceLabel()->text(), form)) << promo.priceLabel()->text().toStdString();
        EXPECT_TRUE(pxShowsNoAmount(promo.marketPriceLabel()->text(), form)) << promo.marketPriceLabel()->text().toStdString();

        ProductMoreAlsoBuyCell alsoBought(QStringLiteral("also"));
        alsoBought.updateView(PXJson::fromVariant(QVariantMap{{QStringLiteral("price"), amount}}));
        EXPECT_TRUE(pxShowsNoAmount(alsoBought.priceLabel()->text(), form)) << alsoBought.priceLabel()->text().toStdString();
    }
}

TEST_F(ProductPriceTexts, ReadableAmountsKeepTheMallsDigits)
{
    ProductMoreAlsoBuyCell alsoBought(QStringLiteral("also"));
    alsoBought.updateView(PXJson::fromVariant(QVariantMap{{QStringLiteral("price"), QStringLiteral("268.5")}}));
    EXPECT_EQ(alsoBought.priceLabel()->text(), QStringLiteral("￥ 268.5"));
}
