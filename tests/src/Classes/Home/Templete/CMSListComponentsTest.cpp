// The tile containers, banner, coupon, stars, countdown and ticker of template pages: layout
// formulas on the factory's scaled sizes, conversion and tap rules, and their timers on the app
// clock.

#include "Classes/Home/CMSTemplete/CMSBaseView.h"
#include "Classes/Home/CMSTemplete/CMSButton.h"
#include "Classes/Home/CMSTemplete/CMSCircleImageView.h"
#include "Classes/Home/CMSTemplete/CMSCouponView.h"
#include "Classes/Home/CMSTemplete/CMSHornView.h"
#include "Classes/Home/CMSTemplete/CMSIconsView.h"
#include "Classes/Home/CMSTemplete/CMSImageView.h"
#include "Classes/Home/CMSTemplete/CMSStyleLabel.h"
#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/CMSTilesView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "support/PXOutOfSightCases.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <QFile>
#include <boost/json.hpp>
#include <memory>

namespace {

// Scale the factory applies to template units; listRect divides by it so that a rect comes out at
// the intended point size after scaling.
constexpr double kS = kCMSTempleteScale;

PXJson listJson(boost::json::value v)
{
    return PXJson::fromValue(std::move(v));
}

template <typename T>
std::unique_ptr<T> makeList(boost::json::object o, const PXJson &data = PXJson(), CMSTempleteTarget *target = nullptr)
{
    // The factory picks the class from "component_type", so a wrong type string gives a view of
    // another class or null.
    UIView *v = ComponentCreator::cmsElementCreatedWithCompoDic(listJson(std::move(o)), data, target);
    auto *t = dynamic_cast<T *>(v);
    // A view of the wrong class is deleted here and null is returned, so the caller's ASSERT_TRUE
    // fails without leaking the view.
    if (v && !t)
        delete v;
    return std::unique_ptr<T>(t);
}

// A rectangle in template units that the factory scales to w by h points.
std::string listRect(double w, double h)
{
    // std::to_string keeps six decimals, so the scaled-back size can be off by a tiny fraction;
    // listNear's 1e-3 tolerance absorbs this. Example: w = 300 gives the width 300 / kS in
    // template units.
    return "local.{0,0," + std::to_string(w / kS) + "," + std::to_string(h / kS) + "}";
}

// A nested-block tile of w by h points.
boost::json::object listTile(double w, double h)
{
    // The empty "layoutInfo" gives each tile no inner content, so only the tile frames matter to
    // the layout checks.
    return {{"component_type", "cms_subview"}, {"rect", listRect(w, h)},
            {"compo_templete", {{"layoutInfo", boost::json::array{}}}}};
}

// Builds {"items": [{"name": "item 0"}, ...]} with n entries; a "data_source" of "cms.items"
// selects this array.
PXJson listItems(int n)
{
    boost::json::array items;
    // Each name carries its index, so a test can tell which item a tile was given.
    for (int i = 0; i < n; ++i)
        items.push_back(boost::json::object{{"name", "item " + std::to_string(i)}});
    return listJson(boost::json::object{{"items", items}});
}

// Stands in for the page target: it records the "link_url" of each trigger and counts the
// dependence-fix calls, so a test can check what a tap reported and how often a container asked
// for a fix.
class ListTarget : public CMSTempleteTarget
{
public:
    QStringList links;
    int fixes = 0;
    // A map without "link_url" still appends an empty string, so a missing link shows up as an
    // entry, not as silence.
    void callTargetTrigger(const QVariantMap &dic) override { links << dic.value(QStringLiteral("link_url")).toString(); }
    void callTargetFixDependence() override { ++fixes; }
};

QList<QRectF> listTileFrames(UIView *container)
{
    QList<QRectF> out;
    // Only CMSSubView children count, so any decoration views that a container adds are left out;
    // the order is the order of the subviews.
    for (UIView *v : container->subviews())
        if (qobject_cast<CMSSubView *>(v))
            out << v->frame();
    return out;
}

bool listNear(const QRectF &a, const QRectF &b)
{
    // The tolerance covers the rounding from listRect on every edge, not only the origin.
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3 && std::abs(a.width() - b.width()) < 1e-3
           && std::abs(a.height() - b.height()) < 1e-3;
}

class ListComponents : public PXTestCase
{
};

} // namespace

