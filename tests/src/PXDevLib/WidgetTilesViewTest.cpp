#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDeviceDrawing.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIRefreshControl.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Tiles of given sizes; index i in `buttonTitles` makes that tile a button with that title.
class TileSource : public PXTilesViewDataSource, public PXTilesViewDelegate
{
public:
    QList<QSizeF> sizes;
    QHash<qint64, QString> buttonTitles;
    QHash<qint64, int> asked;
    QList<int> triggers;
    QList<qint64> selected;
    // Whether the source tells sizes without views (the grid then makes views for the band only).
    bool knowsSizes = false;
    // Whether the source shows tiles in views the grid gives back; each view's tag is its tile.
    bool reuses = false;
    // Whether a view made for reuse holds a bordered picture that keeps its own drawing, as a
    // product tile's does.
    bool pictures = false;
    int made = 0;
    // Tiles asked for that the source no longer has.
    int askedPast = 0;

    qint64 numberOfTilesInTilesView(PXTilesView *) override { return sizes.size(); }
    QSizeF tilesViewSizeForIndex(PXTilesView *, qint64 index) override
    {
        return knowsSizes ? sizes.at(int(index)) : QSizeF();
    }
    UIView *tilesViewViewForIndex(PXTilesView *grid, qint64 index) override
    {
        if (index >= sizes.size()) {
            ++askedPast;
            return nullptr;
        }
        asked[index]++;
        const QRectF r(QPointF(0, 0), sizes.at(int(index)));
        if (reuses) {
            UIView *v = grid->dequeueReusableTile<UIView>();
            if (!v) {
                v = new UIView(r);
                ++made;
                if (pictures) {
                    auto *picture = new UIImageView(QRectF(0, 0, r.width(), r.width()));
                    picture->layer()->setBorderWidth(1);
                    picture->setKeepsOwnDrawing(true);
                    v->addSubview(picture);
                }
            }
            v->setTag(int(index));
            return v;
        }
        if (buttonTitles.contains(index)) {
            auto *b = new UIButton(r);
            b->setTitle(buttonTitles.value(index));
            return b;
        }
        return new UIView(r);
    }
    void tilesViewDidTrigger(PXListTriggerKind kind) override { triggers << kind; }
    void tilesViewDidSelect(UIView *, qint64 index) override { selected << index; }
};

QList<QRectF> frames(PXTilesView *grid)
{
    QList<QRectF> out;
    for (PXTView *t : grid->tiles())
        out << t->frame();
    return out;
}

struct PlacementCase
{
    const char *name;
    QVariantMap params;
    double width;
    QList<QSizeF> sizes;
    QList<QRectF> expected;
};

} // namespace

class WidgetTilesView : public PXTestCase
{
};

TEST_F(WidgetTilesView, PlacementByParameters)
{
    const QVariantMap p {{"x_offset", 10}, {"y_offset", 10}, {"x_blank", 5}, {"y_blank", 5}};
    const QList<PlacementCase> cases = {
        {"two per row", p, 320, {{100, 50}, {100, 50}, {100, 50}, {100, 50}},
         {{10, 10, 100, 50}, {115, 10, 100, 50}, {10, 65, 100, 50}, {115, 65, 100, 50}}},
        {"no parameters", {}, 300, {{100, 40}, {100, 40}, {100, 40}, {100, 40}},
         {{0, 0, 100, 40}, {100, 0, 100, 40}, {200, 0, 100, 40}, {0, 40, 100, 40}}},
        {"numeric text values", {{"x_offset", "20"}, {"y_blank", "8.5"}}, 200, {{160, 30}, {160, 30}},
         {{20, 0, 160, 30}, {20, 38.5, 160, 30}}},
        {"exact width fits, one point wider is skipped", p, 320, {{300, 20}, {301, 20}, {300, 20}},
         {{10, 10, 300, 20}, {10, 35, 300, 20}}},
        {"zero-size tile leaves no gap", p, 320, {{100, 50}, {0, 0}, {100, 50}},
         {{10, 10, 100, 50}, {115, 10, 100, 50}}},
        {"taller tile drives the next row", {}, 300, {{100, 40}, {100, 80}, {100, 40}},
         {{0, 0, 100, 40}, {100, 0, 100, 80}, {200, 0, 100, 40}}},
    };
    for (const bool knowsSizes : {false, true})
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(knowsSizes ? "sizes from the data source" : "sizes from the views");
        TileSource src;
        src.knowsSizes = knowsSizes;
        src.sizes = c.sizes;
        PXTilesView grid(QRectF(0, 0, c.width, 480));
        grid.setParams(c.params);
        grid.setDataSource(&src);
        grid.reloadTiles();
        EXPECT_EQ(frames(&grid), c.expected);
    }
}

