#include "platform/uikit/UIViewOcclusion.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIView.h"

#include <QPainter>
#include <QWidget>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Covers kept for the subviews of one view: the largest ones (a page under a picture banner
// needs one, or two while the banner turns).
constexpr int kOcclusionMaxCovers = 4;
// Views with subviews a frame asks about, room made for at its start (a banner frame asks about
// some thirty).
constexpr size_t kOcclusionKnownViews = 48;
// A rounded corner of radius r keeps out of the rectangle inset by r (1 - 1/sqrt 2) ~ 0.293 r.
constexpr double kOcclusionCornerInset = 0.3;

// Up to kOcclusionMaxCovers rectangles (viewport pixels) painted opaque, largest kept.
struct OcclusionCovers {
    std::array<QRect, kOcclusionMaxCovers> rects;
    int count = 0;

    void add(const QRect &r)
    {
        if (r.isEmpty())
            return;
        for (int i = 0; i < count; ++i)
            if (rects[size_t(i)].contains(r))
                return;
        if (count < kOcclusionMaxCovers) {
            rects[size_t(count++)] = r;
            return;
        }
        auto area = [](const QRect &x) { return qint64(x.width()) * x.height(); };
        QRect *smallest = &rects[0];
        for (QRect &x : rects)
            if (area(x) < area(*smallest))
                smallest = &x;
        if (area(r) > area(*smallest))
            *smallest = r;
    }
};

} // namespace

struct UIViewOcclusionFrameData {
    const QWidget *viewport;
    QTransform sceneToViewport;
    QRegion region;
    QRect bounds;
    // `bounds` as the walk compares views' device rectangles with it.
    QRectF boundsF;
    // What the subviews of each view asked about paint opaque (within its clip), made once
    // per frame for the views that have subviews. A frame asks about a few dozen views: a
    // list searched from the end (the view asked last is mostly asked next) costs less than
    // a hash, which allocates as it grows.
    std::vector<std::pair<const UIView *, OcclusionCovers>> below;
    // The painter drawing the frame, once its background is drawn.
    QPainter *painter = nullptr;

    const OcclusionCovers *known(const UIView *view) const
    {
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            if (it->first == view)
                return &it->second;
        return nullptr;
    }
};

namespace {

UIViewOcclusionFrameData *gOcclusionFrame = nullptr;
bool gOcclusionEnabled = true;

// The frame `painter` draws in, when it draws the window's viewport directly.
UIViewOcclusionFrameData *occlusionFrameFor(const QPainter *painter)
{
    UIViewOcclusionFrameData *f = gOcclusionFrame;
    if (!f || !gOcclusionEnabled || !painter || painter->device() != static_cast<const QPaintDevice *>(f->viewport))
        return nullptr;
    return f;
}

bool occlusionPlain(const QTransform &t)
{
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
}

OcclusionCovers occlusionChildren(UIViewOcclusionFrameData &f, const UIView *view, const QTransform &toDevice);

// The transform from `view`'s coordinates to the device, given its superview's: its own
// transform and position on top of its superview's, as the scene combines them. Made from the
// superview's down the tree: asking each view for its scene transform walks up to the window
// every time.
QTransform occlusionToDevice(const UIView *view, const QTransform &superviewToDevice)
{
    const QPointF at = view->pos();
    const QTransform own = view->QGraphicsItem::transform();
    if (own.isIdentity())
        return QTransform::fromTranslate(at.x(), at.y()) * superviewToDevice;
    return own * QTransform::fromTranslate(at.x(), at.y()) * superviewToDevice;
}

// Where a view lies on the device when the window only moves and scales it: device x is
// sx * x + dx (and so for y). The walk places each view from its superview's place with this
// arithmetic, the same the scene's transforms do for such views, without building a transform
// per view: most views it meets lie wholly outside the repainted area and need nothing more.
struct OcclusionPlace {
    double sx = 1;
    double sy = 1;
    double dx = 0;
    double dy = 0;

