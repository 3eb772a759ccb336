#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"

#include "platform/foundation/PXLog.h"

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
};

const QColor kShopProductImageBorder(230, 230, 230);
const QColor kShopProductBackground(Qt::white);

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
    const double right = width - l.priceRight;
    Texts texts;
    if (!product.product_name().isNull()) {
        texts.name = product.product_name();
        sheet->addText(l.name.translated(origin), texts.name, l.fontSize, Qt::black, NSTextAlignment::Left, 0,
                       NSLineBreakMode::ByTruncatingTail);
    }
    if (!product.bargin_price().isNull()) {
        texts.price = pxPriceAsSent(product.bargin_price(), u"¥ ");
        sheet->addText(l.price.translated(origin.x() + right, origin.y()), texts.price, l.fontSize, Qt::black,
                       NSTextAlignment::Left, 0, NSLineBreakMode::ByCharWrapping);
    }
    if (!product.Quantity().isNull()) {
        texts.quantity = product.Quantity() + QStringLiteral("件");
        sheet->addText(l.quantity.translated(origin.x() + right, origin.y()), texts.quantity, l.fontSize,
                       orderdetail::kMidGrey, NSTextAlignment::Left, 0, NSLineBreakMode::ByCharWrapping);
    }
    return texts;
}
