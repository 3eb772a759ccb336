#include "platform/uikit/UIDeviceDrawing.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// A drawing far larger than its device (this much wider or taller) is kept by Qt only in its
// visible part; such views draw straight onto the device instead (see paint).
constexpr double kDeviceDrawingLargeFactor = 1.2;
int gDeviceDrawingFreshPainted = 0;

// Qt maps the bounding rectangle to whole device pixels and adds one on every side.
constexpr int kDeviceDrawingMargin = 1;
// What rounding the edges of a rectangle at any fraction of a pixel can add to its size.
constexpr int kDeviceDrawingRoundingSlack = 1;

// The pixel format of a transparent device pixmap on this platform: the drawing holds the same
// pixels Qt's pixmap would.
QImage::Format deviceDrawingFormat()
{
    static const QImage::Format format = [] {
        QPixmap probe(1, 1);
        probe.fill(Qt::transparent);
        return probe.toImage().format();
    }();
    return format;
}

qsizetype deviceDrawingLineBytes(int width)
{
    const int bits = QImage::toPixelFormat(deviceDrawingFormat()).bitsPerPixel();
    return ((qsizetype(width) * bits + 31) / 32) * 4;
}

// A transform Qt puts a device pixmap down under unchanged after a move: it scales (or not)
// or turns by a quarter.
bool deviceDrawingKeepsUnder(const QTransform &t)
{
    if (t.type() <= QTransform::TxScale)
        return true;
    if (t.type() != QTransform::TxRotate || t.m11() != 0.0 || t.m22() != 0.0)
        return false;
    return std::abs(t.m12()) == 1.0 && std::abs(t.m21()) == 1.0;
}

// Whether a bounding rectangle draws anything: an empty side is widened a little first, so a
// line of zero width still counts (as Qt checks it).
bool deviceDrawingHasArea(QRectF r)
{
    constexpr double kWiden = 0.00001;
    if (r.width() == 0)
        r.adjust(-kWiden, 0, kWiden, 0);
    if (r.height() == 0)
        r.adjust(0, -kWiden, 0, kWiden);
    return !r.isEmpty();
}

} // namespace

// --- the pool -------------------------------------------------------------------------------

UIDeviceDrawingPool &UIDeviceDrawingPool::shared()
{
    // Never destroyed: views freed while the program ends still give their blocks back.
    static auto *pool = new UIDeviceDrawingPool;
    return *pool;
}

UIDeviceDrawingPool::Block UIDeviceDrawingPool::take(size_t bytes)
{
    auto best = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->bytes >= bytes && it->bytes <= 2 * bytes && (best == kept_.end() || it->bytes < best->bytes))
            best = it;
    if (best != kept_.end()) {
        Block block = std::move(*best);
        kept_.erase(best);
        return block;
    }
    Block block;
    block.data = std::make_unique<uchar[]>(bytes);   // zeroed: every page written once, now
    block.bytes = bytes;
    block.fresh = true;
    ++made_;
    return block;
}

void UIDeviceDrawingPool::give(Block block)
{
    block.fresh = false;
    if (block && kept_.size() < kKeptBlocks)
        kept_.push_back(std::move(block));
}

// --- one view's drawing ---------------------------------------------------------------------

UIDeviceDrawing::~UIDeviceDrawing()
{
    release();
}

size_t UIDeviceDrawing::bytesFor(const QRectF &boundingRect, double scale, double devicePixelRatio)
{
    const auto side = [&](double points) {
        const int device = int(std::ceil(points * scale)) + 2 * kDeviceDrawingMargin + kDeviceDrawingRoundingSlack;
        return int(std::ceil(device * devicePixelRatio));
    };
    return size_t(deviceDrawingLineBytes(side(boundingRect.width()))) * size_t(side(boundingRect.height()));
}

bool UIDeviceDrawing::onlyMovedSince(QTransform &last, const QTransform &now)
{
    bool invertible = true;
    QTransform moved = last.inverted(&invertible);
    if (invertible)
        moved *= now;
    last = now;
    return invertible && moved.type() <= QTransform::TxTranslate && deviceDrawingKeepsUnder(now);
}

UIDeviceDrawing::Entry &UIDeviceDrawing::entryFor(const QWidget *widget)
{
    // A widget gone: its drawing goes (another one made at its address starts afresh).
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->widget && !it->alive) {
            it->image = QImage();
            UIDeviceDrawingPool::shared().give(std::move(it->block));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (Entry &e : entries_)
        if (e.widget == widget)
            return e;
    entries_.emplace_back();
    entries_.back().widget = widget;
    entries_.back().alive = const_cast<QWidget *>(widget);
    return entries_.back();
}