TEST_F(WidgetTilesView, NewParametersResetMissingKeys)
{
    PXTilesView grid(QRectF(0, 0, 320, 480));
    grid.setParams({{"x_offset", 10}, {"tail_blank", 30}});
    grid.setParams({{"y_offset", 4}});
    EXPECT_EQ(grid.xoffset(), 0);
    EXPECT_EQ(grid.tailblank(), 0);
    EXPECT_EQ(grid.yoffset(), 4);
}

TEST_F(WidgetTilesView, ButtonWithEmptyTitleGetsNoTileAndTapsReportDataSourceIndex)
{
    auto window = pxui::makeWindow();
    TileSource src;
    src.sizes = {{100, 50}, {100, 50}, {100, 50}, {100, 50}, {100, 50}};
    src.buttonTitles = {{2, QString()}, {4, QStringLiteral("ok")}};
    auto *grid = new PXTilesView(QRectF(0, 0, 320, 480));
    grid->setDataSource(&src);
    grid->setDelegate(&src);
    window->addSubview(grid);
    // The grid also reloads on its first drawing; let that happen before holding placeholders.
    UIView::flushPendingPasses();
    QList<qint64> indexes;
    for (PXTView *t : grid->tiles())
        indexes << t->index();
    EXPECT_EQ(indexes, (QList<qint64> {0, 1, 3, 4}));
    EXPECT_EQ(grid->tiles().at(2)->frame(), QRectF(200, 0, 100, 50));
    EXPECT_EQ(grid->tiles().at(3)->frame(), QRectF(0, 50, 100, 50));
    ASSERT_TRUE(pxui::tap(grid->tiles().at(2)));
    EXPECT_EQ(src.selected, QList<qint64> {3});
}

TEST_F(WidgetTilesView, PressCoverWhileTouchedWhenShadowEnabled)
{
    auto window = pxui::makeWindow();
    TileSource src;
    src.sizes = {{100, 50}};
    auto *grid = new PXTilesView(QRectF(0, 0, 320, 480));
    grid->setDataSource(&src);
    grid->setDelegate(&src);
    grid->setShadowEnabled(true);
    window->addSubview(grid);
    UIView::flushPendingPasses();
    PXTView *tile = grid->tiles().first();
    const QPointF p = pxui::centerOf(tile);
    pxui::press(window.get(), p);
    EXPECT_NE(tile->viewWithTag(PXTView::kCoverTag), nullptr);
    pxui::release(window.get(), p);
    EXPECT_EQ(tile->viewWithTag(PXTView::kCoverTag), nullptr);
    EXPECT_EQ(src.selected, QList<qint64> {0});
}