// A 300-point grid with offsets 10, 5, 5, 8, 20 and tiles of 90 by 100: three tiles a row; the
// grid grows to hold its rows plus the tail; a gap of 10 leaves two a row; without offsets tiles
// sit edge to edge. A redraw after the growth does not add a second set.
TEST_F(ListComponents, GridWrapsRowsAndGrows)
{
    // offsets is the "offsets" string or null for none; gridHeight is the starting height; origins
    // are the expected tile positions in order; height is the grid height after drawing.
    struct Case {
        const char *offsets;
        double gridHeight;
        QList<QPointF> origins;
        double height;
    };
    // Offsets as the origins show them: left 10, top 5, column gap 5, row gap 8, tail 20. Row one
    // has x 10, 105, 200 (step 90 + 5) and rows are 108 apart (100 + 8). The height is 221 + 100 +
    // 20 = 341. With a gap of 10 the step is 100, and only two fit in 300; the height is 329 + 100
    // + 20 = 449. A starting height of 400 already exceeds 341 and stays. Without offsets it is
    // 200 + 100 = 300.
    const QList<Case> cases{
        {"local.{10,5,5,8,20}", 200,
         {{10, 5}, {105, 5}, {200, 5}, {10, 113}, {105, 113}, {200, 113}, {10, 221}}, 341},
        {"local.{10,5,10,8,20}", 200, {{10, 5}, {110, 5}, {10, 113}, {110, 113}, {10, 221}, {110, 221}, {10, 329}}, 449},
        {"local.{10,5,5,8,20}", 400, {{10, 5}, {105, 5}, {200, 5}, {10, 113}, {105, 113}, {200, 113}, {10, 221}}, 400},
        {nullptr, 50, {{0, 0}, {90, 0}, {180, 0}, {0, 100}, {90, 100}, {180, 100}, {0, 200}}, 300},
    };
    for (const Case &c : cases) {
        boost::json::object dic{{"component_type", "cms_tilesview"}, {"rect", listRect(300, c.gridHeight)},
                                {"data_source", "cms.items"}, {"tile_templete", listTile(90, 100)}};
        if (c.offsets)
            dic["offsets"] = c.offsets;
        // A fresh target for each case, so the count of fixes starts at zero.
        ListTarget target;
        auto grid = makeList<CMSTilesView>(dic, listItems(7), &target);
        ASSERT_TRUE(grid);
        grid->setNeedsDisplay();
        grid->displayIfNeeded();
        const QList<QRectF> frames = listTileFrames(grid.get());
        ASSERT_EQ(frames.size(), c.origins.size()) << c.offsets;
        for (int i = 0; i < frames.size(); ++i)
            EXPECT_TRUE(listNear(frames[i], QRectF(c.origins[i], QSizeF(90, 100)))) << c.offsets << " tile " << i;
        EXPECT_NEAR(grid->frame().height(), c.height, 1e-3) << c.offsets;
        // Exactly one fix per case: the growth of the first draw asks the target once.
        EXPECT_EQ(target.fixes, 1);
        grid->setNeedsDisplay();
        grid->displayIfNeeded();
        // The second draw must rebuild rather than add, so the tile count equals the first draw's
        // count.
        EXPECT_EQ(listTileFrames(grid.get()).size(), c.origins.size()) << "a redraw stacks tiles";
    }
}

// "data_range": start and count of the items used; a start past the end or a negative count
// draws nothing; a count beyond the rest draws the rest.
TEST_F(ListComponents, DataRangeChoosesItems)
{
    // range is the "data_range" string; tiles is the expected tile count; firstName is the name of
    // the item in the first tile.
    struct Case {
        const char *range;
        int tiles;
        const char *firstName;
    };
    // With five items: a start of 5 is past the end, a negative start or count gives none, a count
    // of 10 from 2 gives items 2 to 4, an empty start means 0, and an empty count means the rest.
    const QList<Case> cases{{"local.{5}", 0, ""},        {"local.{1,-1}", 0, ""},  {"local.{2,10}", 3, "item 2"},
                            {"local.{1,2}", 2, "item 1"}, {"local.{-1,2}", 0, ""}, {"local.{,2}", 2, "item 0"},
                            {"local.{4,}", 1, "item 4"}};
    for (const Case &c : cases) {
        boost::json::object tile = listTile(40, 40);
        auto strip = makeList<CMSHorizTilesView>({{"component_type", "cms_horiztilesview"}, {"rect", listRect(300, 40)},
                                                  {"data_source", "cms.items"}, {"data_range", c.range},
                                                  {"offsets", "local.{4,0,6}"}, {"tile_templete", tile}},
                                                 listItems(5));
        ASSERT_TRUE(strip);
        strip->setNeedsDisplay();
        strip->displayIfNeeded();
        // The tiles of the horizontal strip live in its scroll view, not in the strip itself.
        const QList<UIView *> tiles = strip->scrollView()->subviews();
        ASSERT_EQ(tiles.size(), c.tiles) << c.range;
        if (c.tiles == 0)
            continue;
        auto *first = qobject_cast<CMSSubView *>(tiles.first());
        EXPECT_EQ(first->templeteData()["name"].toString(), QString::fromUtf8(c.firstName)) << c.range;
        // The tile index counts from the start of the range, so it is 0 even when the range begins
        // at item 2.
        EXPECT_EQ(first->tileIndex(), 0);
        // One row that never wraps, scrolled through its content size.
        EXPECT_NEAR(tiles.last()->frame().x(), 4 + (c.tiles - 1) * 46, 1e-3);
        // The content is left inset, tiles, gaps and a right inset of 4, which is 46n + 2, never
        // less than the strip width: three tiles give 140, so 300.
        EXPECT_NEAR(strip->scrollView()->contentSize().width(), std::max(300.0, c.tiles * 46 + 2.0), 1e-3);
    }
}

