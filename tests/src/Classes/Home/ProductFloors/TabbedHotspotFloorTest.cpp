/*
 * Exercises the tabbed hotspot floor (169): six tabs in a row above a large picture, with fifteen
 * hotspot buttons linked to the selected tab's links. Picture URLs point to solid-colour PNGs
 * registered on the fixture's local server. Each picture's colour encodes its tab and slot, so
 * tests wait on the event loop until a view's image shows the expected colour. It also checks that
 * taps on 157/158 tiles and more buttons route their links and write one log line carrying the
 * floor index.
 */
#include "ProductFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent157View.h"
#include "Classes/Home/PXComponentView/PXComponent158View.h"
#include "Classes/Home/PXComponentView/PXComponent169View.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "floors/PXServedPicturesFixture.h"
#include "support/PXUITestHarness.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"

#include <QBuffer>
#include <QImage>

using namespace productfloors;

namespace {

// Tab i's pictures have their own colours: tab, selected tab, large picture.
QColor pictureColor(int item, int slot)
{
    // The colour is unique per tab and slot: tab 3, slot 2 gives (110, 160, 140). Slot 0 is the
    // tab picture, slot 1 the selected tab and slot 2 the large picture.
    return QColor(20 + 30 * item, 40 + 60 * slot, 200 - 20 * item);
}

class TabbedHotspotFloorTest : public PXServedPicturesTest
{
protected:
    // `items` tabs with three pictures each (served by the local server) and fifteen links.
    boost::json::array tabItems(int items)
    {
        boost::json::array out;
        for (int i = 0; i < items; ++i) {
            boost::json::array urls;
            for (int slot = 0; slot < 3; ++slot) {
                const QString name = QStringLiteral("tab%1_%2.png").arg(i).arg(slot);
                // Each picture is registered on the server before its URL goes into the item, so
                // any later request finds it.
                server->setPicture(name, pxSolidPng(pictureColor(i, slot)), "image/png");
                urls.push_back(boost::json::string((server->baseUrl() + "/images/" + name).toStdString()));
            }
            boost::json::array links;
            for (int k = 0; k < 15; ++k)
                links.push_back(boost::json::string(QStringLiteral("http://127.0.0.1/tab%1/%2").arg(i).arg(k).toStdString()));
            // Each item holds three picture URLs and fifteen links, one link per hotspot.
            out.push_back(boost::json::object{{"img_urls", urls}, {"link_urls", links}});
        }
        return out;
    }

};

QList<QRectF> tabFrames(const PXComponent169View &floor)
{
    QList<QRectF> out;
    for (int i = 0; i < PXComponent169View::kTabCount; ++i)
        out.append(floor.tabButton(i)->frame());
    return out;
}

// Lays six tabs edge to edge, each 162 high: the selected one is 264 wide and the others 132. With
// tab 3 selected, x runs 0, 132, 264, 396, 660, 792, and 5 * 132 + 264 = 924 matches the picture's
// width.
QList<QRectF> tabsWithSelected(int selected)
{
    QList<QRectF> out;
    double x = 0;
    for (int i = 0; i < 6; ++i) {
        const double w = i == selected ? 264 : 132;
        out.append(QRectF(x, 0, w, 162));
        x += w;
    }
    return out;
}

} // namespace

TEST_F(TabbedHotspotFloorTest, LayoutAndHotspotTable)
{
    PXComponent169View floor(component(169, tabItems(6)));
    EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 330));
    EXPECT_EQ(floor.currentSelectIndex(), 0);
    EXPECT_EQ(tabFrames(floor), tabsWithSelected(0));
    // The tab row starts at (10, 30) in floor coordinates.
    EXPECT_EQ(floor.tabButton(0)->convertRectToView(floor.tabButton(0)->bounds(), &floor), QRectF(10, 30, 264, 162));
    UIImageView *picture = floor.pictureView();
    EXPECT_EQ(floor.viewWithTag(PXComponent169View::kPictureTag), picture);
    // The picture sits under the tabs at 30 + 162 = 192 and is 330 - 192 = 138 high, filling the
    // floor's bottom.
    EXPECT_EQ(picture->convertRectToView(picture->bounds(), &floor), QRectF(10, 192, 924, 138));

    // Hotspot frames are in the coordinates of the picture's superview and are compared within
    // 1e-9, which tolerates fractional values such as 166.01.
    const QRectF expected[15] = {
        {26.5, 9, 172, 42},    {109, 54, 130.5, 24.5}, {16, 90.5, 138.5, 36.5}, {164.5, 85, 150, 24.5},
        {253, 19.5, 187.5, 36.5}, {326.5, 62, 158.5, 29}, {323, 102.5, 120, 23.5}, {451, 11.5, 162.5, 24.5},
        {500.5, 42.5, 140.5, 25.5}, {451.5, 99.5, 125.5, 29}, {590, 98.5, 111, 27.5}, {624.5, 71, 127.5, 19.5},
        {686.5, 16, 166.01, 33}, {765.5, 56.5, 154.5, 35.5}, {724.5, 100.5, 181.5, 24},
    };
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        UIButton *hotspot = floor.hotspotButton(k);
        ASSERT_TRUE(hotspot);
        EXPECT_EQ(hotspot->tag(), 2000 + k);
        EXPECT_EQ(hotspot->superview(), picture->superview());
        EXPECT_NEAR(hotspot->frame().x(), expected[k].x(), 1e-9);
        EXPECT_NEAR(hotspot->frame().y(), expected[k].y(), 1e-9);
        EXPECT_NEAR(hotspot->frame().width(), expected[k].width(), 1e-9);
        EXPECT_NEAR(hotspot->frame().height(), expected[k].height(), 1e-9);
        EXPECT_EQ(cmsLinkUrl(hotspot), QStringLiteral("http://127.0.0.1/tab0/%1").arg(k));
    }
}

