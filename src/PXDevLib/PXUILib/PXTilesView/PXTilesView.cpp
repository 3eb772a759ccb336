#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIWindow.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

float floatParam(const QVariantMap &params, const char *key)
{
    const QVariant v = params.value(QLatin1String(key));
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return pxFloatValue(v.toString());
    return v.toFloat();
}

// The band a tile must lie in wholly to hold a view: the visible area and a tallest tile's
// height above and below it.
QRectF pxTilesBand(const UIScrollView *content, double maxTileHeight)
{
    return QRectF(0, content->contentOffset().y() - maxTileHeight, content->frame().width(),
                  content->frame().height() + 2.0 * maxTileHeight);
}

// Runs the display passes a view and its subviews wait for, also outside a window.
void pxTilesViewDisplayTree(UIView *view)
{
    view->displayIfNeeded();
    for (UIView *sub : view->subviews())
        pxTilesViewDisplayTree(sub);
}

// Hides a tile that left the band. Hiding an item repaints it and its children and drops the
// children's device pixmaps (the pictures' and labels' drawings); a tile that says its children
// draw inside it is repainted as one, and its view keeps its pixmaps for the tile it shows next:
// drawn into again there instead of made anew (fresh memory) at its first paint.
void pxTilesViewHideKeepingPixmaps(PXTView *tile)
{
    const bool contained = tile->flags() & QGraphicsItem::ItemContainsChildrenInShape;
    tile->setFlag(QGraphicsItem::ItemContainsChildrenInShape, true);
    tile->setHidden(true);
    tile->setFlag(QGraphicsItem::ItemContainsChildrenInShape, contained);
}

// A view handed out again keeps the device pixmaps of its pictures and labels (see leaving_),
// drawn where it showed last. Qt puts such a pixmap down unchanged at any whole-pixel move, but a
// tile in another column can sit half a pixel apart: its text and edges are drawn again for the
// new place, into the pixmaps they have, as a view drawn there first would look.
void pxTilesViewRedrawCached(UIView *view)
{
    auto *picture = qobject_cast<UIImageView *>(view);
    if (view->cacheMode() != QGraphicsItem::NoCache || (picture && picture->drawsThroughOwnDrawing()))
        view->update();
    for (UIView *sub : view->subviews())
        pxTilesViewRedrawCached(sub);
}

// The pictures of `view`'s tree that keep their own drawings take its memory now (`reserve`), a
// turn ahead of their first paint, or give it back to the pool as the view leaves the band:
// the next view to enter takes it, its pages already in memory. True when a picture took memory.
bool pxTilesViewOwnDrawings(UIView *view, bool reserve)
{
    bool took = false;
    if (auto *picture = qobject_cast<UIImageView *>(view); picture && picture->keepsOwnDrawing()) {
        if (!reserve) {
            picture->releaseOwnDrawing();
        } else if (picture->ownDrawing()->heldBlocks() == 0) {
            picture->reserveOwnDrawing();
            took = picture->ownDrawing()->heldBlocks() > 0;
        }
    }
    for (UIView *sub : view->subviews())
        took = pxTilesViewOwnDrawings(sub, reserve) || took;
    return took;
}

// Draws the shown labels of `view`'s tree once into a scratch pixel at the window's scale: their
// lines are laid out and shaped, and their glyphs rasterised, before their first paint in the
// window, which then only puts the glyphs down.
void pxTilesViewShapeTexts(UIView *view)
{
    static QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    double scale = 1;
    if (UIWindow *w = UIApplication::sharedApplication()->keyWindow(); w && w->hasScreenView()) {
        const QTransform t = w->screenView()->viewportTransform();
        if (t.type() <= QTransform::TxScale && t.m11() > 0)
            scale = t.m11();
    }
    QPainter painter(&scratch);
    const std::function<void(UIView *)> visit = [&](UIView *v) {
        if (v->isHidden())
            return;
        if (auto *label = qobject_cast<UILabel *>(v); label && !label->text().isEmpty()) {
            painter.save();
            painter.scale(scale, scale);
            label->paint(&painter, nullptr, nullptr);
            painter.restore();
        }
        for (UIView *sub : v->subviews())
            visit(sub);
    };
    visit(view);
}