// Nine icons: three pages of 4, 4 and 1; the ninth icon has the index 8.
TEST_F(ListComponents, IconPagerPagesOfFour)
{
    boost::json::array items;
    for (int i = 0; i < 9; ++i)
        items.push_back(boost::json::object{{"name", "icon " + std::to_string(i)}});
    auto icons = makeList<CMSIconsView>({{"component_type", "cms_iconsview"}, {"rect", listRect(960, 100)},
                                         {"data_source", "cms.icons"}, {"offsets", "local.{5,3,10}"},
                                         {"tile_templete", listTile(200, 90)}},
                                        listJson(boost::json::object{{"icons", items}}));
    ASSERT_TRUE(icons);
    // Nine items at four per page give 9 / 4 rounded up = 3 pages.
    EXPECT_EQ(icons->calculatePageCount(), 3);
    EXPECT_EQ(icons->contentView()->frame().size(), icons->frame().size());
    const QList<int> counts{4, 4, 1};
    for (int p = 0; p < 3; ++p) {
        // The returned page view is owned by the test here and freed at the end of each loop pass.
        std::unique_ptr<UIView> page(icons->pageViewForPageIndex(p));
        const QList<QRectF> frames = listTileFrames(page.get());
        ASSERT_EQ(frames.size(), counts[p]);
        // The left offset is scaled by kS while the top of 3 is used as given; tiles keep their
        // template size of 200 by 90.
        EXPECT_TRUE(listNear(frames.first(), QRectF(5 * kS, 3, 200, 90)));
        if (frames.size() > 1) {
            // The second tile sits one tile width plus the scaled gap of 10 after the first.
            EXPECT_NEAR(frames[1].x(), 5 * kS + 200 + 10 * kS, 1e-3);
        }
        if (p == 2) {
            // The last page holds one icon, whose index is 2 * 4 = 8, counted over the whole list.
            EXPECT_EQ(qobject_cast<CMSSubView *>(page->subviews().first())->tileIndex(), 8);
        }
    }
    icons->contentView()->setNeedsDisplay();
    icons->contentView()->displayIfNeeded();
    // Drawing the content view must give it the same page count that calculatePageCount reported.
    EXPECT_EQ(icons->contentView()->pageCount(), 3);
}

// Banner items: a picture is required; the link is "link_url", else the CMS page of "page_id";
// a tap reports the item of the tapped page (also when another item has the same picture), with
// "&img_no=" when asked for.
TEST_F(ListComponents, BannerConvertsAndReportsTaps)
{
    // Six entries: two have no picture or are not an object and should be dropped; one has both
    // "link_url" and "page_id"; one has a numeric "page_id"; one has an empty "link_url"; the last
    // repeats the first picture.
    const PXJson source = listJson(boost::json::array{
        boost::json::object{{"img_url", "a.jpg"}, {"link_url", "product://pid=1"}, {"page_id", "7"}},
        boost::json::object{{"img_url", "b.jpg"}, {"page_id", 42}},
        boost::json::object{{"link_url", "product://pid=3"}},
        "not a dictionary",
        boost::json::object{{"img_url", "c.jpg"}, {"link_url", ""}},
        boost::json::object{{"img_url", "a.jpg"}, {"link_url", "product://pid=9"}}});
    const QVariantList items = CMSCircleImageView::convertDatasFromSource(source);
    // Kept are a.jpg, b.jpg, c.jpg and the second a.jpg, in source order.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].toMap().value("link_url").toString(), QStringLiteral("product://pid=1"));
    EXPECT_EQ(items[1].toMap().value("link_url").toString(), QStringLiteral("cms://page_id=42"));
    // Item 2 is c.jpg, whose empty "link_url" leaves the key out instead of storing an empty link.
    EXPECT_FALSE(items[2].toMap().contains("link_url"));
    EXPECT_TRUE(CMSCircleImageView::convertDatasFromSource(listJson(boost::json::array{})).isEmpty());

    struct Tap {
        bool indexEnabled;
        qint64 page;
        const char *url;
        const char *link;   // nullptr: no report
    };
    // Per tap: index flag, page, picture URL and the expected report. Page 1 with the flag adds
    // "&img_no=1". Page 2 (c.jpg) has no link. Page 3 reports pid=9 although a.jpg matches page 0
    // too. Page 4 lies past the four items.
    const QList<Tap> taps{{false, 0, "a.jpg", "product://pid=1"}, {true, 1, "b.jpg", "cms://page_id=42&img_no=1"},
                          {true, 2, "c.jpg", nullptr}, {false, 3, "a.jpg", "product://pid=9"},
                          {false, 4, "zzz.jpg", nullptr}};
    for (const Tap &t : taps) {
        ListTarget target;
        auto banner = makeList<CMSCircleImageView>({{"component_type", "cms_circleimageview"}, {"rect", listRect(300, 100)},
                                                    {"data_source", "cms.banner"}, {"pagectr_alignment", "local.right"},
                                                    {"index_enable", t.indexEnabled ? "local.1" : "local.0"}},
                                                   listJson(boost::json::object{{"banner", *source.raw()}}), &target);
        ASSERT_TRUE(banner);
        // "local.right" maps to alignment value 1.
        EXPECT_EQ(banner->pageCtlAlignment(), 1);
        EXPECT_EQ(banner->contentView()->frame().size(), banner->frame().size());
        banner->setNeedsDisplay();
        banner->displayIfNeeded();
        EXPECT_EQ(banner->circleDatas().size(), 4);
        // The tap goes straight to the delegate method with an empty image, so only the page and
        // URL decide the report.
        banner->pxImagePageScrollViewDidTapInPage(banner->contentView(), t.page, QPointF(), UIImage(), QString::fromUtf8(t.url));
        EXPECT_EQ(target.links, t.link ? QStringList{QString::fromUtf8(t.link)} : QStringList()) << t.url;
    }
}

