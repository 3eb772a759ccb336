// Taps on the link floors: each element hands its own link to the router, the floors log the tap
// (operate code 1002, event 9002, the floor index) before or after routing as each floor does,
// and elements without a link or outside the items route nothing.

#include "LinkFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent155View.h"
#include "Classes/Home/PXComponentView/PXComponent159View.h"
#include "Classes/Home/PXComponentView/PXComponent160View.h"
#include "Classes/Home/PXComponentView/PXComponent161View.h"
#include "Classes/Home/PXComponentView/PXComponent189View.h"
#include "Classes/Home/PXComponentView/PXComponent98View.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Common/UserLog/UserOperateLog.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"

#include <functional>
#include <memory>

using namespace linkfloors;

namespace {

// Each route records its link and how many floor-tap lines were written at that moment. A count of
// 1 means the floor logged before routing, and 0 means it logged after.
struct Route {
    QString link;
    int tapLinesBefore;  // floor-tap log lines already written when the link was routed
};

} // namespace

// presenter is declared first, so the recording presenter is installed before SetUp and removed
// only after the other members are gone.
class LinkFloorTapTest : public PXTestCase
{
public:
    void SetUp() override
    {
        PXTestCase::SetUp();
        window = pxui::makeWindow();
        // Web links leave the router as this broadcast, with the link as the value object.
        NSNotificationCenter::defaultCenter()->addObserver(
            &observerOwner, QStringLiteral("should_load_web"), [this](const NSNotification &n) {
                // The log is read at the moment of the broadcast, which lets a test tell whether
                // logging came before or after routing.
                routes.append({n.objectValue().toString(), int(floorTapLines().size())});
            });
    }
    void TearDown() override
    {
        // The observer is removed before the fixture goes away, because its callback captures this
        // fixture.
        NSNotificationCenter::defaultCenter()->removeObserver(&observerOwner);
        window.reset();
        PXTestCase::TearDown();
    }

    template <class Floor>
    Floor *show(const PXJson &dict, qint64 floorIndex)
    {
        auto *floor = new Floor(dict);
        // The floor index given here is what the tap log writes in field 11.
        floor->setFloorIndex(floorIndex);
        window->addSubview(floor);
        // The floor is settled after being added, so its elements are laid out before a test taps
        // them.
        pxui::settle();
        return floor;
    }

    ScopedRecordingPresenter presenter;
    std::unique_ptr<UIWindow> window;
    QObject observerOwner;
    QList<Route> routes;
};

TEST_F(LinkFloorTapTest, TapRoutesTheElementsLinkAndLogsTheFloorIndex)
{
    // Log says whether a floor writes its tap line before routing, after it, or not at all.
    enum class Log { Before, After, None };
    struct Case {
        const char *name;
        std::function<UIView *(LinkFloorTapTest *)> place;  // shows a floor, returns what to tap
        QString link;
        Log log;
    } cases[] = {
        {"function button",
         [](LinkFloorTapTest *t) {
             auto *f = t->show<PXComponent98View>(component(98, "function_button", pictureItems(4)), 3);
             return f->functionRow()->subviews().at(2);
         },
         pictureLink(2), Log::Before},
        {"outlets tile",
         [](LinkFloorTapTest *t) {
             // Tags count from 1, so tag 18 of 18 items is the last item, item 17.
             return t->show<PXComponent98View>(component(98, "outlets", pictureItems(18)), 3)->viewWithTag(18);
         },
         pictureLink(17), Log::Before},
        {"style23 tile",
         [](LinkFloorTapTest *t) {
             return t->show<PXComponent98View>(component(98, "style23", pictureItems(15)), 3)->viewWithTag(1);
         },
         pictureLink(0), Log::Before},
        {"picture wall tile",
         [](LinkFloorTapTest *t) {
             // Tag 23 of 23 items is the last tile, so its link is pictureLink(22).
             return t->show<PXComponent159View>(component(159, "style3", pictureItems(23)), 3)->viewWithTag(23);
         },
         pictureLink(22), Log::After},
        {"picture wall banner",
         [](LinkFloorTapTest *t) {
             return t->show<PXComponent159View>(component(159, "style12", pictureItems(3)), 3)->viewWithTag(1);
         },
         pictureLink(0), Log::After},
        {"headline link",
         [](LinkFloorTapTest *t) {
             const QByteArray items = R"([{"link_word": "a", "link_url": "http://mall.test/a"},
                                          {"link_word": "b", "link_url": "http://mall.test/b"}])";
             return t->show<PXComponent161View>(component(161, "", items), 3)->strip()->subviews().at(1);
         },
         "http://mall.test/b", Log::After},
        {"picture grid tile",
         [](LinkFloorTapTest *t) {
             return t->show<PXComponent189View>(component(189, "", pictureItems(6)), 3)->contentView()->subviews().at(5);
         },
         pictureLink(5), Log::None},
        {"keyword header",
         [](LinkFloorTapTest *t) {
             const QByteArray items = R"([{"w": []}, {"w": [{"show_word": "Shoes", "link_url": "http://mall.test/shoes"}]}])";
             // The first entry has no words, so the expected link shows that the header tagged 20
             // carries the second entry's word.
             return t->show<PXComponent160View>(component(160, "", items), 3)->viewWithTag(20);
         },
         "http://mall.test/shoes", Log::After},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log and routes are cleared for each case, so the counts below only see this case's
        // tap.
        UserOperateLog::ClearData();
        routes.clear();
        UIView *target = c.place(this);
        ASSERT_TRUE(target);
        ASSERT_TRUE(pxui::tap(target));
        ASSERT_EQ(routes.size(), 1);
        EXPECT_EQ(routes.first().link, c.link);
        const QList<QStringList> lines = floorTapLines();
        if (c.log == Log::None) {
            EXPECT_TRUE(lines.isEmpty());
        } else {
            ASSERT_EQ(lines.size(), 1);
            // component was given no page name, so field 8 is expected to be empty.
            EXPECT_EQ(lines.first().at(8), "") << "no page id";
            EXPECT_EQ(lines.first().at(11), "3") << "the floor index";
            // Example: for Log::Before the floor has already written its one line when the link is
            // routed, so the recorded count is 1. For Log::After it is 0.
            EXPECT_EQ(routes.first().tapLinesBefore, c.log == Log::Before ? 1 : 0);
        }
        // The subview list is copied first, because removeFromSuperview changes the window's list
        // while the loop runs.
        for (UIView *v : QList<UIView *>(window->subviews()))
            v->removeFromSuperview();
    }
}