// Whether one of `tiles` shows in a scroll view `height` points tall at offset `y` and did not at
// `lastY`: the frame of this step paints it for the first time (its pictures and labels fill
// their device pixmaps).
bool pxTilesViewSomeTileComesIntoView(const std::vector<QPointer<PXTView>> &tiles, double lastY, double y, double height)
{
    for (const auto &t : tiles) {
        if (!t)
            continue;
        const QRectF f = t->frame();
        const auto showsAt = [&](double top) { return f.bottom() > top && f.top() < top + height; };
        if (showsAt(y) && !showsAt(lastY))
            return true;
    }
    return false;
}

const QString kLoadingText = QStringLiteral("正在玩儿命加载中...");
const QString kEndText = QStringLiteral("亲, 已经翻到家咯...");

} // namespace

PXTilesView::PXTilesView(const QRectF &frame) : UIView(frame)
{
    const double W = frame.width(), H = frame.height();
    setBackgroundColor(Qt::transparent);

    contentView_ = new UIScrollView(QRectF(0, 0, W, H));
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setBounces(true);
    contentView_->setAlwaysBounceVertical(true);
    contentView_->setShowsVerticalScrollIndicator(true);
    contentView_->setDecelerationRate(UIScrollViewDecelerationRateFast);
    contentView_->setDelegate(this);
    contentView_->setContentSize(QSizeF(W, H));
    addSubview(contentView_);

    moreView_ = new UIView(QRectF(0, H, W, 40));
    moreView_->setBackgroundColor(Qt::transparent);
    moreView_->setRetainedWhenDetached(true);
    if (PXFunction::checkIsIPad()) {
        setMoreFooterStyle(true);
    } else {
        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
        spinner->setFrame(QRectF((W - 20) / 2, 10, 20, 20));
        spinner->startAnimating();
        moreView_->addSubview(spinner);
    }

    dragRefreshControll_ = new UIRefreshControl();
    dragRefreshControll_->setRetainedWhenDetached(true);
    dragRefreshControll_->addTarget(this, [this](UIControl *, UIEvent *) { dragRefreshAction(); },
                                    UIControlEventValueChanged);
}

PXTilesView::~PXTilesView()
{
    PXFunction::safelyReleaseDelegate(this);
    contentView_->setDelegate(nullptr);
    for (const PreparedTile &p : prepared_) {
        if (p.view && !p.view->parentItem())
            delete p.view.data();
    }
    for (const auto &t : tiles_) {
        if (t && !t->parentItem())
            delete t.data();
    }
    for (const auto &v : pool_) {
        if (v && !v->parentItem())
            delete v.data();
    }
    // Parts that are not attached at the moment belong to the grid all the same.
    for (UIView *v : {moreView_.data(), static_cast<UIView *>(dragRefreshControll_.data()),
                      static_cast<UIView *>(logoHeaderView_.data()), static_cast<UIView *>(logoFooterView_.data())}) {
        if (v && !v->parentItem())
            delete v;
    }
}

PXTilesView *PXTilesView::makeProductGrid(const QRectF &frame, PXTilesViewDataSource *dataSource,
                                          PXTilesViewDelegate *delegate, const PXTileGridSpacing &spacing)
{
    auto *grid = new PXTilesView(frame);
    grid->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    grid->setBackgroundColor(Qt::transparent);
    grid->setDataSource(dataSource);
    grid->setDelegate(delegate);
    grid->setLoadMoreEnabled(true);
    grid->setShadowEnabled(true);
    grid->setParams({{QStringLiteral("x_offset"), QString::number(spacing.xOffset)},
                     {QStringLiteral("y_offset"), QString::number(spacing.yOffset)},
                     {QStringLiteral("x_blank"), QString::number(spacing.xBlank)},
                     {QStringLiteral("y_blank"), QString::number(spacing.yBlank)},
                     {QStringLiteral("tail_blank"), QString::number(spacing.tailBlank)}});
    return grid;
}

void PXTilesView::setParams(const QVariantMap &params)
{
    params_ = params;
    xoffset_ = floatParam(params, "x_offset");
    yoffset_ = floatParam(params, "y_offset");
    xblank_ = floatParam(params, "x_blank");
    yblank_ = floatParam(params, "y_blank");
    tailblank_ = floatParam(params, "tail_blank");
}

