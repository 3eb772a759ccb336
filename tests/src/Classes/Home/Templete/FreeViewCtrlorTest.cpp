// The template page screen and the web component: layout, the page's own template, links
// and redirects (in-app from the page's own HTML, with the web page's host once one has
// loaded), and the web component's reports and tool bar.

#include "Classes/Home/CMSTemplete/CMSWebView.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "Classes/Home/FreeViewCtrlor.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXUIUtils.h"
#include "TempletePageTestSupport.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

#include <boost/json.hpp>

using templetepages::ScopedPresenter;

namespace {

QString sdkView(int tag)
{
    return QStringLiteral("{\"layoutInfo\":[{\"component_type\":\"sdk_view\",\"tag\":\"local.%1\",\"rect\":\"local.{0,0,10,10}\"}]}").arg(tag);
}

PXJson pageWithTemplete(const QString &templete)
{
    boost::json::object page{{"ret", boost::json::array{boost::json::object{{"component_id", "801"}, {"page_name", "专题|#ff463c"}}}}};
    if (!templete.isEmpty())
        page["templetInfo"] = boost::json::array{boost::json::object{{"content", templete.toStdString()}}};
    return PXJson::fromValue(page);
}

class FreeViewRecordingTarget : public CMSTempleteTarget
{
public:
    QStringList redirects;
    int finished = 0;
    void callTargetRederect(const QVariantMap &dic) override
    {
        redirects << dic.value(QStringLiteral("rederect_url")).toString() + QLatin1Char('|')
                         + dic.value(QString::fromLatin1(kRederectOriginHostKey)).toString();
    }
    void callTargetWebFinishLoad(UIWebView *) override { ++finished; }
};

} // namespace

// The header is 49 points over the page view and shows the whole page name; the page's own
// template wins over the opener's.
TEST(FreeViewCtrlor, LayoutTitleAndOwnTemplete)
{
    auto window = pxui::makeWindow();
    UIViewController *made = PXScreenFactory::make(QStringLiteral("FreeViewCtrlor"),
                                                   {{QStringLiteral("linkURL"), QStringLiteral("cms://page_id=8")},
                                                    {QStringLiteral("cmsDic"), QVariant::fromValue(pageWithTemplete(sdkView(2001)))},
                                                    {QStringLiteral("templete"), sdkView(2005)}});
    auto *screen = qobject_cast<FreeViewCtrlor *>(made);
    ASSERT_TRUE(screen);
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    pxui::settle();
    const double w = PXUIUtils::canvasUseableWidth();
    const double h = PXUIUtils::canvasUseableHeight();
    EXPECT_EQ(screen->pageView()->frame(), QRectF(0, 49, w, h - 49));
    EXPECT_EQ(screen->headerView()->frame(), QRectF(0, 0, w, 49));
    // The whole page name, colour part included.
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("专题|#ff463c"));
    EXPECT_FALSE(pxui::find<UIImageView>(screen->headerView())->image().isNull());
    EXPECT_TRUE(screen->pageView()->viewWithTag(2001));
    EXPECT_FALSE(screen->pageView()->viewWithTag(2005));
    EXPECT_EQ(screen->templete(), sdkView(2001));
    window.reset();
}

// Taps and redirects go to the router; web addresses and the page's own link are not routed;
// an acting link out of a web page of another host waits for the shopper, out of the page's
// own HTML or a mall page it does not.
TEST(FreeViewCtrlor, RoutesTapsAndRedirects)
{
    ScopedPresenter presenter;
    NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("http://127.0.0.1:1/index.php"), QStringLiteral("API_PREFIX"));
    FreeViewCtrlor screen;
    screen.setLinkURL(QStringLiteral("cms://page_id=8"));
    screen.cmsBaseViewDidSelect(nullptr, QStringLiteral("cms://page_id=9"));
    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("cms://page_id=7"), QString());
    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("cms://page_id=8"), QString());
    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("https://127.0.0.1:1/x"), QString());
    screen.cmsBaseViewDidGotRederectURL(nullptr, QString(), QString());
    EXPECT_EQ(presenter->cmsPages, (QStringList{QStringLiteral("cms://page_id=9"), QStringLiteral("cms://page_id=7")}));

    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("pxcart://pid=1001"), QString());
    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("pxcart://pid=1002"), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(presenter->confirmations.isEmpty());
    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("pxcart://pid=1003"), QStringLiteral("localhost"));
    screen.cmsBaseViewDidGotRederectURL(nullptr, QStringLiteral("pxcart://pid=1004"), QStringLiteral(""));
    EXPECT_EQ(presenter->confirmations, (QStringList{QStringLiteral("pxcart://pid=1003"), QStringLiteral("pxcart://pid=1004")}));
}

