#include "platform/uikit/UIViewBorder.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

// The rasteriser's fixed point: positions on this grid add and scale without rounding.
constexpr double kViewBorderGrid = 64;
constexpr int kViewBorderMaxScale = 4;
constexpr double kViewBorderMaxSide = 4096;
// An outline that comes out as more pieces than this is not worth keeping (a dashed or odd
// pen): it is stroked.
constexpr size_t kViewBorderMaxPieces = 16;
constexpr size_t kViewBorderShapeLimit = 256;

bool gViewBorderShortcut = true;

bool viewBorderOnGrid(double v)
{
    const double s = v * kViewBorderGrid;
    return std::abs(v) < 1e6 && s == std::round(s);
}

bool viewBorderWholeScale(double m)
{
    return m >= 1 && m <= kViewBorderMaxScale && m == std::round(m);
}

// One outline: its size, pen and where it starts inside a device pixel. Two borders with equal
// keys cover the same pixels, one moved a whole number of pixels from the other.
using ViewBorderKey = std::tuple<double, double, double, double, double, double, double, bool, int, int>;

struct ViewBorderShape
{
    bool exact = false;
    // The stroked pixels, in device pixels from the pixel the outline's corner lies in.
    std::vector<QRect> pieces;
};

std::map<ViewBorderKey, ViewBorderShape> &viewBorderShapes()
{
    static std::map<ViewBorderKey, ViewBorderShape> shapes;
    return shapes;
}

// The runs of stroked pixels of each row, rows with the same runs joined into rectangles. False
// when a pixel is partly covered (the fill could not write the same value).
bool viewBorderPiecesOf(const QImage &img, const QPoint &origin, std::vector<QRect> &pieces)
{
    std::vector<std::pair<int, int>> open;   // runs of the rows above, still growing
    std::vector<int> openTop;
    const auto close = [&](int bottom) {
        for (size_t i = 0; i < open.size(); ++i)
            pieces.emplace_back(QPoint(open[i].first, openTop[i]) - origin, QPoint(open[i].second - 1, bottom) - origin);
        open.clear();
        openTop.clear();
    };
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < img.width();) {
            const int a = qAlpha(row[x]);
            if (a != 0 && a != 255)
                return false;
            if (a == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < img.width() && qAlpha(row[x]) == 255)
                ++x;
            runs.emplace_back(start, x);
        }
        if (runs != open) {
            close(y - 1);
            open = runs;
            openTop.assign(runs.size(), y);
        }
    }
    close(img.height() - 1);
    return pieces.size() <= kViewBorderMaxPieces;
}

// Strokes the outline as the painter would, moved to a scratch image by a whole number of
// pixels, and keeps what it covered.
ViewBorderShape viewBorderShapeFor(const QPainter *painter, const QRectF &rect, const QPen &pen, const QTransform &t, int pad)
{
    const QRectF device = t.mapRect(rect);
    const QPoint corner(int(std::floor(device.x())), int(std::floor(device.y())));
    QImage scratch(int(std::ceil(device.width())) + 2 * pad + 2, int(std::ceil(device.height())) + 2 * pad + 2,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter sp(&scratch);
        sp.setRenderHints(painter->renderHints());
        sp.setWorldTransform(QTransform(t.m11(), 0, 0, t.m22(), t.dx() - corner.x() + pad, t.dy() - corner.y() + pad));
        QPen white = pen;
        white.setColor(Qt::white);
        sp.setPen(white);
        sp.setBrush(Qt::NoBrush);
        sp.drawRect(rect);
    }
    ViewBorderShape shape;
    shape.exact = viewBorderPiecesOf(scratch, QPoint(pad, pad), shape.pieces);
    return shape;
}

// Whether the fill can stand for the stroke here: see the header. `pad` is the margin the
// stroke may reach beyond the rectangle, in device pixels.
bool viewBorderShortcutApplies(const QPainter *painter, const QRectF &rect, const QPen &pen, const QTransform &t, int pad)
{
    const QPaintDevice *dev = painter->device();
    const QPaintEngine *engine = painter->paintEngine();
    if (!gViewBorderShortcut || !dev || !engine || engine->type() != QPaintEngine::Raster || dev->devicePixelRatio() != 1.0)
        return false;
    if (painter->testRenderHint(QPainter::Antialiasing) || painter->hasClipping() || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->brush().style() != Qt::NoBrush)
        return false;
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
        return false;
    if (t.type() > QTransform::TxScale || !viewBorderWholeScale(t.m11()) || !viewBorderWholeScale(t.m22()))
        return false;
    for (double v : {rect.x(), rect.y(), rect.width(), rect.height(), t.dx(), t.dy(), pen.widthF()})
        if (!viewBorderOnGrid(v))
            return false;
    const QRectF device = t.mapRect(rect);
    if (device.width() <= 0 || device.height() <= 0 || device.width() > kViewBorderMaxSide || device.height() > kViewBorderMaxSide)
        return false;
    // Wholly inside the device, so that neither stroke is cut at the device's edge.
    return device.adjusted(-pad, -pad, pad, pad).toAlignedRect().intersected(QRect(0, 0, dev->width(), dev->height()))
        == device.adjusted(-pad, -pad, pad, pad).toAlignedRect();
}

} // namespace

void UIViewBorder::setShortcutEnabled(bool enabled)
{
    gViewBorderShortcut = enabled;
}

void UIViewBorder::drawSquare(QPainter *painter, const QRectF &rect, const QPen &pen)
{
    const QTransform t = painter->worldTransform();
    const double scale = std::max(std::abs(t.m11()), std::abs(t.m22()));
    const int pad = int(std::ceil(std::max(pen.widthF(), 1.0) * scale / 2)) + 1;
    if (!viewBorderShortcutApplies(painter, rect, pen, t, pad)) {
        painter->drawRect(rect);
        return;
    }
    const QRectF device = t.mapRect(rect);
    const double fx = device.x() - std::floor(device.x());
    const double fy = device.y() - std::floor(device.y());
    const ViewBorderKey key{fx, fy, rect.width(), rect.height(), t.m11(), t.m22(), pen.widthF(), pen.isCosmetic(),
                        int(pen.joinStyle()), int(pen.capStyle())};
    auto &shapes = viewBorderShapes();
    auto it = shapes.find(key);
    if (it == shapes.end()) {
        if (shapes.size() >= kViewBorderShapeLimit)
            shapes.clear();
        it = shapes.emplace(key, viewBorderShapeFor(painter, rect, pen, t, pad)).first;
    }
    if (!it->second.exact) {
        painter->drawRect(rect);
        return;
    }
    const QPoint corner(int(std::floor(device.x())), int(std::floor(device.y())));
    const QColor color = pen.color();
    painter->setWorldTransform(QTransform());
    for (const QRect &piece : it->second.pieces)
        painter->fillRect(piece.translated(corner), color);
    painter->setWorldTransform(t);
}
