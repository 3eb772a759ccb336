#pragma once

#include <QColor>
#include <QRegion>
#include <QTransform>

#include <functional>

class QPainter;
class QRectF;
class QWidget;
class UIView;
struct UIViewOcclusionFrameData;

// What the desktop window repaints in the frame under way, and which of those pixels the views
// still to be drawn in it are sure to paint over with opaque colour. A view uses it to leave
// out the part of its background fill that its opaque subviews paint over anyway (the white
// page, scroll view and window under a picture banner then fill only the banner's edges on
// each of the banner's frames, and a screen's first frame fills each pixel about once), and to
// skip drawing that lies wholly outside the repainted area.
//
// PXScreenView opens a Frame around each paint of its viewport; UIView::paint and views that
// draw directly ask. Main thread only. A painter that draws anywhere else (a view's cached
// pixmap, a snapshot, a grab of a single view) gets the plain answers: fill everything, draw
// everything.
namespace UIViewOcclusion {

// One paint of the desktop window's viewport: `region` in viewport pixels, `sceneToViewport`
// the view's scene-to-viewport transform. Frames nest (the inner one holds while it lives).
class Frame
{
public:
    Frame(const QWidget *viewport, const QTransform &sceneToViewport, const QRegion &region);
    ~Frame();
    Frame(const Frame &) = delete;
    Frame &operator=(const Frame &) = delete;

private:
    UIViewOcclusionFrameData *data_;
    UIViewOcclusionFrameData *outer_;
};

// Told by the desktop window which painter draws the frame under way (its background comes
// first).
void setFramePainter(QPainter *painter);

// Told by a clipping view that Qt asks for its shape, which Qt does between the views' own
// paints to cut the clip of its subviews on the desktop window's painter. That painter starts
// each view without antialiasing (most views paint aliased, and each change of the hint makes
// the raster engine cut every clip again); a clip that is no rectangle on the device (rounded
// corners, a turned view) is cut with antialiasing on, and its subviews' pixmaps are put down
// inside its smooth edges.
void clipShapeAsked(const UIView *view);

// On by default. Off, every view fills and draws all it has, as if nothing covered it
// (comparisons of the window's pictures, a look at a suspected fault).
void setEnabled(bool enabled);

// Whether `rect` (in the painter's current coordinates) may reach a pixel being repainted.
bool mayBeExposed(const QPainter *painter, const QRectF &rect);

// Runs `fill`, which fills `rect` of `view` (in the painter's current coordinates, the view's
// own), with the painter clipped away from the pixels that subviews of `view` (or its later
// siblings) paint opaque later in this frame; does not run it when nothing else of `rect` is
// repainted.
void fillUnderSubviews(QPainter *painter, const UIView *view, const QRectF &rect, const std::function<void()> &fill);

// fillUnderSubviews for a plain fill of `rect` with `color` (no rounded corners): the same
// pixels, filled rectangle by rectangle where the painter draws without antialiasing, which
// costs less than clipping the painter to what is left.
void fillRectUnderSubviews(QPainter *painter, const UIView *view, const QRectF &rect, const QColor &color);

// The part of `rect` sure to lie inside its rounded corners of `radius`.
QRectF insideCorners(const QRectF &rect, double radius);

// Device pixels given up along each edge of what a view paints opaque where that edge may be
// blended: an antialiased edge, or a device pixmap put down at a whole pixel and drawn at
// another fraction of a pixel, may leave its outermost pixels partly transparent.
inline constexpr int kBlendedEdgePixels = 2;

// The whole device pixels inside `rect` mapped by `toDevice`, less `margin` pixels along each
// edge; empty when the transform does more than move and scale. With no margin, these are the
// pixels a fill of `rect` without antialiasing paints whatever its rounding (Qt rounds such a
// fill's edges to the nearest pixel edge), and the pixels a clip to `rect` lets through.
QRect pixelsInside(const QRectF &rect, const QTransform &toDevice, int margin);

// The pixels (in viewport coordinates) that the subviews of `view` and their subviews paint
// opaque in the frame under way, where it is known, and where those leave some of `target`
// (viewport pixels) repainted, what its later siblings and their subviews paint opaque there;
// empty outside a frame or when unknown.
QRegion coveredBySubviews(const QPainter *painter, const UIView *view, const QRect &target);

} // namespace UIViewOcclusion
