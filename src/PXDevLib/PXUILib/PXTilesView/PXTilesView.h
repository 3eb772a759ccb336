#pragma once

#include "PXDevLib/PXUILib/PXTilesView/PXLogoView.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTView.h"

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariantMap>
#include <vector>

class PXTilesView;
#include "platform/uikit/UIRefreshControl.h"

// What a list asks its owner for: 0 refresh, 1 load more.
enum PXListTriggerKind : int { PXListTriggerRefresh = 0, PXListTriggerLoadMore = 1 };

class PXTilesViewDataSource
{
public:
    virtual ~PXTilesViewDataSource() = default;
    virtual qint64 numberOfTilesInTilesView(PXTilesView *tilesView) = 0;
    // A new view for the tile (its frame size is the tile's size), or nullptr. Asked again
    // whenever the tile comes back near the visible area; the grid owns what it gets.
    virtual UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) = 0;
    // The tile's size when the data source knows it without making the view; the grid then
    // places the tile by it and asks for the view only once the tile is near the visible area.
    // An empty size (the default) makes the grid ask for the view to learn its size.
    virtual QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index)
    {
        Q_UNUSED(tilesView);
        Q_UNUSED(index);
        return QSizeF();
    }
};

class PXTilesViewDelegate
{
public:
    virtual ~PXTilesViewDelegate() = default;
    virtual void tilesViewDidSelect(UIView *tile, qint64 index) { Q_UNUSED(tile); Q_UNUSED(index); }
    virtual void tilesViewDidTrigger(PXListTriggerKind kind) { Q_UNUSED(kind); }
    virtual void tilesViewDidScroll(PXTilesView *) {}
    virtual void tilesViewDidEndDecelerating(PXTilesView *) {}
    virtual void tilesViewDidEndDragging(PXTilesView *, bool willDecelerate) { Q_UNUSED(willDecelerate); }
};

// The spacing of a product grid, as the grid's "x_offset", "y_offset", "x_blank", "y_blank" and
// "tail_blank" parameters.
struct PXTileGridSpacing
{
    qreal xOffset = 10;
    qreal yOffset = 20;
    qreal xBlank = 22.5;
    qreal yBlank = 20;
    qreal tailBlank = 20;
};

