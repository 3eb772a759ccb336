/*
 * Checks how the showcase floor (157) lays out its tiles and captions, how the countdown floor
 * (158) places its tiles and countdown, how the countdown view counts, ticks and pauses, and which
 * floor class and height the factory makes for 157, 158 and 169. The helpers build component item
 * arrays, find tiles by tags 1 to max and read label texts by tag. Floors are either built
 * straight from a component or stacked on a page by PXComponentViewManager. Several tests fix or
 * advance PXClock, so the fixture's TearDown puts the system clock back after each test.
 */
#include "ProductFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent157View.h"
#include "Classes/Home/PXComponentView/PXComponent158View.h"
#include "Classes/Home/PXComponentView/PXComponent169View.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "Classes/Home/PXComponentView/PXCountdownView.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

using namespace productfloors;

namespace {

// Builds n showcase items, each linking to /product/i and titled "title i". Every item except
// index 1 gets a promo price of (10 + i).50, so item 0 gives "10.50" and item 3 gives "13.50".
boost::json::array showcaseItems(int n)
{
    boost::json::array items;
    for (int i = 0; i < n; ++i) {
        boost::json::object item;
        item["product_show_img"] = "";
        item["link_url"] = "http://127.0.0.1/product/" + std::to_string(i);
        item["product_show_title"] = "title " + std::to_string(i);
        // Item 1 gets no promo price, which lets the tests check for an empty price label.
        if (i != 1)
            item["promo_price"] = std::to_string(10 + i) + ".50";
        item["original_price"] = 99;
        items.push_back(std::move(item));
    }
    return items;
}

// Builds n countdown items linking to /kill/i. Only the last item can carry advance_date, and a
// JSON null leaves every item without one.
boost::json::array countdownItems(int n, boost::json::value lastAdvanceDate)
{
    boost::json::array items;
    for (int i = 0; i < n; ++i) {
        boost::json::object item;
        item["img_url"] = "";
        item["link_url"] = "http://127.0.0.1/kill/" + std::to_string(i);
        if (i == n - 1 && !lastAdvanceDate.is_null())
            item["advance_date"] = lastAdvanceDate;
        items.push_back(std::move(item));
    }
    return items;
}

// Collects the buttons found under tags 1..max in tag order. A tag that finds no view, or a view
// that is not a UIButton, is skipped, so the list size counts the tiles that were actually built.
QList<UIButton *> tilesOf(UIView *floor, int max)
{
    QList<UIButton *> tiles;
    for (int tag = 1; tag <= max; ++tag)
        if (auto *b = dynamic_cast<UIButton *>(floor->viewWithTag(tag)))
            tiles.append(b);
    return tiles;
}

// Returns "<no label>" when the tag finds no UILabel, so a missing label shows up as a failed text
// comparison instead of a null dereference.
QString text(UIView *root, int tag)
{
    auto *label = dynamic_cast<UILabel *>(root->viewWithTag(tag));
    return label ? label->text() : QStringLiteral("<no label>");
}

class ShowcaseFloorsTest : public PXTestCase
{
protected:
    // The clock is reset before the base teardown so that a fixed or advanced clock cannot leak
    // into the next test.
    void TearDown() override
    {
        PXClock::useSystemClock();
        PXTestCase::TearDown();
    }
};

} // namespace

