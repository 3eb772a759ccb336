/*
 * Builds and draws one row of the rank-list screen's product column. The constructor lays out the
 * picture, the name, a bottom divider, the red badge with its rank label and the price, all from
 * one layout table. updateView fills the row each time it is shown, and drawRect adds the grey
 * frame around the picture. BangListView paints the badge's red triangle under the rank label.
 */
#include "Classes/Ruzuzurroveriv/Bang/BandContentCell.h"

#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UIFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// One rectangle table of the product row.
struct BandContentLayout {
    QRectF image{20, 20, 140, 140};
    QRectF name{180, 45, 436, 39};
    // The divider sits at y 179, which is the last point of the 180-point row.
    QRectF line{0, 179, 669, 1};
    QRectF badge{0, 0, 58, 58};
    // The rank label starts at (22, 22), just inside the triangle's corner at (20, 20).
    QRectF rank{22, 22, 20, 18};
    QRectF price{180, 110, 200, 20};
};

const QColor kBandLineColor(230, 230, 230);
const QColor kBandTextColor(50, 50, 50);
const QColor kBandRedColor(255, 70, 60);

} // namespace

BangListView::BangListView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

void BangListView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    QPainter *p = UIView::currentContext();
    if (!p)
        return;
    // The triangle's right angle sits at (20, 20), the picture's top-left corner, with 38-point
    // legs running along the picture's top and left edges.
    QPainterPath triangle;
    triangle.moveTo(20, 20);
    triangle.lineTo(20, 58);
    triangle.lineTo(58, 20);
    triangle.closeSubpath();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(triangle, kBandRedColor);
}

BandContentCell::BandContentCell(const QString &reuseIdentifier) : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    const BandContentLayout l;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    imageview_ = new PXImageView(l.image);
    imageview_->setBackgroundColor(Qt::white);
    contentView()->addSubview(imageview_);

    labelname_ = ruzuzurLabel(l.name, 14, kBandTextColor, NSTextAlignment::Left, 0);
    labelname_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(labelname_);

    auto *line = new UIView(l.line);
    line->setBackgroundColor(kBandLineColor);
    contentView()->addSubview(line);

    auto *badge = new BangListView(l.badge);
    labelCount_ = ruzuzurLabel(l.rank, 14, Qt::white, NSTextAlignment::Center);
    badge->addSubview(labelCount_);
    contentView()->addSubview(badge);

    labelprice_ = ruzuzurLabel(l.price, 16, kBandRedColor);
    contentView()->addSubview(labelprice_);
}

void BandContentCell::updateView(const std::shared_ptr<CommonProduct> &product, const NSIndexPath &indexPath)
{
    product_ = product;
    // The rank is set before the null check, so an empty row still shows its number; row 0 shows
    // 1.
    labelCount_->setText(QString::number(indexPath.row + 1));
    if (!product) {
        labelname_->setText(QString());
        labelprice_->setText(QString());
        return;
    }
    if (!product->img_url().isEmpty())
        imageview_->setImageURL(product->img_url());
    labelname_->setText(product->product_name());
    labelprice_->setText(product->price().isEmpty() ? QString() : pxPriceAsSent(product->price(), u"¥ "));
}

void BandContentCell::drawRect(const QRectF &rect)
{
    UITableViewCell::drawRect(rect);
    QPainter *p = UIView::currentContext();
    if (!p)
        return;
    p->setPen(QPen(kBandLineColor, 1));
    p->setBrush(Qt::NoBrush);
    // A fresh layout gives the same picture rectangle the constructor used, so this 1-point line
    // outlines the picture.
    p->drawRect(BandContentLayout().image);
}