QList<PXTView *> PXTilesView::tiles() const
{
    QList<PXTView *> out;
    for (const auto &t : tiles_)
        if (t)
            out << t.data();
    return out;
}

void PXTilesView::dropPlaceholder(PXTView *tile)
{
    if (tile->superview()) {
        tile->setRetainedWhenDetached(false);
        tile->removeFromSuperview();
    } else {
        delete tile;
    }
}

void PXTilesView::clearTiles()
{
    releaseLeavingTiles(true);
    dropPreparedTiles(false);
    for (const auto &t : tiles_) {
        if (t)
            dropPlaceholder(t.data());
    }
    for (const auto &v : pool_) {
        if (v && !v->parentItem())
            delete v.data();
    }
    pool_.clear();
    tiles_.clear();
    byTop_.clear();
    holding_.clear();
    hasReference_ = false;
    maxBottom_ = 0;
    maxTileHeight_ = 0;
    placedCount_ = 0;
}

UIView *PXTilesView::dequeueReusableTile(const QMetaObject &type)
{
    if (offered_ && offered_->metaObject() == &type) {
        UIView *view = offered_.data();
        offered_.clear();
        return view;
    }
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        UIView *view = it->data();
        if (view && view->metaObject() == &type) {
            pool_.erase(it);
            view->setRetainedWhenDetached(false);
            return view;
        }
    }
    return nullptr;
}

void PXTilesView::poolView(UIView *view, bool takeOut)
{
    if (!view)
        return;
    view->setRetainedWhenDetached(true);
    if (takeOut && view->superview())
        view->removeFromSuperview();
    pxTilesViewOwnDrawings(view, false);
    pool_.push_back(view);
    if (pool_.size() > kReusePoolLimit) {
        // A view left in a hidden placeholder is the grid's own, never shown there again.
        UIView *oldest = pool_.front().data();
        auto *holder = oldest ? qobject_cast<PXTView *>(oldest->superview()) : nullptr;
        if (oldest && (!oldest->parentItem() || (holder && holder->tileView() != oldest)))
            delete oldest;
        pool_.erase(pool_.begin());
    }
}

void PXTilesView::releaseLeavingTiles(bool all)
{
    std::vector<QPointer<PXTView>> still;
    for (const auto &t : std::exchange(leaving_, {})) {
        if (!t)
            continue;
        // Views waiting in it stay there, in the scene and hidden, until handed out again:
        // taken out of the scene they would lose their pixmaps.
        if (!all && !t->subviews().isEmpty()) {
            still.push_back(t);
            continue;
        }
        if (t->superview())
            t->removeFromSuperview();
        emptyLeavingTile(t);
        t->setHidden(false);
    }
    leaving_ = std::move(still);
}

void PXTilesView::emptyLeavingTile(PXTView *tile)
{
    for (UIView *v : QList<UIView *>(tile->subviews())) {
        if (v != tile->tileView())
            v->removeFromSuperview();
    }
}

void PXTilesView::showLeavingTile(PXTView *tile)
{
    leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), tile), leaving_.end());
    emptyLeavingTile(tile);
    tile->setHidden(false);
}

PXTView *PXTilesView::takePlaceholder(const QRectF &rect)
{
    PXTView *tile = nullptr;
    while (!tile && nextSpare_ < spare_.size())
        tile = spare_.at(nextSpare_++).data();
    if (!tile)
        return new PXTView(rect);
    tile->removeCover();
    tile->setFrame(rect);
    return tile;
}

bool PXTilesView::dataSourceHasTile(qint64 index)
{
    PXTilesViewDataSource *ds = dataSource();
    return ds && index >= 0 && index < ds->numberOfTilesInTilesView(this);
}

void PXTilesView::fillPlaceholder(PXTView *tile, qint64 index, UIView *made)
{
    UIView *view = made;
    if (!view && dataSourceHasTile(index)) {
        offered_ = tile->tileView();
        view = dataSource()->tilesViewViewForIndex(this, index);
        offered_.clear();
    }
    if (view && view != tile->tileView()) {
        view->setFrame(QRectF(QPointF(0, 0), tile->frame().size()));
        pxTilesViewRedrawCached(view);
    }
    tile->setTileView(view);
}

