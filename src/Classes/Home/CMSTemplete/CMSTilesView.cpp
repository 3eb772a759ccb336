/*
 * Lays repeated tiles out for two containers that share one reading of the template.
 * CMSTilesLayout reads five spacing numbers from "offsets", plus the chosen slice of "data_source"
 * and its tile template. The grid places an optional centred header, then tiles left to right,
 * wrapping to a new row when a tile would pass the right margin. The strip places its tiles in one
 * row inside a scroll view. Both remove old tiles, lay out, fit their size to the CMSSubView tiles
 * and then ask the target to re-apply dependences, in that order.
 */
#include "Classes/Home/CMSTemplete/CMSTilesView.h"

#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/uikit/UIScrollView.h"

#include <algorithm>

// ---- the shared reading --------------------------------------------------------------------

void CMSTilesLayout::reset(const PXJson &compoDic, const PXJson &data)
{
    *this = CMSTilesLayout();
    // The reset comes first, so a node missing from "offsets" leaves 0 rather than the number from
    // an earlier layout.
    readOffsets(compoDic, data);
}

void CMSTilesLayout::readOffsets(const PXJson &compoDic, const PXJson &data)
{
    const QString offsets = TempleteEngine::getUseableValueInCompoDic(compoDic, "offsets", data);
    if (offsets.isEmpty())
        return;
    // Node i of the brace string fills the i-th number: x offset, y offset, x gap, y gap and tail
    // gap.
    double *numbers[] = {&xoffset, &yoffset, &xblank, &yblank, &tailblank};
    for (int i = 0; i < 5; ++i) {
        const QString node = TempleteEngine::getNodeFormBraceString(offsets, i);
        // A null node (fewer than five given) keeps the number as it is; a node that is present
        // but empty is still parsed.
        if (!node.isNull())
            *numbers[i] = pxFloatValue(node);
    }
}

std::optional<std::pair<qsizetype, qsizetype>> CMSTilesLayout::chooseRange(const QString &range, qsizetype n)
{
    // With no range, all n items are chosen, starting at index 0.
    if (range.isEmpty())
        return std::make_pair(qsizetype(0), n);
    const QString first = TempleteEngine::getNodeFormBraceString(range, 0);
    const qsizetype start = first.isNull() ? 0 : pxIntValue(first);
    // The start must be an index of the array: for n = 5, a start of 5 or -1 gives nothing, while
    // a missing first node means 0.
    if (start < 0 || start > n - 1)
        return std::nullopt;
    qsizetype count = n - start;
    const QString second = TempleteEngine::getNodeFormBraceString(range, 1);
    // The second node caps the count at what remains, and a negative cap becomes 0: for n = 10,
    // start 7 with count 5 gives start 7 and count 3.
    if (!second.isEmpty())
        count = std::min(count, qsizetype(std::max(pxIntValue(second), 0)));
    return std::make_pair(start, count);
}

bool CMSTilesLayout::readItems(const PXJson &compoDic, const PXJson &data, bool useRange)
{
    items.clear();
    tileTemplete = PXJson();
    const PXJson source = TempleteEngine::getUseableDataInCompoDic(compoDic, "data_source", data);
    // A missing, non-array or empty source leaves both the items and the tile template cleared.
    if (!source.isArray() || source.isEmpty())
        return false;
    const QList<PXJson> all = source.elements();
    const QString range = useRange ? TempleteEngine::getUseableValueInCompoDic(compoDic, "data_range", data) : QString();
    const auto chosen = chooseRange(range, all.size());
    if (!chosen)
        return false;
    const PXJson tile = compoDic["tile_templete"];
    // A zero count (second node 0) or a tile template that is not an object also means nothing is
    // drawn.
    if (!tile.isObject() || chosen->second <= 0)
        return false;
    tileTemplete = tile;
    // chooseRange has already kept the slice within the array's bounds.
    items = all.mid(chosen->first, chosen->second);
    return true;
}

namespace {

// The tile made for one item, with its index when it takes one.
UIView *tilesMakeTile(const PXJson &compoDic, const PXJson &item, int index, CMSTempleteTarget *target)
{
    // Each tile is made against its own item as data.
    UIView *tile = ComponentCreator::cmsElementCreatedWithCompoDic(compoDic, item, target);
    if (auto *indexed = dynamic_cast<CMSTileIndexed *>(tile))
        indexed->setTileIndex(index);
    return tile;
}

// Removes every subview of `view` (the tiles of an earlier layout).
void tilesClear(UIView *view)
{
    // The loop runs over its own list, not the live one that removeFromSuperview shrinks.
    const QList<UIView *> old = view->subviews();
    for (UIView *v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
}

// Lays the container's tiles out, fits its size to them and has the root view re-apply the
// page's dependences.
template <typename Container>
void tilesLayOutAndReport(Container *view)
{
    // The order matters: the size is fitted to the tiles just placed, and only then are the
    // dependences re-applied against that size.
    view->layoutElements();
    view->fixContentSize();
    if (CMSTempleteTarget *t = view->target())
        t->callTargetFixDependence();
}

} // namespace

// ---- the grid ------------------------------------------------------------------------------

CMSTilesView::CMSTilesView(const QRectF &frame, const PXJson &templete, const PXJson &data)
    : UIView(frame), templete_(templete), templeteData_(data)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
}

void CMSTilesView::setTemplete(const PXJson &t)
{
    templete_ = t;
    builtWidth_.reset();
    setNeedsDisplay();
}

void CMSTilesView::setTempleteData(const PXJson &d)
{
    templeteData_ = d;
    builtWidth_.reset();
    setNeedsDisplay();
}