TEST_F(WidgetTilesView, ContentSizeWithTailAndFooter)
{
    TileSource src;
    src.sizes = {{100, 50}};
    PXTilesView grid(QRectF(0, 0, 320, 480));
    grid.setParams({{"tail_blank", 30}});
    grid.setDataSource(&src);
    grid.reloadTiles();
    EXPECT_EQ(grid.contentView()->contentSize(), QSizeF(320, 480));
    grid.setLoadMoreEnabled(true);
    EXPECT_EQ(grid.contentView()->contentSize(), QSizeF(320, 520));
    EXPECT_EQ(grid.moreView()->frame().y(), 480);

    src.sizes = QList<QSizeF>(20, QSizeF(320, 50));
    grid.reloadTiles();
    EXPECT_EQ(grid.contentView()->contentSize().height(), 1000 + 30 + 40);
    EXPECT_EQ(grid.moreView()->frame().y(), 1030);
}

TEST_F(WidgetTilesView, RecyclesViewsByBandWhileScrolling)
{
    for (const bool knowsSizes : {false, true}) {
    SCOPED_TRACE(knowsSizes ? "sizes from the data source" : "sizes from the views");
    TileSource src;
    src.knowsSizes = knowsSizes;
    src.sizes = QList<QSizeF>(100, QSizeF(320, 100));
    PXTilesView grid(QRectF(0, 0, 320, 400));
    grid.setDataSource(&src);
    grid.reloadTiles();
    auto holding = [&] {
        QList<qint64> out;
        for (PXTView *t : grid.tiles())
            if (t->tileView())
                out << t->index();
        return out;
    };
    // Band: offset -100 .. offset + 500; whole tiles only.
    EXPECT_EQ(holding(), (QList<qint64> {0, 1, 2, 3, 4}));
    grid.contentView()->setContentOffset(QPointF(0, 2000));
    EXPECT_EQ(holding(), (QList<qint64> {19, 20, 21, 22, 23, 24}));
    for (PXTView *t : grid.tiles()) {
        if (t->index() < 19) {
            EXPECT_EQ(t->tileView(), nullptr);
        }
    }
    grid.contentView()->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(holding(), (QList<qint64> {0, 1, 2, 3, 4}));
    EXPECT_EQ(src.asked.value(0), 2);   // fetched again on the way back
    // Never near the visible area: made only to learn its size.
    EXPECT_EQ(src.asked.value(50), knowsSizes ? 0 : 1);
    EXPECT_EQ(grid.tiles().at(50)->frame(), QRectF(0, 5000, 320, 100));
    // Pulling down past the top changes nothing.
    grid.contentView()->setContentOffset(QPointF(0, -50));
    EXPECT_EQ(holding(), (QList<qint64> {0, 1, 2, 3, 4}));
    }
}

TEST_F(WidgetTilesView, ReloadAndScrollingGiveViewsBackForReuse)
{
    TileSource src;
    src.knowsSizes = true;
    src.reuses = true;
    src.sizes = QList<QSizeF>(100, QSizeF(320, 100));
    PXTilesView grid(QRectF(0, 0, 320, 400));
    grid.setDataSource(&src);
    grid.reloadTiles();
    auto held = [&] {
        QList<UIView *> out;
        for (PXTView *t : grid.tiles()) {
            if (UIView *v = t->tileView()) {
                EXPECT_EQ(v->tag(), t->index());
                EXPECT_EQ(v->superview(), t);
                out << v;
            }
        }
        return out;
    };
    const QList<UIView *> first = held();
    ASSERT_EQ(first.size(), 5);
    // A reload shows the new tiles in the same views, in the same places.
    grid.reloadTiles();
    EXPECT_EQ(held(), first);
    EXPECT_EQ(grid.tiles().size(), 100);
    // Scrolling away: the five views that left the band show five of the six that came in.
    grid.contentView()->setContentOffset(QPointF(0, 2000));
    EXPECT_EQ(held().size(), 6);
    EXPECT_EQ(src.made, 6);
    // Fewer tiles: the placeholders left over go. (The source changes its count only right before
    // the reload: the grid asks it for the tiles it counted until then.)
    grid.contentView()->setContentOffset(QPointF(0, 0));
    src.sizes = QList<QSizeF>(3, QSizeF(320, 100));
    grid.reloadTiles();
    EXPECT_EQ(grid.tiles().size(), 3);
    EXPECT_EQ(held().size(), 3);
    EXPECT_EQ(src.made, 6);
}

