#include "platform/uikit/UIPageControl.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

UIPageControl::UIPageControl(const QRectF &frame) : UIControl(frame) {}

void UIPageControl::setNumberOfPages(int n)
{
    pages_ = std::max(0, n);
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    displayed_ = current_;
    update();
}

void UIPageControl::setCurrentPage(int p)
{
    current_ = std::clamp(p, 0, std::max(0, pages_ - 1));
    displayed_ = current_;
    update();
}

void UIPageControl::setHidesForSinglePage(bool h)
{
    hidesForSingle_ = h;
    update();
}

void UIPageControl::updateCurrentPageDisplay()
{
    displayed_ = current_;
    update();
}

bool UIPageControl::isDisplayHidden() const { return pages_ == 0 || (hidesForSingle_ && pages_ == 1); }

QSizeF UIPageControl::sizeForNumberOfPages(int n) const
{
    if (n <= 0)
        return QSizeF(0, 36);
    return QSizeF(n * kDotSize + (n - 1) * kDotSpacing, 36);
}

QPointF UIPageControl::dotCenter(int page) const
{
    const QRectF b = bounds();
    const double w = sizeForNumberOfPages(pages_).width();
    const double x0 = b.center().x() - w / 2 + kDotSize / 2;
    return QPointF(x0 + page * (kDotSize + kDotSpacing), b.center().y());
}

void UIPageControl::endTrackingWithTouch(UITouch *touch, UIEvent *event)
{
    const QPointF p = touch->locationInView(this);
    if (!bounds().contains(p) || pages_ <= 1)
        return;
    const int next = p.x() < bounds().center().x() ? current_ - 1 : current_ + 1;
    if (next < 0 || next >= pages_)
        return;
    current_ = next;
    if (!defers_)
        displayed_ = current_;
    update();
    sendActionsForControlEvents(UIControlEventValueChanged, event);
}

namespace {
bool gPageControlStamps = true;
// Stamps a control keeps: a dot in each of its two colours for a few dots; the oldest go first.
constexpr std::size_t kPageControlMaxStamps = 16;

// Draws a dot as the control always has: an antialiased disc without outline.
void pageControlDrawDot(QPainter *p, const QPointF &center, const QColor &color)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawEllipse(center, UIPageControl::kDotSize / 2, UIPageControl::kDotSize / 2);
}

// Whether a stamp put down with `p` shows what drawing the dot with it would: the raster
// engine blending over the whole picture at full opacity, into the 32-bit pixels of a window's
// backing store (the formats stamps are compared in), with no device transform of its own (a
// device pixel ratio, an offset into a backing store) beside the view's.
bool pageControlCanStamp(const QPainter *p)
{
    if (!gPageControlStamps || !p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster
        || p->opacity() < 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver
        || p->deviceTransform() != p->worldTransform())
        return false;
    const QPaintDevice *device = p->device();
    if (device && device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage *>(device)->format();
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    }
    return true;
}
} // namespace

void UIPageControl::setDotStampsEnabled(bool enabled) { gPageControlStamps = enabled; }

const UIPageControl::DotStamp *UIPageControl::dotStamp(const QTransform &toDevice, const QPointF &center,
                                                       const QColor &color)
{
    const QRgb rgba = color.rgba();
    const auto same = [&](const DotStamp &s) {
        return s.color == rgba && s.center.x() == center.x() && s.center.y() == center.y()
               && s.toDevice == toDevice;
    };
    const auto found = std::find_if(stamps_.begin(), stamps_.end(), same);
    if (found == stamps_.end()) {
        // Stamped where it is drawn a second time: a dot moving with its page never stays.
        if (stamps_.size() >= kPageControlMaxStamps)
            stamps_.erase(stamps_.begin());
        stamps_.push_back(DotStamp{toDevice, center, rgba, QImage(), QPoint()});
        return nullptr;
    }
    if (!found->pixels.isNull())
        return &*found;
    const double r = kDotSize / 2;
    const QRect box = toDevice.mapRect(QRectF(center.x() - r, center.y() - r, 2 * r, 2 * r)).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.left() < 0 || box.top() < 0)
        return nullptr;
    // Drawn at its very place on a transparent picture as large as that part of the device, with
    // the window's transform: the same path through the same rasterizer gives each pixel the
    // same coverage, and the disc blended over nothing, put down over the window, blends as the
    // disc drawn there does. Only the box's pixels are cleared and touched.
    QImage scratch(box.right() + 1, box.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(scratch.scanLine(y)) + box.left(), box.width(), QRgb(0));
    {
        QPainter painter(&scratch);
        painter.setWorldTransform(toDevice);
        pageControlDrawDot(&painter, center, color);
    }
    found->pixels = scratch.copy(box);
    found->at = box.topLeft();
    return &*found;
}

void UIPageControl::paintContent(QPainter *p)
{
    if (isDisplayHidden())
        return;
    const QPointF shift = presentation().bounds.topLeft() - bounds().topLeft();
    const bool stamped = pageControlCanStamp(p);
    const QTransform toDevice = p->worldTransform();
    p->save();
    // Stamps go down one to one at whole pixels: without smooth sampling the raster engine
    // blends each straight onto the device instead of setting it up as a texture, the same
    // source-over arithmetic for the same pixels (dots drawn afresh do not sample pictures).
    if (stamped)
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int i = 0; i < pages_; ++i) {
        const QColor &color = i == displayed_ ? currentDot_ : dot_;
        const QPointF c = dotCenter(i) + shift;
        const DotStamp *stamp = stamped ? dotStamp(toDevice, c, color) : nullptr;
        if (!stamp) {
            p->setWorldTransform(toDevice);
            pageControlDrawDot(p, c, color);
            continue;
        }
        p->resetTransform();
        p->drawImage(stamp->at, stamp->pixels);
    }
    p->restore();
}
