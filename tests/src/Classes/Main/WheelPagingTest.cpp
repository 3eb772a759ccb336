// Every paged list a link opens on the canvas reads to its last page by the mouse wheel alone,
// in the shell against the local mall: the pointer rests on the list and the wheel turns down
// notch by notch, as a desktop shopper reads. Each page is asked once, whatever trigger the list
// waits for (a scroll near its end, a pull past it, a deceleration), and the end of the last page
// asks nothing more.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "MallServer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/MallEngineTest.h"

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
        }, 8000));
        pxui::runFor(300);
        pxui::settle();
        UIScrollView *list = wheelPagingListOf(screen);
        ASSERT_TRUE(list);
        const QPointF over = pxui::frameInWindow(list).center();
        EXPECT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return pagesAsked(from, c).size() >= c.pages.size(); }));
        pxui::runFor(300);
        pxui::wheelDownUntil(shell.window.get(), over, [] { return false; }, 30);
        pxui::runFor(300);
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