TEST_F(ShowcaseFloorsTest, ShowcaseLaysOutBandTilesAndCaptions)
{
    PXComponent157View floor(component(157, showcaseItems(5), {{"link_url", "http://127.0.0.1/more"}}));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 325));
    EXPECT_EQ(floor.groundView()->backgroundColor(), QColor(190, 0, 50));
    EXPECT_EQ(floor.titleImageView()->frame(), QRectF(10, 30, 139, 22));
    EXPECT_EQ(floor.linkUrl(), "http://127.0.0.1/more");

    UIButton *more = floor.moreButton();
    EXPECT_EQ(more->frame(), QRectF(880, 0, 70, 70));
    EXPECT_EQ(more->titleForState(UIControlStateNormal), "更多");
    EXPECT_EQ(more->titleColorForState(UIControlStateNormal), QColor(Qt::white));
    EXPECT_EQ(more->titleColorForState(UIControlStateHighlighted), QColor(255, 70, 60));
    EXPECT_EQ(more->contentEdgeInsets(), UIEdgeInsetsMake(40, 16, 0, 0));
    EXPECT_EQ(more->imageEdgeInsets(), UIEdgeInsetsMake(0, 40, 0, 0));

    // Four tiles, even from five items; the caption covers each tile's lower 50 points.
    const QList<UIButton *> tiles = tilesOf(&floor, 5);
    // Five items still give exactly four tiles; the fifth item is ignored.
    ASSERT_EQ(tiles.size(), 4);
    // Tiles are 225 wide with a 10-point gap, so x = 10 + 235 * i: 10, 245, 480, 715.
    const QRectF expected[] = {{10, 72, 225, 225}, {245, 72, 225, 225}, {480, 72, 225, 225}, {715, 72, 225, 225}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i]->frame(), expected[i]);
        EXPECT_EQ(tiles[i]->superview(), floor.groundView());
        EXPECT_EQ(cmsLinkUrl(tiles[i]), QStringLiteral("http://127.0.0.1/product/%1").arg(i));
        UIView *title = tiles[i]->viewWithTag(PXComponent157View::kTitleLabelTag);
        UIView *price = tiles[i]->viewWithTag(PXComponent157View::kPriceLabelTag);
        ASSERT_TRUE(title && price);
        // The caption box starts at 225 - 50 = 175 inside the tile. It does not take touches, so
        // taps reach the tile button beneath it.
        EXPECT_EQ(title->superview()->frame(), QRectF(0, 175, 225, 50));
        EXPECT_FALSE(title->superview()->isUserInteractionEnabled());
        EXPECT_EQ(title->frame(), QRectF(10, 8, 205, 18));
        EXPECT_EQ(price->frame(), QRectF(10, 26, 92.5, 20));
        EXPECT_EQ(text(tiles[i], 10), QStringLiteral("title %1").arg(i));
    }
    EXPECT_EQ(text(tiles[0], 11), "¥ 10.50");
    // Item 1 has no promo_price, so its price label is empty rather than showing "¥ ".
    EXPECT_EQ(text(tiles[1], 11), "");   // no promotion price
    EXPECT_EQ(text(tiles[3], 11), "¥ 13.50");
}

// On a page, a showcase whose caption texts (floor y 255 to 293) lie below the screen gets their
// labels when a scroll brings them near, or on a later turn of the event loop; the caption boxes
// come with the floor.
TEST_F(ShowcaseFloorsTest, OnAPageCaptionTextsBelowTheScreenComeWhenNearOrOnALaterTurn)
{
    // Each case sets the screen height, says whether the caption texts should exist as soon as the
    // floor is made, and gives an optional scroll offset.
    struct Case {
        qreal screenHeight;
        bool withFloor;  // made with the floor
        qreal scrollTo;  // then: a scroll to there (< 0: the next turns of the loop)
    } cases[] = {
        {256, true, -1},    // the title's top row is on screen
        {255, false, -1},   // the screen ends where the texts begin
        {200, false, 10},   // a scroll brings them within the look-ahead
    };
    // The caption texts begin at floor y 72 + 175 + 8 = 255 and end at 72 + 175 + 26 + 20 = 293. A
    // 256-high screen shows the first row, while 255 shows none of it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenHeight);
        UIScrollView content(QRectF(0, 0, 950, c.screenHeight));
        const PXJson page = PXJson::array({component(157, showcaseItems(4))});
        // The floor is placed on the page by the manager, not built on its own, so the page's
        // visible area decides which parts are made at once.
        const QList<PXComponentView *> floors = PXComponentViewManager::defaultManager()->stackFloors(&content, page);
        ASSERT_EQ(floors.size(), 1);
        auto *floor = qobject_cast<PXComponent157View *>(floors.first());
        // The floor counts as loaded even while its caption texts are still waiting.
        ASSERT_TRUE(floor && floor->isContentLoaded());
        const QList<UIButton *> tiles = tilesOf(floor, 4);
        ASSERT_EQ(tiles.size(), 4);
        // The labels sit inside the caption box, so each tile has exactly one direct subview
        // whether or not the texts exist yet.
        for (UIButton *tile : tiles)
            EXPECT_EQ(tile->subviews().size(), 1) << "the caption box";
        // Waiting parts are reported exactly when the texts were not made together with the floor.
        EXPECT_EQ(floor->hasWaitingParts(), !c.withFloor);
        if (c.scrollTo >= 0) {
            // Scrolling the 200-high screen by 10 brings the texts near enough to be made
            // synchronously, without a loop turn.
            content.setContentOffset(QPointF(0, c.scrollTo));
        } else if (!c.withFloor) {
            // When no scroll happens, the texts must still arrive on a later event-loop turn.
            EXPECT_TRUE(pxRunLoopUntil([&] { return !floor->hasWaitingParts(); }));
        }
        EXPECT_FALSE(floor->hasWaitingParts());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(text(tiles[i], PXComponent157View::kTitleLabelTag), QStringLiteral("title %1").arg(i));
            EXPECT_EQ(tiles[i]->viewWithTag(PXComponent157View::kPriceLabelTag)->frame(), QRectF(10, 26, 92.5, 20));
        }
        // Late-made labels carry the same price text and frame as labels made with the floor.
        EXPECT_EQ(text(tiles[3], PXComponent157View::kPriceLabelTag), "¥ 13.50");
    }
}

