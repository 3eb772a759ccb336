// Layout of the link floors: every floor's frame, its elements' rectangles, tags, colours and
// what a short or odd item list from the server builds.

#include "LinkFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent155View.h"
#include "Classes/Home/PXComponentView/PXComponent159View.h"
#include "Classes/Home/PXComponentView/PXComponent160View.h"
#include "Classes/Home/PXComponentView/PXComponent161View.h"
#include "Classes/Home/PXComponentView/PXComponent189View.h"
#include "Classes/Home/PXComponentView/PXComponent98View.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <cmath>
#include <memory>

using namespace linkfloors;

namespace {

// Only the parent's immediate children that are buttons are kept, in subview order, so index i
// matches item i in the checks; a null parent gives an empty list instead of a crash.
QList<UIButton *> directButtons(UIView *parent)
{
    QList<UIButton *> out;
    if (!parent)
        return out;
    for (UIView *v : parent->subviews())
        if (auto *b = dynamic_cast<UIButton *>(v))
            out << b;
    return out;
}

// A border counts only if its width is exactly 1 and its colour matches; the tests use this both
// to find bordered tiles and to assert that others have none.
bool hasBorder(UIView *v, const QColor &colour)
{
    return v->layer()->borderWidth() == 1 && v->layer()->borderColor() == colour;
}

// Formats a rectangle as "(x, y, w, h)" so a failing frame check prints the actual frame next to
// the expected one.
std::string str(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

class LinkFloorGeometryTest : public PXTestCase
{
};

// The manager makes exactly these classes for the ids of the link floors.
TEST_F(LinkFloorGeometryTest, ManagerMakesTheLinkFloorClasses)
{
    // Each case pairs a floor id and model with a check of the concrete class the manager must
    // return, done by dynamic_cast.
    struct Case {
        int id;
        QString model;
        std::function<bool(PXComponentView *)> isRightClass;
    } cases[] = {
        {98, "function_button", [](PXComponentView *v) { return dynamic_cast<PXComponent98View *>(v) != nullptr; }},
        {155, "", [](PXComponentView *v) { return dynamic_cast<PXComponent155View *>(v) != nullptr; }},
        {159, "style8", [](PXComponentView *v) { return dynamic_cast<PXComponent159View *>(v) != nullptr; }},
        {160, "", [](PXComponentView *v) { return dynamic_cast<PXComponent160View *>(v) != nullptr; }},
        {161, "", [](PXComponentView *v) { return dynamic_cast<PXComponent161View *>(v) != nullptr; }},
        {189, "", [](PXComponentView *v) { return dynamic_cast<PXComponent189View *>(v) != nullptr; }},
    };
    for (const Case &c : cases) {
        // Every id is given two picture items, enough for the manager to pick a class; a null
        // result stops the case before it is dereferenced.
        std::unique_ptr<PXComponentView> floor =
            PXComponentViewManager::defaultManager()->componentViewWith(component(c.id, c.model, pictureItems(2)));
        ASSERT_TRUE(floor) << c.id;
        EXPECT_TRUE(c.isRightClass(floor.get())) << c.id;
        EXPECT_EQ(floor->componentId(), c.id);
        // Whatever its height, each floor the manager builds sits at the origin and spans the full
        // 950-point width.
        EXPECT_EQ(floor->frame().topLeft(), QPointF(0, 0)) << c.id;
        EXPECT_EQ(floor->frame().width(), 950) << c.id;
    }
}

// Function-button row, mosaics and unknown layouts of floor 98.
TEST_F(LinkFloorGeometryTest, Floor98Layouts)
{
    // The sample rectangles are in the coordinates of the button's parent, the scrolling row for
    // the function buttons and the ground view for the mosaics.
    struct Case {
        QString model;
        int items;
        QSizeF floorSize;
        int buttons;
        QList<std::pair<int, QRectF>> sampleRects;  // button index -> frame in its parent
    } cases[] = {
        {"function_button", 5, {950, 130}, 5,
         {{0, {80, 20, 90, 90}}, {1, {220, 20, 90, 90}}, {2, {360, 20, 90, 90}}, {3, {500, 20, 90, 90}},
          {4, {640, 20, 90, 90}}}},
        {"function_button", 0, {950, 130}, 0, {}},
        {"outlets", 18, {950, 390}, 18,
         {{0, {5, 10, 180, 85}}, {5, {195, 200, 180, 180}}, {6, {290, 10, 180, 180}}, {9, {480, 10, 85, 85}},
          {13, {575, 295, 85, 85}}, {17, {765, 200, 180, 180}}}},
        {"outlets", 17, {950, 390}, 0, {}},
        {"outlets", 19, {950, 390}, 0, {}},
        {"style23", 15, {950, 375}, 15,
         {{0, {10, 0, 182, 114}}, {1, {10, 113, 182, 262}}, {5, {307, 0, 148, 226}}, {11, {570, 187, 186, 94}},
          {14, {755, 187, 182, 188}}}},
        {"style23", 14, {950, 375}, 0, {}},
        {"style24", 15, {0, 0}, 0, {}},
        {"", 5, {0, 0}, 0, {}},
    };
    // The mosaics need an exact item count: "outlets" builds only with 18 items and "style23" only
    // with 15, so 17, 19 or 14 keep the floor's size but build no buttons; "style24" and an empty
    // model are unknown and give a zero-sized floor; function buttons sit 140 points apart from x
    // 80.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model.toStdString() + " with " + std::to_string(c.items) + " items");
        PXComponent98View floor(component(98, c.model, pictureItems(c.items)));
        EXPECT_EQ(floor.model(), c.model);
        // The floor's frame is checked against the layout's fixed size, so the layout sets it even
        // when it builds no buttons.
        EXPECT_EQ(floor.frame(), QRectF(QPointF(0, 0), c.floorSize));

        QList<UIButton *> buttons;
        // Only the function-button layout uses a horizontal row, found both through the accessor
        // and through tag 10.
        if (c.model == "function_button") {
            UIScrollView *row = floor.functionRow();
            ASSERT_TRUE(row);
            EXPECT_EQ(floor.viewWithTag(10), row);
            EXPECT_EQ(row->frame(), QRectF(0, 0, 950, 130));
            EXPECT_EQ(row->backgroundColor(), QColor(Qt::white));
            EXPECT_FALSE(row->showsHorizontalScrollIndicator());
            // For five items the row's content width is 80 + 140 × 4 + 90 + 80 = 810: the last
            // button starts at 640, ends at 730, and 80 follows it.
            buttons = directButtons(row);
            // The row ends 80 points after the last button; an empty row is 110 wide.
            EXPECT_EQ(row->contentSize(), QSizeF(c.items ? 80 + 140 * (c.items - 1) + 90 + 80 : 110, 130));
        } else if (!floor.subviews().isEmpty()) {
            // A mosaic puts its buttons on one ground view, the floor's first subview, which fills
            // the whole floor.
            UIView *ground = floor.subviews().first();
            EXPECT_EQ(ground->frame(), QRectF(QPointF(0, 0), c.floorSize));
            if (c.model == "outlets") {
                EXPECT_EQ(ground->backgroundColor(), QColor(203, 0, 12));
            }
            buttons = directButtons(ground);
            // Mosaic buttons are tagged from 1 in item order, carry their item's link, have a grey
            // border only in "style23", and must lie inside the floor.
            for (int i = 0; i < buttons.size(); ++i) {
                EXPECT_EQ(buttons.at(i)->tag(), i + 1);
                EXPECT_EQ(cmsLinkUrl(buttons.at(i)), pictureLink(i));
                EXPECT_EQ(hasBorder(buttons.at(i), QColor(220, 220, 220)), c.model == "style23") << i;
                EXPECT_TRUE(QRectF(QPointF(0, 0), c.floorSize).contains(buttons.at(i)->frame())) << i;
            }
        } else {
            // Known mosaic layouts build their ground even with a wrong item count, so only an
            // unknown layout reaches here, and it must leave the floor with a zero size.
            EXPECT_TRUE(c.floorSize.isNull()) << "a known layout built nothing";
        }
        EXPECT_EQ(buttons.size(), c.buttons);
        for (const auto &[index, rect] : c.sampleRects) {
            // Guards the index first, so a short button list fails the case instead of reading
            // past its end.
            ASSERT_LT(index, buttons.size());
            EXPECT_EQ(buttons.at(index)->frame(), rect) << index << " " << str(buttons.at(index)->frame());
        }
    }
}

// Every style of the picture wall: floor height, ground, number of tiles, sample rectangles in
// the ground's coordinates, and the bordered tiles.
TEST_F(LinkFloorGeometryTest, Floor159Styles)
{
    // Each style is checked for floor height, ground frame, tile count, sample frames in ground
    // coordinates and how many tiles have the light-grey border.
    struct Case {
        QString style;
        int items;
        double floorHeight;
        QRectF ground;
        int tiles;
        QList<std::pair<int, QRectF>> sampleRects;
        int bordered;
    } cases[] = {
        {"style2", 18, 374, {5, 0, 935, 374}, 18,
         {{0, {5, 5, 177, 364}}, {5, {566, 5, 177, 364}}, {6, {753, 5, 88.5, 59}}, {9, {840.5, 63, 89.5, 60}},
          {17, {840.5, 309, 89.5, 60}}},
         12},
        {"style2", 17, 374, {5, 0, 935, 374}, 0, {}, 0},
        {"style3", 23, 374, {5, 0, 935, 374}, 23,
         {{1, {192, 5, 177, 177}}, {3, {279.5, 192, 89.5, 59}}, {8, {379, 5, 177, 177}},
          {14, {466.5, 309, 89.5, 60}}, {15, {566, 5, 177, 177}}, {22, {753, 5, 177, 364}}},
         18},
        {"style4", 6, 374, {5, 0, 935, 374}, 6, {{3, {379, 5, 364, 177}}, {5, {753, 5, 177, 364}}}, 0},
        {"style5", 6, 374, {5, 0, 935, 374}, 6, {{5, {566, 5, 364, 364}}}, 0},
        {"style6", 9, 374, {5, 0, 935, 374}, 8, {{5, {566, 5, 364, 177}}, {7, {753, 192, 177, 177}}}, 0},
        {"style7", 5, 374, {5, 0, 935, 374}, 5, {{1, {192, 5, 364, 177}}, {4, {566, 192, 364, 177}}}, 0},
        {"style8", 7, 374, {5, 0, 935, 374}, 5,
         {{0, {5, 5, 177, 364}}, {2, {379, 5, 177, 364}}, {4, {753, 5, 177, 364}}}, 0},
        {"style9", 6, 374, {5, 0, 935, 374}, 6, {{0, {5, 5, 364, 364}}, {3, {566, 5, 364, 177}}}, 0},
        {"style10", 8, 374, {5, 0, 935, 374}, 8, {{0, {5, 5, 551, 177}}, {6, {753, 5, 177, 177}}}, 0},
        {"style11", 8, 374, {5, 0, 935, 374}, 8, {{0, {5, 5, 364, 177}}, {7, {753, 5, 177, 364}}}, 0},
        {"style11", 7, 374, {5, 0, 935, 374}, 0, {}, 0},
        {"style12", 3, 187, {5, 0, 935, 187}, 1, {{0, {5, 0, 925, 187}}}, 0},
        {"style12", 0, 187, {5, 0, 935, 187}, 0, {}, 0},
        {"style14", 20, 374, {5, 0, 935, 374}, 0, {}, 0},
        {"", 20, 374, {5, 0, 935, 374}, 0, {}, 0},
    };
    // Traced from the table: "style2" and "style11" build nothing without their full item count,
    // "style6" with 9 items and "style8" with 7 build only 8 and 5 tiles, "style12" builds one
    // tile from 3 items on a 187-point wall, and "style14" or an empty style keep the ground with
    // no tiles.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style.toStdString() + " with " + std::to_string(c.items) + " items");
        PXComponent159View floor(component(159, c.style, pictureItems(c.items)));
        EXPECT_EQ(floor.style(), c.style);
        EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, c.floorHeight));
        // The ground is looked up by its class-wide tag, and every style, including the unknown
        // ones, must have created it.
        UIView *ground = floor.viewWithTag(PXComponent159View::kGroundTag);
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->frame(), c.ground);
        EXPECT_EQ(ground->backgroundColor(), QColor(240, 240, 240));

        const QList<UIButton *> tiles = directButtons(ground);
        ASSERT_EQ(tiles.size(), c.tiles);
        int bordered = 0;
        for (int i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles.at(i)->tag(), i + 1);
            EXPECT_EQ(cmsLinkUrl(tiles.at(i)), pictureLink(i));
            // Tiles stay on the ground, 5 points in from its edges on the full-height walls.
            const QRectF inner = c.floorHeight == 374 ? QRectF(5, 5, 925, 364) : QRectF(0, 0, 935, c.floorHeight);
            // On the 374-point walls the inner area is the ground's 935 × 374 less 5 on each side:
            // 925 × 364 from (5, 5); "style12"'s single tile (5, 0, 925, 187) fits its whole 935 ×
            // 187 ground.
            EXPECT_TRUE(inner.contains(tiles.at(i)->frame())) << i << " " << str(tiles.at(i)->frame());
            // A tile either has the exact 1-point border in (225, 225, 225) or no border at all;
            // any other width fails.
            if (hasBorder(tiles.at(i), QColor(225, 225, 225))) {
                ++bordered;
            } else {
                EXPECT_EQ(tiles.at(i)->layer()->borderWidth(), 0) << i;
            }
        }
        EXPECT_EQ(bordered, c.bordered);
        for (const auto &[index, rect] : c.sampleRects)
            EXPECT_EQ(tiles.at(index)->frame(), rect) << index << " " << str(tiles.at(index)->frame());
    }
}