// A banner on screen: the first item has no picture and two items share one; a click on each
// page reports that page's own item.
TEST_F(ListComponents, BannerClickOpensThePagesOwnItem)
{
    // The first entry has no picture and is dropped, leaving three pages; pages 0 and 1 share one
    // picture URL.
    const PXJson source = listJson(boost::json::array{
        boost::json::object{{"link_url", "product://pid=0"}},
        boost::json::object{{"img_url", "http://127.0.0.1:9/a.jpg"}, {"link_url", "product://pid=1"}},
        boost::json::object{{"img_url", "http://127.0.0.1:9/a.jpg"}, {"link_url", "product://pid=2"}},
        boost::json::object{{"img_url", "http://127.0.0.1:9/c.jpg"}, {"page_id", "3"}}});
    ListTarget target;
    auto window = pxui::makeWindow();
    auto made = makeList<CMSCircleImageView>({{"component_type", "cms_circleimageview"}, {"rect", listRect(600, 200)},
                                              {"data_source", "cms.banner"}},
                                             listJson(boost::json::object{{"banner", *source.raw()}}), &target);
    ASSERT_TRUE(made);
    // Released because the window owns the banner once it is added as a subview.
    CMSCircleImageView *banner = made.release();
    window->addSubview(banner);
    pxui::settle();
    PXImagePageScrollView *pages = banner->contentView();
    // With autoplay at 0, the page changes only when the test scrolls.
    pages->setAutoPlayTimeInterval(0);
    ASSERT_EQ(pages->imageURLs().size(), 3);
    const QStringList expected{QStringLiteral("product://pid=1"), QStringLiteral("product://pid=2"),
                               QStringLiteral("cms://page_id=3")};
    for (qint64 page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        target.links.clear();
        // Each page is shown before its click, so the page under the pointer is the one whose item
        // must be reported.
        pages->scrollToPageIndex(page, false, true);
        pxui::settle();
        // Clicks a little apart, as single clicks, not a double click.
        pxui::tapAt(window.get(), pxui::centerOf(pages) + QPointF(60 * (page - 1), 0));
        // The report may come after the click has been settled as a single click, so the test
        // waits up to 3000 ms.
        ASSERT_TRUE(pxui::runUntil([&] { return !target.links.isEmpty(); }, 3000));
        EXPECT_EQ(target.links, QStringList{expected.at(page)});
    }
}

