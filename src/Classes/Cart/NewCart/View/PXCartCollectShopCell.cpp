/*
 * Lays out a shop row inside a collect group and rebinds it to a shop group on each refresh.
 * refresh drops the previous signal connections, stores the new group, subscribes to its checked
 * state and coupon changes, then sets the box, arrow and title; the destructor drops whatever
 * connections remain. A box change writes the shop group and calls reverseCheck on its parent. A
 * touch end hands the title and touch point to cartOpenShopAt. Only when the cell's exact class is
 * PXCartDisableCheckShopCell is a tinted cover added, once, and resized on each refresh.
 */
#include "Classes/Cart/NewCart/View/PXCartCollectShopCell.h"

#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartShopLink.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

namespace {
constexpr double kShopRowTitleGap = 10;
constexpr double kShopRowLineY = 44;

double shopRowWidth()
{
    // The usable canvas width less 40, the same row width the constructor gives its frame.
    return PXUIUtils::canvasUseableWidth() - 40;
}
} // namespace

PXCartCollectShopCell::PXCartCollectShopCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const double W = PXUIUtils::canvasUseableWidth();
    setFrame(QRectF(0, 0, W - 40, kRowHeight));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // Only the box and the coupon button, which sit on the row itself, take touches; the rest
    // reach the row (the shop link).
    contentView()->setUserInteractionEnabled(false);
    checkbox_ = new PXCartCheckbox(QRectF(15, 10, 25, 25));
    checkbox_->addTarget(this, [this](UIControl *c, UIEvent *) { checkboxClicked(static_cast<PXCartCheckbox *>(c)); },
                         PXCartCheckbox::kPXCartCheckboxChangedEvent);
    addSubview(checkbox_);
    // Sits left of the arrow (W − 116 to W − 66, arrow from W − 61) and stays hidden until
    // showCoupon finds a coupon.
    shopCoupon_ = new UIButton(QRectF(W - 116, 0, 50, 44));
    shopCoupon_->setBackgroundColor(Qt::white);
    shopCoupon_->setTitle(QString::fromUtf8(kCouponTitle));
    shopCoupon_->setTitleColor(cartGrey(50));
    shopCoupon_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    shopCoupon_->setHidden(true);
    addSubview(shopCoupon_);
    title_ = cartLabel(QRectF(50, 0, W - 100, 44), 16, cartGrey(50), Qt::transparent);
    addSubview(title_);
    arrow_ = new UIImageView(QRectF(W - 61, 16.5, 6, 12));
    arrow_->setImage(UIImage::imageNamed(QStringLiteral("cart_shop_entrance_arrow")));
    contentView()->addSubview(arrow_);
    // At y 44 of a 45-point row, so the line takes the row's last point.
    bottomSeparatorLine_ = separatorLineWithFrame(QRectF(0, kShopRowLineY, W - 40, 1), contentView()->layer());
}

PXCartCollectShopCell::~PXCartCollectShopCell()
{
    for (const auto &c : std::as_const(observing_))
        QObject::disconnect(c);
}

void PXCartCollectShopCell::refresh(const std::shared_ptr<PXCartShopGroup> &g)
{
    setBackgroundColor(Qt::white);
    // Without this, a reused cell would keep following its old shop and move its box when that
    // shop changes.
    for (const auto &c : std::as_const(observing_))
        QObject::disconnect(c);
    observing_.clear();
    group_ = g;
    // True for PXCartDisableCheckShopCell and its subclasses, whereas the cover below needs the
    // exact class because it compares metaObject directly.
    const bool unavailable = qobject_cast<PXCartDisableCheckShopCell *>(this) != nullptr;
    if (metaObject() == &PXCartDisableCheckShopCell::staticMetaObject) {
        // Created once per cell and kept across reuse; later refreshes only reset its frame.
        if (!disableCheckCover_) {
            disableCheckCover_ = new UIView(QRectF(0, 0, shopRowWidth(), kRowHeight));
            disableCheckCover_->setBackgroundColor(QColor(128, 128, 128, int(0.1 * 255)));
            contentView()->addSubview(disableCheckCover_);
            addBoundLineWith(disableCheckCover_, PXBoundLineLeft | PXBoundLineRight, Qt::black, 1);
        }
        disableCheckCover_->setFrame(QRectF(0, 0, shopRowWidth(), kRowHeight));
    }
    checkbox_->setHidden(unavailable);
    // With no group the title is cleared and no connections are made, so the box keeps its
    // previous state.
    if (!g) {
        title_->setText(QString());
        return;
    }
    observing_ << connect(g.get(), &PXCartGroup::isCheckedChanged, this, [this](bool checked) {
        if (checkbox_->isChecked() != checked)
            checkbox_->setIsChecked(checked);
    });
    observing_ << connect(g.get(), &PXCartShopGroup::shopCouponChanged, this, [this] { showCoupon(); });
    // Called directly as well as on the signal, so the button matches the new group at once.
    showCoupon();
    arrow_->setHidden(g->isPelora());
    // This sends the box's change event; checkboxClicked finds equal states and returns, so
    // binding never writes the model.
    checkbox_->setIsChecked(g->isChecked());
    title_->setText(g->name());
}

void PXCartCollectShopCell::showCoupon()
{
    const bool hidden = !group_ || !group_->shopCoupon();
    // Only a real change of visibility lays the title out again.
    if (shopCoupon_->isHidden() != hidden) {
        shopCoupon_->setHidden(hidden);
        layoutTitle();
    }
}

void PXCartCollectShopCell::layoutTitle()
{
    // x works out to 15 + 25 + 10 = 50, the position the constructor uses.
    title_->setFrame(QRectF(checkbox_->frame().right() + kShopRowTitleGap, 0, PXUIUtils::canvasUseableWidth() - 100, 44));
}

void PXCartCollectShopCell::checkboxClicked(PXCartCheckbox *box)
{
    // Equal states mean the change came from the group through isCheckedChanged, so nothing is
    // written back.
    if (!group_ || !box || group_->isChecked() == box->isChecked())
        return;
    group_->setIsChecked(box->isChecked());
    // A shop without a parent group skips the collect group's update.
    if (PXCartGroup *collect = group_->parent())
        collect->reverseCheck();
}

void PXCartCollectShopCell::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesEnded(touches, event);
    // The title and touch point go to cartOpenShopAt, which decides whether the touch opens the
    // shop.
    if (group_ && !touches.isEmpty())
        cartOpenShopAt(this, title_, touches.first()->locationInView(this), group_->shopId());
}