TEST_F(WidgetTilesView, LoadMoreIsBusyUntilReload)
{
    TileSource src;
    src.sizes = QList<QSizeF>(20, QSizeF(320, 100));
    PXTilesView grid(QRectF(0, 0, 320, 400));
    grid.setDataSource(&src);
    grid.setDelegate(&src);
    grid.setLoadMoreEnabled(true);
    grid.reloadTiles();
    const double C = grid.contentView()->contentSize().height();
    ASSERT_EQ(C, 2040);
    grid.contentView()->setContentOffset(QPointF(0, C - 400 - 40));
    EXPECT_TRUE(src.triggers.isEmpty());  // not past the footer's top yet
    grid.contentView()->setContentOffset(QPointF(0, C - 400 - 39));
    grid.contentView()->setContentOffset(QPointF(0, C - 400));
    EXPECT_EQ(src.triggers, QList<int> {1});
    grid.reloadTiles();
    grid.contentView()->setContentOffset(QPointF(0, C - 400 - 10));
    EXPECT_EQ(src.triggers, (QList<int> {1, 1}));
}

TEST_F(WidgetTilesView, PullRefreshWhileBusyEndsAtOnce)
{
    TileSource src;
    PXTilesView grid(QRectF(0, 0, 320, 400));
    grid.setDelegate(&src);
    grid.dragRefreshControll()->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_TRUE(src.triggers.isEmpty());  // refresh is off
    grid.setRefreshEnabled(true);
    EXPECT_EQ(grid.dragRefreshControll()->superview(), grid.contentView());
    grid.trigger(PXListTriggerLoadMore);
    grid.dragRefreshControll()->beginRefreshing();
    grid.dragRefreshControll()->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(src.triggers, QList<int> {1});
    EXPECT_FALSE(grid.dragRefreshControll()->isRefreshing());
    grid.doneLoading();
    grid.dragRefreshControll()->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(src.triggers, (QList<int> {1, 0}));
    grid.setRefreshEnabled(false);
    EXPECT_EQ(grid.dragRefreshControll()->superview(), nullptr);
}

TEST_F(WidgetTilesView, TabletFooterStylesAndLogos)
{
    PXTilesView grid(QRectF(0, 0, 320, 400));
    grid.setLoadMoreEnabled(true);
    EXPECT_NE(grid.moreView()->viewWithTag(PXTilesView::kFooterLoadingTag), nullptr);
    EXPECT_NE(pxui::findByText(grid.moreView(), QStringLiteral("正在玩儿命加载中...")), nullptr);
    grid.setLoadMoreEnabled(false);
    EXPECT_EQ(grid.moreView()->superview(), grid.contentView());  // stays on a tablet
    UIView *end = grid.moreView()->viewWithTag(PXTilesView::kFooterEndTag);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(grid.moreView()->viewWithTag(PXTilesView::kFooterLoadingTag), nullptr);
    EXPECT_NEAR(end->frame().center().x(), 160, 0.01);
    EXPECT_NE(pxui::findByText(end, QStringLiteral("亲, 已经翻到家咯...")), nullptr);

    const UIImage logo = UIImage::imageWithColor(Qt::red, QSizeF(640, 100));
    grid.setHeaderLogo(logo);
    ASSERT_NE(grid.logoHeaderView(), nullptr);
    EXPECT_EQ(grid.logoHeaderView()->superview(), grid.contentView());
    EXPECT_EQ(grid.logoHeaderView()->logoView()->frame(), QRectF(0, 950, 320, 50));
    grid.setRefreshEnabled(true);
    EXPECT_EQ(grid.logoHeaderView()->superview(), nullptr);
    grid.setFooterLogo(logo);
    EXPECT_EQ(grid.logoFooterView()->superview(), grid.contentView());
    grid.setLoadMoreEnabled(true);
    EXPECT_EQ(grid.logoFooterView()->superview(), nullptr);
}

