#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Memory for the device-scale drawings views keep themselves (UIDeviceDrawing): blocks taken
// by a view and given back when it leaves its grid's band or is freed. A few given-back blocks
// are kept, already touched, for the next view's first paint: a fresh block's pages are handed
// over by the kernel one fault at a time when first written (a product picture's drawing is
// some 50 pages), and a row of new pictures painted for the first time in one frame paid that
// all at once. Kept blocks are bounded (two rows of a product grid). Main thread only.
class UIDeviceDrawingPool
{
public:
    struct Block {
        std::unique_ptr<uchar[]> data;
        size_t bytes = 0;
        bool fresh = false;   // made by the take that handed it out, not kept from a give
        explicit operator bool() const { return bool(data); }
    };
    static constexpr size_t kKeptBlocks = 8;

    static UIDeviceDrawingPool &shared();
    // A block of at least `bytes`: the smallest kept one that fits (and is not more than twice
    // as large), else a new one, written through once so that its pages are in memory.
    Block take(size_t bytes);
    // Keeps `block` for a later take, up to kKeptBlocks; beyond that it is freed.
    void give(Block block);
    size_t keptCount() const { return kept_.size(); }
    // Blocks made so far (not taken from the kept ones): diagnostics and tests.
    int madeCount() const { return made_; }
    // Frees the kept blocks (tests).
    void clear() { kept_.clear(); }

private:
    std::vector<Block> kept_;
    int made_ = 0;
};

// A view's own drawing at device scale, kept for each paint device as Qt's device coordinate
// item cache keeps it, and drawn the same way: a transparent picture of the view's bounding
// rectangle mapped to the device (rounded, one pixel more on each side), drawn into with the
// device painter's hints and transform, put down at whole device pixels, drawn anew after an
// invalidate(), a change of size or a transform that is more than a move, and put down
// unchanged after a move. The memory comes from UIDeviceDrawingPool, so that it can be taken
// ahead of the first paint (reserve) and given back when the view leaves (release).
// Owned by the view that draws through it; main thread only.
class UIDeviceDrawing
{
public:
    UIDeviceDrawing() = default;
    ~UIDeviceDrawing();
    UIDeviceDrawing(const UIDeviceDrawing &) = delete;
    UIDeviceDrawing &operator=(const UIDeviceDrawing &) = delete;

    // Paints what `draw` draws (the item's own paint, as Qt would call it into its pixmap) on
    // `painter`, the painter Qt hands the item for `widget`, through the kept drawing.
    void paint(QPainter *painter, const QWidget *widget, const QRectF &boundingRect,
               const std::function<void(QPainter *)> &draw);
    // The next paint on every device draws anew.
    void invalidate();
    // Takes a block ahead for a first drawing of `boundingRect` at `scale` device pixels per
    // point and `devicePixelRatio`, unless one is held already.
    void reserve(const QRectF &boundingRect, double scale, double devicePixelRatio);
    // Gives every block back to the pool; the next paint takes one and draws anew.
    void release();
    // Blocks held (drawings and the reserved one): diagnostics and tests.
    int heldBlocks() const;
    // How many paints (of any view) have taken a newly made block: each wrote fresh pages in
    // its frame. Diagnostics and tests.
    static int freshBlocksPainted();

    // The bytes of a drawing of `boundingRect` at `scale` and `devicePixelRatio` wherever it
    // lies on the device (the rounding of its edges can add a pixel).
    static size_t bytesFor(const QRectF &boundingRect, double scale, double devicePixelRatio);
    // Whether a picture drawn under `last` can be put down unchanged under `now`: `now` only
    // moves it, and scales it (or not) or turns it by a quarter, as Qt keeps a device pixmap.
    // Records `now` in `last` for the next paint.
    static bool onlyMovedSince(QTransform &last, const QTransform &now);

private:
    struct Entry {
        const QWidget *widget = nullptr;
        QPointer<QWidget> alive;   // null once the widget is gone (its entry is dropped)
        UIDeviceDrawingPool::Block block;
        QImage image;           // over the block's memory
        QSize deviceSize;       // in device-independent pixels
        QTransform lastTransform;
        bool dirty = true;
    };
    Entry &entryFor(const QWidget *widget);
    // Draws anew into `e` when it must; a block it takes has at least `capacity` bytes.
    void drawInto(Entry &e, QPainter *painter, const QRect &deviceRect, size_t capacity,
                  const std::function<void(QPainter *)> &draw);
    std::vector<Entry> entries_;
    UIDeviceDrawingPool::Block reserved_;
};