QRectF PXTilesView::rectForTile(UIView *view)
{
    return view ? rectForTileSize(view->frame().size()) : QRectF();
}

QRectF PXTilesView::rectForTileSize(const QSizeF &size) const
{
    const double contentWidth = contentView_->contentSize().width();
    const double w = size.width(), h = size.height();
    if (w > contentWidth - 2.0 * xoffset_)
        return QRectF();
    double x = xoffset_, rowTop = yoffset_, bottom = yoffset_;
    if (hasReference_ && reference_.bottom() >= bottom) {
        x = reference_.right();
        rowTop = reference_.y();
        bottom = reference_.bottom();
    }
    if (x > xoffset_)
        x += xblank_;
    if (bottom > yoffset_)
        bottom += yblank_;
    if (w > contentWidth - x - xoffset_)
        return QRectF(xoffset_, bottom, w, h);
    return QRectF(x, rowTop, w, h);
}

void PXTilesView::addPlaceholder(PXTView *tile, bool inBand)
{
    // Only placeholders near the visible area sit in the scroll view; the others wait outside
    // it with their frames, so that scrolling and drawing cost the band, not the whole grid.
    tile->setRetainedWhenDetached(true);
    if (inBand && tile->superview() != contentView_)
        contentView_->addSubview(tile);
    tiles_.push_back(tile);
    const QRectF f = tile->frame();
    if (!hasReference_ || f.bottom() >= reference_.bottom()) {
        reference_ = f;
        hasReference_ = true;
    }
    maxBottom_ = std::max(maxBottom_, f.bottom());
    // Placement rarely goes upwards; keep the sorted list cheap for the usual case.
    auto pos = std::upper_bound(byTop_.begin(), byTop_.end(), f.y(),
                                [](double y, PXTView *t) { return y < t->frame().y(); });
    byTop_.insert(pos, tile);
}

void PXTilesView::reloadTiles()
{
    releaseLeavingTiles(true);
    dropPreparedTiles(false);
    // The last placing's placeholders wait in spare_ for the new tiles; those left over go.
    spare_ = std::move(tiles_);
    nextSpare_ = 0;
    tiles_.clear();
    byTop_.clear();
    holding_.clear();
    hasReference_ = false;
    maxBottom_ = 0;
    maxTileHeight_ = 0;
    placedCount_ = 0;
    placeTiles(0);
    for (size_t i = nextSpare_; i < spare_.size(); ++i) {
        if (PXTView *t = spare_.at(i).data())
            dropPlaceholder(t);
    }
    spare_.clear();
    nextSpare_ = 0;
}

void PXTilesView::appendTiles()
{
    PXTilesViewDataSource *ds = dataSource();
    const qint64 count = ds ? ds->numberOfTilesInTilesView(this) : 0;
    if (count < placedCount_) {
        reloadTiles();
        return;
    }
    placeTiles(placedCount_);
}

bool PXTilesView::tileForPlacing(qint64 index, QSizeF &size, UIView *&view, QList<UIView *> &unused)
{
    view = nullptr;
    PXTilesViewDataSource *ds = dataSource();
    if (!ds)
        return false;
    size = ds->tilesViewSizeForIndex(this, index);
    if (size.isValid())
        return true;
    view = ds->tilesViewViewForIndex(this, index);
    if (!view)
        return false;
    if (auto *button = dynamic_cast<UIButton *>(view)) {
        const QString title = button->titleLabel() ? button->titleLabel()->text() : QString();
        PXLOG(QStringLiteral("tile button title: %1").arg(title));
        if (!PXFunction::checkStringValid(QVariant(title))) {
            unused << view;
            return false;
        }
    }
    size = view->frame().size();
    return true;
}

