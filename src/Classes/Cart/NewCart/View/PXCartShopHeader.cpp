/*
 * Builds and updates the header of one shop's lines. The constructor lays out the check box,
 * arrow, coupon button and title, reads the shop group for its name, check state and coupon, and
 * subscribes to the group's check and coupon signals. The check state flows both ways: a tap on
 * the box is pushed to the group, and the group's signal is mirrored back onto the box. Each side
 * writes only when the two states differ. A coupon change redoes the title's layout, and a
 * finished touch is handed to the shared shop link.
 */
#include "Classes/Cart/NewCart/View/PXCartShopHeader.h"

#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartShopLink.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

namespace {
// The title starts 50 points in, 10 points past the check box, which spans x 15 to 40.
constexpr double kShopHeaderTitleX = 50;
constexpr double kShopHeaderTitleGap = 10;
constexpr double kShopHeaderCouponWidth = 50;
} // namespace

PXCartShopHeader::PXCartShopHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group)
    : PXCartHeader(frame, group)
{
    const double w = frame.width();
    const double h = frame.height();
    // h / 2 - 12.5 centres the 25-point box vertically; with h = 50 it sits at y 12.5.
    checkbox_ = new PXCartCheckbox(QRectF(15, h / 2 - 12.5, 25, 25));
    checkbox_->addTarget(this, [this](UIControl *c, UIEvent *) { checkboxClicked(static_cast<PXCartCheckbox *>(c)); },
                         PXCartCheckbox::kPXCartCheckboxChangedEvent);
    addSubview(checkbox_);
    arrow_ = new UIImageView(QRectF(w - 21, h / 2 - 6, 6, 12));
    arrow_->setImage(UIImage::imageNamed(QStringLiteral("cart_shop_entrance_arrow")));
    addSubview(arrow_);
    // The coupon button spans w - 76 to w - 26, leaving 5 points before the arrow, which starts at
    // w - 21.
    shopCoupon_ = new UIButton(QRectF(w - 76, 0, kShopHeaderCouponWidth, h));
    shopCoupon_->setBackgroundColor(Qt::transparent);
    shopCoupon_->setTitle(QString::fromUtf8(kCouponTitle));
    shopCoupon_->setTitleColor(cartGrey(50));
    shopCoupon_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    shopCoupon_->addTarget(this, [this](UIControl *, UIEvent *) { shopGroupClicked(); }, UIControlEventTouchUpInside);
    addSubview(shopCoupon_);
    title_ = cartLabel(QRectF(kShopHeaderTitleX, 0, 0, h), 16, cartGrey(50), Qt::transparent);
    addSubview(title_);

    PXCartShopGroup *shop = shopGroup();
    // A header whose group is not a shop group gets no arrow, an empty title and no check-state or
    // coupon signals.
    arrow_->setHidden(!shop || shop->shopId() == 0);
    title_->setText(shop ? shop->name() : QString());
    if (shop) {
        checkbox_->setIsChecked(shop->isChecked());
        // Writing only on a difference ends the loop: checkboxClicked pushes the box's state to
        // the group, and the group's echo finds the box already matching.
        connect(shop, &PXCartGroup::isCheckedChanged, this, [this](bool checked) {
            if (checkbox_->isChecked() != checked)
                checkbox_->setIsChecked(checked);
        });
        connect(shop, &PXCartShopGroup::shopCouponChanged, this, [this] { shopCouponChanged(); });
    }
    // Runs even without a shop group, so the coupon button is hidden and the title still gets its
    // width.
    shopCouponChanged();
    addEdgeLines();
    separatorLineWithFrame(QRectF(0, h - 1, w, 1), layer());
}

PXCartShopGroup *PXCartShopHeader::shopGroup() const
{
    return qobject_cast<PXCartShopGroup *>(group());
}

void PXCartShopHeader::shopCouponChanged()
{
    PXCartShopGroup *shop = shopGroup();
    shopCoupon_->setHidden(!shop || !shop->shopCoupon());
    // The title ends 10 points before whichever control is shown. With w = 400 and the coupon
    // shown it ends at 314 (264 wide); with the coupon hidden it ends at 369 (319 wide).
    const double end = (shopCoupon_->isHidden() ? arrow_->frame().left() : shopCoupon_->frame().left()) - kShopHeaderTitleGap;
    title_->setFrame(QRectF(kShopHeaderTitleX, 0, end - kShopHeaderTitleX, frame().height()));
}

void PXCartShopHeader::checkboxClicked(PXCartCheckbox *box)
{
    PXCartGroup *g = group();
    // The group is written only when it differs from the box, so a box set from the group's own
    // signal sends nothing back.
    if (g && box && g->isChecked() != box->isChecked())
        g->setIsChecked(box->isChecked());
}

void PXCartShopHeader::shopGroupClicked()
{
}

// The base class handles the touch first. A touch outside the title zone, or on shop 0, opens
// nothing.
void PXCartShopHeader::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    PXCartHeader::touchesEnded(touches, event);
    PXCartShopGroup *shop = shopGroup();
    if (shop && !touches.isEmpty())
        cartOpenShopAt(this, title_, touches.first()->locationInView(this), shop->shopId());
}