TEST_F(LinkFloorGeometryTest, Floor159Style13IsOneStillPicture)
{
    PXComponent159View floor(component(159, "style13", pictureItems(2)));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 137));
    UIView *ground = floor.viewWithTag(PXComponent159View::kGroundTag);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->frame(), QRectF(5, 10, 935, 127));
    ASSERT_EQ(ground->subviews().size(), 1);
    auto *picture = dynamic_cast<UIImageView *>(ground->subviews().first());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->tag(), 1);
    // Ground origin (5, 10) plus picture origin (5, 0) gives (10, 10) in the floor's coordinates,
    // which the conversion below checks.
    EXPECT_EQ(picture->frame(), QRectF(5, 0, 925, 127));
    // The picture starts 10 points below the floor's top.
    EXPECT_EQ(picture->convertRectToView(picture->bounds(), &floor), QRectF(10, 10, 925, 127));
    // The still picture is a plain image view, so this style puts no button anywhere in the floor.
    EXPECT_TRUE(pxui::findAll<UIButton>(&floor).isEmpty());

    // An empty item list keeps the 137-point height and the ground, which then has no subviews.
    PXComponent159View empty(component(159, "style13", "[]"));
    EXPECT_EQ(empty.frame().height(), 137);
    EXPECT_TRUE(empty.viewWithTag(PXComponent159View::kGroundTag)->subviews().isEmpty());
}