#include <QGraphicsView>

namespace {

// A reusing source whose views show their tile by colour and by a label (drawn from a device
// pixmap the view keeps from tile to tile), so a view or a drawing left stale would show.
class ColouredTileSource : public TileSource
{
public:
    // What the source says now: a reload after a change shows the new colours.
    int generation = 0;
    QList<QPointer<UIView>> handedOut;
    UIView *tilesViewViewForIndex(PXTilesView *grid, qint64 index) override
    {
        UIView *v = TileSource::tilesViewViewForIndex(grid, index);
        v->setBackgroundColor(QColor::fromHsv(int((index + generation * 5) * 47 % 360), 200, 230));
        auto *label = qobject_cast<UILabel *>(v->viewWithTag(kLabelTag));
        if (!label) {
            label = new UILabel(QRectF(8, 8, 120, 24));
            label->setTag(kLabelTag);
            v->addSubview(label);
        }
        label->setText(QStringLiteral("第 %1 件 · %2").arg(index).arg(generation));
        // The same text on every tile, as a price often is: nothing tells the label to draw again.
        if (!v->viewWithTag(kLabelTag + 1)) {
            auto *same = new UILabel(QRectF(8, 40, 120, 24));
            same->setTag(kLabelTag + 1);
            same->setText(QStringLiteral(" ¥ 39.00 "));
            v->addSubview(same);
        }
        v->setProperty("generation", generation);
        v->setProperty("source", QVariant::fromValue(quintptr(this)));
        handedOut << v;
        return v;
    }
    static constexpr int kLabelTag = 7001;
};

} // namespace

// Rows scrolling out of the band leave hidden, their views go on in the rows coming in: the
// window then shows what a window opened at that offset shows, nothing left over.
TEST_F(WidgetTilesView, RowsScrolledThroughLeaveNothingBehind)
{
    const auto showGrid = [](UIWindow *window, ColouredTileSource &src) {
        auto *grid = new PXTilesView(QRectF(0, 100, 320, 400));
        src.knowsSizes = true;
        src.reuses = true;
        src.sizes = QList<QSizeF>(100, QSizeF(140, 100));   // two a row, apart
        grid->setDataSource(&src);
        window->addSubview(grid);
        grid->reloadTiles();
        pxui::settle();
        return grid;
    };
    constexpr double kStep = 12;
    constexpr int kDown = 40, kUp = 25;   // five rows leave the band at the top, three at the bottom
    ColouredTileSource src;
    auto window = pxui::makeWindow();
    PXTilesView *grid = showGrid(window.get(), src);
    QGraphicsView *screen = window->screenView();
    for (int i = 1; i <= kDown + kUp; ++i) {
        grid->contentView()->setContentOffset(QPointF(0, kStep * (i <= kDown ? i : 2 * kDown - i)));
        pxui::settle();
    }
    const QRect gridArea = screen->mapFromScene(grid->sceneBoundingRect()).boundingRect();

    ColouredTileSource freshSrc;
    auto fresh = pxui::makeWindow();
    showGrid(fresh.get(), freshSrc)->contentView()->setContentOffset(QPointF(0, kStep * (kDown - kUp)));
    pxui::settle();
    EXPECT_TRUE(screen->grab().toImage().copy(gridArea) == fresh->screenView()->grab().toImage().copy(gridArea));
}