// A vertically scrolling grid of tiles placed left to right in rows. Only tiles inside the
// visible band (the visible area widened by the tallest tile above and below) hold views;
// the others keep just their placeholder's frame. Pull-down refresh and a load-more footer
// report to the delegate.
class PXTilesView : public UIView, public UIScrollViewDelegate, public PXTViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kFooterLoadingTag = 20080;
    static constexpr int kFooterEndTag = 20090;

    explicit PXTilesView(const QRectF &frame = QRectF());
    ~PXTilesView() override;

    // The product grid of the list screens: follows its superview's size, transparent, shadowed
    // tiles, a load-more footer.
    static PXTilesView *makeProductGrid(const QRectF &frame, PXTilesViewDataSource *dataSource,
                                        PXTilesViewDelegate *delegate, const PXTileGridSpacing &spacing = {});

    // Shows one answered page of a paged list kept in `shown`: the first page replaces the list
    // and reloads, a later one adds its tiles only. False when the page brought no products (the
    // caller shows its empty view).
    template <class List, class Page>
    bool showProductPage(List &shown, const Page &page, bool firstPage)
    {
        if (firstPage)
            shown.clear();
        if (!page || page->isEmpty())
            return false;
        shown.append(*page);
        if (firstPage)
            reloadTiles();
        else
            appendTiles();
        return true;
    }

    void setParams(const QVariantMap &params);
    QVariantMap params() const { return params_; }
    void setLoadMoreEnabled(bool enabled);
    bool loadMoreEnabled() const { return loadMoreEnabled_; }
    void setRefreshEnabled(bool enabled);
    bool refreshEnabled() const { return refreshEnabled_; }
    void setShadowEnabled(bool enabled) { shadowEnabled_ = enabled; }
    bool shadowEnabled() const { return shadowEnabled_; }
    void setHeaderLogo(const UIImage &logo);
    void setFooterLogo(const UIImage &logo);
    UIImage headerLogo() const { return headerLogo_; }
    UIImage footerLogo() const { return footerLogo_; }

    void setDataSource(PXTilesViewDataSource *ds)
    {
        dropPreparedTiles(false);
        dataSource_.set(ds);
    }
    PXTilesViewDataSource *dataSource() const { return dataSource_.get(); }
    void setDelegate(PXTilesViewDelegate *d) { delegate_.set(d); }
    PXTilesViewDelegate *delegate() const { return delegate_.get(); }

    // Places every tile anew. The placeholders and views of the last placing are used again
    // for the new tiles (see dequeueReusableTile), so a reload costs what changed.
    void reloadTiles();
    // Places the tiles the data source added after the last reload or append, leaving the
    // placed ones as they are (a load-more page costs its own tiles, not the whole grid). A
    // data source that now has fewer tiles gets a full reload.
    void appendTiles();
    void clearTiles();
    // For the data source, while it is asked for a tile's view: a view of class `type` the grid
    // took back (from the tile's place in the last placing, or from a tile that left the band),
    // to show this tile's content in; nullptr when there is none (make one). The data source
    // sets every part of what it gets.
    UIView *dequeueReusableTile(const QMetaObject &type);
    template <class T>
    T *dequeueReusableTile()
    {
        return qobject_cast<T *>(dequeueReusableTile(T::staticMetaObject));
    }
    void doneLoading();
    bool isLoading() const { return loading_; }

    UIScrollView *contentView() const { return contentView_; }
    UIRefreshControl *dragRefreshControll() const { return dragRefreshControll_; }
    UIView *moreView() const { return moreView_; }
    PXLogoView *logoHeaderView() const { return logoHeaderView_; }
    PXLogoView *logoFooterView() const { return logoFooterView_; }
    float xoffset() const { return xoffset_; }
    float yoffset() const { return yoffset_; }
    float xblank() const { return xblank_; }
    float yblank() const { return yblank_; }
    float tailblank() const { return tailblank_; }
    float maxTileHeight() const { return maxTileHeight_; }
    // The placeholders in placement order. Only those near the visible area are subviews of
    // the scroll view at any moment; the grid owns the others.
    QList<PXTView *> tiles() const;

    // Hook for derived grids (horizontal scrolling); nothing here.
    virtual void setContentViewContentSize(double maxRight) { Q_UNUSED(maxRight); }

    // Internal steps, each overridable.
    virtual void setMoreFooterStyle(bool loading);
    virtual QRectF rectForTile(UIView *view);
    // Where the next tile of this size goes; an empty rectangle when it is too wide.
    QRectF rectForTileSize(const QSizeF &size) const;
    virtual void fixContentSize();
    virtual bool checkTileRectIsVisible(const QRectF &rect) const;
    virtual void fixReuseableTiles();
    virtual void trigger(PXListTriggerKind kind);
    virtual void checkLoadMore();
    virtual void dragRefreshAction();
    virtual void fixHeaderLogo();
    virtual void fixFooterLogo();

    // UIScrollViewDelegate
    void scrollViewDidScroll(UIScrollView *) override;
    void scrollViewDidEndDecelerating(UIScrollView *) override;
    void scrollViewDidEndDragging(UIScrollView *, bool willDecelerate) override;
    // PXTViewDelegate
    void PXTViewDidSelectIndex(qint64 index, UIView *tile, PXTView *onPXTView) override;

    void drawRect(const QRectF &rect) override;

