// Every paged list a link opens on the canvas reads to its last page by the mouse wheel alone,
// in the shell against the local mall: the pointer rests on the list and the wheel turns down
// notch by notch, as a desktop shopper reads. Each page is asked once, whatever trigger the list
// waits for (a scroll near its end, a pull past it, a deceleration), and the end of the last page
// asks nothing more. The test waits on the app, not on the clock: for the mall's answers to come
// in and the list to come to rest, so a slow mall or a loaded machine only makes it slower.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "MallServer.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

namespace {

struct WheelPagingCase {
    const char *name;
    const char *link;
    const char *action;    // the list's page request
    const char *pageKey;   // its page number parameter
    QStringList pages;     // the pages asked, in order, from opening to the end
};

// The screen on top: the slide-in panel's when it is open, else the canvas's.
UIViewController *wheelPagingScreenOnTop(PXShellFixture &shell)
{
    PXSlideLayer *panel = PXSlideLayer::sharedLayer();
    if (panel->isOpen() && panel->slipNav())
        return panel->slipNav()->topViewController();
    return shell.main->canvasVisibleViewController();
}

// The biggest scroll view on show in a screen: the list a shopper reads.
UIScrollView *wheelPagingListOf(UIViewController *screen)
{
    UIScrollView *list = nullptr;
    double area = 0;
    for (UIScrollView *s : pxui::findAll<UIScrollView>(screen->view())) {
        const QRectF shown = pxui::frameInWindow(s);
        if (s->isHidden() || !s->isScrollEnabled() || shown.width() * shown.height() <= area)
            continue;
        list = s;
        area = shown.width() * shown.height();
    }
    return list;
}

// Every request of the app ends within the client's time-out, answered or not.
const int kWheelPagingAnswerDueMs = PXHTTPRequest().timeoutMs;
constexpr int kWheelPagingNotchPauseMs = 20;
constexpr int kWheelPagingMaxNotches = 400;
constexpr int kWheelPagingNotchesPastEnd = 30;

// Whether the app waits for an answer of the mall.
bool wheelPagingAnswerAwaited()
{
    const QList<QNetworkReply *> replies = PXHTTPClient::sharedClient()->manager()->findChildren<QNetworkReply *>();
    return std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply *r) { return r->isRunning(); });
}

// The answers asked for are in and shown, and `list` rests.
bool wheelPagingAllIn(UIScrollView *list)
{
    const bool in = pxui::runUntil([list] { return !wheelPagingAnswerAwaited() && !list->isScrollAnimating(); },
                                   kWheelPagingAnswerDueMs);
    pxui::settle();
    return in;
}

// Turns the wheel down at `p` a notch at a time until `done` holds, as a shopper reading on does,
// who keeps turning while the next page is on its way. Only the notches turned with no answer
// awaited count towards `maxNotches`: how many fall into a wait depends on how fast the mall
// answers, not on the list. False when the notches ran out or an answer stayed away past the
// client's time-out.
bool wheelPagingReadUntil(UIWindow *window, const QPointF &p, const std::function<bool()> &done, int maxNotches)
{
    QDeadlineTimer answerDue(kWheelPagingAnswerDueMs);
    for (int counted = 0; !done();) {
        if (!wheelPagingAnswerAwaited()) {
            answerDue.setRemainingTime(kWheelPagingAnswerDueMs);
            if (++counted > maxNotches)
                return false;
        } else if (answerDue.hasExpired()) {
            return false;
        }
        pxui::wheelAt(window, p, -1);
        pxui::runFor(kWheelPagingNotchPauseMs);
    }
    return true;
}

} // namespace

class WheelPagingTest : public MallEngineTest
{
protected:
    // The page numbers of `action` asked since request number `from`.
    QStringList pagesAsked(qsizetype from, const WheelPagingCase &c) const
    {
        QStringList pages;
        const QList<MallRequest> all = server->requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all.at(i).action == QLatin1String(c.action) && all.at(i).hasParam(QString::fromLatin1(c.pageKey)))
                pages << all.at(i).param(QString::fromLatin1(c.pageKey));
        return pages;
    }
};

TEST_F(WheelPagingTest, EveryListALinkOpensReadsToItsLastPageByTheWheel)
{
    const QStringList three{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const WheelPagingCase cases[] = {
        {"category grid", "local_productlist://cate_id=8103", "list_category", "page", three},
        {"search results", "local_productlist://keywords=款", "all_search", "page", three},
        {"small channel", "small_guan://page_id=5001", "all_search", "page", three},
        {"CMS product list", "local_productlist://page_id=3001", "list_cms_info", "page_no", three},
        {"promotion list", "local_productlist://promo_id=8812", "get_promo_by_id", "page", three},
        {"flash-price grid", "seckill://page_id=4901", "list_cms_info", "page_no", three + QStringList{"4"}},
        {"flash-kill grid", "cms://page_id=4801", "list_cms_info", "page_no", three + QStringList{"4"}},
        {"clearance brands", "outlets://cid=11", "get_outlets_brands", "page", {"1", "2"}},
        {"clearance grid", "outlets_products://shop_id=7&active_id=51100&brand_id=1100", "get_outlets_products", "page", three},
    };
    PXShellFixture shell;
    for (const WheelPagingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype from = server->requests().size();
        UIViewController *before = wheelPagingScreenOnTop(shell);
        PXUIUtils::actionForLinkURL(QString::fromUtf8(c.link));
        UIViewController *screen = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            screen = wheelPagingScreenOnTop(shell);
            return screen && screen != before && !pagesAsked(from, c).isEmpty();
        }, kWheelPagingAnswerDueMs));
        // The first page is in before the shopper starts reading.
        ASSERT_TRUE(pxui::runUntil([] { return !wheelPagingAnswerAwaited(); }, kWheelPagingAnswerDueMs));
        pxui::settle();
        UIScrollView *list = wheelPagingListOf(screen);
        ASSERT_TRUE(list);
        const QPointF over = pxui::frameInWindow(list).center();
        EXPECT_TRUE(wheelPagingReadUntil(shell.window.get(), over, [&] { return pagesAsked(from, c).size() >= c.pages.size(); },
                                         kWheelPagingMaxNotches));
        EXPECT_TRUE(wheelPagingAllIn(list));
        pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, kWheelPagingNotchesPastEnd);
        EXPECT_TRUE(wheelPagingAllIn(list));
        EXPECT_EQ(pagesAsked(from, c), c.pages);
        if (PXSlideLayer::sharedLayer()->isOpen()) {
            PXSlideLayer::sharedLayer()->closeSlideLayer();
            ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000));
        } else {
            screen->navigationController()->popViewController(false);
        }
        pxui::settle();
    }
}