void UIDeviceDrawing::paint(QPainter *painter, const QWidget *widget, const QRectF &boundingRect,
                            const std::function<void(QPainter *)> &draw)
{
    if (!deviceDrawingHasArea(boundingRect))
        return;
    const QTransform world = painter->worldTransform();
    const QRect deviceRect = world.mapRect(boundingRect).toRect().adjusted(-kDeviceDrawingMargin, -kDeviceDrawingMargin,
                                                                            kDeviceDrawingMargin, kDeviceDrawingMargin);
    if (deviceRect.isEmpty())
        return;
    const QRect viewRect = widget ? widget->rect() : QRect();
    if (widget && !viewRect.intersects(deviceRect))
        return;
    if (widget && !viewRect.contains(deviceRect)
        && (viewRect.width() * kDeviceDrawingLargeFactor < deviceRect.width()
            || viewRect.height() * kDeviceDrawingLargeFactor < deviceRect.height())) {
        draw(painter);
        return;
    }
    Entry &e = entryFor(widget);
    if (!onlyMovedSince(e.lastTransform, world))
        e.dirty = true;
    // Blocks of one size for one bounding rectangle and scale wherever it lies, as reserve takes
    // them: a block given back fits the next picture of the grid.
    const double scale = world.type() <= QTransform::TxScale && world.m11() == world.m22() ? world.m11() : 0;
    const size_t capacity = scale > 0 ? bytesFor(boundingRect, scale, painter->device()->devicePixelRatio()) : 0;
    drawInto(e, painter, deviceRect, capacity, draw);
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(deviceRect.topLeft()), e.image);
    painter->setWorldTransform(world);
}

void UIDeviceDrawing::drawInto(Entry &e, QPainter *painter, const QRect &deviceRect, size_t capacity,
                               const std::function<void(QPainter *)> &draw)
{
    const double ratio = painter->device()->devicePixelRatio();
    if (e.image.isNull() || deviceRect.size() != e.deviceSize || ratio != e.image.devicePixelRatio()) {
        const QSize pixels = deviceRect.size() * ratio;   // rounded as Qt sizes its pixmap
        const qsizetype lineBytes = deviceDrawingLineBytes(pixels.width());
        const size_t bytes = size_t(lineBytes) * size_t(pixels.height());
        e.image = QImage();
        if (!e.block || e.block.bytes < bytes) {
            UIDeviceDrawingPool::shared().give(std::move(e.block));
            if (reserved_ && reserved_.bytes >= bytes)
                e.block = std::move(reserved_);
            else
                e.block = UIDeviceDrawingPool::shared().take(std::max(bytes, capacity));
            if (e.block.fresh)
                ++gDeviceDrawingFreshPainted;
            e.block.fresh = false;
        }
        e.image = QImage(e.block.data.get(), pixels.width(), pixels.height(), lineBytes, deviceDrawingFormat());
        e.image.setDevicePixelRatio(ratio);
        e.deviceSize = deviceRect.size();
        e.dirty = true;
    }
    if (!e.dirty)
        return;
    e.image.fill(Qt::transparent);
    QPainter into(&e.image);
    into.setRenderHints(into.renderHints(), false);
    into.setRenderHints(painter->renderHints(), true);
    into.setWorldTransform(painter->worldTransform() * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y()));
    draw(&into);
    into.end();
    e.dirty = false;
}

void UIDeviceDrawing::invalidate()
{
    for (Entry &e : entries_)
        e.dirty = true;
}

void UIDeviceDrawing::reserve(const QRectF &boundingRect, double scale, double devicePixelRatio)
{
    if (reserved_ || !entries_.empty() || scale <= 0 || devicePixelRatio <= 0 || boundingRect.isEmpty())
        return;
    reserved_ = UIDeviceDrawingPool::shared().take(bytesFor(boundingRect, scale, devicePixelRatio));
    reserved_.fresh = false;   // its pages were written now, not in a paint
}

void UIDeviceDrawing::release()
{
    for (Entry &e : entries_) {
        e.image = QImage();
        UIDeviceDrawingPool::shared().give(std::move(e.block));
    }
    entries_.clear();
    UIDeviceDrawingPool::shared().give(std::move(reserved_));
    reserved_ = {};
}

int UIDeviceDrawing::freshBlocksPainted()
{
    return gDeviceDrawingFreshPainted;
}

int UIDeviceDrawing::heldBlocks() const
{
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry &e) { return bool(e.block); }))
           + (reserved_ ? 1 : 0);
}
