/*
 * Declares the button types and UIButton. Public setters feed private per-state maps, which are
 * resolved against the control's current state. The three rectangle methods compute the geometry
 * that layoutSubviews applies to the lazily made label and image view, and sizeThatFits reuses the
 * same title measurement.
 */
#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"

#include <QFont>
#include <QMap>

class UILabel;
class UIImageView;

enum class UIButtonType { Custom, System, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

// A control with a title, an image and a background image per state. A state without its own
// value uses the normal state's. Image and title sit side by side in the content rectangle
// (bounds minus contentEdgeInsets), placed by the content alignments and shifted by their own
// edge insets; the background image (nine-patch when stretchable) fills the bounds.
class UIButton : public UIControl
{
    Q_OBJECT
public:
    explicit UIButton(const QRectF &frame = QRectF());
    // Only Custom keeps the white title; every other type gets the tinted colors and the 30x30
    // minimum in sizeThatFits.
    static UIButton *buttonWithType(UIButtonType type);
    UIButtonType buttonType() const { return type_; }

    void setTitle(const QString &title, unsigned state = UIControlStateNormal);
    QString titleForState(unsigned state) const;
    void setTitleColor(const QColor &color, unsigned state = UIControlStateNormal);
    QColor titleColorForState(unsigned state) const;
    void setTitleShadowColor(const QColor &color, unsigned state = UIControlStateNormal);
    void setImage(const UIImage &image, unsigned state = UIControlStateNormal);
    UIImage imageForState(unsigned state) const;
    void setBackgroundImage(const UIImage &image, unsigned state = UIControlStateNormal);
    UIImage backgroundImageForState(unsigned state) const;

    // These follow state(), so they change as the control becomes highlighted or disabled without
    // any setter call.
    QString currentTitle() const { return titleForState(state()); }
    QColor currentTitleColor() const { return titleColorForState(state()); }
    UIImage currentImage() const { return imageForState(state()); }
    UIImage currentBackgroundImage() const { return backgroundImageForState(state()); }

    // Not plain accessors: the first call creates the subview and inserts it.
    UILabel *titleLabel() const;
    UIImageView *imageView() const;

    UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
    // Insets only schedule a layout; they change what the three rectangle methods below return.
    void setContentEdgeInsets(const UIEdgeInsets &i) { contentInsets_ = i; setNeedsLayout(); }
    UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets &i) { titleInsets_ = i; setNeedsLayout(); }
    UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets &i) { imageInsets_ = i; setNeedsLayout(); }
    bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
    // The background opacity repaints at once through update(), while the image view's alpha is
    // recomputed only at the next state change.
    void setAdjustsImageWhenHighlighted(bool a) { adjustsWhenHighlighted_ = a; update(); }
    bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool a) { adjustsWhenDisabled_ = a; update(); }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool s) { showsTouch_ = s; }

    QRectF contentRectForBounds(const QRectF &bounds) const;
    // Each returns an empty rectangle when the current state has no title or no image
    // respectively.
    QRectF titleRectForContentRect(const QRectF &contentRect) const;
    QRectF imageRectForContentRect(const QRectF &contentRect) const;

    QSizeF sizeThatFits(const QSizeF &size) const override;
    void layoutSubviews() override;

protected:
    void stateChanged() override;
    void paintContent(QPainter *painter) override;

private:
    template <typename T> T lookup(const QMap<unsigned, T> &m, unsigned state, const T &fallback) const;
    QSizeF titleSize() const;
    void applyState();
    void applyTitle() const;
    void applyImage() const;
    UILabel *makeTitleLabel() const;
    UIImageView *makeImageView() const;
    // Set only by buttonWithType; the constructor leaves it Custom.
    UIButtonType type_ = UIButtonType::Custom;
    // Entries exist only for states set explicitly, which is what the dimming checks test with
    // contains().
    QMap<unsigned, QString> titles_;
    QMap<unsigned, QColor> titleColors_;
    QMap<unsigned, QColor> shadowColors_;
    QMap<unsigned, UIImage> images_;
    QMap<unsigned, UIImage> backgrounds_;
    // Made on first need (see the constructor); mutable because asking for them makes them.
    mutable QPointer<UILabel> titleLabel_;
    mutable QPointer<UIImageView> imageView_;
    UIEdgeInsets contentInsets_;
    UIEdgeInsets titleInsets_;
    UIEdgeInsets imageInsets_;
    bool adjustsWhenHighlighted_ = true;
    bool adjustsWhenDisabled_ = true;
    bool showsTouch_ = false;
};
