#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"

#include <QMap>

// A button of the product page that shows only a picture (over a plain background picture):
// the tool bar's share, wish-list and detail buttons and the stepper's minus and plus. It draws
// both itself, as a button with an image and a background image of the same states draws them
// (the picture of the state, else of the selected or disabled state, else the normal one,
// centred at its own size; dimmed to 0.55 while pressed or disabled unless that state has a
// picture of its own; the background over the bounds, faded to 0.7 pressed and 0.5 disabled
// unless that state has a background), so it needs no picture view. Main thread only.
class ProductPictureButton : public UIControl
{
    Q_OBJECT
public:
    explicit ProductPictureButton(const QRectF &frame = QRectF());

    void setImage(const UIImage &image, unsigned state = UIControlStateNormal);
    UIImage imageForState(unsigned state) const { return pictureFor(images_, state); }
    UIImage currentImage() const { return imageForState(state()); }
    void setBackgroundImage(const UIImage &image, unsigned state = UIControlStateNormal);
    // Where the current picture is drawn.
    QRectF imageRect() const;

protected:
    void paintContent(QPainter *painter) override;
    void stateChanged() override { update(); }

private:
    static UIImage pictureFor(const QMap<unsigned, UIImage> &pictures, unsigned state);

    QMap<unsigned, UIImage> images_;
    QMap<unsigned, UIImage> backgrounds_;
};