    static std::optional<OcclusionPlace> of(const QTransform &t)
    {
        if (!occlusionPlain(t))
            return std::nullopt;
        return OcclusionPlace{t.m11(), t.m22(), t.dx(), t.dy()};
    }
    QTransform transform() const { return QTransform(sx, 0, 0, sy, dx, dy); }
    QRectF map(const QRectF &r) const { return QRectF(sx * r.x() + dx, sy * r.y() + dy, sx * r.width(), sy * r.height()); }
};

// The place of `view` on the device, given its superview's: its own transform and position on
// top of its superview's, as the scene combines them; none when that does more than move and
// scale.
std::optional<OcclusionPlace> occlusionPlaceOf(const UIView *view, const OcclusionPlace &superview)
{
    const QPointF at = view->pos();
    if (view->QGraphicsItem::transform().isIdentity())
        return OcclusionPlace{superview.sx, superview.sy, at.x() * superview.sx + superview.dx,
                              at.y() * superview.sy + superview.dy};
    return OcclusionPlace::of(occlusionToDevice(view, superview.transform()));
}

// What `view` and its subviews paint opaque inside the repainted area. Views drawn only in
// part (translucent, turned) and views wholly outside the area add nothing: a cover missed
// only leaves a fill in place.
OcclusionCovers occlusionSubtree(UIViewOcclusionFrameData &f, const UIView *view, const OcclusionPlace &superview)
{
    if (!view->isVisible() || view->opacity() < 1.0)
        return {};
    const std::optional<OcclusionPlace> place = occlusionPlaceOf(view, superview);
    if (!place || !place->map(view->boundingRect()).intersects(f.boundsF))
        return {};
    const QTransform toDevice = place->transform();
    OcclusionCovers covers = occlusionChildren(f, view, toDevice);
    covers.add(view->opaqueDevicePixels(toDevice) & f.bounds);
    return covers;
}

// What the subviews of `view` paint opaque, cut to the view's clip.
OcclusionCovers occlusionChildren(UIViewOcclusionFrameData &f, const UIView *view, const QTransform &toDevice)
{
    if (view->subviews().isEmpty())
        return {};
    if (const OcclusionCovers *known = f.known(view))
        return *known;
    OcclusionCovers covers;
    QRect clip = f.bounds;
    if (view->clipsToBounds()) {
        // A square clip lets every pixel whole inside it through; a rounded one is cut with
        // antialiasing.
        const CALayer *layer = view->existingLayer();
        const double radius = layer ? layer->cornerRadius() : 0;
        clip &= UIViewOcclusion::pixelsInside(UIViewOcclusion::insideCorners(view->presentation().bounds, radius),
                                              toDevice, radius > 0 ? UIViewOcclusion::kBlendedEdgePixels : 0);
    }
    if (const std::optional<OcclusionPlace> place = OcclusionPlace::of(toDevice))
        for (const UIView *sub : view->subviews()) {
            const OcclusionCovers c = occlusionSubtree(f, sub, *place);
            for (int i = 0; i < c.count; ++i)
                covers.add(c.rects[size_t(i)] & clip);
        }
    f.below.emplace_back(view, covers);
    return covers;
}

} // namespace

UIViewOcclusion::Frame::Frame(const QWidget *viewport, const QTransform &sceneToViewport, const QRegion &region)
    : data_(new UIViewOcclusionFrameData{viewport, sceneToViewport, region, region.boundingRect(), {}, {}, nullptr}),
      outer_(gOcclusionFrame)
{
    data_->boundsF = QRectF(data_->bounds);
    data_->below.reserve(kOcclusionKnownViews);
    gOcclusionFrame = data_;
}

UIViewOcclusion::Frame::~Frame()
{
    gOcclusionFrame = outer_;
    delete data_;
}

void UIViewOcclusion::setFramePainter(QPainter *painter)
{
    if (gOcclusionFrame && painter && painter->device() == static_cast<const QPaintDevice *>(gOcclusionFrame->viewport))
        gOcclusionFrame->painter = painter;
}

void UIViewOcclusion::clipShapeAsked(const UIView *view)
{
    QPainter *painter = gOcclusionFrame ? gOcclusionFrame->painter : nullptr;
    if (!painter || !view->clipsToBounds() || painter->testRenderHint(QPainter::Antialiasing))
        return;
    const CALayer *layer = view->existingLayer();
    if ((layer && layer->cornerRadius() > 0) || painter->worldTransform().type() > QTransform::TxScale)
        painter->setRenderHint(QPainter::Antialiasing);
}

void UIViewOcclusion::setEnabled(bool enabled)
{
    gOcclusionEnabled = enabled;
}

QRectF UIViewOcclusion::insideCorners(const QRectF &rect, double radius)
{
    if (radius <= 0)
        return rect;
    const double inset = std::ceil(std::min(radius, std::min(rect.width(), rect.height()) / 2) * kOcclusionCornerInset);
    return rect.adjusted(inset, inset, -inset, -inset);
}