// Tiles about to enter the band get their views a few steps ahead, in pieces, and views of tiles
// that left wait hidden in the scene, keeping their drawings, until handed out again. Whatever
// happens meanwhile (the grid turns back past the waiting views, the source changes and reloads,
// grows, shrinks or is replaced), a view shows only in its own tile, inside the band, with what
// the source says now; and the window shows what a window opened at that offset shows, also
// where a view drawn in one column moves to the other, half a pixel apart.
TEST_F(WidgetTilesView, ViewsMadeAheadShowOnlyInTheirOwnTilesWithTheSourcesLatestContent)
{
    constexpr double kStep = 12;
    const auto showGrid = [](UIWindow *window, ColouredTileSource &src, int count) {
        // The second column sits half a pixel off the first, as in the product grids.
        auto *grid = new PXTilesView(QRectF(0, 100, 340, 400));
        grid->setParams({{QStringLiteral("x_offset"), 10}, {QStringLiteral("x_blank"), 22.5}});
        src.knowsSizes = true;
        src.reuses = true;
        src.sizes = QList<QSizeF>(count, QSizeF(140, 100));
        grid->setDataSource(&src);
        window->addSubview(grid);
        grid->reloadTiles();
        pxui::settle();
        return grid;
    };
    struct Event
    {
        const char *name;
        int steps;   // scroll steps before it, down (positive) or up
        std::function<void(PXTilesView *, ColouredTileSource &)> change;
    };
    ColouredTileSource replacement;
    const QList<Event> events = {
        {"scrolling down", 20, {}},
        {"turning back up", -9, {}},
        {"down again", 14, {}},
        {"up past the rows that wait hidden", -16, {}},
        {"down", 10, {}},
        {"the source changes and reloads", 6, [](PXTilesView *g, ColouredTileSource &s) { ++s.generation; g->reloadTiles(); }},
        {"a page is appended", 7, [](PXTilesView *g, ColouredTileSource &s) {
             s.sizes.append(QList<QSizeF>(20, QSizeF(140, 100)));
             g->appendTiles();
         }},
        {"fewer tiles", 5, [](PXTilesView *g, ColouredTileSource &s) {
             ++s.generation;
             s.sizes = QList<QSizeF>(60, QSizeF(140, 100));
             g->reloadTiles();
         }},
        {"another source", 4, [&replacement](PXTilesView *g, ColouredTileSource &s) {
             replacement.knowsSizes = replacement.reuses = true;
             replacement.generation = 7;
             replacement.sizes = s.sizes;
             g->setDataSource(&replacement);
             g->reloadTiles();
         }},
        {"scrolling on", 12, {}},
    };
    ColouredTileSource src;
    auto window = pxui::makeWindow();
    PXTilesView *grid = showGrid(window.get(), src, 80);
    QGraphicsView *screen = window->screenView();
    const QRect gridArea = screen->mapFromScene(grid->sceneBoundingRect()).boundingRect();
    ColouredTileSource *current = &src;
    double y = 0;
    for (const Event &e : events) {
        SCOPED_TRACE(e.name);
        for (int i = 0; i < std::abs(e.steps); ++i) {
            y += e.steps > 0 ? kStep : -kStep;
            grid->contentView()->setContentOffset(QPointF(0, y));
            pxui::settle();
            // Every view in the window is its tile's, in the band, from the source's latest word.
            for (ColouredTileSource *s : {&src, &replacement}) {
                for (const QPointer<UIView> &v : std::as_const(s->handedOut)) {
                    if (!v || !v->scene() || !v->isVisible())
                        continue;
                    auto *tile = qobject_cast<PXTView *>(v->superview());
                    ASSERT_TRUE(tile);
                    EXPECT_EQ(tile->tileView(), v.data());
                    EXPECT_EQ(tile->index(), v->tag());
                    EXPECT_EQ(v->property("source").value<quintptr>(), quintptr(current));
                    EXPECT_EQ(v->property("generation").toInt(), current->generation);
                    EXPECT_TRUE(grid->checkTileRectIsVisible(tile->frame()));
                }
            }
        }
        if (e.change) {
            e.change(grid, *current);
            if (grid->dataSource() == &replacement)
                current = &replacement;
            pxui::settle();
        }
        ColouredTileSource freshSrc;
        freshSrc.generation = current->generation;
        auto fresh = pxui::makeWindow();
        showGrid(fresh.get(), freshSrc, int(current->sizes.size()))->contentView()->setContentOffset(QPointF(0, y));
        pxui::settle();
        EXPECT_TRUE(screen->grab().toImage().copy(gridArea) == fresh->screenView()->grab().toImage().copy(gridArea));
    }
}

