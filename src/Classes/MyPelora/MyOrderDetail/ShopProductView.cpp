#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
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

} // namespace

ShopProductView::ShopProductView(const QRectF &frame) : PXSheetView(frame)
{
    setBackgroundColor(Qt::white);
}

void ShopProductView::upDateView(const std::shared_ptr<CommonProduct> &product)
{
    comprduct_ = product;
    clear();
    name_.clear();
    price_.clear();
    quantity_.clear();
    const QString url = product ? product->img_url() : QString();
    if (imageView_ && (url.isNull() || url != imageUrl_)) {
        imageView_->removeFromSuperview();
        imageView_ = nullptr;
    }
    imageUrl_ = url;
    if (!product)
        return;
    PXLOG(QStringLiteral("order detail product %1").arg(product->product_id()));
    const ShopProductLayout l;
    if (!url.isNull() && !imageView_) {
        auto *image = PXURLImageView::imageWithFrame(l.image, url, UIImage());
        image->layer()->setBorderWidth(1);
        image->layer()->setBorderColor(kShopProductImageBorder);
        addSubview(image);
        imageView_ = image;
    }
    const double right = bounds().width() - l.priceRight;
    if (!product->product_name().isNull()) {
        name_ = product->product_name();
        addText(l.name, name_, l.fontSize, Qt::black, NSTextAlignment::Left, 0, NSLineBreakMode::ByTruncatingTail);
    }
    if (!product->bargin_price().isNull()) {
        price_ = QStringLiteral("¥ ") + product->bargin_price();
        addText(l.price.translated(right, 0), price_, l.fontSize, Qt::black, NSTextAlignment::Left, 0,
                NSLineBreakMode::ByCharWrapping);
    }
    if (!product->Quantity().isNull()) {
        quantity_ = product->Quantity() + QStringLiteral("件");
        addText(l.quantity.translated(right, 0), quantity_, l.fontSize, orderdetail::kMidGrey, NSTextAlignment::Left, 0,
                NSLineBreakMode::ByCharWrapping);
    }
}
