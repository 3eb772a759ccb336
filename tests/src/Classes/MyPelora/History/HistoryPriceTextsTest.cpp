// The history row's price text: an amount the app cannot read shows as unavailable, a readable
// one as the mall sent it, none at all as the sign alone.

#include "Classes/MyPelora/ProductHistoryCell.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

class HistoryPriceTexts : public PXTestCase
{
};

TEST_F(HistoryPriceTexts, HostileAmountsShowNoAmountAndReadableOnesKeepTheirDigits)
{
    const auto shown = [](const QString &price) {
        auto product = std::make_shared<CommonProduct>();
        product->setPrice(price);
        ProductHistoryCell cell;
        cell.bindCommonProduct(product);
        return cell.priceLabel()->text();
    };
    for (const char *form : kPXHostileAmounts) {
        if (*form == '\0')
            continue;   // no price at all: the sign alone, below
        const QString text = shown(QString::fromUtf8(form));
        EXPECT_TRUE(pxShowsNoAmount(text, form)) << form << " -> " << text.toStdString();
    }
    EXPECT_EQ(shown(QStringLiteral("268.5")), QStringLiteral("¥268.5"));
    // A product saved without a price shows the sign alone in its row.
    EXPECT_EQ(shown(QString()), QStringLiteral("¥"));
}