void PXTilesView::placeTiles(qint64 from)
{
    PXTilesViewDataSource *ds = dataSource();
    const qint64 count = ds ? ds->numberOfTilesInTilesView(this) : 0;
    if (count > from) {
        double maxRight = 0;
        QList<UIView *> unused;
        for (qint64 i = from; i < count; ++i) {
            QSizeF size;
            UIView *view = nullptr;
            if (!tileForPlacing(i, size, view, unused))
                continue;
            const QRectF rect = view ? rectForTile(view) : rectForTileSize(size);
            if (rect.width() == 0 && rect.height() == 0) {
                if (view)
                    unused << view;
                continue;
            }
            maxTileHeight_ = std::max(maxTileHeight_, float(rect.height()));
            PXTView *tile = takePlaceholder(rect);
            tile->setDelegate(this);
            tile->setIndex(i);
            tile->setCoverEnabled(shadowEnabled_);
            const bool inBand = checkTileRectIsVisible(rect);
            if (inBand) {
                fillPlaceholder(tile, i, view);
                if (tile->tileView()) {
                    holding_.push_back(tile);
                    maxRight = std::max(maxRight, rect.right());
                }
            } else {
                if (view)
                    unused << view;
                poolView(tile->tileView());
                tile->setTileView(nullptr);
                if (tile->superview())
                    tile->removeFromSuperview();
            }
            addPlaceholder(tile, inBand);
        }
        setContentViewContentSize(maxRight);
        // The views made for tiles outside the band go now, not when the grid goes.
        for (UIView *v : unused) {
            if (v && !v->parentItem() && !v->scene() && !v->isRetainedWhenDetached())
                delete v;
        }
    }
    placedCount_ = std::max(count, from);
    fixContentSize();
    doneLoading();
    prepareWhileResting();
}

bool PXTilesView::checkTileRectIsVisible(const QRectF &rect) const
{
    return pxTilesBand(contentView_, maxTileHeight_).contains(rect);
}

void PXTilesView::fixReuseableTiles()
{
    releaseLeavingTiles();
    if (contentView_->contentOffset().y() < 0)
        return;
    // Tiles that left the band give their views back (see leaving_).
    std::vector<QPointer<PXTView>> still;
    still.reserve(holding_.size() + 8);
    const size_t heldBefore = holding_.size();
    for (const auto &t : holding_) {
        if (!t || !t->tileView())
            continue;
        if (checkTileRectIsVisible(t->frame())) {
            still.push_back(t);
        } else if (t->superview()) {
            pxTilesViewHideKeepingPixmaps(t);
            poolView(t->releaseTileView(), false);
            leaving_.push_back(t);
        } else {
            poolView(t->tileView());
            t->setTileView(nullptr);
        }
    }
    const bool someLeft = still.size() != heldBefore;
    holding_ = std::move(still);
    // Tiles in the band without a view get one. Only placeholders whose top lies in the band
    // can be wholly inside it.
    const QRectF band = pxTilesBand(contentView_, maxTileHeight_);
    const double top = band.top();
    const double bottom = band.bottom();
    auto it = std::lower_bound(byTop_.begin(), byTop_.end(), top,
                               [](PXTView *t, double y) { return t->frame().y() < y; });
    int entered = 0;
    for (; it != byTop_.end() && (*it)->frame().y() <= bottom; ++it) {
        PXTView *t = *it;
        if (t->tileView() || !checkTileRectIsVisible(t->frame()))
            continue;
        if (!dataSource())
            return;
        if (t->isHidden())
            showLeavingTile(t);
        ++entered;
        fillPlaceholder(t, t->index(), takePreparedTile(t));
        if (t->tileView()) {
            if (t->superview() != contentView_)
                contentView_->addSubview(t);
            holding_.push_back(t);
        }
    }
    const double y = contentView_->contentOffset().y();
    const bool downwards = y >= lastOffsetY_;
    lastDownwards_ = downwards;
    const bool comesIntoView = pxTilesViewSomeTileComesIntoView(holding_, lastOffsetY_, y, contentView_->frame().height());
    lastOffsetY_ = y;
    dropPreparedTiles(true);
    // Steps where tiles enter or leave the band, or a row comes into view (their first paint
    // follows in the frame), carry no piece.
    if (entered == 0 && !someLeft && !comesIntoView)
        prepareNextPiece(downwards);
}