// "page_name" is "title|page colour|ground colour": the wall's ground takes the third part, the
// keyword board's headers the second.
TEST_F(LinkFloorGeometryTest, GroundAndHeaderColoursFromPageName)
{
    struct Case {
        QString pageName;
        QColor ground;
        QColor header;
    } cases[] = {
        {"Sale|#112233|#445566", QColor(0x44, 0x55, 0x66), QColor(0x11, 0x22, 0x33)},
        {"Sale|#112233", QColor(240, 240, 240), QColor(0x11, 0x22, 0x33)},
        {"Sale", QColor(240, 240, 240), QColor(240, 240, 240)},
        {QString(), QColor(240, 240, 240), QColor(240, 240, 240)},
    };
    // Traced: with all three parts both colours come from the string; with two parts the ground
    // falls back to grey (240, 240, 240); with only a title or no page name at all both fall back
    // to that grey.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pageName.toStdString());
        PXComponent159View wall(component(159, "style8", pictureItems(5), c.pageName));
        EXPECT_EQ(wall.viewWithTag(PXComponent159View::kGroundTag)->backgroundColor(), c.ground);

        // The keyword board builds its buttons even from an empty item list, so the header and row
        // colours can be read from it.
        PXComponent160View board(component(160, "", "[]", c.pageName));
        auto *header = dynamic_cast<UIButton *>(board.viewWithTag(PXComponent160View::buttonTag(2, 0)));
        auto *row = dynamic_cast<UIButton *>(board.viewWithTag(PXComponent160View::buttonTag(2, 3)));
        ASSERT_TRUE(header && row);
        // The colours are set as background images, so the test reads the top-left pixel; row 0 is
        // the header, and row 3 must stay white whatever the page name.
        EXPECT_EQ(header->backgroundImageForState(UIControlStateNormal).toImage().pixelColor(0, 0), c.header);
        EXPECT_EQ(row->backgroundImageForState(UIControlStateNormal).toImage().pixelColor(0, 0), QColor(Qt::white));
    }
}