// Palettes repeat every six positions; dates shorten to y.m.d; amounts lose their decimals; a
// drawn coupon reports its apply link and a redraw replaces its parts.
TEST_F(ListComponents, CouponPalettesDatesAndTap)
{
    // Positions 6 and 7 must reuse the palettes of 0 and 1.
    const QList<int> palettes{0, 1, 2, 3, 4, 5, 0, 1};
    for (int i = 0; i < palettes.size(); ++i)
        EXPECT_EQ(CMSCouponView::paletteForIndex(i).background, CMSCouponView::paletteForIndex(palettes[i]).background);
    EXPECT_EQ(CMSCouponView::paletteForIndex(0).background, QColor(255, 225, 206));
    EXPECT_EQ(CMSCouponView::paletteForIndex(5).text, QColor(0, 195, 89));
    const QList<std::pair<const char *, const char *>> dates{
        {"2015-06-01 00:00:00", "2015.6.1"}, {"2015-12-31", "2015.12.31"}, {"2015-06", ""}, {"", ""}, {"2015/06/01", ""}};
    for (const auto &[in, out] : dates)
        EXPECT_EQ(CMSCouponView::shortDate(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Only the decimals are removed: "50.00" becomes "50" and "8" stays "8".
    EXPECT_EQ(CMSCouponView::amountOf(QStringLiteral("50.00")), QStringLiteral("50"));
    EXPECT_EQ(CMSCouponView::amountOf(QStringLiteral("8")), QStringLiteral("8"));

    ListTarget target;
    const PXJson coupon = listJson(boost::json::object{{"apply_id", "77"}, {"coupon_money", "50.00"},
                                                       {"coupon_type_msg", "满199可用"}, {"coupon_name", "家居券"},
                                                       {"begin_date", "2015-06-01 00:00:00"}, {"end_date", "2015-06-30"}});
    auto view = makeList<CMSCouponView>({{"component_type", "cms_couponview"}, {"rect", listRect(290, 80)}}, coupon, &target);
    ASSERT_TRUE(view);
    // Tile index 7 selects palette 7 mod 6 = 1, checked through the ground colour below.
    view->setTileIndex(7);
    view->setNeedsDisplay();
    view->displayIfNeeded();
    // The part count after the first draw, compared after the redraw to show parts are replaced,
    // not added.
    const int parts = int(view->subviews().size());
    auto *ground = qobject_cast<CMSImageView *>(view->subviews().first());
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->backgroundColor(), QColor(230, 251, 189));
    // A tap on the ground view reports the apply link built from "apply_id".
    ground->tapActionAtPoint(QPointF(5, 5));
    EXPECT_EQ(target.links, QStringList{QStringLiteral("local_coupon://apply_id=77")});
    // The begin and end dates are joined with "-" after shortening.
    EXPECT_TRUE(pxui::findByText(view.get(), QStringLiteral("2015.6.1-2015.6.30")));
    EXPECT_EQ(pxui::find<CMSStyleLabel>(view.get())->text(), QStringLiteral("￥50"));
    // Index 2 selects palette 2, so the redraw must show a new ground colour.
    view->setTileIndex(2);
    view->displayIfNeeded();
    // settle lets pending work finish before the parts are counted.
    pxui::settle(100);
    EXPECT_EQ(int(view->subviews().size()), parts);
    EXPECT_EQ(qobject_cast<CMSImageView *>(view->subviews().first())->backgroundColor(), QColor(229, 230, 250));
    // Without "apply_id" nothing is drawn.
    auto empty = makeList<CMSCouponView>({{"component_type", "cms_couponview"}, {"rect", listRect(290, 80)}},
                                         listJson(boost::json::object{{"coupon_money", "5"}}));
    empty->setNeedsDisplay();
    empty->displayIfNeeded();
    EXPECT_TRUE(empty->subviews().isEmpty());
}

TEST_F(ListComponents, StarsForRatings)
{
    using S = CMSStarView::Star;
    struct Case {
        double point;
        QList<S> stars;
    };
    // Whole points give full stars. A fraction of 0.3 or 0.5 gives a half star, and 0.7 gives a
    // full one. 5.3 gives six entries, so the count is not capped at five. -2 gives five empty
    // stars.
    const QList<Case> cases{
        {3.3, {S::On, S::On, S::On, S::Half, S::Off}},  {3.7, {S::On, S::On, S::On, S::On, S::Off}},
        {0, {S::Off, S::Off, S::Off, S::Off, S::Off}},  {5, {S::On, S::On, S::On, S::On, S::On}},
        {0.5, {S::Half, S::Off, S::Off, S::Off, S::Off}}, {5.3, {S::On, S::On, S::On, S::On, S::On, S::Half}},
        {-2, {S::Off, S::Off, S::Off, S::Off, S::Off}}, {-1.5, {S::Half, S::Off, S::Off, S::Off, S::Off}},
        {4.5, {S::On, S::On, S::On, S::On, S::Half}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CMSStarView::starsForPoint(c.point), c.stars) << c.point;
    auto view = makeList<CMSStarView>({{"component_type", "cms_starview"}, {"rect", listRect(100, 18)}, {"star", "local.5.3"}});
    view->setNeedsDisplay();
    view->displayIfNeeded();
    ASSERT_EQ(view->subviews().size(), 6);
    // Six stars with the last at 90 match steps of 18, the height of the rect.
    EXPECT_EQ(view->subviews().last()->frame().x(), 90);
    auto none = makeList<CMSStarView>({{"component_type", "cms_starview"}, {"rect", listRect(100, 18)}});
    none->setNeedsDisplay();
    none->displayIfNeeded();
    // Without "star" the point stays -1 and no stars are drawn.
    EXPECT_EQ(none->starPoint(), -1);
    EXPECT_TRUE(none->subviews().isEmpty());
}

// Countdowns on the app clock: the three looks, days folded into hours, time below a second,
// the preference written only when it changes, and the root view's server time.
TEST_F(ListComponents, CountdownLooksAndTimeout)
{
    // The app clock is fixed, so every remaining time below is exact.
    const qint64 now = 1700000000;
    PXClock::setFixed(now * 1000);
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    struct Case {
        // style picks the look; left is the seconds remaining; text is the style 0 text; digits
        // are the six labels of styles 1 and 2; timeout is the expected "seckillTimeout"
        // preference.
        int style;
        double left;
        const char *text;     // style 0
        QStringList digits;   // styles 1 and 2: hour, minute, second tens and units
        const char *timeout;
    };
    // 90061 s = 86400 + 3600 + 60 + 1, that is 1 day, 1 hour, 1 minute, 1 second. Styles 1 and 2
    // fold the day into 25 hours. 360000 s = 100 hours, so the tens label holds "10". 0.9 s shows
    // as zero, and -5 s shows zeros and records the timeout. Style 3 only writes the preference.
    const QList<Case> cases{
        {0, 90061, "1天1时1分1秒", {}, "0"},
        {1, 90061, nullptr, {"2", "5", "0", "1", "0", "1"}, "0"},
        {2, 90061, nullptr, {"2", "5", "0", "1", "0", "1"}, "0"},
        {1, 360000, nullptr, {"10", "0", "0", "0", "0", "0"}, "0"},
        {0, 0.9, "0天0时0分0秒", {}, "0"},
        {2, -5, nullptr, {"0", "0", "0", "0", "0", "0"}, "1"},
        {3, 100, nullptr, {}, "0"},
        {3, -1, nullptr, {}, "1"},
    };
    for (const Case &c : cases) {
        // Cleared so each case sees only the write it causes.
        defaults->removeObjectForKey(QStringLiteral("seckillTimeout"));
        // The server clock runs 1000 s ahead of the app clock; the end lies `left` seconds after
        // the server time (a fraction of a second comes from the app clock moving on).
        const double whole = std::ceil(c.left);
        CMSTimerLabel label(QRectF(0, 0, 200, 30), c.style);
        label.setAdvanceDate(now + 1000 + qint64(whole));
        PXClock::setFixed(now * 1000);
        label.refreshSeverTimestamp(double(now + 1000));
        // whole - left is the fraction the clock moves on: for 0.9 the clock advances 100 ms,
        // leaving 0.9 s.
        PXClock::setFixed(now * 1000 + std::llround((whole - c.left) * 1000));
        label.refreshData();
        if (c.text) {
            EXPECT_EQ(label.textLabel()->text(), QString::fromUtf8(c.text)) << c.left;
        }
        if (!c.digits.isEmpty()) {
            const QStringList shown{label.hourT_Lab()->text(), label.hourB_Lab()->text(), label.minT_Lab()->text(),
                                    label.minB_Lab()->text(), label.secT_Lab()->text(), label.secB_Lab()->text()};
            EXPECT_EQ(shown, c.digits) << c.style << " " << c.left;
        }
        EXPECT_EQ(defaults->stringForKey(QStringLiteral("seckillTimeout")), QString::fromUtf8(c.timeout)) << c.left;
        // The difference is server time minus app time: (now + 1000) - now.
        EXPECT_DOUBLE_EQ(label.timeDifference(), 1000);
    }
    PXClock::setFixed(now * 1000);

    // Steady state: no write while the value stays; the change to "1" is written once.
    defaults->removeObjectForKey(QStringLiteral("seckillTimeout"));
    CMSTimerLabel label(QRectF(0, 0, 200, 30), 1);
    // The end lies 3 s after the server time, and the server matches the app clock, so the
    // difference is 0.
    label.setAdvanceDate(now + 3);
    label.refreshSeverTimestamp(double(now));
    // The first server time wrote "0", creating the file; removing it shows whether a later tick
    // writes again.
    ASSERT_TRUE(QFile::exists(defaults->filePath()));
    QFile::remove(defaults->filePath());
    PXClock::advance(1000);
    label.pxTimerDidFired(label.timer());
    PXClock::advance(1000);
    label.pxTimerDidFired(label.timer());
    // After two seconds one remains, and the unchanged "0" is not written back.
    EXPECT_EQ(label.secB_Lab()->text(), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(defaults->filePath()));
    PXClock::advance(1000);
    label.pxTimerDidFired(label.timer());
    // At zero the value changes to "1", which is written and recreates the file.
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("seckillTimeout")), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(defaults->filePath()));

    PXClock::setFixed(now * 1000);
    // Not running until a server time arrives: the root view hands its own to what it makes
    // and passes a later one to every countdown it holds.
    const QString templete = QStringLiteral(
        R"({"layoutInfo":[{"component_type":"sdk_view","tag":"local.5","rect":"local.{0,0,100,40}"},)"
        R"({"component_type":"cms_timerlabel","add_totag":"local.5","style":"local.1","rect":"local.{0,0,40,8}","advance_date":"local.%1"},)"
        R"({"component_type":"cms_timerlabel","is_show":"local.0","rect":"local.{0,10,40,8}"}]})").arg(now + 3600);
    // The template puts a countdown into the view tagged 5 with its end an hour after now; the
    // second countdown has "is_show" 0 and is not built.
    CMSBaseView root(QRectF(0, 0, 768, 400), templete, PXJson());
    root.buildIfNeeded();
    auto *countdown = pxui::find<CMSTimerLabel>(&root);
    ASSERT_TRUE(countdown);
    EXPECT_EQ(pxui::findAll<CMSTimerLabel>(&root).size(), 1);
    countdown->refreshData();
    // Before any server time the countdown shows zero hours.
    EXPECT_EQ(countdown->hourB_Lab()->text(), QStringLiteral("0"));
    root.refreshSeverTimestamp(double(now));
    // With the server time equal to now, one hour remains, so the hour units show "1".
    EXPECT_EQ(countdown->hourB_Lab()->text(), QStringLiteral("1"));
    EXPECT_EQ(countdown->timeDifference(), 0);
    // Back on the system clock for the tests that follow.
    PXClock::useSystemClock();
}