// Showcase tiles need at least 4 items and countdown tiles at least 3; fewer items give no tiles,
// but the floor size and the more link stay.
TEST_F(ShowcaseFloorsTest, ShortListsBuildNoTilesButKeepTheMoreButton)
{
    struct Case {
        int floorId;
        int items;
        int tiles;
        bool countdownShown;
        QString moreLink;   // 158 only
    };
    // With both 3 and 4 countdown items, the more button links to the third item (/kill/2) and at
    // most three tiles are built.
    const Case cases[] = {
        {157, 0, 0, false, {}},
        {157, 3, 0, false, {}},
        {157, 4, 4, false, {}},
        {158, 0, 0, false, {}},
        {158, 2, 0, false, {}},
        {158, 3, 3, true, "http://127.0.0.1/kill/2"},
        {158, 4, 3, true, "http://127.0.0.1/kill/2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2 items").arg(c.floorId).arg(c.items).toStdString());
        if (c.floorId == 157) {
            PXComponent157View floor(component(157, showcaseItems(c.items), {{"link_url", "http://127.0.0.1/more"}}));
            EXPECT_EQ(tilesOf(&floor, 5).size(), c.tiles);
            EXPECT_EQ(floor.frame().size(), QSizeF(950, 325));
            EXPECT_EQ(floor.linkUrl(), "http://127.0.0.1/more");
        } else {
            // The advance date is passed as a string; only the last item carries it.
            PXComponent158View floor(component(158, countdownItems(c.items, "2000000000")));
            EXPECT_EQ(tilesOf(&floor, 4).size(), c.tiles);
            EXPECT_EQ(floor.frame().size(), QSizeF(950, 250));
            // The countdown is shown only when tiles are built.
            EXPECT_EQ(!floor.countDownView()->isHidden(), c.countdownShown);
            EXPECT_EQ(cmsLinkUrl(floor.moreButton()), c.moreLink);
        }
    }
}