TEST_F(LinkFloorGeometryTest, Floor155IsAWrappingCarouselOfThePictures)
{
    const QByteArray items = R"([{"img_url": "http://127.0.0.1:9/a.png", "link_url": "http://mall.test/a"},
                                 {"link_url": "http://mall.test/no-picture"},
                                 {"img_url": "http://127.0.0.1:9/c.png", "link_url": "http://mall.test/c"}])";
    PXComponent155View floor(component(155, "", items));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 280));
    // The floor holds exactly two subviews: a light-grey backing view first and the carousel.
    ASSERT_EQ(floor.subviews().size(), 2);
    EXPECT_EQ(floor.subviews().first()->backgroundColor(), QColor(250, 250, 250));
    PXImagePageScrollView *carousel = floor.imageScrollView();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->frame(), QRectF(0, 0, 950, 280));
    EXPECT_EQ(carousel->delegate(), &floor);
    EXPECT_TRUE(carousel->tapEnabled());
    EXPECT_TRUE(carousel->circleEnabled());
    EXPECT_EQ(carousel->autoPlayTimeInterval(), 5);
    // An item without a picture makes no page.
    EXPECT_EQ(carousel->imageURLs(), QStringList({"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/c.png"}));

    // With a single page the carousel does not wrap; three pages above turn wrapping on.
    PXComponent155View single(component(155, "", R"([{"img_url": "http://127.0.0.1:9/a.png"}])"));
    EXPECT_EQ(single.imageScrollView()->imageURLs().size(), 1);
    EXPECT_FALSE(single.imageScrollView()->circleEnabled());
}

// On a page, the carousel shows in its first frame with the one page on screen; the other pages
// and the auto-play come with the page's next turn (built alone, the floor turns at once).
TEST_F(LinkFloorGeometryTest, Floor155OnAPageBuildsTheRestAndStartsTurningOnTheNextTurn)
{
    const QByteArray items = R"([{"img_url": "http://127.0.0.1:9/a.png"}, {"img_url": "http://127.0.0.1:9/b.png"},
                                 {"img_url": "http://127.0.0.1:9/c.png"}])";
    // Counts the slots whose page view exists, to tell how many pages have been built so far.
    auto builtPages = [](PXImagePageScrollView *carousel) {
        int n = 0;
        for (qint64 s = 0; s < carousel->slotCount(); ++s)
            n += carousel->pageAtSlot(s) ? 1 : 0;
        return n;
    };
    // The carousel is turning only while its timer holds a valid underlying timer.
    auto turning = [](PXImagePageScrollView *carousel) {
        const auto &t = carousel->timer()->_timer();
        return t && t->isValid();
    };

    // Built on its own, outside a stacked page, the floor starts auto-play at once and has nothing
    // left waiting.
    PXComponent155View alone(component(155, "", items));
    EXPECT_TRUE(turning(alone.imageScrollView()));
    EXPECT_FALSE(alone.hasWaitingParts());

    UIScrollView content(QRectF(0, 0, 950, 700));
    // Stacking the floor into a page's content view defers its other pages and its auto-play.
    const QList<PXComponentView *> floors =
        PXComponentViewManager::defaultManager()->stackFloors(&content, PXJson::array({component(155, "", items)}));
    ASSERT_EQ(floors.size(), 1);
    auto *floor = qobject_cast<PXComponent155View *>(floors.first());
    ASSERT_TRUE(floor);
    PXImagePageScrollView *carousel = floor->imageScrollView();
    ASSERT_EQ(carousel->slotCount(), 5);  // three pages and the two wrap-around copies
    EXPECT_EQ(builtPages(carousel), 1);
    // The one page built at first sits in slot 1, and the timer is not running yet.
    EXPECT_TRUE(carousel->pageAtSlot(1));
    EXPECT_FALSE(turning(carousel));
    EXPECT_TRUE(floor->hasWaitingParts());

    // Runs the event loop until the floor reports nothing waiting; the check fails if that never
    // happens.
    EXPECT_TRUE(pxRunLoopUntil([&] { return !floor->hasWaitingParts(); }));
    EXPECT_EQ(builtPages(carousel), 5);
    EXPECT_TRUE(turning(carousel));
    EXPECT_EQ(carousel->autoPlayTimeInterval(), 5);
    EXPECT_EQ(carousel->timer()->timeInterval(), 5);
}