// Headlines cycle 0, 1, 2, 0 one change at a time, sliding up; one headline stays still; no
// headline folds the ticker.
// Out of sight the countdown's timer rests; the expiry is still recorded when the end comes,
// and the change that brings it back shows the clock's time and starts the timer again.
TEST_F(ListComponents, CountdownOutOfSightRestsYetRecordsTheEnd)
{
    const qint64 now = 1700000000;
    PXClock::setFixed(now * 1000);
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(QStringLiteral("seckillTimeout"));
    const auto window = pxui::makeWindow();
    // The window owns the label after addSubview.
    auto *label = new CMSTimerLabel(QRectF(10, 10, 200, 30), 1);
    window->addSubview(label);
    label->setAdvanceDate(now + 2);
    label->refreshSeverTimestamp(double(now));
    // An opaque panel over the whole window hides the label.
    auto *panel = new UIView(QRectF(0, 0, 1024, 768));
    panel->setBackgroundColor(Qt::white);
    window->addSubview(panel);
    // Running means the timer exists and is valid.
    const auto ticking = [label] { return label->timer()->_timer() && label->timer()->_timer()->isValid(); };

    PXClock::advance(1000);
    // The first firing while hidden stops the timer; one second remains, so the recorded
    // preference is still "0".
    label->pxTimerDidFired(label->timer());
    EXPECT_FALSE(ticking());
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("seckillTimeout")), QStringLiteral("0"));
    EXPECT_EQ(label->secB_Lab()->text(), QStringLiteral("2"));   // the digits wait
    // 2.5 s after the server time, past the end at 2 s.
    PXClock::advance(1500);   // the end passes while it rests
    EXPECT_TRUE(pxRunLoopUntil([&] { return defaults->stringForKey(QStringLiteral("seckillTimeout")) == "1"; }, 3000));
    EXPECT_FALSE(ticking());

    panel->removeFromSuperview();
    // Removing the panel shows the label again, which must restart the timer and show the clock's
    // time, 0 seconds.
    EXPECT_TRUE(pxRunLoopUntil(ticking, 1000));
    EXPECT_EQ(label->secB_Lab()->text(), QStringLiteral("0"));
    PXClock::useSystemClock();
}