// Only items with a picture make pages; a click on a page routes the item whose picture it
// shows: the first item has none, and two items share one picture yet each opens its own link.
TEST_F(LinkFloorTapTest, CarouselTapRoutesTheItemOfThePictureClicked)
{
    // The first item has no img_url and makes no page. The second and third share one picture
    // address but carry different links, so the check shows routing follows the page index and not
    // the picture.
    const QByteArray items = R"([{"link_url": "http://mall.test/none"},
                                 {"img_url": "http://127.0.0.1:9/a.png", "link_url": "http://mall.test/a1"},
                                 {"img_url": "http://127.0.0.1:9/a.png", "link_url": "http://mall.test/a2"},
                                 {"img_url": "http://127.0.0.1:9/c.png", "link_url": "http://mall.test/c"}])";
    auto *floor = show<PXComponent155View>(component(155, "", items), 6);
    PXImagePageScrollView *carousel = floor->imageScrollView();
    carousel->setAutoPlayTimeInterval(0);
    // Three pages are expected, one for each item that has an img_url.
    ASSERT_EQ(carousel->imageURLs().size(), 3);

    const char *links[] = {"http://mall.test/a1", "http://mall.test/a2", "http://mall.test/c"};
    for (qint64 page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        routes.clear();
        UserOperateLog::ClearData();
        carousel->scrollToPageIndex(page, false, true);
        pxui::settle();
        // Clicks a little apart, as single clicks, not a double click.
        pxui::tapAt(window.get(), pxui::centerOf(carousel) + QPointF(60 * (page - 1), 0));
        // The route is waited for instead of expected at once, with a limit of 3000.
        ASSERT_TRUE(pxui::runUntil([&] { return !routes.isEmpty(); }, 3000));
        EXPECT_EQ(routes.first().link, links[page]);
        EXPECT_EQ(routes.first().tapLinesBefore, 0) << "routed first, then logged";
        ASSERT_EQ(floorTapLines().size(), 1);
        EXPECT_EQ(floorTapLines().first().at(11), "6");
    }

    // A page past the pictures routes nothing.
    routes.clear();
    UserOperateLog::ClearData();
    // Indexes 3 and -1 lie outside the three pages, and neither routes nor logs.
    floor->pxImagePageScrollViewDidTapInPage(carousel, 3, {}, UIImage(), QString());
    floor->pxImagePageScrollViewDidTapInPage(carousel, -1, {}, UIImage(), QString());
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(floorTapLines().isEmpty());
}

TEST_F(LinkFloorTapTest, ElementsWithoutALinkRouteNothing)
{
    // An empty keyword button still logs the tap.
    auto *board = show<PXComponent160View>(component(160, "", "[]"), 2);
    // The board has buttons even with no items. Tapping one logs floor index 2 but routes no link.
    ASSERT_TRUE(pxui::tap(board->viewWithTag(PXComponent160View::buttonTag(4, 5))));
    EXPECT_TRUE(routes.isEmpty());
    ASSERT_EQ(floorTapLines().size(), 1);
    EXPECT_EQ(floorTapLines().first().at(11), "2");
    board->removeFromSuperview();

    // The single picture of style13 takes no taps at all.
    UserOperateLog::ClearData();
    auto *wall = show<PXComponent159View>(component(159, "style13", pictureItems(1)), 2);
    ASSERT_TRUE(dynamic_cast<UIImageView *>(wall->viewWithTag(1)));
    // The tap itself succeeds, yet the image view neither routes nor logs.
    ASSERT_TRUE(pxui::tap(wall->viewWithTag(1)));
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(floorTapLines().isEmpty());
}

// The personal-centre links of the function buttons also choose the section the personal centre
// opens on; other links leave that choice alone.
TEST_F(LinkFloorTapTest, FunctionButtonsRememberThePersonalCentreSection)
{
    const QString key = QStringLiteral("mypeloravc index");
    struct Case {
        QString link;
        QString stored;
    } cases[] = {
        {"wishlist://", "1"},
        {"wishlist_list://page=2", "1"},
        {"cms://page_id=-2000", "cms://page_id=-2000"},
        {"cpoints://", "cpoints://"},
        {"cpoints://x=1", "before"},
        {"http://mall.test/wishlist", "before"},
        {"", "before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // The value is reset to "before" each time, so a link that changes nothing is detectable.
        NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("before"), key);
        // The link is written through PXJson::fromString, so it is escaped as a JSON string.
        const QByteArray items = "[{\"img_url\": \"\", \"link_url\": " + PXJson::fromString(c.link).toJsonText() + "}]";
        PXComponent98View floor(component(98, "function_button", items));
        auto *button = dynamic_cast<UIButton *>(floor.functionRow()->subviews().first());
        ASSERT_TRUE(button);
        // buttonPressed is called directly on a floor that is never shown, so no tap or layout is
        // needed.
        floor.buttonPressed(button);
        EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(key), c.stored);
    }
}
