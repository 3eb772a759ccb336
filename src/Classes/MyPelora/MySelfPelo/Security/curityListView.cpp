/*
 * Builds the security centre's one-line row: a white strip with a 1-point border, an inset button,
 * a multi-line title laid over the button and a right arrow. The title and the arrow take no
 * touches, so a tap on them reaches the button underneath, which reports the row's tag to the
 * delegate.
 */
#include "Classes/MyPelora/MySelfPelo/Security/curityListView.h"

#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

// Inside a row of the given width (the centre makes it 40 high).
QRectF curityRowButton(double width) { return {20, 5, width - 40, 30}; }
// The title covers the button's whole width, 20 points in from each side, so it must stay
// untouchable or it would swallow the row's taps.
QRectF curityRowTitle(double width) { return {20, 10, width - 40, 20}; }
// The 19-point arrow sits 35 points in from the right edge; in a 512-wide row that puts it at x =
// 477.
QRectF curityRowArrow(double width) { return {width - 35, 10, 19, 19}; }

} // namespace

curityListView::curityListView(const QRectF &frame) : UIView(frame)
{
    const double width = frame.width();
    setBackgroundColor(Qt::white);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(SecurityStyle::kRowBorder);
    button_ = new UIButton(curityRowButton(width));
    button_->addTarget(this, [this](UIControl *, UIEvent *) { seleclpress(); }, UIControlEventTouchUpInside);
    addSubview(button_);
    labeltitle_ = SecurityStyle::addLabel(this, curityRowTitle(width), QString(), 14, SecurityStyle::kTitleText);
    labeltitle_->setNumberOfLines(0);
    labeltitle_->setUserInteractionEnabled(false);
    auto *arrow = new UIImageView(curityRowArrow(width));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("security_arrow.png")));
    arrow->setUserInteractionEnabled(false);
    addSubview(arrow);
}

void curityListView::seleclpress()
{
    // Nothing is reported when no delegate was set or the one set is gone.
    if (curityListViewDelegate *d = delegate_.get())
        d->conextviewindex(tag());
}
