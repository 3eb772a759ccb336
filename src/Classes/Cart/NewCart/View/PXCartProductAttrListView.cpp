/*
 * An attribute dropdown: a fixed-height header that shows a value and toggles a panel of value
 * chips laid out in wrapped rows. expandClicked opens or folds it and resizes the view so the
 * owner can restack. thumbClicked sets every chip back to unselected, stores the tapped value in
 * attrKey and forwards the chip event. reloadWithAttrs replaces the chips and keeps the open
 * height in step.
 */
#include "Classes/Cart/NewCart/View/PXCartProductAttrListView.h"

#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImage.h"

namespace {
const char *const kAttrListFolded = "cart_product_attr_list_expanded.png";
const char *const kAttrListUnfolded = "cart_product_attr_list_expanding.png";
constexpr double kAttrListBorder = 0.5;
} // namespace

// The view starts header-high whatever height the frame asks for; clipping and the hidden panel
// keep the chips out of sight until it opens.
PXCartProductAttrListView::PXCartProductAttrListView(const QRectF &frame, const QStringList &attrs, const QString &title,
                                                     const QString &defaultAttr)
    : UIControl(QRectF(frame.topLeft(), QSizeF(frame.width(), kHeaderHeight))), attrKey_(defaultAttr), attrTitle_(title)
{
    const double w = frame.width();
    setBackgroundColor(Qt::white);
    layer()->setCornerRadius(4);
    layer()->setBorderWidth(kAttrListBorder);
    layer()->setBorderColor(Qt::gray);
    setClipsToBounds(true);
    title_ = cartLabel(QRectF(15, 0, w - 5, kHeaderHeight), 12, cartGrey(50));
    title_->setText(defaultAttr);
    title_->setUserInteractionEnabled(true);
    // Interaction is turned on so the tap recogniser on the label fires and toggles the list.
    title_->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *) { expandClicked(); }));
    addSubview(title_);
    expand_ = new UIImageView(QRectF(w - 26, kHeaderHeight / 2 - 4, 16, 8));
    expand_->setImage(UIImage::imageNamed(QString::fromLatin1(kAttrListFolded)));
    addSubview(expand_);
    auto line = CALayer::layer();
    line->setFrame(QRectF(0, kHeaderHeight, w, kAttrListBorder));
    line->setBackgroundColor(cartRed());
    line->setHidden(true);
    layer()->addSublayer(line);
    expandSepeaterLine_ = line.get();
    // The panel sits just under the half-point separator and starts zero-high; reloadWithAttrs
    // gives it its height.
    thumbsPanel_ = new UIView(QRectF(0, kHeaderHeight + kAttrListBorder, w, 0));
    thumbsPanel_->setBackgroundColor(Qt::white);
    thumbsPanel_->setHidden(true);
    addSubview(thumbsPanel_);
    reloadWithAttrs(attrs);
}

QList<PXCartProductAttrListThumbView *> PXCartProductAttrListView::thumbsContainer() const
{
    QList<PXCartProductAttrListThumbView *> chips;
    for (const auto &chip : thumbsContainer_)
        if (chip)
            chips.append(chip.data());
    return chips;
}

void PXCartProductAttrListView::reloadWithAttrs(const QStringList &attrs)
{
    attrs_ = attrs;
    // Old chips leave the view at once but are deleted later. This method runs inside a chip's own
    // click chain, so the sending chip is not destroyed under it.
    for (const auto &chip : thumbsContainer_)
        if (chip) {
            chip->removeFromSuperview();
            chip->deleteLater();
        }
    thumbsContainer_.clear();
    const double w = frame().width();
    // x tracks the right edge of the last chip, and bottom tracks the lowest chip edge so far.
    double x = 0, y = 10, bottom = 0;
    for (const QString &attr : attrs) {
        const double cw = PXCartProductAttrListThumbView::thumbWidthWithText(attr);
        // A chip that does not fit starts a new row; the first chip always starts the first.
        if (!thumbsContainer_.isEmpty() && cw + x + 20 > w) {
            // In a 300-wide list, after a chip ending at x = 250, a 50-wide chip needs 50 + 250 +
            // 20 = 320 > 300. It therefore starts a new row at x = 10, 10 points under the
            // previous bottom.
            x = 0;
            y = bottom + 10;
        }
        // Each chip is offset 10 points from the running x, which leaves 10-point gaps between
        // chips.
        auto *chip = new PXCartProductAttrListThumbView(QRectF(x + 10, y, cw, PXCartProductAttrListThumbView::kChipHeight), attr);
        chip->addTarget(this, [this](UIControl *s, UIEvent *) { thumbClicked(static_cast<PXCartProductAttrListThumbView *>(s)); },
                        PXCartProductAttrListThumbView::kPXAttrThumbClickEvent);
        thumbsPanel_->addSubview(chip);
        thumbsContainer_.append(chip);
        x = chip->frame().right();
        bottom = chip->frame().bottom();
    }
    QRectF panel = thumbsPanel_->frame();
    // An empty list leaves a zero-high panel; otherwise the panel keeps 10 points below the last
    // row.
    panel.setHeight(thumbsContainer_.isEmpty() ? 0 : bottom + 10);
    thumbsPanel_->setFrame(panel);
    // Only an open list grows or shrinks with its chips; a folded one stays header-high.
    if (isExpanding_) {
        QRectF r = frame();
        r.setHeight(thumbsPanel_->frame().height() + kHeaderHeight);
        setFrame(r);
    }
}

void PXCartProductAttrListView::expandClicked()
{
    isExpanding_ = !isExpanding_;
    thumbsPanel_->setHidden(!isExpanding_);
    expandSepeaterLine_->setHidden(!isExpanding_);
    layer()->setBorderColor(isExpanding_ ? cartRed() : QColor(Qt::gray));
    expand_->setImage(UIImage::imageNamed(QString::fromLatin1(isExpanding_ ? kAttrListUnfolded : kAttrListFolded)));
    QRectF r = frame();
    // A 90-point panel makes the open list 130 high; folding returns it to 40.
    r.setHeight(isExpanding_ ? thumbsPanel_->frame().height() + kHeaderHeight : kHeaderHeight);
    setFrame(r);
    // The event lets the owner restack the views below this one.
    sendActionsForControlEvents(kPXAttrListExpandEvent);
}

void PXCartProductAttrListView::thumbClicked(PXCartProductAttrListThumbView *chip)
{
    if (!chip)
        return;
    // The flag stays set until the owner clears it; the panel reads it to enforce the order of
    // choices.
    isThumbClicked_ = true;
    for (PXCartProductAttrListThumbView *other : thumbsContainer())
        other->setIsSelecting(false);
    attrKey_ = chip->attrKey();
    sendActionsForControlEvents(PXCartProductAttrListThumbView::kPXAttrThumbClickEvent);
    // After a choice the header shows the attribute's name instead of a value.
    title_->setText(attrTitle_);
}