// Out of sight, the ticker's headlines do not slide and its timer rests (no wake-ups); the
// change that shows it again starts the timer, and its next firing slides the next one in.
TEST_F(ListComponents, TickerRestsOutOfSightAndSlidesOnceSeenAgain)
{
    // Set back to 1 at the end so later tests keep the normal speed.
    UIView::setAnimationSpeedFactor(0);
    const PXJson data = listJson(boost::json::object{{"news", boost::json::array{
        boost::json::object{{"link_word", "第一条"}}, boost::json::object{{"link_word", "第二条"}}}}});
    // Each case hides the host in its own way; a new window and ticker per case keep them apart.
    for (const PXOutOfSightCase &c : pxOutOfSightCases()) {
        SCOPED_TRACE(c.name);
        const auto window = pxui::makeWindow();
        auto *host = new UIView(QRectF(0, 0, 1024, 768));
        window->addSubview(host);
        CMSHornView *horn = makeList<CMSHornView>({{"component_type", "cms_hornview"}, {"rect", listRect(300, 20)},
                                                   {"data_source", "cms.news"}}, data).release();
        ASSERT_TRUE(horn);
        host->addSubview(horn);
        horn->setNeedsDisplay();
        horn->displayIfNeeded();
        const auto running = [horn] { return horn->timer()->_timer() && horn->timer()->_timer()->isValid(); };
        ASSERT_TRUE(running());
        c.hide(host);
        // A firing while hidden must neither start a slide nor leave the timer running.
        horn->timer()->fireTimer();
        EXPECT_FALSE(horn->nextButton());
        EXPECT_FALSE(running());
        c.show(host);
        EXPECT_TRUE(pxRunLoopUntil(running, 1000));
        horn->timer()->fireTimer();
        ASSERT_TRUE(horn->nextButton());
        // The next headline after the first has tag 1.
        EXPECT_EQ(horn->nextButton()->tag(), 1);
    }
    UIView::setAnimationSpeedFactor(1);
}