TEST_F(LinkFloorGeometryTest, Floor161StripOfTextLinks)
{
    const QByteArray items = R"([{"link_word": "新品上市", "link_url": "http://mall.test/new"},
                                 {"link_word": "Clearance sale", "link_url": "http://mall.test/sale"},
                                 {"link_word": "", "link_url": "http://mall.test/blank"}])";
    PXComponent161View floor(component(161, "", items));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 60));

    UIImageView *icon = floor.iconView();
    ASSERT_TRUE(icon);
    ASSERT_FALSE(icon->image().isNull()) << "the loudspeaker picture is in the bundle";
    // The icon takes its picture's own size and is centred in the 60-point floor: y = (60 −
    // height) / 2.
    const QSizeF iconSize = icon->image().size();
    EXPECT_EQ(icon->frame(), QRectF(15, (60 - iconSize.height()) / 2, iconSize.width(), iconSize.height()));

    UIScrollView *strip = floor.strip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(floor.viewWithTag(10), strip);
    const double iconRight = 15 + iconSize.width();
    // The strip starts 20 points after the icon's right edge and is 930 − iconRight wide, so its
    // right edge is iconRight + 20 + 930 − iconRight = 950.
    EXPECT_EQ(strip->frame(), QRectF(iconRight + 20, 0, 930 - iconRight, 60));
    EXPECT_EQ(strip->frame().right(), 950);
    EXPECT_EQ(strip->backgroundColor(), QColor(Qt::white));

    // The grey line lies over the strip.
    UIView *line = floor.subviews().last();
    // The line starts at x 20 and is 930 wide, ending at the floor's right edge.
    EXPECT_EQ(line->frame(), QRectF(20, 0, 930, 1));
    EXPECT_EQ(line->backgroundColor(), QColor(220, 220, 220));

    const QList<UIButton *> buttons = directButtons(strip);
    ASSERT_EQ(buttons.size(), 3);
    const QStringList words = {"新品上市", "Clearance sale", ""};
    // Buttons follow one another with no gap, each starting where the previous one ends; x tracks
    // that running edge.
    double x = 0;
    for (int i = 0; i < buttons.size(); ++i) {
        UIButton *b = buttons.at(i);
        // Every title is a middle dot and four spaces before the word, so even the empty word
        // gives a non-empty title.
        const QString title = QStringLiteral("\u00b7    ") + words.at(i);
        EXPECT_EQ(b->titleForState(UIControlStateNormal), title);
        // Width: the title in the default 15-point title font, plus 80.
        const double width = std::ceil(PXTextMeasure::widthOfText(title, UIFont::systemFontOfSize(15))) + 80;
        EXPECT_EQ(b->frame(), QRectF(x, 0, width, 60)) << i << " " << str(b->frame());
        EXPECT_EQ(b->contentHorizontalAlignment(), UIControlContentHorizontalAlignment::Left);
        EXPECT_EQ(b->titleColorForState(UIControlStateNormal), QColor(100, 100, 100));
        EXPECT_EQ(b->titleColorForState(UIControlStateHighlighted), QColor(255, 70, 60));
        EXPECT_EQ(UIFont::pointSize(b->titleLabel()->font()), 16);
        x = b->frame().right();
    }
    // The strip's content width is the right edge of its last button.
    EXPECT_EQ(strip->contentSize(), QSizeF(x, 60));

    pxui::saveSnapshot(&floor, QStringLiteral("link_floor_161"));

    // With no items the strip is empty and its content width is 0, but the icon is still made.
    PXComponent161View empty(component(161, "", "[]"));
    EXPECT_TRUE(directButtons(empty.strip()).isEmpty());
    EXPECT_EQ(empty.strip()->contentSize(), QSizeF(0, 60));
    EXPECT_TRUE(empty.iconView());
}