TEST_F(TabbedHotspotFloorTest, TouchingATabWidensItSwapsThePictureAndRetargetsHotspots)
{
    auto *floor = new PXComponent169View(component(169, tabItems(6)));
    // Floor index 4 appears later as the log line's addition.
    floor->setFloorIndex(4);
    window->addSubview(floor);
    // Tab pictures arrive for every state; the large picture shows item 0's.
    ASSERT_TRUE(pxui::runUntil([&] { return pxColorOf(floor->pictureView()->image()) == pictureColor(0, 2); }));
    ASSERT_TRUE(pxui::runUntil([&] {
        // A tab's disabled state carries its large-picture slot, its selected state slot 1 and its
        // normal state slot 0.
        return pxColorOf(floor->tabButton(3)->backgroundImageForState(UIControlStateDisabled)) == pictureColor(3, 2)
               && pxColorOf(floor->tabButton(3)->backgroundImageForState(UIControlStateSelected)) == pictureColor(3, 1)
               && pxColorOf(floor->tabButton(3)->backgroundImageForState(UIControlStateNormal)) == pictureColor(3, 0);
    }));
    EXPECT_TRUE(floor->tabButton(0)->isSelected());

    // Touch-down alone switches the tab.
    pxui::press(window.get(), pxui::centerOf(floor->tabButton(3)));
    EXPECT_EQ(floor->currentSelectIndex(), 3);
    pxui::release(window.get(), pxui::centerOf(floor->tabButton(3)));
    EXPECT_EQ(tabFrames(*floor), tabsWithSelected(3));
    EXPECT_FALSE(floor->tabButton(0)->isSelected());
    EXPECT_TRUE(floor->tabButton(3)->isSelected());
    // Hotspots now carry tab 3's links, and the large picture switches to tab 3's slot 2.
    EXPECT_EQ(cmsLinkUrl(floor->hotspotButton(0)), "http://127.0.0.1/tab3/0");
    EXPECT_TRUE(pxui::runUntil([&] { return pxColorOf(floor->pictureView()->image()) == pictureColor(3, 2); }));
    ASSERT_TRUE(pxui::settle());
    EXPECT_FALSE(pxui::saveSnapshot(floor, QStringLiteral("floor_169_tab3")).isEmpty());

    // The selected tab again: nothing changes.
    pxui::tap(floor->tabButton(3));
    EXPECT_EQ(floor->currentSelectIndex(), 3);
    EXPECT_EQ(tabFrames(*floor), tabsWithSelected(3));

    // A hotspot routes the selected tab's link and logs the tap with the floor index; tabs log
    // nothing.
    WebLinkRecorder routed;
    ASSERT_TRUE(pxui::settle());
    ASSERT_TRUE(pxui::tap(floor->hotspotButton(14)));
    EXPECT_EQ(routed.links, QStringList{"http://127.0.0.1/tab3/14"});
    const QList<LogLine> log = logLines();
    // Exactly one log line: the tab touches before it wrote none.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].code, "1002");
    EXPECT_EQ(log[0].event, "9002");
    EXPECT_EQ(log[0].pageId, "");
    EXPECT_EQ(log[0].addition, "4");
}

TEST_F(TabbedHotspotFloorTest, TabChosenBeforeItsPictureArrivedLoadsItAndKeepsIt)
{
    auto *floor = new PXComponent169View(component(169, tabItems(6)));
    window->addSubview(floor);
    // Nothing has arrived yet (uncached pictures are asked for a moment later).
    ASSERT_TRUE(floor->pictureView()->image().isNull());
    // Calls the touch-down handler directly, without any window event.
    floor->indexButtonTouchDown(floor->tabButton(3));
    EXPECT_TRUE(pxui::runUntil([&] { return pxColorOf(floor->pictureView()->image()) == pictureColor(3, 2); }));
    // Once every tab's pictures are in, the first tab's large picture has not taken its place.
    EXPECT_TRUE(pxui::runUntil([&] {
        return pxColorOf(floor->tabButton(0)->backgroundImageForState(UIControlStateDisabled)) == pictureColor(0, 2);
    }));
    // Draining background work and running 50 ms more gives any late delivery time to land before
    // the check.
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
    pxui::runFor(50);
    EXPECT_EQ(pxColorOf(floor->pictureView()->image()), pictureColor(3, 2));
}

