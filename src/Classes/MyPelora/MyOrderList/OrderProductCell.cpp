/*
 * Builds and fills one product row of an order table. The constructor lays out a picture button,
 * an e-book ribbon, name, price, quantity and status labels and a bottom line, all from one table
 * of fixed rectangles. bindOrderProduct then writes a product's fields into them. The subviews are
 * made once per cell and reused, so binding sets every field it touches on each call, empty values
 * included, except for a null product, which leaves the row as it was.
 */
#include "Classes/MyPelora/MyOrderList/OrderProductCell.h"

#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/OrderProduct.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

// One rectangle table of the product row.
struct OrderProductLayout {
    // The rectangles are in the cell's content coordinates: the 100-point square picture at y 10
    // leaves 10 points above and below it in the 120-point row.
    QRectF image{20, 10, 100, 100};
    // The ribbon shares the picture's origin, so the 44-point ribbon covers the picture's top-left
    // corner; it is added after the button, so it is drawn above it.
    QRectF ribbon{20, 10, 44, 44};
    QRectF name{140, 14, 440, 44};
    QRectF price{140, 72, 120, 22};
    QRectF quantity{270, 72, 100, 22};
    // The status frame spans the full row height, so the centred status text sits in the vertical
    // middle of the row's right end: 560 + 188 = 748, leaving 20 points of the 768.
    QRectF status{560, 0, 188, OrderProductCell::kHeight};
    // A half-point line along the row's bottom edge, starting under the name column: 768 - 140 =
    // 628 points wide.
    QRectF line{140, OrderProductCell::kHeight - 0.5, orderrow::kTableWidth - 140, 0.5};
};

// statusText rewrites only this wording, matched by exact string equality.
const QString kOrderProductCancelledWording = QStringLiteral("取消");

} // namespace

OrderProductCell::OrderProductCell() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    const OrderProductLayout l;
    setFrame(QRectF(0, 0, orderrow::kTableWidth, kHeight));
    setBackgroundColor(orderrow::kProductBackground);
    setSelectionStyle(UITableViewCellSelectionStyle::Gray);   // the shop header's highlight
    imageButton_ = new UIButton(l.image);
    imageButton_->setBackgroundColor(Qt::white);
    imageButton_->layer()->setBorderWidth(1);
    imageButton_->layer()->setBorderColor(orderrow::kLineColor);
    // The picture fills the square whatever its pixel size (a 160-pixel picture overflowed it).
    imageButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Fill);
    imageButton_->setContentVerticalAlignment(UIControlContentVerticalAlignment::Fill);
    imageButton_->setClipsToBounds(true);
    // Scaled down whole into the square, never zoomed and cropped around its middle.
    imageButton_->imageView()->setContentMode(UIViewContentMode::ScaleAspectFit);
    contentView()->addSubview(imageButton_);
    eBookRibbon_ = new UIImageView(l.ribbon);
    eBookRibbon_->setImage(UIImage::imageNamed(QStringLiteral("order_ebook_ribbon")));
    // The ribbon takes no touches, so a tap on the picture's corner reaches the button beneath it.
    eBookRibbon_->setUserInteractionEnabled(false);
    contentView()->addSubview(eBookRibbon_);
    nameLabel_ = new UILabel(l.name);
    nameLabel_->setFont(UIFont::systemFontOfSize(15));
    nameLabel_->setTextColor(orderrow::kDarkText);
    nameLabel_->setNumberOfLines(2);
    contentView()->addSubview(nameLabel_);
    priceLabel_ = new UILabel(l.price);
    priceLabel_->setFont(UIFont::systemFontOfSize(15));
    priceLabel_->setTextColor(orderrow::kRed);
    contentView()->addSubview(priceLabel_);
    quantityLabel_ = new UILabel(l.quantity);
    quantityLabel_->setFont(UIFont::systemFontOfSize(14));
    quantityLabel_->setTextColor(orderrow::kGreyText);
    contentView()->addSubview(quantityLabel_);
    statusLabel_ = new UILabel(l.status);
    statusLabel_->setFont(UIFont::systemFontOfSize(15));
    statusLabel_->setTextColor(QColor(255, 96, 50));
    statusLabel_->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(statusLabel_);
    auto *line = new UIView(l.line);
    line->setBackgroundColor(orderrow::kLineColor);
    contentView()->addSubview(line);
}

QString OrderProductCell::statusText(const QString &productStatus)
{
    // Only the exact wording gets the prefix: "取消" becomes "已取消", while "已取消" or any other status
    // passes through unchanged.
    return productStatus == kOrderProductCancelledWording ? QStringLiteral("已") + productStatus : productStatus;
}

void OrderProductCell::bindOrderProduct(const std::shared_ptr<OrderProduct> &product)
{
    // A null product leaves the row showing whatever it was last bound to.
    if (!product)
        return;
    setImageWithUrl(imageButton_, product->product_image(), UIControlStateNormal, this, false);
    // is_ebook is tested against zero, so any non-zero value shows the ribbon.
    eBookRibbon_->setHidden(product->is_ebook() == 0);
    nameLabel_->setText(product->product_name());
    priceLabel_->setText(pxPriceAsSent(product->bargin_price(), u"¥ "));
    // A reused row shows nothing for an empty quantity or status rather than its last record's.
    quantityLabel_->setText(product->order_quantity().isEmpty() ? QString()
                                                                : QStringLiteral("%1件").arg(product->order_quantity()));
    // sizeToFit resizes the label to its text from its origin, so after binding the 100-point
    // quantity width no longer bounds it.
    quantityLabel_->sizeToFit();
    // A non-empty status goes through statusText, so the cancelled wording shows with its prefix.
    statusLabel_->setText(product->product_status().isEmpty() ? QString() : statusText(product->product_status()));
}