TEST_F(LinkFloorGeometryTest, Floor189HeightFollowsTheItems)
{
    struct Case {
        int items;
        double height;
    } cases[] = {{0, 0}, {1, 110}, {4, 110}, {5, 230}, {8, 230}, {9, 350}};
    // Tiles go four to a row, each row 120 points below the last with tiles 110 tall, so the
    // height is 120 × rows − 10: 1–4 items give 110, 5–8 give 230, 9 gives 350 and none gives 0;
    // item 5 sits at (250, 120).
    for (const Case &c : cases) {
        SCOPED_TRACE(c.items);
        PXComponent189View floor(component(189, "", pictureItems(c.items)));
        EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, c.height));
        ASSERT_TRUE(floor.contentView());
        EXPECT_EQ(floor.contentView()->frame(), QRectF(0, 0, 950, c.height));
        EXPECT_EQ(floor.contentView()->backgroundColor(), QColor(Qt::white));
        const QList<UIButton *> tiles = directButtons(floor.contentView());
        ASSERT_EQ(tiles.size(), c.items);
        for (int i = 0; i < c.items; ++i) {
            EXPECT_EQ(tiles.at(i)->frame(), QRectF(20 + 230 * (i % 4), 120 * (i / 4), 220, 110)) << i;
            EXPECT_TRUE(hasBorder(tiles.at(i), QColor(220, 220, 220)));
            EXPECT_EQ(cmsLinkUrl(tiles.at(i)), pictureLink(i));
        }
    }
}