TEST_F(TabbedHotspotFloorTest, ShortListsLeaveMissingTabsPicturesAndLinksEmpty)
{
    struct Case {
        const char *name;
        boost::json::array items;
    };
    // Three items, each with one empty picture URL and only two links.
    boost::json::array partial;
    for (int i = 0; i < 3; ++i)
        partial.push_back(boost::json::object{
            {"img_urls", boost::json::array{""}},
            {"link_urls", boost::json::array{"http://127.0.0.1/p" + std::to_string(i) + "/0",
                                             "http://127.0.0.1/p" + std::to_string(i) + "/1"}}});
    const Case cases[] = {
        {"no items", {}},
        {"three items with short lists", partial},
        {"items that are not dictionaries", boost::json::array{"x", 1, nullptr}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXComponent169View floor(component(169, c.items));
        EXPECT_EQ(floor.frame(), QRectF(0, 0, 950, 330));
        EXPECT_EQ(tabFrames(floor), tabsWithSelected(0));
        // Only object items count; an array of strings, numbers and nulls behaves like no items at
        // all.
        const bool hasItems = c.items.size() && c.items[0].is_object();
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(cmsLinkUrl(floor.hotspotButton(k)),
                      hasItems && k < 2 ? QStringLiteral("http://127.0.0.1/p0/%1").arg(k) : QString());

        // A tab past the list takes no selection.
        floor.indexButtonTouchDown(floor.tabButton(4));
        EXPECT_EQ(floor.currentSelectIndex(), 0);
        EXPECT_EQ(tabFrames(floor), tabsWithSelected(0));

        floor.indexButtonTouchDown(floor.tabButton(2));
        EXPECT_EQ(floor.currentSelectIndex(), hasItems ? 2 : 0);
        if (hasItems) {
            EXPECT_EQ(tabFrames(floor), tabsWithSelected(2));
            EXPECT_EQ(cmsLinkUrl(floor.hotspotButton(1)), "http://127.0.0.1/p2/1");
            // Item 2 has only two links, so hotspot 14 stays empty.
            EXPECT_EQ(cmsLinkUrl(floor.hotspotButton(14)), "");
        }
    }
}

TEST_F(TabbedHotspotFloorTest, ShowcaseTapsRouteAndLogWithTheFloorIndex)
{
    boost::json::array showcase;
    for (int i = 0; i < 4; ++i)
        showcase.push_back(boost::json::object{{"link_url", "http://127.0.0.1/p" + std::to_string(i)}});
    boost::json::array countdown;
    for (int i = 0; i < 4; ++i)
        countdown.push_back(boost::json::object{{"link_url", "http://127.0.0.1/k" + std::to_string(i)},
                                                {"advance_date", 2000000000}});
    auto *f157 = new PXComponent157View(component(157, showcase, {{"link_url", "http://127.0.0.1/more"}}));
    auto *f158 = new PXComponent158View(component(158, countdown));
    f157->setFloorIndex(1);
    f158->setFloorIndex(2);
    // The 158 floor is moved below the 325-high 157 floor so that each tap lands on its own floor.
    f158->setFrame(QRectF(0, 330, 950, 250));
    window->addSubview(f157);
    window->addSubview(f158);
    ASSERT_TRUE(pxui::settle());
    EXPECT_FALSE(pxui::saveSnapshot(window.get(), QStringLiteral("floors_157_158")).isEmpty());

    struct Case {
        UIView *target;
        QString link;
        QString floorIndex;
    };
    // Tag 3 is the showcase's third tile (p2); the countdown floor's more button routes the third
    // item's link (k2).
    const Case cases[] = {
        {f157->viewWithTag(3), "http://127.0.0.1/p2", "1"},
        {f157->moreButton(), "http://127.0.0.1/more", "1"},
        {f158->viewWithTag(1), "http://127.0.0.1/k0", "2"},
        {f158->moreButton(), "http://127.0.0.1/k2", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // The log is cleared for each case, so each tap must add exactly one line.
        UserOperateLog::ClearData();
        WebLinkRecorder routed;
        ASSERT_TRUE(c.target);
        ASSERT_TRUE(pxui::tap(c.target));
        EXPECT_EQ(routed.links, QStringList{c.link});
        const QList<LogLine> log = logLines();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].code, "1002");
        EXPECT_EQ(log[0].event, "9002");
        EXPECT_EQ(log[0].addition, c.floorIndex);
    }
}
