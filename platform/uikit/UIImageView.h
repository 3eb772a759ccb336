#pragma once

#include "platform/uikit/UIDeviceDrawing.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QTimer>

#include <memory>

// Shows a picture placed by the content mode (scale to fill by default), a highlighted picture
// while highlighted, or cycles through animation frames.
class UIImageView : public UIView
{
    Q_OBJECT
public:
    explicit UIImageView(const QRectF &frame = QRectF());
    explicit UIImageView(const UIImage &image);

    UIImage image() const { return image_; }
    void setImage(const UIImage &image);
    // For a picture handed over from another thread: shows `image` and has the desktop views
    // repaint this view's rectangle at once, so the wake-up that brought it is the only event.
    // setImage queues the scene's update pass instead (two more wake-ups of the main thread).
    // Only a view without a drawing cache, showing a picture as large as the one it had, takes
    // this road; any other takes setImage's.
    void showImageNow(const UIImage &image);
    UIImage highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const UIImage &image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);

    QList<UIImage> animationImages() const { return frames_; }
    void setAnimationImages(const QList<UIImage> &frames);
    double animationDuration() const { return duration_; }
    void setAnimationDuration(double d) { duration_ = d; }
    int animationRepeatCount() const { return repeatCount_; }
    void setAnimationRepeatCount(int n) { repeatCount_ = n; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ && timer_->isActive(); }
    int currentFrame() const { return frame_; }

    QSizeF sizeThatFits(const QSizeF &size) const override;
    // Adds the picture shown when it has no alpha channel (a photo), within the bounds.
    QRectF opaqueRect() const override;
    QRect opaqueDevicePixels(const QTransform &toDevice) const override;

    // Where a picture set now would be drawn, in device pixels, by its size in points (the
    // content mode, the bounds and the scale this view was last drawn at, or its window's
    // before its first drawing), for a loader that resamples the picture on its own thread;
    // empty when the view is not drawn at one plain scale.
    UIImageShownSize shownDeviceSize() const;

    // Off by default. On, a view whose drawing would be kept as Qt's device pixmap keeps it
    // itself (UIDeviceDrawing: the same pixels, drawn and put down by the same rules), in memory
    // a grid can take ahead of the view's first paint and give back when the view leaves it.
    // For the views of a grid that makes and hands out its views again while it scrolls. A cache
    // mode someone else sets to NoCache cannot be told from this one while it is on.
    void setKeepsOwnDrawing(bool keeps);
    bool keepsOwnDrawing() const { return bool(ownDrawing_); }
    // Whether paints go through the view's own drawing now.
    bool drawsThroughOwnDrawing() const;
    // Takes the memory of the view's own drawing now, for the scale of its window, so that its
    // first paint writes into pages already in memory.
    void reserveOwnDrawing();
    // Gives the memory of the view's own drawing back (its next paint takes it again).
    void releaseOwnDrawing();
    const UIDeviceDrawing *ownDrawing() const { return ownDrawing_.get(); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void paintContent(QPainter *painter) override;
    void appearanceChanged() override { chooseDrawingCache(); }
    void boundsSizeChanged(const QSizeF &) override { chooseDrawingCache(); }
    void drawingInvalidated() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // An opaque picture that fills the view exactly, with nothing of the view's own drawing
    // around or through it, is drawn straight from its pixels (or its resampled copy) on every
    // frame: a plain copy of opaque pixels. Kept as the view's device pixmap instead, which is
    // transparent around it, every frame would blend it (a moving banner page is some 270,000
    // pixels a frame) and its first frame would draw it twice. Any other picture is kept as the
    // device pixmap. The view only switches between the two while its mode is the one it chose
    // last: a mode someone else set (a spinner drawn meanwhile, a caller's own) stays.
    bool drawsAsOpaqueCopy() const;
    bool blendedByAncestors() const;
    void chooseDrawingCache();
    // The cache mode the Qt item gets for a chosen one: none where the view keeps its own.
    CacheMode itemCacheFor(CacheMode chosen) const;
    CacheMode chosenCache_ = DeviceCoordinateCache;
    std::unique_ptr<UIDeviceDrawing> ownDrawing_;
    // The picture shown now, itself (not a copy): the resampled copies a picture keeps for
    // drawing go with it, and a copy made for one paint would resample it again on every paint.
    const UIImage &current() const;
    UIImage image_;
    UIImage highlightedImage_;
    bool highlighted_ = false;
    QList<UIImage> frames_;
    double duration_ = 0;
    int repeatCount_ = 0;
    int frame_ = -1;
    int loops_ = 0;
    double drawnScale_ = 0;   // device pixels per point at the last drawing; 0 before it
    // Made when frames first play: most image views show one picture.
    std::unique_ptr<QTimer> timer_;
};