// Items with missing or non-text keys give empty links and titles, never a printed "(null)".
TEST_F(LinkFloorGeometryTest, MissingKeysGiveEmptyTexts)
{
    // An empty item, a null link and an array where a picture URL belongs must all leave the
    // tile's link empty.
    PXComponent189View grid(component(189, "", R"([{}, {"link_url": null, "img_url": [1]}])"));
    for (UIButton *tile : directButtons(grid.contentView()))
        EXPECT_EQ(cmsLinkUrl(tile), QString());

    // A number as link is turned into its text, "12", while the missing word leaves just the
    // title's prefix.
    PXComponent161View strip(component(161, "", R"([{"link_url": 12}])"));
    ASSERT_EQ(directButtons(strip.strip()).size(), 1);
    EXPECT_EQ(directButtons(strip.strip()).first()->titleForState(UIControlStateNormal), QStringLiteral("\u00b7    "));
    EXPECT_EQ(cmsLinkUrl(directButtons(strip.strip()).first()), "12");

    // A word without "show_word" leaves the first button's title empty.
    PXComponent160View board(component(160, "", R"([{"list": [{"link_url": "x://"}]}])"));
    EXPECT_EQ(dynamic_cast<UIButton *>(board.viewWithTag(10))->titleForState(UIControlStateNormal), QString());
}

TEST_F(LinkFloorGeometryTest, Floor189ReappliedComponentLaysOutAgain)
{
    PXComponent189View floor(component(189, "", pictureItems(9)));
    ASSERT_EQ(floor.frame().height(), 350);
    floor.setComponentDict(component(189, "", pictureItems(3, "q")));
    pxui::runFor(0);  // removed tiles go on the next turn of the event loop
    const QList<UIButton *> tiles = directButtons(floor.contentView());
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(cmsLinkUrl(tiles.at(2)), pictureLink(2, "q"));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 110));
    EXPECT_EQ(floor.contentView()->frame().height(), 110);

    // A floor stacked lower on a page keeps its place when its component is applied again, and
    // one whose tiles are not built yet still takes the new height.
    floor.setFrame(QRectF(0, 500, 950, 110));
    // Re-applying five items keeps the floor's y of 500 and grows it to two rows, 230 tall.
    floor.setComponentDict(component(189, "", pictureItems(5)));
    EXPECT_EQ(floor.frame(), QRectF(0, 500, 950, 230));
    std::unique_ptr<PXComponent189View> later;
    {
        // Floors made while this object lives do not build their content, so the floor made inside
        // the block has no tiles yet.
        PXComponentView::DeferContent defer;
        later = std::make_unique<PXComponent189View>(component(189, "", pictureItems(1)));
    }
    EXPECT_FALSE(later->isContentLoaded());
    // The new height for six items applies before the tiles exist; loading afterwards builds all
    // six from the re-applied list.
    later->setComponentDict(component(189, "", pictureItems(6)));
    EXPECT_EQ(later->frame(), QRectF(0, 0, 950, 230));
    later->loadContentIfNeeded();
    EXPECT_EQ(directButtons(later->contentView()).size(), 6);
}

// Five columns of six buttons; item i fills column i from the word list that is its last value.
TEST_F(LinkFloorGeometryTest, Floor160KeywordBoard)
{
    // Builds a JSON array of n words named "col-j", each linking to a URL with the column and
    // index; a comma goes before every entry but the first.
    auto words = [](const QString &col, int n) {
        QByteArray out = "[";
        for (int j = 0; j < n; ++j)
            out += QStringLiteral("%1{\"show_word\": \"%2-%3\", \"link_url\": \"http://mall.test/%2/%3\"}")
                       .arg(j ? "," : "")
                       .arg(col)
                       .arg(j)
                       .toUtf8();
        return out + "]";
    };
    // Three columns of four words; the list is the last value whatever its key.
    const QByteArray items = "[{\"title\": \"x\", \"list\": " + words("a", 4) + "}, {\"words\": " + words("b", 4) +
                             "}, {\"id\": 7, \"zz\": " + words("c", 4) + "}]";
    // The header colour #336699 comes from the second part of the page name.
    PXComponent160View floor(component(160, "", items, "Keys|#336699"));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 305));
    ASSERT_TRUE(floor.container());
    EXPECT_EQ(floor.container()->backgroundColor(), QColor(Qt::white));
    // The board always has 5 columns × 6 rows = 30 buttons, however many words the items bring.
    ASSERT_EQ(directButtons(floor.container()).size(), 30);

    pxui::saveSnapshot(&floor, QStringLiteral("link_floor_160"));

    const QStringList columns = {"a", "b", "c"};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(QStringLiteral("column %1 row %2").arg(c).arg(r).toStdString());
            // A button's tag is 10 × (column + 1) + row: column 0 row 0 is 10, column 4 row 5 is
            // 55; frames step 188 across and 45 down, so that last one is (762, 245, 178, 40).
            auto *b = dynamic_cast<UIButton *>(floor.viewWithTag(10 * (c + 1) + r));
            ASSERT_TRUE(b);
            EXPECT_EQ(b->frame(), QRectF(10 + 188 * c, 20 + 45 * r, 178, 40));
            EXPECT_TRUE(hasBorder(b, QColor(220, 220, 220)));
            EXPECT_EQ(b->contentEdgeInsets(), UIEdgeInsetsMake(0, 10, 0, 10));
            EXPECT_EQ(UIFont::pointSize(b->titleLabel()->font()), 16);
            // Row 0 is the header, white text on the page colour; the rows under it are dark grey
            // on white.
            EXPECT_EQ(b->titleColorForState(UIControlStateNormal), r == 0 ? QColor(Qt::white) : QColor(50, 50, 50));
            const QColor ground = b->backgroundImageForState(UIControlStateNormal).toImage().pixelColor(0, 0);
            EXPECT_EQ(ground, r == 0 ? QColor(0x33, 0x66, 0x99) : QColor(Qt::white));
            // Three items of four words fill only columns 0–2 and rows 0–3; every other button has
            // an empty title and link.
            const bool filled = c < 3 && r < 4;
            EXPECT_EQ(b->titleForState(UIControlStateNormal),
                      filled ? QStringLiteral("%1-%2").arg(columns.value(c)).arg(r) : QString());
            EXPECT_EQ(cmsLinkUrl(b), filled ? QStringLiteral("http://mall.test/%1/%2").arg(columns.value(c)).arg(r)
                                            : QString());
        }
    }
}

