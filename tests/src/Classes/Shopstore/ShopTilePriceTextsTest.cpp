// The shop tiles' price text: an amount the app cannot read shows as unavailable, a readable
// one as the mall sent it.

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class ShopTilePriceTexts : public PXTestCase
{
};

TEST_F(ShopTilePriceTexts, HostileAmountsShowNoAmount)
{
    for (const char *form : kPXHostileAmounts) {
        SCOPED_TRACE(form);
        auto product = std::make_shared<Storeproduct>();
        product->setPrice(QString::fromUtf8(form));
        TilesViewCell shop(QRectF(0, 0, 212, 280));
        shop.UpdateView(product);
        EXPECT_TRUE(pxShowsNoAmount(shop.labelprice()->text(), form)) << shop.labelprice()->text().toStdString();

        auto model = std::make_shared<PXModel>();
        model->setDictOriginalData(PXJson::fromVariant(QVariantMap{{QStringLiteral("price"), QString::fromUtf8(form)}}));
        TilesViewCell listed(QRectF(0, 0, 215, 290));
        listed.UpdateProductView(model);
        EXPECT_TRUE(pxShowsNoAmount(listed.labelprice()->text(), form)) << listed.labelprice()->text().toStdString();
    }
}
