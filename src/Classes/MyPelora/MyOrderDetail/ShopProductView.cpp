#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"

#include "platform/foundation/PXLog.h"

#include <algorithm>
#include <cmath>

namespace {

// One rectangle table of the product row; price and quantity sit 80 points from the row's
// right edge (the quantity under the price).
struct ShopProductLayout {
    QRectF image{20, 20, 80, 80};
    QRectF name{120, 13, 270, 100};
    double priceRight = 80;
    QRectF price{0, 25, 60, 25};
    QRectF quantity{0, 50, 60, 25};
    double fontSize = 14;
    // The column of price and quantity ends this far before the row's right edge and starts at
    // least this far after the name.
    double columnRightMargin = 10;
    double columnNameGap = 10;
};

const QColor kShopProductImageBorder(230, 230, 230);
const QColor kShopProductBackground(Qt::white);

// The left edge of the price and quantity column of a row `width` wide whose widest figure is
// `widest` points: 80 points before the right edge while the figure fits there; a wider one
// moves the column left, no further than the gap after the name.
double shopProductColumnX(const ShopProductLayout &l, double width, double widest)
{
    const double end = width - l.columnRightMargin;
    return std::min(width - l.priceRight, std::max(l.name.right() + l.columnNameGap, end - widest));
}

// The width of a figure of the column (price, quantity) on one line, in whole points.
double shopProductFigureWidth(const ShopProductLayout &l, const QString &text)
{
    return std::ceil(PXTextMeasure::widthOfText(text, UIFont::systemFontOfSize(l.fontSize)));
}

// A figure of the column on one line: its frame takes the text's width `textWidth`, up to the
// column's `end`, where a text still too wide ends in an ellipsis. Wrapped onto a second line
// cut off by the frame, "¥ 1299.99" would read "¥ 1299.9".
void shopProductAddFigure(PXSheetView *sheet, const ShopProductLayout &l, const QRectF &frame, double end,
                          const QString &text, double textWidth, const QColor &colour)
{
    const double width = std::max(frame.width(), std::min(textWidth, end - frame.x()));
    sheet->addText(QRectF(frame.x(), frame.y(), width, frame.height()), text, l.fontSize, colour, NSTextAlignment::Left, 1,
                   NSLineBreakMode::ByTruncatingTail);
}

} // namespace

ShopProductView::ShopProductView(const QRectF &frame) : PXSheetView(frame)
{
    setBackgroundColor(kShopProductBackground);
}

void ShopProductView::upDateView(const std::shared_ptr<CommonProduct> &product)
{
    comprduct_ = product;
    clear();
    texts_ = Texts();
    const QString url = product ? product->img_url() : QString();
    if (imageView_ && (url.isNull() || url != imageUrl_)) {
        imageView_->removeFromSuperview();
        imageView_ = nullptr;
    }
    imageUrl_ = url;
    if (!product)
        return;
    const ShopProductLayout l;
    if (!url.isNull() && !imageView_) {
        auto *image = PXURLImageView::imageWithFrame(l.image, url, UIImage());
        image->layer()->setBorderWidth(1);
        image->layer()->setBorderColor(kShopProductImageBorder);
        addSubview(image);
        imageView_ = image;
    }
    texts_ = drawTexts(this, QPointF(), bounds().width(), *product);
}

ShopProductView::Texts ShopProductView::drawRow(PXSheetView *sheet, const QRectF &frame, const CommonProduct &product)
{
    sheet->addFill(frame, kShopProductBackground);
    return drawTexts(sheet, frame.topLeft(), frame.width(), product);
}

ShopProductView::Texts ShopProductView::drawTexts(PXSheetView *sheet, const QPointF &origin, double width,
                                                  const CommonProduct &product)
{
    PXLOG(QStringLiteral("order detail product %1").arg(product.product_id()));
    const ShopProductLayout l;
    Texts texts;
    if (!product.product_name().isNull()) {
        texts.name = product.product_name();
        sheet->addText(l.name.translated(origin), texts.name, l.fontSize, Qt::black, NSTextAlignment::Left, 0,
                       NSLineBreakMode::ByTruncatingTail);
    }
    if (!product.bargin_price().isNull())
        texts.price = pxPriceAsSent(product.bargin_price(), u"¥ ");
    if (!product.Quantity().isNull())
        texts.quantity = product.Quantity() + QStringLiteral("件");
    // Price and quantity form one column, the quantity at the price's x.
    const double priceWidth = shopProductFigureWidth(l, texts.price);
    const double quantityWidth = shopProductFigureWidth(l, texts.quantity);
    const double x = origin.x() + shopProductColumnX(l, width, std::max(priceWidth, quantityWidth));
    const double end = origin.x() + width - l.columnRightMargin;
    if (!texts.price.isNull())
        shopProductAddFigure(sheet, l, l.price.translated(x, origin.y()), end, texts.price, priceWidth, Qt::black);
    if (!texts.quantity.isNull())
        shopProductAddFigure(sheet, l, l.quantity.translated(x, origin.y()), end, texts.quantity, quantityWidth,
                             orderdetail::kMidGrey);
    return texts;
}