// Words past a column's sixth: the seventh to tenth find no button, the eleventh on reach the
// next column's buttons, where that column's own words overwrite them. Items whose last value is
// no list and items past the fifth column show nothing.
TEST_F(LinkFloorGeometryTest, Floor160OverflowFollowsTheTagRule)
{
    QByteArray longList = "[";
    for (int j = 0; j < 12; ++j)
        longList += QStringLiteral("%1{\"show_word\": \"w%2\", \"link_url\": \"http://mall.test/w%2\"}")
                        .arg(j ? "," : "")
                        .arg(j)
                        .toUtf8();
    longList += "]";
    // Item 0 brings twelve words, item 1 one word, item 2's last value is a string, items 3 and 4
    // are empty, and item 5 would be a sixth column.
    QByteArray items = "[{\"list\": " + longList + "}, {\"list\": [{\"show_word\": \"own\", \"link_url\": \"x://1\"}]}";
    items += ", {\"list\": [{\"show_word\": \"z\"}], \"name\": \"not a list\"}";
    items += ", {\"list\": []}, {\"list\": []}, {\"list\": [{\"show_word\": \"sixth column\"}]}]";
    PXComponent160View floor(component(160, "", items));

    auto title = [&](int tag) {
        auto *b = dynamic_cast<UIButton *>(floor.viewWithTag(tag));
        return b ? b->titleForState(UIControlStateNormal) : QStringLiteral("<none>");
    };
    // Word j of item i goes to tag 10 × (i + 1) + j: w6 to w9 aim at tags 16–19, which do not
    // exist, and w10 and w11 aim at 20 and 21.
    EXPECT_EQ(title(10), "w0");
    EXPECT_EQ(title(15), "w5");
    EXPECT_EQ(title(20), "own");  // w10 landed here first, then column 1's own word
    EXPECT_EQ(title(21), "w11");
    // Column 2's button exists but stays empty, because its item's last value is not a list.
    EXPECT_EQ(title(30), "");     // column 2's last value is not a list
    // Tags 10 to 65 cover every tag the board could use and more; no button may show the sixth
    // item's word.
    for (int tag = 10; tag < 66; ++tag)
        EXPECT_NE(title(tag), "sixth column") << tag;
}

// Re-applying a component brings the floor up to date without rebuilding what stays.
TEST_F(LinkFloorGeometryTest, ReappliedComponentsUpdateTheFloors)
{
    PXComponent159View wall(component(159, "style7", pictureItems(5)));
    // "style7" uses five tiles, so a sixth item adds none; the third part of the page name
    // recolours the ground.
    wall.setComponentDict(component(159, "style7", pictureItems(6, "q"), "a|#000000|#102030"));
    EXPECT_EQ(wall.groundView()->backgroundColor(), QColor(0x10, 0x20, 0x30));
    const QList<UIButton *> tiles = directButtons(wall.groundView());
    ASSERT_EQ(tiles.size(), 5) << "the tiles stay; only their links and pictures change";
    EXPECT_EQ(cmsLinkUrl(tiles.at(4)), pictureLink(4, "q"));

    PXComponent161View strip(component(161, "", R"([{"link_word": "a", "link_url": "x://a"}])"));
    strip.setComponentDict(component(161, "", R"([{"link_word": "b", "link_url": "x://b"}, {"link_word": "c"}])"));
    // Lets the replaced strip buttons be removed, so only the two new ones are counted.
    pxui::runFor(0);
    const QList<UIButton *> links = directButtons(strip.strip());
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0)->titleForState(UIControlStateNormal), QStringLiteral("\u00b7    b"));
    EXPECT_EQ(links.at(0)->frame().x(), 0);
    // The rebuilt strip starts again at x 0 and its content width ends at the last new button.
    EXPECT_EQ(strip.strip()->contentSize().width(), links.at(1)->frame().right());

    PXComponent155View carousel(component(155, "", R"([{"img_url": "http://127.0.0.1:9/a.png"}])"));
    // The empty "img_url" makes no page, so three items give two URLs.
    carousel.setComponentDict(component(155, "", R"([{"img_url": "http://127.0.0.1:9/b.png"}, {"img_url": ""},
                                                       {"img_url": "http://127.0.0.1:9/c.png"}])"));
    EXPECT_EQ(carousel.imageScrollView()->imageURLs(),
              QStringList({"http://127.0.0.1:9/b.png", "http://127.0.0.1:9/c.png"}));
}