private:
    void placeTiles(qint64 from);
    // The tile's view and size for placing it: the data source's size when it gives one (the
    // view is then made only for a tile in the band), else the view it makes. False when the
    // data source has no tile there.
    bool tileForPlacing(qint64 index, QSizeF &size, UIView *&view, QList<UIView *> &unused);
    void addPlaceholder(PXTView *tile, bool inBand);
    void attachOwned(UIView *child, UIView *parent);
    // A placeholder for a tile at `rect`: one of the last placing's, else a new one.
    PXTView *takePlaceholder(const QRectF &rect);
    // The tile's view, for a placeholder in the band; `made` is one the data source already
    // made to learn the size.
    void fillPlaceholder(PXTView *tile, qint64 index, UIView *made);
    // Whether the data source still has the tile the placed tiles hold: the grid asks it for no
    // view it no longer has (an owner that empties its data, then moves the grid, then reloads).
    bool dataSourceHasTile(qint64 index);
    // Keeps a view taken off a tile for dequeueReusableTile (up to kReusePoolLimit); `takeOut`
    // false leaves it in its hidden placeholder (see leaving_). Its pictures' own drawings give
    // their memory back to UIDeviceDrawingPool for the pictures entering next.
    void poolView(UIView *view, bool takeOut = true);
    void dropPlaceholder(PXTView *tile);
    // Takes the tiles hidden on an earlier pass out of the scroll view once no view waits in
    // them any more; `all` takes out every one, and the views still in them out of those.
    void releaseLeavingTiles(bool all = false);
    // Takes every view but its own out of a hidden tile.
    void emptyLeavingTile(PXTView *tile);
    // A hidden tile back in the band: the views waiting in it go out of it and it shows again.
    void showLeavingTile(PXTView *tile);
    bool isLeavingTile(UIView *view) const;
    // One small piece of the work of tiles about to enter the band, so that entering the band
    // later only moves a ready view into its placeholder: the cost of a row is spread evenly
    // over the steps before it shows instead of landing in the one where it does. A prepared
    // tile still short of a piece gets it; else the tile nearest to entering on the side the
    // grid scrolls to is started, in the row next to the band (see nextTileToEnter and
    // PreparePiece). Run only on steps where no tile entered or left the band and none came
    // into view: those steps' frames do their own tiles' work. False when there was nothing to
    // prepare.
    bool prepareNextPiece(bool downwards);
    // Prepares the next pieces on turns of the loop while the grid rests (shown, appended to, or
    // come to a stop), one piece a turn, until the prepared tiles are ready or a scroll step
    // comes: the first steps of a scroll then find their tiles made instead of making one in the
    // frame that also paints a row for the first time.
    void prepareWhileResting();
    PXTView *nextTileToEnter(bool downwards) const;
    // The view prepared for `tile`, no longer kept as prepared; nullptr when there is none.
    UIView *takePreparedTile(PXTView *tile);
    // Gives the prepared views back to the pool: all of them, or (`farOnly`) those whose tiles
    // are no longer near the band. A reload or a new data source drops all, so a prepared view
    // never shows what the data source said before.
    void dropPreparedTiles(bool farOnly);

    UIScrollView *contentView_ = nullptr;
    float xoffset_ = 0, yoffset_ = 0, xblank_ = 0, yblank_ = 0, tailblank_ = 0, maxTileHeight_ = 0;
    QPointer<UIView> moreView_;
    bool loadMoreEnabled_ = false;
    QPointer<UIRefreshControl> dragRefreshControll_;
    bool refreshEnabled_ = false;
    bool loading_ = false;
    QPointer<PXLogoView> logoHeaderView_, logoFooterView_;
    UIImage headerLogo_, footerLogo_;
    QVariantMap params_;
    bool shadowEnabled_ = false;
    UIDelegateRef<PXTilesViewDelegate> delegate_;
    UIDelegateRef<PXTilesViewDataSource> dataSource_;

    // Placeholders in placement order, and the same sorted by top edge for band queries, so
    // a scroll step costs the tiles near the band, not the whole grid.
    std::vector<QPointer<PXTView>> tiles_;
    std::vector<PXTView *> byTop_;
    std::vector<QPointer<PXTView>> holding_;
    // Tiles that scrolled out of the band: hidden at once, their views pooled where they are,
    // taken out of the scroll view once no pooled or prepared view waits in them. A shown item
    // taken out of the scene repaints the whole rectangle it was last drawn in, clip or not
    // (strips over whatever sits above the grid); a hidden one repaints nothing, and hiding
    // repaints only what the scroll view shows of it. A pooled view moved into another
    // placeholder is repainted clipped too, and keeps its device pixmaps (a view taken out of
    // the scene loses them, and its next paint makes them anew in fresh memory).
    std::vector<QPointer<PXTView>> leaving_;
    // The placeholder reaching furthest down (the last among equals): the next tile goes
    // beside it or starts a row below it.
    QRectF reference_;
    bool hasReference_ = false;
    double maxBottom_ = 0;
    // Data-source indices handled so far (placed or skipped).
    qint64 placedCount_ = 0;
    // While reloading: the last placing's placeholders not used again yet, next first.
    std::vector<QPointer<PXTView>> spare_;
    size_t nextSpare_ = 0;
    // While the data source is asked for a tile's view: the view its placeholder holds.
    QPointer<UIView> offered_;
    std::vector<QPointer<UIView>> pool_;
    static constexpr size_t kReusePoolLimit = 24;
    // The pieces a tile is prepared in, one per scroll step, in this order: its view asked of
    // the data source (and sized), its layout pass, its display pass, its labels drawn once off
    // screen, which shapes their lines and fills the glyph cache for their first paint in the
    // window, then the memory of its pictures' own drawings taken (UIImageView::
    // reserveOwnDrawing): a new picture's first paint would otherwise take fresh pages from the
    // kernel in the frame its row first shows.
    enum class PreparePiece : int { AskView, LayOut, Display, ShapeTexts, ReserveDrawings, Done };
    // Views made ahead for tiles about to enter the band (see prepareNextPiece): hidden (in the
    // tile they wait in, see leaving_) or out of the scene, not yet their placeholders' tile
    // views.
    struct PreparedTile
    {
        QPointer<PXTView> tile;
        QPointer<UIView> view;
        PreparePiece next = PreparePiece::LayOut;
    };
    // Runs the next piece of `p`.
    void runPreparePiece(PreparedTile &p);
    std::vector<PreparedTile> prepared_;
    static constexpr size_t kPreparedLimit = 8;
    // The content offset of the last scroll step, and whether it went down, for the direction
    // the grid scrolls in.
    double lastOffsetY_ = 0;
    bool lastDownwards_ = true;
    // A resting turn is asked for, at this content offset (see prepareWhileResting).
    bool restingTurnAsked_ = false;
    double restingOffsetY_ = 0;
};