PXTView *PXTilesView::nextTileToEnter(bool downwards) const
{
    const QRectF band = pxTilesBand(contentView_, maxTileHeight_);
    const double top = band.top();
    const double bottom = band.bottom();
    // Only the row next to the band, the one to enter next: downwards its top lies at most a
    // row gap below the band's bottom, upwards within a tile and a gap above its top. A row
    // further on is started once that one has entered, when the rows that left the band on the
    // other side have handed their views back, drawings and all: started earlier it took new
    // views, whose first paint in the window fills fresh memory (about 200 page faults a row).
    const double ahead = downwards ? double(yblank_) : double(maxTileHeight_ + yblank_);
    const auto isPrepared = [this](PXTView *t) {
        return std::any_of(prepared_.begin(), prepared_.end(), [t](const PreparedTile &p) { return p.tile == t; });
    };
    const double from = downwards ? top : top - ahead;
    auto it = std::lower_bound(byTop_.begin(), byTop_.end(), from,
                               [](PXTView *t, double y) { return t->frame().y() < y; });
    PXTView *next = nullptr;
    for (; it != byTop_.end(); ++it) {
        PXTView *t = *it;
        const QRectF f = t->frame();
        if (downwards ? f.y() > bottom + ahead : f.y() >= top)
            break;
        if (t->tileView() || isPrepared(t) || (downwards && f.bottom() <= bottom))
            continue;
        next = t;
        if (downwards)
            break;   // upwards the last one found is the nearest
    }
    return next;
}

void PXTilesView::prepareWhileResting()
{
    if (restingTurnAsked_)
        return;
    restingTurnAsked_ = true;
    restingOffsetY_ = contentView_->contentOffset().y();
    QTimer::singleShot(0, this, [this] {
        restingTurnAsked_ = false;
        // A scroll step since: the steps prepare, and this turn may be part of their frame.
        if (contentView_->contentOffset().y() != restingOffsetY_ || contentView_->contentOffset().y() < 0)
            return;
        if (prepareNextPiece(lastDownwards_))
            prepareWhileResting();
    });
}

bool PXTilesView::prepareNextPiece(bool downwards)
{
    PXTilesViewDataSource *ds = dataSource();
    if (!ds)
        return false;
    // Tiles that entered the band with their views (a reload, a fast step) and have not shown
    // yet: their pictures' memory first, one tile a piece.
    for (const auto &t : holding_)
        if (t && t->tileView() && pxTilesViewOwnDrawings(t->tileView(), true))
            return true;
    // Nearest first: the tiles are kept in the order they were started.
    for (PreparedTile &p : prepared_) {
        if (p.view && p.next != PreparePiece::Done) {
            runPreparePiece(p);
            return true;
        }
    }
    if (prepared_.size() >= kPreparedLimit)
        return false;
    PXTView *next = nextTileToEnter(downwards);
    if (!next || !dataSourceHasTile(next->index()))
        return false;
    UIView *view = ds->tilesViewViewForIndex(this, next->index());
    prepared_.push_back({next, view, PreparePiece::LayOut});
    if (!view)
        return true;
    // Not shown until its tile enters: a pooled view stays in the hidden tile it waits in (see
    // leaving_), a new one out of the scene.
    view->setRetainedWhenDetached(true);
    if (view->superview() && !isLeavingTile(view->superview()))
        view->removeFromSuperview();
    view->setFrame(QRectF(QPointF(0, 0), next->frame().size()));
    return true;
}

void PXTilesView::runPreparePiece(PreparedTile &p)
{
    UIView *view = p.view.data();
    switch (p.next) {
    case PreparePiece::AskView:
    case PreparePiece::Done:
        break;
    case PreparePiece::LayOut:
        view->layoutIfNeeded();
        break;
    case PreparePiece::Display:
        pxTilesViewDisplayTree(view);
        break;
    case PreparePiece::ShapeTexts:
        pxTilesViewShapeTexts(view);
        break;
    case PreparePiece::ReserveDrawings:
        pxTilesViewOwnDrawings(view, true);
        break;
    }
    p.next = PreparePiece(int(p.next) + 1);
}

bool PXTilesView::isLeavingTile(UIView *view) const
{
    return view && std::find(leaving_.begin(), leaving_.end(), view) != leaving_.end();
}