TEST_F(ListComponents, TickerCyclesHeadlines)
{
    UIView::setAnimationSpeedFactor(0);
    ListTarget target;
    // Five entries: a plain string and an entry without "link_word" should be dropped; one keeps
    // its words with an empty link.
    const PXJson data = listJson(boost::json::object{{"news", boost::json::array{
        boost::json::object{{"link_word", "第一条"}, {"link_url", "product://pid=1"}}, "plain text",
        boost::json::object{{"link_url", "product://pid=9"}},
        boost::json::object{{"link_word", "第二条"}, {"link_url", ""}},
        boost::json::object{{"link_word", "第三条"}, {"link_url", "cms://page_id=3"}}}}});
    auto horn = makeList<CMSHornView>({{"component_type", "cms_hornview"}, {"rect", listRect(300, 20)},
                                       {"data_source", "cms.news"}}, data, &target);
    ASSERT_TRUE(horn);
    horn->setNeedsDisplay();
    horn->displayIfNeeded();
    ASSERT_EQ(horn->hornDatas().size(), 3);
    // The kept item with the empty link has no "link_url" key.
    EXPECT_FALSE(horn->hornDatas()[1].toMap().contains("link_url"));
    ASSERT_TRUE(horn->curButton());
    // In a width of 300 the headline spans 40 to 290.
    EXPECT_TRUE(listNear(horn->curButton()->frame(), QRectF(40, 0, 250, 20)));
    QList<int> shown{int(horn->curButton()->tag())};
    for (int i = 0; i < 3; ++i) {
        horn->pxTimerDidFired(horn->timer());
        ASSERT_TRUE(horn->nextButton());
        // The slide is over when the incoming button is cleared.
        pxui::runUntil([&] { return !horn->nextButton(); }, 1000);
        shown << int(horn->curButton()->tag());
        EXPECT_NEAR(horn->curButton()->frame().y(), 0, 1e-3);
        EXPECT_EQ(horn->curButton()->alpha(), 1);
    }
    // Tags run over the three kept headlines and wrap back to 0.
    EXPECT_EQ(shown, (QList<int>{0, 1, 2, 0}));
    pxui::settle(100);
    // After the cycles only the current button remains.
    EXPECT_EQ(pxui::findAll<CMSButton>(horn.get()).size(), 1);
    horn->curButton()->touchUpAction();
    // Back at headline 0, a tap reports its link.
    EXPECT_EQ(target.links, QStringList{QStringLiteral("product://pid=1")});
    horn->setNeedsDisplay();
    horn->displayIfNeeded();
    // A redraw rebuilds without adding a button and keeps the timer running.
    EXPECT_EQ(pxui::findAll<CMSButton>(horn.get()).size(), 1);
    EXPECT_TRUE(horn->timer()->_timer() && horn->timer()->_timer()->isValid());

    auto single = makeList<CMSHornView>({{"component_type", "cms_hornview"}, {"rect", listRect(300, 20)},
                                         {"data_source", "cms.one"}},
                                        listJson(boost::json::object{{"one", boost::json::array{
                                            boost::json::object{{"link_word", "唯一"}}}}}));
    single->setNeedsDisplay();
    single->displayIfNeeded();
    // A single headline has nothing to change to, so no timer runs.
    EXPECT_FALSE(single->timer()->_timer() && single->timer()->_timer()->isValid());
    auto none = makeList<CMSHornView>({{"component_type", "cms_hornview"}, {"rect", listRect(300, 20)}});
    none->setNeedsDisplay();
    none->displayIfNeeded();
    // Without a data source the ticker folds to height 0.
    EXPECT_EQ(none->frame().height(), 0);
    UIView::setAnimationSpeedFactor(1);
}
