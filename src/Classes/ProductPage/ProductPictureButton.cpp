/*
 * Draws the button's background and its centred picture for the current control state. Each is
 * picked from a per-state map through uiControlStateValue and faded when the pressed or disabled
 * state has no picture of its own. The setters store a picture under its state and ask for a
 * repaint. paintContent then reads the state and draws the background first and the picture over
 * it.
 */
#include "Classes/ProductPage/ProductPictureButton.h"

#include "platform/uikit/UIControlStateValue.h"

#include <QPainter>

namespace {
constexpr double kPictureDimmed = 0.55;
constexpr double kBackgroundPressed = 0.7;
constexpr double kBackgroundDisabled = 0.5;
} // namespace

ProductPictureButton::ProductPictureButton(const QRectF &frame) : UIControl(frame) {}

void ProductPictureButton::setImage(const UIImage &image, unsigned state)
{
    images_[state] = image;
    update();
}

void ProductPictureButton::setBackgroundImage(const UIImage &image, unsigned state)
{
    backgrounds_[state] = image;
    update();
}

// A null picture is the default, so a state with neither its own picture nor a fallback draws
// nothing.
UIImage ProductPictureButton::pictureFor(const QMap<unsigned, UIImage> &pictures, unsigned state)
{
    return uiControlStateValue(pictures, state, UIImage());
}

QRectF ProductPictureButton::imageRect() const
{
    const UIImage image = currentImage();
    if (image.isNull())
        return QRectF();
    const QRectF b = presentation().bounds;
    const QSizeF s = image.size();
    // Centred at its own size, never scaled: a 20×20 picture in bounds of 40×45 at the origin
    // lands at (10, 12.5). A picture larger than the bounds gets negative offsets and overflows
    // them.
    return QRectF(b.left() + (b.width() - s.width()) / 2, b.top() + (b.height() - s.height()) / 2, s.width(), s.height());
}

void ProductPictureButton::paintContent(QPainter *p)
{
    UIControl::paintContent(p);
    const bool pressed = isHighlighted();
    const bool disabled = !isEnabled();
    const UIImage background = pictureFor(backgrounds_, state());
    if (!background.isNull()) {
        double opacity = 1.0;
        if (pressed && !backgrounds_.contains(UIControlStateHighlighted))
            opacity = kBackgroundPressed;
        // Disabled is checked after pressed, so a pressed, disabled button without a disabled
        // background fades to 0.5, not 0.7.
        if (disabled && !backgrounds_.contains(UIControlStateDisabled))
            opacity = kBackgroundDisabled;
        background.drawInRect(p, presentation().bounds, opacity);
    }
    const UIImage image = currentImage();
    if (image.isNull())
        return;
    const bool dim = (pressed && !images_.contains(UIControlStateHighlighted)) || (disabled && !images_.contains(UIControlStateDisabled));
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    image.drawInRect(p, imageRect(), dim ? kPictureDimmed : 1.0);
    p->restore();
}
