/*
 * Builds a count badge from a stretchable background image and a white 13-point label, both
 * resizing with the view. setBadgeNumber hides the badge for counts below 1. For other counts it
 * widens the badge to fit the digits and moves it back onto the centre recorded when it was built.
 */
#include "PXDevLib/PXUILib/CustomBadge/CustomBadge.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

CustomBadge::CustomBadge(const QRectF &frame)
    : UIView(frame)
{
    // The centre is taken before any resize, so setBadgeNumber can restore it after it changes the
    // width.
    initCenter_ = center();
    auto *bg = new UIImageView(QRectF(0, 0, frame.width(), frame.height()));
    bg->setImage(UIImage::imageNamed(QStringLiteral("cart_count_bg.png")).stretchableImage(8, 0));
    bg->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(bg);
    bgImageView_ = bg;
    // The label is inset 3 points on each side of the background.
    auto *label = new UILabel(QRectF(3, 0, frame.width() - 6, frame.height()));
    label->setBackgroundColor(clearColor());
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(Qt::white);
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(label);
    numLabel_ = label;
}

void CustomBadge::setBadgeNumber(int count)
{
    // Zero and negative counts hide the badge and leave the old text and frame as they were.
    if (count < 1) {
        setHidden(true);
        return;
    }
    setHidden(false);
    const QString text = QString::number(count);
    const double tw = PXTextMeasure::sizeOfText(text, UIFont::systemFontOfSize(13), 999,
                                                NSLineBreakMode::ByCharWrapping, 1).width();
    numLabel_->setTextAlignment(text.size() == 1 ? NSTextAlignment::Center : NSTextAlignment::Left);
    QRectF f = frame();
    // The width is the measured text plus 7, with a floor of 17: a text 20 wide gives 27, and a
    // single narrow digit stays at 17.
    f.setWidth(qMax(17.0, tw + 7));
    setFrame(f);
    // setFrame with a new width keeps the left edge, so the centre is put back to grow the badge
    // evenly on both sides.
    setCenter(initCenter_);
    numLabel_->setText(text);
}