// A step that brings a row into view paints its tiles for the first time: it asks the source
// for no view ahead, which would add the making of a tile to the frame's own first paints.
TEST_F(WidgetTilesView, StepsBringingARowIntoViewMakeNoTileAhead)
{
    constexpr double kStep = 12, kHeight = 400, kRow = 100;
    TileSource src;
    src.knowsSizes = true;
    src.reuses = true;
    src.sizes = QList<QSizeF>(80, QSizeF(140, kRow));   // two a row
    auto window = pxui::makeWindow();
    auto *grid = new PXTilesView(QRectF(0, 100, 320, kHeight));
    grid->setDataSource(&src);
    window->addSubview(grid);
    grid->reloadTiles();
    pxui::settle();
    const auto asks = [&] {
        int n = 0;
        for (int a : std::as_const(src.asked))
            n += a;
        return n;
    };
    int intoView = 0, askedAhead = 0;
    for (int i = 1; i <= 60; ++i) {
        const double last = kStep * (i - 1), y = kStep * i;
        // A row's top passes the bottom edge of what is shown.
        const bool rowComesIntoView = std::ceil((y + kHeight) / kRow) != std::ceil((last + kHeight) / kRow);
        const int before = asks();
        grid->contentView()->setContentOffset(QPointF(0, y));
        const bool asked = asks() != before;   // in the step itself
        pxui::settle();
        if (rowComesIntoView) {
            ++intoView;
            EXPECT_FALSE(asked) << "step " << i;
        }
        askedAhead += asked ? 1 : 0;
    }
    EXPECT_GT(intoView, 5);
    EXPECT_GT(askedAhead, 10);   // the other steps go on making tiles ahead
}

// A grid at rest makes the tiles about to enter its band ahead, on turns of the loop: a scroll's
// first step that brings a row into the band finds its views made instead of making them in
// its own frame.
TEST_F(WidgetTilesView, GridAtRestMakesTheNextTilesAhead)
{
    TileSource src;
    src.knowsSizes = true;
    src.reuses = true;
    src.sizes = QList<QSizeF>(40, QSizeF(140, 100));   // two a row
    auto window = pxui::makeWindow();
    auto *grid = new PXTilesView(QRectF(0, 100, 320, 400));
    // Rows at 10, 110, ...: the band (100 points above and below what is shown) holds rows 0-3
    // at rest and takes in row 4 (410-510) at the first step of 12 points.
    grid->setParams({{QStringLiteral("y_offset"), 10}});
    grid->setDataSource(&src);
    window->addSubview(grid);
    grid->reloadTiles();
    pxui::settle();
    pxui::runFor(200);   // resting turns
    EXPECT_EQ(src.asked.value(8), 1);
    EXPECT_EQ(src.asked.value(9), 1);
    grid->contentView()->setContentOffset(QPointF(0, 12));
    const QList<PXTView *> tiles = grid->tiles();
    for (int i : {8, 9}) {
        ASSERT_TRUE(tiles.at(i)->tileView()) << i;
        EXPECT_EQ(tiles.at(i)->tileView()->tag(), i);
        EXPECT_EQ(src.asked.value(i), 1) << i;   // not asked again in the step
    }
}

namespace {
// Rows of four 215 x 291 tiles from `src` (200 of them, sizes known, views reused), 20 points
// apart, in a grid showing 600 points, as the category grid; loaded in `window`.
PXTilesView *addCategoryLikeGrid(UIWindow *window, TileSource &src)
{
    src.knowsSizes = true;
    src.reuses = true;
    src.sizes = QList<QSizeF>(200, QSizeF(215, 291));
    auto *grid = new PXTilesView(QRectF(0, 100, 1000, 600));
    grid->setParams({{QStringLiteral("x_offset"), 10}, {QStringLiteral("y_offset"), 20},
                     {QStringLiteral("x_blank"), 22.5}, {QStringLiteral("y_blank"), 20}});
    grid->setDataSource(&src);
    window->addSubview(grid);
    grid->reloadTiles();
    return grid;
}
} // namespace

