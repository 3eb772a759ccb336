// The product tile of the product grids: the mark in front of the name, the name and the price.

#include "Classes/Search/TilesearchViewCell.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "support/PXTestSupport.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <memory>

namespace {

std::shared_ptr<CommonProduct> product(const QString &name, const QString &showPriceName, const QString &discount)
{
    auto p = std::make_shared<CommonProduct>();
    p->setProduct_name(name);
    p->setSale_price(QStringLiteral("59.00"));
    p->setOriginal_price(QStringLiteral("99.00"));
    p->setShow_price_name(showPriceName);
    p->setDiscount_icon_title(discount);
    return p;
}

} // namespace

TEST(ProductTileTest, MarkNameAndPrice)
{
    struct Case {
        const char *why;
        QString showPriceName;
        QString discount;
        bool icon;
        QString label;   // null: the discount label is hidden
        QRectF nameFrame;
    };
    const QString exclusive = QStringLiteral("item_mobile_exclusive_price");
    const Case cases[] = {
        {"an app-only price shows the icon, even with a discount title", exclusive, QStringLiteral("满减"), true,
         QString(), QRectF(61, 232, 159, 20)},
        {"a discount title is the mark, each 手机 read as iPad", QString(), QStringLiteral("手机专享手机价"), false,
         QStringLiteral("iPad专享iPad价"), QRectF(61, 232, 159, 20)},
        {"no mark: the name starts at the left edge", QString(), QString(), false, QString(), QRectF(0, 232, 215, 20)},
    };
    // Also on a tile given out again by a grid after it showed another product with each mark.
    for (const QString &before : {QString(), exclusive, QStringLiteral("discount")})
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        SCOPED_TRACE(before.isNull() ? "new tile" : "reused tile");
        TilesearchViewCell tile(QRectF(0, 0, 215, 291));
        if (!before.isNull()) {
            tile.UpdateView(product(QStringLiteral("上一件商品"), before, QStringLiteral("手机专享")));
            tile.prepareForReuse();
        }
        tile.UpdateView(product(QStringLiteral("保温杯"), c.showPriceName, c.discount));
        EXPECT_EQ(!tile.iconimageView()->isHidden(), c.icon);
        EXPECT_EQ(tile.exclusiveLabel()->isHidden(), c.label.isNull());
        if (!c.label.isNull()) {
            EXPECT_EQ(tile.exclusiveLabel()->text(), c.label);
        }
        EXPECT_EQ(tile.labelname()->text(), QStringLiteral("保温杯"));
        EXPECT_EQ(tile.labelname()->frame(), c.nameFrame);
        // The price: " ¥ 59.00 " at 18 points, exactly as wide as its text, 10 points under the name.
        EXPECT_EQ(tile.labelprice()->text(), QStringLiteral(" ¥ 59.00 "));
        EXPECT_EQ(tile.labelprice()->frame(),
                  QRectF(0, 262, PXTextMeasure::widthOfText(QStringLiteral(" ¥ 59.00 "), UIFont::systemFontOfSize(18)), 25));
        // The original price never shows.
        EXPECT_TRUE(tile.labelorganleprice()->isHidden());
        EXPECT_TRUE(tile.lineimageview()->isHidden());
    }
}

TEST(ProductTileTest, NamelessOrNoProduct)
{
    TilesearchViewCell tile(QRectF(0, 0, 215, 291));
    tile.UpdateView(nullptr);
    EXPECT_EQ(tile.comproduct(), nullptr);
    EXPECT_EQ(tile.labelname()->frame(), QRectF(0, 220, 190, 40));

    // Without a name the label stays empty, on one line at y 232.
    tile.UpdateView(product(QString(), QString(), QString()));
    EXPECT_TRUE(tile.labelname()->text().isEmpty());
    EXPECT_EQ(tile.labelname()->frame(), QRectF(0, 232, 215, 20));
    EXPECT_EQ(tile.imageview()->frame(), QRectF(0, 0, 215, 215));
    EXPECT_FALSE(tile.iconimageView()->image().isNull()) << "the app-exclusive icon is a bundle picture";

    // A tile given out again for a nameless product does not keep the last product's name.
    tile.UpdateView(product(QStringLiteral("保温杯"), QString(), QString()));
    tile.prepareForReuse();
    tile.UpdateView(product(QString(), QString(), QString()));
    EXPECT_TRUE(tile.labelname()->text().isEmpty());
}
