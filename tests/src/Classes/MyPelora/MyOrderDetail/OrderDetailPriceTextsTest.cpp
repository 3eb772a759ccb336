// The order detail's product row price: an amount the app cannot read shows as unavailable, a
// readable one as the mall sent it.

#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class OrderDetailPriceTexts : public PXTestCase
{
};

TEST_F(OrderDetailPriceTexts, HostileAmountsShowNoAmountAndReadableOnesKeepTheirDigits)
{
    const auto shown = [](const QString &price) {
        auto product = std::make_shared<CommonProduct>();
        product->setProduct_name(QStringLiteral("青花瓷茶具"));
        product->setBargin_price(price);
        ShopProductView row(QRectF(0, 0, 600, 110));
        row.upDateView(product);
        return row.priceText();
    };
    for (const char *form : kPXHostileAmounts) {
        const QString text = shown(QString::fromUtf8(form));
        EXPECT_TRUE(pxShowsNoAmount(text, form)) << form << " -> " << text.toStdString();
    }
    EXPECT_EQ(shown(QStringLiteral("59.5")), QStringLiteral("¥ 59.5"));
}
