/*
 * Implements a button that turns a sort-arrow character in its title into an arrow picture.
 * setTitle strips the character and records the arrow type, and each title change or highlight
 * change calls resetImage. resetImage picks the picture by type and highlight, then aligns the
 * title and picture by measuring the normal-state title.
 */
#include "PXDevLib/PXUILib/PXSegmentedControl/PXArrowButton.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

PXArrowButton::PXArrowButton(const QRectF &frame)
    : UIButton(frame)
{
}

void PXArrowButton::setTitle(const QString &title, unsigned state)
{
    QString t = title;
    // The characters are checked in a fixed order. A title holding both "↓" and "↑" gets type 1
    // and keeps its "↑". A title with no arrow character resets the type to 0, whichever state the
    // title is set for.
    if (t.contains(QStringLiteral("⇅"))) {
        arrowType_ = 3;
        t.remove(QStringLiteral("⇅"));
    } else if (t.contains(QStringLiteral("↓"))) {
        arrowType_ = 1;
        t.remove(QStringLiteral("↓"));
    } else if (t.contains(QStringLiteral("↑"))) {
        arrowType_ = 2;
        t.remove(QStringLiteral("↑"));
    } else {
        arrowType_ = 0;
    }
    UIButton::setTitle(t, state);
    resetImage();
}

void PXArrowButton::setHighlighted(bool h)
{
    // The picture swaps on each highlight change.
    UIButton::setHighlighted(h);
    resetImage();
}

void PXArrowButton::resetImage()
{
    resetImagesWithType(arrowType_, isHighlighted());
}

QString PXArrowButton::arrowImageName(int type, bool highlighted)
{
    switch (type) {
    case 1: return highlighted ? QStringLiteral("bottom_arrow_down_highlighted.png") : QStringLiteral("bottom_arrow_down_default.png");
    case 2: return highlighted ? QStringLiteral("bottom_arrow_up_hightlighted.png") : QStringLiteral("bottom_arrow_up_default.png");
    // The "both" type uses the up picture at rest and the down picture when pressed.
    case 3: return highlighted ? QStringLiteral("bottom_arrow_down_highlighted.png") : QStringLiteral("bottom_arrow_up_default.png");
    default: return QString();
    }
}

void PXArrowButton::resetImagesWithType(int type, bool highlighted)
{
    // Without an arrow, alignment and insets go back to centred defaults.
    if (type < 1 || type > 3) {
        setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
        setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Center);
        setTitleEdgeInsets(UIEdgeInsets());
        setImageEdgeInsets(UIEdgeInsets());
        return;
    }
    setImage(UIImage::imageNamed(arrowImageName(type, highlighted)), UIControlStateNormal);
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Top);
    setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    const QSizeF ts = PXTextMeasure::sizeOfText(titleForState(UIControlStateNormal), titleLabel()->font());
    const double fh = frame().height();
    const double bw = bounds().width();
    // The title is shifted 10 points left of centre, and the picture is placed 28 points right of
    // the title's start, centred vertically for a 10-point-high arrow. For example, with width 100
    // and a title 40 wide, the insets are 20 and 58.
    setTitleEdgeInsets(UIEdgeInsetsMake((fh - ts.height()) * 0.5, (bw - ts.width()) * 0.5 - 10, 0, 0));
    setImageEdgeInsets(UIEdgeInsetsMake((fh - 10) * 0.5, (bw - ts.width()) * 0.5 + 28, 0, 0));
}
