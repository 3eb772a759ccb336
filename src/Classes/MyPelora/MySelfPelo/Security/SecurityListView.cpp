/*
 * Builds the security centre's tappable two-line row with fixed geometry. A tap on its inner
 * button is turned into the row's tag and handed to a weakly held delegate. The texts start empty;
 * the owner fills them and sets the tag.
 */
#include "Classes/MyPelora/MySelfPelo/Security/SecurityListView.h"

#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

// Inside a row of the given width (the centre makes it 55 high).
QRectF securityRowButton(double width) { return {20, 5, width - 40, 45}; }
// For a 400-wide row, the button spans x 20 to 380 and y 5 to 50. The title lies at y 10 and the
// content at y 30, both 360 wide, and the arrow sits at x 365, y 17.
QRectF securityRowTitle(double width) { return {20, 10, width - 40, 15}; }
QRectF securityRowContent(double width) { return {20, 30, width - 40, 15}; }
QRectF securityRowArrow(double width) { return {width - 35, 17, 19, 19}; }

} // namespace

SecurityListView::SecurityListView(const QRectF &frame) : UIView(frame)
{
    const double width = frame.width();
    setBackgroundColor(Qt::white);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(SecurityStyle::kRowBorder);
    button_ = new UIButton(securityRowButton(width));
    button_->addTarget(this, [this](UIControl *, UIEvent *) { seleclpress(); }, UIControlEventTouchUpInside);
    addSubview(button_);
    labeltitle_ = SecurityStyle::addLabel(this, securityRowTitle(width), QString(), 14, SecurityStyle::kTitleText);
    // Lines are unlimited, but the 15-high frame is kept, so wrapped text is clipped to what fits.
    labeltitle_->setNumberOfLines(0);
    labelcontent_ = SecurityStyle::addLabel(this, securityRowContent(width), QString(), 14, SecurityStyle::kMutedText);
    labelcontent_->setNumberOfLines(0);
    auto *arrow = new UIImageView(securityRowArrow(width));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("security_arrow.png")));
    addSubview(arrow);
    // The labels lie over the button; touches go through them to it.
    labeltitle_->setUserInteractionEnabled(false);
    labelcontent_->setUserInteractionEnabled(false);
    arrow->setUserInteractionEnabled(false);
}

void SecurityListView::seleclpress()
{
    // Only a live delegate is told; the row's tag is what chooses the next screen.
    if (SecurityListViewDelegate *d = delegate_.get())
        d->pushtonextview(tag());
}
