#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/CALayer.h"

#include "platform/foundation/PXLog.h"

namespace {

// One rectangle table of the product row; x of price and quantity from the row's right edge.
struct ShopProductLayout {
    QRectF image{20, 20, 80, 80};
    QRectF name{120, 13, 270, 100};
    double priceRight = 80;
    QRectF price{0, 25, 60, 25};
    double quantityRight = 180;
    QRectF quantity{0, 50, 60, 25};
};

const QColor kShopProductImageBorder(230, 230, 230);

} // namespace

ShopProductView::ShopProductView(const QRectF &frame) : UIView(frame)
{
    const ShopProductLayout l;
    const double w = frame.width();
    nameLabel_ = orderdetail::makeLabel(l.name, 14, Qt::black);
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(nameLabel_);
    priceLabel_ = orderdetail::makeLabel(l.price.translated(w - l.priceRight, 0), 14, Qt::black);
    priceLabel_->setNumberOfLines(0);
    priceLabel_->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    addSubview(priceLabel_);
    quantityLabel_ = orderdetail::makeLabel(l.quantity.translated(w - l.quantityRight, 0), 14, orderdetail::kMidGrey);
    quantityLabel_->setNumberOfLines(0);
    quantityLabel_->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    addSubview(quantityLabel_);
}

void ShopProductView::upDateView(const std::shared_ptr<CommonProduct> &product)
{
    comprduct_ = product;
    if (!product)
        return;
    PXLOG(QStringLiteral("order detail product %1").arg(product->product_id()));
    const ShopProductLayout l;
    if (!product->img_url().isNull()) {
        auto *image = PXURLImageView::imageWithFrame(l.image, product->img_url(), UIImage());
        image->layer()->setBorderWidth(1);
        image->layer()->setBorderColor(kShopProductImageBorder);
        addSubview(image);
        imageView_ = image;
    }
    if (!product->product_name().isNull())
        nameLabel_->setText(product->product_name());
    if (!product->bargin_price().isNull())
        priceLabel_->setText(QStringLiteral("¥ %1").arg(product->bargin_price()));
    if (!product->Quantity().isNull()) {
        QRectF f = quantityLabel_->frame();
        f.moveLeft(priceLabel_->frame().x());
        quantityLabel_->setFrame(f);
        quantityLabel_->setText(QStringLiteral("%1件").arg(product->Quantity()));
    }
}