// The web component reports every navigation to another address, not its own first page
// (with or without the redirect prefix), not about:blank; the origin is the page's own HTML
// until a web address has loaded.
TEST(CMSWebView, ReportsRedirectsWithTheirOrigin)
{
    FreeViewRecordingTarget target;
    std::unique_ptr<UIView> made(ComponentCreator::cmsElementCreatedWithCompoDic(
        PXJson::parse(R"({"component_type":"cms_webview","rect":"local.{0,0,320,100}","html_str":"local.<p>x</p>","toolbar_enable":"local.1"})"),
        PXJson(), &target));
    auto *web = dynamic_cast<CMSWebView *>(made.get());
    ASSERT_TRUE(web);
    // On the tablet the page keeps the rectangle as written while the component is scaled.
    EXPECT_EQ(web->frame(), QRectF(0, 0, 768, 240));
    EXPECT_EQ(web->webView()->frame(), QRectF(0, 0, 320, 100));
    ASSERT_TRUE(web->toolBar());
    EXPECT_EQ(web->toolBar()->frame(), QRectF(0, 100, 320, 40));
    EXPECT_DOUBLE_EQ(web->toolBar()->alpha(), 0);
    EXPECT_DOUBLE_EQ(CMSWebView::fitScreenExtraHeight(true), 0);

    auto ask = [&](const QString &url, UIWebViewNavigationType type = UIWebViewNavigationType::Other) {
        return web->webViewShouldStartLoadWithRequest(web->webView(), NSURLRequest::requestWithURLString(url), type);
    };
    EXPECT_TRUE(ask(QStringLiteral("about:blank")));
    EXPECT_TRUE(ask(QStringLiteral("product://pid=1001"), UIWebViewNavigationType::LinkClicked));
    EXPECT_TRUE(web->toolBar()->backButton()->isEnabled());
    EXPECT_FALSE(web->toolBar()->forwardButton()->isEnabled());
    EXPECT_TRUE(ask(QStringLiteral("http://127.0.0.1:1/next.html")));
    EXPECT_EQ(target.redirects, (QStringList{QStringLiteral("product://pid=1001|"), QStringLiteral("http://127.0.0.1:1/next.html|")}));

    web->setWebURL(QString());
    web->showWebforURL(QStringLiteral("https://127.0.0.1:1/page.html"));
    EXPECT_EQ(web->webShowURL(), QStringLiteral("https://127.0.0.1:1/page.html"));
    target.redirects.clear();
    EXPECT_TRUE(ask(QStringLiteral("https://127.0.0.1:1/page.html")));
    EXPECT_TRUE(ask(PXFunction::redirectPrefix() + QStringLiteral("https://127.0.0.1:1/page.html")));
    EXPECT_TRUE(ask(QStringLiteral("pxcart://pid=1")));
    EXPECT_EQ(target.redirects, QStringList{QStringLiteral("pxcart://pid=1|127.0.0.1")});
    web->showWebforURL(QStringLiteral("127.0.0.1:1/plain"));
    EXPECT_EQ(web->webShowURL(), QStringLiteral("http://127.0.0.1:1/plain"));
    web->showWebforURL(QStringLiteral("x.test/?u=http://y"));
    EXPECT_EQ(web->webShowURL(), QStringLiteral("x.test/?u=http://y"));
}

TEST(CMSWebView, ToolBarShowsOnlyWithHistory)
{
    auto window = pxui::makeWindow();
    auto *web = new CMSWebView(QRectF(0, 0, 300, 200));
    web->addToolBar();
    window->addSubview(web);
    web->showToolBar(true);
    pxui::settle();
    EXPECT_DOUBLE_EQ(web->toolBar()->frame().y(), 160);
    EXPECT_DOUBLE_EQ(web->webView()->frame().height(), 160);
    EXPECT_DOUBLE_EQ(web->toolBar()->alpha(), 1);
    // A load that leaves no history hides the bar again.
    web->webViewDidFinishLoad(web->webView());
    pxui::settle();
    EXPECT_DOUBLE_EQ(web->toolBar()->alpha(), 0);
    EXPECT_DOUBLE_EQ(web->webView()->frame().height(), 200);
    web->webToolBarViewDidAction(web->toolBar(), 7);
}