QRect UIViewOcclusion::pixelsInside(const QRectF &rect, const QTransform &toDevice, int margin)
{
    if (rect.isEmpty() || !occlusionPlain(toDevice))
        return {};
    const QRectF d = toDevice.mapRect(rect);
    const int left = int(std::ceil(d.left())) + margin;
    const int top = int(std::ceil(d.top())) + margin;
    const int right = int(std::floor(d.right())) - margin;
    const int bottom = int(std::floor(d.bottom())) - margin;
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

bool UIViewOcclusion::mayBeExposed(const QPainter *painter, const QRectF &rect)
{
    const UIViewOcclusionFrameData *f = occlusionFrameFor(painter);
    return !f || f->region.intersects(painter->worldTransform().mapRect(rect).toAlignedRect());
}

QRegion UIViewOcclusion::coveredBySubviews(const QPainter *painter, const UIView *view, const QRect &target)
{
    UIViewOcclusionFrameData *f = occlusionFrameFor(painter);
    if (!f || !view || view->effectiveOpacity() < 1.0)
        return {};
    const QTransform toDevice = painter->worldTransform();
    if (!occlusionPlain(toDevice))
        return {};
    const OcclusionCovers covers = occlusionChildren(*f, view, toDevice);
    QRegion region;
    for (int i = 0; i < covers.count; ++i)
        region += covers.rects[size_t(i)];
    // Its later siblings paint after it too, inside the same clips (a floor's background under
    // the picture banner stacked above it); asked only about what its subviews leave of `target`.
    const UIView *parent = view->superview();
    const QRect left = parent ? ((f->region & target) - region).boundingRect() : QRect();
    if (left.isEmpty())
        return region;
    const QList<UIView *> &siblings = parent->subviews();
    const QTransform parentToDevice = parent->sceneTransform() * f->sceneToViewport;
    const std::optional<OcclusionPlace> parentPlace = OcclusionPlace::of(parentToDevice);
    for (qsizetype i = siblings.indexOf(const_cast<UIView *>(view)) + 1; i > 0 && i < siblings.size(); ++i) {
        const UIView *sibling = siblings.at(i);
        if (!sibling->isVisible()
            || !occlusionToDevice(sibling, parentToDevice).mapRect(sibling->boundingRect()).intersects(QRectF(left)))
            continue;
        const OcclusionCovers above = parentPlace ? occlusionSubtree(*f, sibling, *parentPlace) : OcclusionCovers();
        for (int k = 0; k < above.count; ++k)
            region += above.rects[size_t(k)];
    }
    return region;
}

void UIViewOcclusion::fillUnderSubviews(QPainter *painter, const UIView *view, const QRectF &rect,
                                        const std::function<void()> &fill)
{
    const QTransform toDevice = painter->worldTransform();
    // One pixel to spare around the fill: it may round outwards.
    const QRect target = toDevice.mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRegion covered = coveredBySubviews(painter, view, target);
    if (covered.isEmpty() || !covered.intersects(target)) {
        fill();
        return;
    }
    const QRegion left = (gOcclusionFrame->region & target) - covered;
    if (left.isEmpty())
        return;
    painter->save();
    painter->resetTransform();
    painter->setClipRegion(left, Qt::IntersectClip);
    painter->setWorldTransform(toDevice);
    fill();
    painter->restore();
}

void UIViewOcclusion::fillRectUnderSubviews(QPainter *painter, const UIView *view, const QRectF &rect,
                                            const QColor &color)
{
    const auto plainFill = [&] { painter->fillRect(rect, color); };
    if (painter->testRenderHint(QPainter::Antialiasing)) {
        fillUnderSubviews(painter, view, rect, plainFill);
        return;
    }
    const QTransform toDevice = painter->worldTransform();
    const QRect target = toDevice.mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRegion covered = coveredBySubviews(painter, view, target);
    if (covered.isEmpty() || !covered.intersects(target)) {
        plainFill();
        return;
    }
    // An aliased fill covers the pixels between its rounded edges, so each piece cut to whole
    // pixels covers exactly its share of what the whole fill would.
    const QRectF device = toDevice.mapRect(rect);
    const QRegion left = (gOcclusionFrame->region & target) - covered;
    if (left.isEmpty())
        return;
    painter->resetTransform();
    for (const QRect &piece : left)
        painter->fillRect(QRectF(piece) & device, color);
    painter->setWorldTransform(toDevice);
}