UIView *PXTilesView::takePreparedTile(PXTView *tile)
{
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
        if (it->tile != tile)
            continue;
        UIView *view = it->view.data();
        prepared_.erase(it);
        if (view)
            view->setRetainedWhenDetached(false);
        return view;
    }
    return nullptr;
}

void PXTilesView::dropPreparedTiles(bool farOnly)
{
    const double margin = 2.0 * (maxTileHeight_ + yblank_);
    const QRectF band = pxTilesBand(contentView_, maxTileHeight_);
    const double top = band.top() - margin;
    const double bottom = band.bottom() + margin;
    auto keep = std::remove_if(prepared_.begin(), prepared_.end(), [&](const PreparedTile &p) {
        if (farOnly && p.tile && !p.tile->tileView() && p.tile->frame().bottom() >= top && p.tile->frame().y() <= bottom)
            return false;
        poolView(p.view.data(), !(p.view && isLeavingTile(p.view->superview())));
        return true;
    });
    prepared_.erase(keep, prepared_.end());
}

void PXTilesView::fixContentSize()
{
    const double frameH = contentView_->frame().height();
    double bottom = std::max(frameH, maxBottom_);
    if (bottom > frameH)
        bottom += tailblank_;
    if (moreView_ && moreView_->superview() == contentView_) {
        QRectF f = moreView_->frame();
        f.moveTop(bottom);
        moreView_->setFrame(f);
        bottom += f.height();
    }
    contentView_->setContentSize(QSizeF(contentView_->contentSize().width(), bottom));
}

void PXTilesView::setMoreFooterStyle(bool loading)
{
    if (!moreView_)
        return;
    const int tag = loading ? kFooterLoadingTag : kFooterEndTag;
    const int other = loading ? kFooterEndTag : kFooterLoadingTag;
    for (UIView *v : QList<UIView *>(moreView_->subviews())) {
        if (v->tag() == tag)
            return;
    }
    for (UIView *v : QList<UIView *>(moreView_->subviews())) {
        if (v->tag() == other)
            v->removeFromSuperview();
    }
    const double FW = moreView_->frame().width(), FH = moreView_->frame().height();
    auto *box = new UIView(QRectF(0, 0, FW, FH));
    box->setBackgroundColor(Qt::transparent);
    box->setTag(tag);
    const QFont font = UIFont::systemFontOfSize(14);
    const QColor grey(150, 150, 150);
    auto makeLabel = [&](double x, const QString &text) {
        auto *label = new UILabel(QRectF(x, (FH - 20) / 2, 200, 20));
        label->setBackgroundColor(Qt::transparent);
        label->setTextColor(grey);
        label->setFont(font);
        label->setText(text);
        box->addSubview(label);
    };
    double b = 0;
    if (loading) {
        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
        spinner->setFrame(QRectF(0, (FH - 20) / 2, 20, 20));
        spinner->startAnimating();
        box->addSubview(spinner);
        makeLabel(30, kLoadingText);
        b = PXFunction::getWidthForString(kLoadingText, font, 20) + 30;
    } else {
        const double tw = PXFunction::getWidthForString(kEndText, font, 20);
        const QColor rule(230, 230, 230);
        auto *left = new UIView(QRectF(0, FH / 2, 85, 1));
        left->setBackgroundColor(rule);
        box->addSubview(left);
        makeLabel(95, kEndText);
        auto *right = new UIView(QRectF(tw + 105, FH / 2, 85, 1));
        right->setBackgroundColor(rule);
        box->addSubview(right);
        b = tw + 190;
    }
    box->setFrame(QRectF((FW - b) / 2, 0, b, FH));
    moreView_->addSubview(box);
}

void PXTilesView::setLoadMoreEnabled(bool enabled)
{
    loadMoreEnabled_ = enabled;
    const bool pad = PXFunction::checkIsIPad();
    if (enabled) {
        if (moreView_ && moreView_->superview() != contentView_)
            contentView_->addSubview(moreView_);
        if (pad)
            setMoreFooterStyle(true);
    } else if (pad) {
        setMoreFooterStyle(false);
    } else if (moreView_ && moreView_->superview()) {
        moreView_->removeFromSuperview();
    }
    fixContentSize();
    fixFooterLogo();
}