TEST_F(ShowcaseFloorsTest, CountdownFloorPlacesTilesAndCountdownByTitlePicture)
{
    // PXClock takes milliseconds, so this fixes "now" at 1,000,000,000 seconds.
    PXClock::setFixed(qint64(1'000'000'000) * 1000);
    // 1000090061 - 1000000000 = 90061 = 86400 + 3600 + 60 + 1, which is one day, one hour, one
    // minute and one second.
    PXComponent158View floor(component(158, countdownItems(4, "1000090061")));
    EXPECT_EQ(floor.groundView()->backgroundColor(), QColor(255, 183, 66));
    const QRectF title = floor.titleImageView()->frame();
    EXPECT_EQ(title.topLeft(), QPointF(10, 30));
    // The title picture view takes its image's own size, and the layout below is measured from it.
    EXPECT_EQ(title.size(), floor.titleImageView()->image().size());

    const QList<UIButton *> tiles = tilesOf(&floor, 4);
    ASSERT_EQ(tiles.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Countdown tiles are 303 wide with 10-point gaps (step 313) and start 20 points below the
        // title picture.
        EXPECT_EQ(tiles[i]->frame(), QRectF(10 + 313 * i, title.bottom() + 20, 303, 150));
        EXPECT_EQ(cmsLinkUrl(tiles[i]), QStringLiteral("http://127.0.0.1/kill/%1").arg(i));
    }

    // The countdown counts to the last item's date (1 day, 1 hour, 1 minute, 1 second away) and
    // sits on the floor above the band, 195 points right of the title picture.
    PXCountdownView *countdown = floor.countDownView();
    EXPECT_EQ(countdown->superview(), &floor);
    EXPECT_EQ(countdown->frame().topLeft(), QPointF(title.right() + 195, 22));
    // The end time is kept as the raw string from the last item.
    EXPECT_EQ(countdown->endTime(), "1000090061");
    EXPECT_EQ(countdown->dayLbl()->text(), "1");
    EXPECT_EQ(countdown->secondLbl()->text(), "1");
}

TEST_F(ShowcaseFloorsTest, CountdownArithmetic)
{
    const qint64 now = 1'700'000'000;
    struct Case {
        const char *name;
        QString endTime;
        QStringList numbers;   // days, hours, minutes, seconds
    };
    // Parsing takes the leading digits ("now+61abc" counts 61 s), text that is not a number counts
    // as zero, and past end times clamp to all zeros instead of going negative.
    const Case cases[] = {
        {"far ahead", QString::number(now + 3 * 86400 + 5 * 3600 + 7 * 60 + 9), {"3", "5", "7", "9"}},
        {"one of each", QString::number(now + 86400 + 3600 + 60 + 1), {"1", "1", "1", "1"}},
        {"under a minute", QString::number(now + 59), {"0", "0", "0", "59"}},
        {"exactly one day", QString::number(now + 86400), {"1", "0", "0", "0"}},
        {"a second short of a day", QString::number(now + 86399), {"0", "23", "59", "59"}},
        {"at the end", QString::number(now), {"0", "0", "0", "0"}},
        {"ended", QString::number(now - 3600), {"0", "0", "0", "0"}},
        {"numeric prefix", QString::number(now + 61) + "abc", {"0", "0", "1", "1"}},
        {"not a number", "soon", {"0", "0", "0", "0"}},
    };
    // A fraction of a second does not count.
    PXClock::setFixed(now * 1000 + 999);
    // With the clock 0.999 s past now, "under a minute" still shows 59 rather than 58.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view per case, so no earlier end time carries over.
        PXCountdownView view(QRectF(100, 22, 0, 0));
        view.setEndTime(c.endTime);
        const QStringList shown = {view.dayLbl()->text(), view.hourLbl()->text(), view.minuteLbl()->text(),
                                   view.secondLbl()->text()};
        EXPECT_EQ(shown, c.numbers);
    }
}

TEST_F(ShowcaseFloorsTest, CountdownTicksLaysOutItsRowAndStaysEmptyWithoutEndTime)
{
    const qint64 now = 1'700'000'000;
    PXClock::setFixed(now * 1000);
    PXCountdownView view(QRectF(300, 22, 0, 0));
    // The timer repeats every 1.0 seconds.
    EXPECT_TRUE(view.timer()->bRepeat());
    EXPECT_EQ(view.timer()->timeInterval(), 1.0);

    // Without an end time nothing is counted and the view keeps its zero size.
    view.timer()->fireTimer();
    // A tick before any end time leaves every label empty and the frame unchanged.
    EXPECT_EQ(view.dayLbl()->text(), "");
    EXPECT_EQ(view.frame(), QRectF(300, 22, 0, 0));

    // Setting the end time fills the labels at once, without waiting for a tick.
    view.setEndTime(QString::number(now + 2));
    EXPECT_EQ(view.secondLbl()->text(), "2");
    PXClock::advance(1000);
    view.timer()->fireTimer();
    EXPECT_EQ(view.secondLbl()->text(), "1");
    // Five more seconds take the count past its end, and it clamps at 0.
    PXClock::advance(5000);
    view.timer()->fireTimer();
    EXPECT_EQ(view.secondLbl()->text(), "0");
    // The timer keeps running after reaching zero.
    EXPECT_TRUE(view.timer()->_timer() && view.timer()->_timer()->isValid());   // still ticking

    // Left to right, 5 points apart, numbers 15 points wider than their text, 35 high; the view
    // ends at the right edge of "秒".
    const QList<UILabel *> row = {view.dayLbl(),    view.dayTextLbl(),    view.hourLbl(),   view.hourTextLbl(),
                                  view.minuteLbl(), view.minuteTextLbl(), view.secondLbl(), view.secondTextLbl()};
    // Walks the row left to right: each label must start 5 points after the previous one's right
    // edge.
    double x = 0;
    for (int i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        const QRectF f = row[i]->frame();
        EXPECT_DOUBLE_EQ(f.x(), x);
        EXPECT_EQ(f.y(), 0);
        EXPECT_EQ(f.height(), 35);
        // Even indices are the number labels, which must be wider than their 15-point padding; the
        // unit labels only need a positive width.
        EXPECT_GT(f.width(), i % 2 == 0 ? 15 : 0);
        x = f.right() + 5;
    }
    // The row starts at x 0, so the view's width is the right edge of the last unit label.
    EXPECT_EQ(view.frame(), QRectF(300, 22, view.secondTextLbl()->frame().right(), 35));
    EXPECT_EQ(view.secondTextLbl()->text(), "秒");
}

// Out of sight (under an opaque panel, scrolled out of its clipping page) the digits wait and
// the timer stops; the change that brings the countdown back shows the clock's time at once,
// with no tick, and the timer runs again.
TEST_F(ShowcaseFloorsTest, CountdownOutOfSightRestsAndShowsTheClocksTimeWhenSeenAgain)
{
    struct Case {
        const char *name;
        std::function<void(UIView *page, UIView *panel)> hide;
        std::function<void(UIView *page, UIView *panel)> show;
    };
    // Each case hides the countdown one way and shows it again another way.
    const Case cases[] = {
        {"opaque panel", [](UIView *, UIView *panel) { panel->setHidden(false); },
         [](UIView *, UIView *panel) { panel->setHidden(true); }},
        {"panel taken out", [](UIView *, UIView *panel) { panel->setHidden(false); },
         [](UIView *, UIView *panel) { panel->removeFromSuperview(); }},
        {"page scrolled", [](UIView *page, UIView *) { page->setBounds(QRectF(0, 900, 1024, 768)); },
         [](UIView *page, UIView *) { page->setBounds(QRectF(0, 0, 1024, 768)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 now = 1'700'000'000;
        PXClock::setFixed(now * 1000);
        const auto window = pxui::makeWindow();
        auto *page = new UIView(QRectF(0, 0, 1024, 768));
        // With clipping on, bounds moved to y 900 show 900..1668, which leaves the countdown at y
        // 22 out of sight.
        page->setClipsToBounds(true);
        window->addSubview(page);
        auto *view = new PXCountdownView(QRectF(300, 22, 0, 0));
        page->addSubview(view);
        view->setEndTime(QString::number(now + 50));
        // The white panel covers the whole page and is added after it, so it sits in front. It
        // starts hidden.
        auto *panel = new UIView(QRectF(0, 0, 1024, 768));
        panel->setBackgroundColor(Qt::white);
        panel->setHidden(true);
        window->addSubview(panel);

        // True only while a timer object exists and is still valid.
        const auto ticking = [view] { return view->timer()->_timer() && view->timer()->_timer()->isValid(); };
        c.hide(page, panel);
        // Seven seconds pass while hidden; a tick then leaves the digits at 50 and stops the
        // timer.
        PXClock::advance(7000);
        view->timer()->fireTimer();
        EXPECT_EQ(view->secondLbl()->text(), "50");
        EXPECT_FALSE(ticking());

        PXClock::advance(2000);
        // After 7 + 2 = 9 seconds in total, showing it again must display 50 - 9 = 41 straight
        // away and restart the timer within 1000 ms.
        c.show(page, panel);
        EXPECT_TRUE(pxRunLoopUntil(ticking, 1000));
        EXPECT_EQ(view->secondLbl()->text(), "41");
    }
}

TEST_F(ShowcaseFloorsTest, CountdownWithoutAdvanceDateIsShownButEmpty)
{
    // Without an advance date the countdown is still shown, but its end time is null and its
    // labels are empty.
    PXComponent158View floor(component(158, countdownItems(3, nullptr)));
    EXPECT_FALSE(floor.countDownView()->isHidden());
    EXPECT_TRUE(floor.countDownView()->endTime().isNull());
    EXPECT_EQ(floor.countDownView()->dayLbl()->text(), "");
}

TEST_F(ShowcaseFloorsTest, ReapplyingTheComponentUpdatesTilesAndOriginalPrice)
{
    PXComponent157View floor(component(157, showcaseItems(4)));
    // Tag 2 is the second tile, which shows item index 1.
    UIButton *tile = dynamic_cast<UIButton *>(floor.viewWithTag(2));
    ASSERT_TRUE(tile);
    // A tile that carries an original-price label and its strike line gets both placed.
    auto *original = new UILabel(QRectF(0, 0, 10, 10));
    // The floor does not make this label here; the test adds it so that re-applying shows how an
    // existing original-price label and strike line are placed.
    original->setTag(PXComponent157View::kOriginalPriceLabelTag);
    original->setFont(UIFont::systemFontOfSize(12));
    tile->addSubview(original);
    auto *line = new UIView;
    line->setTag(PXComponent157View::kStrikeLineTag);
    tile->addSubview(line);

    boost::json::array items = showcaseItems(4);
    // Only item 1 changes, and its prices are given as strings rather than the numbers used
    // before.
    items[1].as_object()["link_url"] = "http://127.0.0.1/changed";
    items[1].as_object()["product_show_title"] = "changed";
    items[1].as_object()["promo_price"] = "5";
    items[1].as_object()["original_price"] = "80";
    floor.setComponentDict(component(157, items));

    EXPECT_EQ(cmsLinkUrl(tile), "http://127.0.0.1/changed");
    EXPECT_EQ(text(tile, 10), "changed");
    EXPECT_EQ(text(tile, 11), "¥ 5");
    EXPECT_EQ(original->text(), "¥ 80");
    const QRectF f = original->frame();
    EXPECT_GT(f.width(), 10);
    // The original price is widened to fit its text and right-aligned 15 points inside the
    // 225-wide tile.
    EXPECT_DOUBLE_EQ(f.right(), 225 - 15);
    // The strike line is 1 point high, crosses the label's vertical middle and matches its width.
    EXPECT_EQ(line->frame(), QRectF(f.x(), f.y() + f.height() / 2, f.width(), 1));
}

// The factory is given empty item lists: the class and the 950-wide frame depend only on the id
// (157 → 325, 158 → 250, 169 → 330).
TEST_F(ShowcaseFloorsTest, FactoryMakesTheProductFloorsWithTheirHeights)
{
    struct Case {
        int id;
        double height;
        bool (*isRightClass)(PXComponentView *);
    };
    const Case cases[] = {
        {157, 325, [](PXComponentView *v) { return dynamic_cast<PXComponent157View *>(v) != nullptr; }},
        {158, 250, [](PXComponentView *v) { return dynamic_cast<PXComponent158View *>(v) != nullptr; }},
        {169, 330, [](PXComponentView *v) { return dynamic_cast<PXComponent169View *>(v) != nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<PXComponentView> floor =
            PXComponentViewManager::defaultManager()->componentViewWith(component(c.id, {}));
        ASSERT_TRUE(floor);
        EXPECT_TRUE(c.isRightClass(floor.get()));
        EXPECT_EQ(floor->componentId(), c.id);
        EXPECT_EQ(floor->frame(), QRectF(0, 0, 950, c.height));
    }
}