// An owner that empties its data, then moves the grid, then reloads: neither the move nor the
// views made ahead at rest ask for a tile the source no longer has; the reload shows the rest.
TEST_F(WidgetTilesView, AnEmptiedDataSourceIsAskedForNoTileItNoLongerHas)
{
    TileSource src;
    auto window = pxui::makeWindow();
    PXTilesView *grid = addCategoryLikeGrid(window.get(), src);
    grid->contentView()->setContentOffset(QPointF(0, 3000));
    pxui::runFor(200);
    src.sizes = QList<QSizeF>(4, QSizeF(215, 291));
    grid->contentView()->setContentOffset(QPointF(0, 1500));
    pxui::runFor(200);
    EXPECT_EQ(src.askedPast, 0);
    grid->reloadTiles();
    pxui::settle();
    EXPECT_EQ(src.askedPast, 0);
    EXPECT_EQ(grid->tiles().size(), 4);
    EXPECT_EQ(grid->contentView()->contentOffset().y(), 0) << "the shorter content brings the offset back";
}

// Only the row next to the band is made ahead: a row further on waits until the rows that left
// the band on the other side have handed their views back, so a long scroll makes views for the
// band and the next row, not for a second row of new views whose first paint fills fresh memory.
TEST_F(WidgetTilesView, ScrollingMakesViewsForTheBandAndTheNextRowOnly)
{
    TileSource src;
    auto window = pxui::makeWindow();
    PXTilesView *grid = addCategoryLikeGrid(window.get(), src);
    pxui::settle();
    for (int i = 1; i <= 200; ++i) {
        grid->contentView()->setContentOffset(QPointF(0, 12.0 * i));
        pxui::settle();
    }
    // The band (291 points above and below the 600 shown) holds three whole rows at most.
    constexpr int kPerRow = 4, kBandRows = 3;
    EXPECT_LE(src.made, (kBandRows + 1) * kPerRow);
}

// The pictures of a row about to show take the memory of their drawings on the steps before
// (the steps that prepare their tiles), and the rows leaving the band give theirs back for the
// next ones: no paint of a scrolling grid writes into newly made memory (a row's worth of fresh
// pages in the frame it first shows), and the memory made stays within the band's pictures.
TEST_F(WidgetTilesView, ScrollingPaintsPicturesIntoMemoryTakenAhead)
{
    UIDeviceDrawingPool::shared().clear();
    const int madeBefore = UIDeviceDrawingPool::shared().madeCount();
    TileSource src;
    src.pictures = true;
    auto window = pxui::makeWindow();
    PXTilesView *grid = addCategoryLikeGrid(window.get(), src);
    // The grid at rest after its first page, as the shopper finds it.
    pxui::settle();
    pxui::runFor(300);
    QWidget *viewport = window->screenView()->viewport();
    viewport->repaint();
    const int shownFirst = UIDeviceDrawing::freshBlocksPainted();
    for (int i = 1; i <= 200; ++i) {
        // A frame as the event loop runs it: the step, the passes, the events, one paint.
        grid->contentView()->setContentOffset(QPointF(0, 12.0 * i));
        UIView::flushPendingPasses();
        QCoreApplication::processEvents();
        viewport->repaint();
        EXPECT_EQ(UIDeviceDrawing::freshBlocksPainted(), shownFirst) << "step " << i;
    }
    constexpr int kPerRow = 4, kBandRows = 3;
    EXPECT_LE(UIDeviceDrawingPool::shared().madeCount() - madeBefore, (kBandRows + 1) * kPerRow);
    delete grid;
    UIDeviceDrawingPool::shared().clear();
}