void PXTilesView::setRefreshEnabled(bool enabled)
{
    refreshEnabled_ = enabled;
    if (dragRefreshControll_) {
        if (enabled && dragRefreshControll_->superview() != contentView_)
            contentView_->addSubview(dragRefreshControll_);
        else if (!enabled && dragRefreshControll_->superview())
            dragRefreshControll_->removeFromSuperview();
    }
    fixHeaderLogo();
}

void PXTilesView::trigger(PXListTriggerKind kind)
{
    if (loading_)
        return;
    loading_ = true;
    if (PXTilesViewDelegate *d = delegate())
        d->tilesViewDidTrigger(kind);
}

void PXTilesView::checkLoadMore()
{
    if (loading_ || !moreView_)
        return;
    const double y = contentView_->contentOffset().y();
    if (y > contentView_->contentSize().height() - contentView_->frame().height() - moreView_->frame().height())
        trigger(PXListTriggerLoadMore);
}

void PXTilesView::dragRefreshAction()
{
    if (!refreshEnabled_)
        return;
    if (!loading_)
        trigger(PXListTriggerRefresh);
    else if (dragRefreshControll_)
        dragRefreshControll_->endRefreshing();
}

void PXTilesView::doneLoading()
{
    loading_ = false;
    if (refreshEnabled_ && dragRefreshControll_ && dragRefreshControll_->superview() == contentView_
        && dragRefreshControll_->isRefreshing())
        dragRefreshControll_->endRefreshing();
}

void PXTilesView::attachOwned(UIView *child, UIView *parent)
{
    if (child && child->superview() != parent)
        parent->addSubview(child);
}

void PXTilesView::setHeaderLogo(const UIImage &logo)
{
    headerLogo_ = logo;
    if (!logo.isNull() && !logoHeaderView_) {
        logoHeaderView_ = PXLogoView::initWithPosition(0, contentView_);
        logoHeaderView_->setRetainedWhenDetached(true);
        logoHeaderView_->setLogo(logo);
    }
    fixHeaderLogo();
}

void PXTilesView::setFooterLogo(const UIImage &logo)
{
    footerLogo_ = logo;
    if (!logo.isNull() && !logoFooterView_) {
        logoFooterView_ = PXLogoView::initWithPosition(1, contentView_);
        logoFooterView_->setRetainedWhenDetached(true);
        logoFooterView_->setLogo(logo);
    }
    fixFooterLogo();
}

void PXTilesView::fixHeaderLogo()
{
    if (!logoHeaderView_)
        return;
    if (!headerLogo_.isNull() && !refreshEnabled_)
        attachOwned(logoHeaderView_, contentView_);
    else if (logoHeaderView_->superview())
        logoHeaderView_->removeFromSuperview();
}

void PXTilesView::fixFooterLogo()
{
    if (!logoFooterView_)
        return;
    if (!footerLogo_.isNull() && !loadMoreEnabled_) {
        attachOwned(logoFooterView_, contentView_);
        logoFooterView_->fixFooterOffset(contentView_);
    } else if (logoFooterView_->superview()) {
        logoFooterView_->removeFromSuperview();
    }
}

void PXTilesView::scrollViewDidScroll(UIScrollView *)
{
    fixReuseableTiles();
    if (PXTilesViewDelegate *d = delegate())
        d->tilesViewDidScroll(this);
    if (loadMoreEnabled_)
        checkLoadMore();
}

void PXTilesView::scrollViewDidEndDecelerating(UIScrollView *)
{
    prepareWhileResting();
    if (PXTilesViewDelegate *d = delegate())
        d->tilesViewDidEndDecelerating(this);
}

void PXTilesView::scrollViewDidEndDragging(UIScrollView *, bool willDecelerate)
{
    if (!willDecelerate)
        prepareWhileResting();
    if (PXTilesViewDelegate *d = delegate())
        d->tilesViewDidEndDragging(this, willDecelerate);
}

void PXTilesView::PXTViewDidSelectIndex(qint64 index, UIView *tile, PXTView *)
{
    if (PXTilesViewDelegate *d = delegate())
        d->tilesViewDidSelect(tile, index);
}

void PXTilesView::drawRect(const QRectF &rect)
{
    Q_UNUSED(rect);
    reloadTiles();
}