void CMSTilesView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Laid out again only when the width the rows wrap at has changed: growing to hold the
    // tiles redraws the grid, and must not add a second set.
    if (builtWidth_ && *builtWidth_ == frame().width())
        return;
    tilesLayOutAndReport(this);
}

void CMSTilesView::layoutElements()
{
    tilesClear(this);
    // Recorded before the early returns, so an empty template also counts as laid out at this
    // width and is not redone at every draw.
    builtWidth_ = frame().width();
    if (!templete_.isObject())
        return;
    layout_.reset(templete_, templeteData_);
    // The placing cursor starts at the top-left offsets.
    useableX_ = layout_.xoffset;
    useableY_ = layout_.yoffset;
    const PXJson header = templete_["header_templete"];
    // A header is drawn even when no items follow it.
    if (header.isObject())
        drawHeaderWithCompoDic(header, TempleteEngine::getUseableDataInCompoDic(templete_, "header_data_source", templeteData_));
    if (!layout_.readItems(templete_, templeteData_, true))
        return;
    for (int i = 0; i < layout_.items.size(); ++i)
        drawTileWithCompoDic(layout_.tileTemplete, layout_.items.at(i), i);
}

void CMSTilesView::drawHeaderWithCompoDic(const PXJson &compoDic, const PXJson &data)
{
    UIView *header = ComponentCreator::cmsElementCreatedWithCompoDic(compoDic, data, target());
    if (!header)
        return;
    QRectF f = header->frame();
    // Centred at the top: a header 300 wide in a grid 320 wide goes to x 10, and the tiles start
    // below it.
    f.moveTo((frame().width() - f.width()) / 2, 0);
    header->setFrame(f);
    addSubview(header);
    useableY_ += f.height();
}

UIView *CMSTilesView::drawTileWithCompoDic(const PXJson &compoDic, const PXJson &data, int index)
{
    UIView *tile = tilesMakeTile(compoDic, data, index, target());
    if (!tile)
        return nullptr;
    QRectF f = tile->frame();
    // A tile wraps when it is wider than the room left before the right margin, which is also
    // xoffset. In a grid 320 wide with xoffset 10, a tile 100 wide at x 230 has only 80 left, so
    // it moves to the next row. The row step is this tile's height plus yblank.
    if (f.width() > frame().width() - useableX_ - layout_.xoffset) {
        useableX_ = layout_.xoffset;
        useableY_ += f.height() + layout_.yblank;
    }
    f.moveTo(useableX_, useableY_);
    tile->setFrame(f);
    // The next tile starts after this one plus the x gap.
    useableX_ += f.width() + layout_.xblank;
    addSubview(tile);
    return tile;
}

void CMSTilesView::fixContentSize()
{
    // With no subviews the frame keeps its height.
    if (subviews().isEmpty())
        return;
    // Starting from the current height minus the tail gap means the frame only grows or stays the
    // same; the tail gap is added back below the lowest tile.
    double h = frame().height() - layout_.tailblank;
    for (UIView *v : subviews()) {
        // Only views of class CMSSubView count toward the height.
        if (qobject_cast<CMSSubView *>(v))
            h = std::max(h, v->frame().y() + v->frame().height());
    }
    QRectF f = frame();
    f.setHeight(h + layout_.tailblank);
    setFrame(f);
}

// ---- the strip -----------------------------------------------------------------------------

CMSHorizTilesView::CMSHorizTilesView(const QRectF &unscaled, const PXJson &templete, const PXJson &data)
    : UIView(unscaled), templete_(templete), templeteData_(data)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
    // Only the inner scroll view is scaled; the outer frame keeps the rectangle as given.
    const double s = kCMSTempleteScale;
    scrollView_ = new UIScrollView(QRectF(0, 0, unscaled.width() * s, unscaled.height() * s));
    scrollView_->setAlwaysBounceHorizontal(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(Qt::transparent);
    addSubview(scrollView_);
}

void CMSHorizTilesView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Built once only: unlike the grid, a change of width does not lay it out again.
    if (built_)
        return;
    tilesLayOutAndReport(this);
}

void CMSHorizTilesView::layoutElements()
{
    tilesClear(scrollView_);
    built_ = true;
    if (!templete_.isObject())
        return;
    layout_.reset(templete_, templeteData_);
    useableX_ = layout_.xoffset;
    useableY_ = layout_.yoffset;
    if (!layout_.readItems(templete_, templeteData_, true))
        return;
    for (int i = 0; i < layout_.items.size(); ++i)
        drawTileWithCompoDic(layout_.tileTemplete, layout_.items.at(i), i);
}

UIView *CMSHorizTilesView::drawTileWithCompoDic(const PXJson &compoDic, const PXJson &data, int index)
{
    UIView *tile = tilesMakeTile(compoDic, data, index, target());
    if (!tile)
        return nullptr;
    QRectF f = tile->frame();
    // There is no wrapping: every tile lands at the same y, and x only grows.
    f.moveTo(useableX_, useableY_);
    tile->setFrame(f);
    useableX_ += f.width() + layout_.xblank;
    scrollView_->addSubview(tile);
    return tile;
}

void CMSHorizTilesView::fixContentSize()
{
    // The content is at least as wide as the frame, so a short strip only bounces. A long strip
    // reaches xoffset past the right edge of its rightmost CMSSubView tile.
    double w = frame().width() - layout_.xoffset;
    for (UIView *v : scrollView_->subviews()) {
        if (qobject_cast<CMSSubView *>(v))
            w = std::max(w, v->frame().x() + v->frame().width());
    }
    scrollView_->setContentSize(QSizeF(layout_.xoffset + w, frame().height()));
}
