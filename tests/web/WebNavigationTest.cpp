#include "WebTestSupport.h"

#include <QUrlQuery>

#include <algorithm>

namespace {

class WebNavigationTest : public WebTestCase
{
protected:
    // What the page shows: its title and the text of the element with id `id`.
    QString shown(const QString &id)
    {
        return script(QStringLiteral("document.title + '|' + (document.getElementById('%1') ? document.getElementById('%1').innerText : '')").arg(id));
    }
    void click(const QString &id) { script(QStringLiteral("document.getElementById('%1').click(); 'ok'").arg(id)); }
};

struct NavigationCase {
    const char *name;
    const char *click;                                // element clicked on links.html
    const char *asked;                                // first address asked (path and query)
    UIWebViewNavigationType type;                     // its navigation type
    const char *shows;                                // title|text of the element below, or "" = stays
    const char *element;
};

} // namespace

// Each way a page navigates is asked first with its navigation type; what is loadable loads,
// in-app links are only reported, script and file links of pages are refused unasked.
TEST_F(WebNavigationTest, EveryNavigationAsksTheDelegateWithItsType)
{
    const NavigationCase cases[] = {
        {"link", "link", "/h5/web/target.html?from=link", UIWebViewNavigationType::LinkClicked, "target|link", "from"},
        {"new window", "blank", "/h5/web/target.html?from=blank", UIWebViewNavigationType::LinkClicked, "target|blank", "from"},
        {"get form", "getsubmit", "/h5/web/echo?q=%E9%9E%8B", UIWebViewNavigationType::FormSubmitted, "echo|GET", "method"},
        {"post form", "postsubmit", "/h5/web/echo", UIWebViewNavigationType::FormSubmitted, "echo|POST", "method"},
        {"script location", "script", "/h5/web/target.html?from=script", UIWebViewNavigationType::Other, "target|script", "from"},
        {"redirect", "redirect", "/h5/web/redirect?n=2", UIWebViewNavigationType::LinkClicked, "target|redirect", "from"},
        {"custom scheme", "custom", "product://pid=1001", UIWebViewNavigationType::LinkClicked, "", "custom"},
        {"javascript link", "js", nullptr, UIWebViewNavigationType::Other, "", "js"},
        {"file link", "file", nullptr, UIWebViewNavigationType::Other, "", "file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(QStringLiteral("/h5/web/links.html")));
        rec.clear();
        const int finished = rec.count(QStringLiteral("finish"));
        click(QString::fromLatin1(c.click));
        if (*c.shows) {
            ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) > finished && !web->isLoading(); }, 15000));
            EXPECT_EQ(shown(QString::fromLatin1(c.element)), QString::fromUtf8(c.shows));
        } else {
            pxRunLoopFor(400);
            EXPECT_EQ(shown(QString::fromLatin1(c.element)).section(QLatin1Char('|'), 0, 0), QStringLiteral("links"));
            EXPECT_EQ(rec.count(QStringLiteral("start")), 0);
        }
        if (!c.asked) {
            EXPECT_TRUE(rec.asked.isEmpty());
            continue;
        }
        ASSERT_FALSE(rec.asked.isEmpty());
        const QString expected = QString::fromLatin1(c.asked);
        EXPECT_EQ(rec.asked.first().first.absoluteString(), expected.startsWith(QLatin1Char('/')) ? page(expected) : expected);
        EXPECT_EQ(int(rec.asked.first().second), int(c.type));
        QStringList trail;
        for (const auto &a : rec.asked)
            trail << a.first.absoluteString() + QLatin1Char(' ') + QString::number(int(a.second));
        SCOPED_TRACE(trail.join(QLatin1String(", ")).toStdString());
        if (QLatin1String(c.name) == QLatin1String("post form")) {
            // The form's fields travel with the question.
            EXPECT_EQ(rec.asked.first().first.HTTPMethod(), QStringLiteral("POST"));
            EXPECT_EQ(rec.asked.first().first.HTTPBody(), QByteArray("a=b%20c&n=2"));
        }
        if (QLatin1String(c.name) == QLatin1String("new window")) {
            // Asked once, loaded once, in this web view.
            EXPECT_EQ(rec.asked.size(), 1);
            int served = 0;
            for (const MallRequest &r : server->requests())
                served += r.path == QLatin1String("/h5/web/target.html") && r.param(QStringLiteral("from")) == QLatin1String("blank");
            EXPECT_EQ(served, 1);
        }
        if (QLatin1String(c.name) == QLatin1String("get form")) {
            EXPECT_EQ(rec.asked.first().first.HTTPMethod(), QStringLiteral("GET"));
        }
        if (QLatin1String(c.name) == QLatin1String("redirect")) {
            // Every hop of the chain is asked as well.
            ASSERT_EQ(rec.asked.size(), 4);
            EXPECT_TRUE(rec.asked.last().first.absoluteString().endsWith(QLatin1String("/h5/web/target.html?from=redirect")));
            EXPECT_EQ(int(rec.asked.last().second), int(UIWebViewNavigationType::Other));
        }
    }
}

TEST_F(WebNavigationTest, RefusedNavigationsLeaveThePageAndBackIsAsked)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/links.html")));
    rec.clear();
    rec.refuse = QStringList{page(QStringLiteral("/h5/web/target.html"))};
    click(QStringLiteral("link"));
    pxRunLoopFor(400);
    ASSERT_EQ(rec.asked.size(), 1);
    EXPECT_EQ(rec.events, QStringList{QStringLiteral("should ") + page(QStringLiteral("/h5/web/target.html?from=link"))});
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->pageTitle(), QStringLiteral("links"));
    EXPECT_FALSE(web->canGoBack());

    rec.refuse.clear();
    click(QStringLiteral("link"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) == 1 && !web->isLoading(); }, 15000));
    EXPECT_TRUE(web->canGoBack());
    EXPECT_EQ(web->request().URL(), QUrl(page(QStringLiteral("/h5/web/target.html?from=link"))));

    // Back is asked too; refused, the page stays.
    rec.clear();
    rec.refuse = QStringList{page(QStringLiteral("/h5/web/links.html"))};
    web->goBack();
    ASSERT_TRUE(pxRunLoopUntil([&] { return !rec.asked.isEmpty(); }, 10000));
    EXPECT_EQ(int(rec.asked.first().second), int(UIWebViewNavigationType::BackForward));
    pxRunLoopFor(300);
    EXPECT_EQ(web->pageTitle(), QStringLiteral("target"));
    EXPECT_EQ(rec.count(QStringLiteral("start")), 0);

    rec.refuse.clear();
    web->goBack();
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) == 1; }, 15000));
    EXPECT_EQ(web->pageTitle(), QStringLiteral("links"));
    EXPECT_TRUE(web->canGoForward());
}

TEST_F(WebNavigationTest, LoadsByCodeAreAskedOnceAndOnlyWebPagesLoad)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=code")));
    EXPECT_EQ(rec.events, (QStringList{QStringLiteral("should ") + page(QStringLiteral("/h5/web/target.html?from=code")),
                                       QStringLiteral("start"), QStringLiteral("finish")}));
    EXPECT_EQ(int(rec.asked.first().second), int(UIWebViewNavigationType::Other));

    // In-app links and files by code: asked, never loaded.
    rec.clear();
    web->loadRequest(NSURLRequest(QUrl(QStringLiteral("pay_result://ok=1"))));
    web->loadRequest(NSURLRequest(QUrl(QStringLiteral("file:///etc/hostname"))));
    pxRunLoopFor(300);
    EXPECT_EQ(rec.asked.size(), 2);
    EXPECT_EQ(rec.count(QStringLiteral("start")), 0);
    EXPECT_EQ(web->pageTitle(), QStringLiteral("target"));

    // An HTML string is asked with its base address; its relative links resolve against it.
    rec.clear();
    web->loadHTMLString(QStringLiteral("<title>串</title><a id='rel' href='/h5/web/target.html?from=string'>x</a>"),
                        QUrl(page(QStringLiteral("/h5/web/"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) == 1; }, 15000));
    EXPECT_EQ(rec.asked.size(), 1);
    EXPECT_EQ(rec.asked.first().first.URL(), QUrl(page(QStringLiteral("/h5/web/"))));
    EXPECT_EQ(web->pageTitle(), QStringLiteral("串"));
    rec.clear();
    rec.refuse = QStringList{QStringLiteral("http")};
    script(QStringLiteral("document.getElementById('rel').click(); 1"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !rec.asked.isEmpty(); }, 10000));
    EXPECT_EQ(rec.asked.first().first.URL(), QUrl(page(QStringLiteral("/h5/web/target.html?from=string"))));

    // A failing address reports the failure.
    rec.clear();
    rec.refuse.clear();
    web->loadRequest(NSURLRequest(QUrl(QStringLiteral("http://127.0.0.1:1/none"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("fail")) == 1; }, 15000))
        << rec.events.join(QLatin1String(", ")).toStdString();
    EXPECT_NE(rec.lastError.code, 0);
    EXPECT_EQ(rec.lastError.failingURL, QUrl(QStringLiteral("http://127.0.0.1:1/none")));
    EXPECT_FALSE(web->isLoading());
}

// The engine can report the end of a start it was told to keep quiet about (an in-app link,
// a refused navigation) after the app's next load has started: that load still runs to its
// own end and is reported once.
TEST_F(WebNavigationTest, AQuietLoadEndingLateDoesNotEndTheRunningLoad)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/links.html")));
    rec.clear();
    MallFault held = MallFault::delay(MallFault::kHeld);
    held.pathPrefix = QStringLiteral("/h5/web/target.html");
    server->armFault(held);
    web->loadRequest(NSURLRequest(QUrl(page(QStringLiteral("/h5/web/target.html?from=code")))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("start")) == 1; }, 15000));

    // What the engine says of an in-app link it started, as it may arrive late.
    auto *engineSide = (UIWebViewEngineClient *)web; // the view hides this side from its users
    const QUrl inApp(QStringLiteral("product://pid=1001"));
    engineSide->engineLoadStarted(inApp);
    engineSide->engineLoadFinished(inApp, false, 0, QString(), QString());
    EXPECT_TRUE(web->isLoading());

    // The engine reports the start before its request reaches the server, where it is held.
    ASSERT_TRUE(pxRunLoopUntil([&] {
        const QList<MallRequest> requests = server->requests();
        return std::any_of(requests.cbegin(), requests.cend(), [](const MallRequest &r) { return r.path == QLatin1String("/h5/web/target.html"); });
    }, 15000));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) == 1 && !web->isLoading(); }, 15000))
        << rec.events.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(web->pageTitle(), QStringLiteral("target"));
    EXPECT_EQ(rec.count(QStringLiteral("fail")), 0);
    EXPECT_EQ(rec.asked.size(), 1);
}

// The engine can end the load it was allowed to run without ever reporting its start (Chromium
// blocks some ports before any request while a refused start is still pending): a failure or a
// success of that load still reaches the delegate, after a start; a stop stays quiet.
TEST_F(WebNavigationTest, AnEndWithoutAStartOfTheAllowedLoadIsStillReported)
{
    struct Case {
        const char *name;
        bool ok;
        int code;
        QStringList events;   // after the question
    };
    const QList<Case> cases{
        {"blocked port", false, -312, {QStringLiteral("start"), QStringLiteral("fail")}},
        {"loaded", true, 0, {QStringLiteral("start"), QStringLiteral("finish")}},
        {"stopped", false, 0, {}},
    };
    ASSERT_TRUE(open(QStringLiteral("/h5/web/links.html")));
    auto *engineSide = (UIWebViewEngineClient *)web; // the view hides this side from its users
    const QUrl url(QStringLiteral("http://127.0.0.1:1/none"));
    for (const Case &c : cases) {
        rec.clear();
        ASSERT_TRUE(engineSide->engineShouldNavigate(NSURLRequest(url), UIWebViewEngineNavigationKind::Link, true)) << c.name;
        engineSide->engineLoadFinished(url, c.ok, c.code, QStringLiteral("net"), QStringLiteral("blocked"));
        pxRunLoopFor(50);
        EXPECT_EQ(rec.events, QStringList{QStringLiteral("should ") + url.toString()} + c.events) << c.name;
        EXPECT_FALSE(web->isLoading()) << c.name;
        if (!c.ok && c.code != 0) {
            EXPECT_EQ(rec.lastError.failingURL, url) << c.name;
        }
    }
}

namespace {

// Closes the screen holding the web view (deletes the view) when an in-app link comes in, or
// when a page has finished, as a screen leaving on a result link does.
class ClosingDelegate : public WebRecorder
{
public:
    UIWebView **view = nullptr;
    QString closeOn;
    bool webViewShouldStartLoadWithRequest(UIWebView *w, const NSURLRequest &r, UIWebViewNavigationType t) override
    {
        WebRecorder::webViewShouldStartLoadWithRequest(w, r, t);
        if (closeOn == QLatin1String("link") && r.scheme() == QLatin1String("product"))
            close();
        return true;
    }
    void webViewDidFinishLoad(UIWebView *w) override
    {
        WebRecorder::webViewDidFinishLoad(w);
        if (closeOn == QLatin1String("finish"))
            close();
    }
    void close()
    {
        delete *view;
        *view = nullptr;
    }
};

} // namespace

// A delegate may delete the web view from inside the engine's own calls.
TEST_F(WebNavigationTest, TheDelegateMayCloseTheViewFromItsCallbacks)
{
    for (const char *when : {"link", "finish"}) {
        SCOPED_TRACE(when);
        if (!web) {
            web = new UIWebView(QRectF(0, 0, 800, 600));
            window->addSubview(web);
        }
        ClosingDelegate closing;
        closing.view = &web;
        web->setDelegate(&closing);
        web->loadRequest(NSURLRequest(QUrl(page(QStringLiteral("/h5/web/links.html")))));
        if (QLatin1String(when) == QLatin1String("link")) {
            ASSERT_TRUE(pxRunLoopUntil([&] { return closing.count(QStringLiteral("finish")) == 1; }, 15000));
            closing.closeOn = QStringLiteral("link");
            web->evaluateJavaScript(QStringLiteral("document.getElementById('custom').click()"), {});
        } else {
            closing.closeOn = QStringLiteral("finish");
        }
        ASSERT_TRUE(pxRunLoopUntil([&] { return web == nullptr; }, 15000));
        pxRunLoopFor(300);   // the engine finishes what it was doing without its view
    }
    // The engine still serves new views.
    web = new UIWebView(QRectF(0, 0, 800, 600));
    window->addSubview(web);
    web->setDelegate(&rec);
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=after")));
    EXPECT_EQ(web->pageTitle(), QStringLiteral("target"));
}

// HTML handed over without a base address still reports its in-app links whole.
TEST_F(WebNavigationTest, InAppLinksOfHtmlWithoutBaseAreReported)
{
    web->loadHTMLString(QStringLiteral("<title>无址</title><a id='custom' href='product://pid=1001'>商品</a>"), QUrl());
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) == 1; }, 15000));
    rec.clear();
    web->evaluateJavaScript(QStringLiteral("document.getElementById('custom').click()"), {});
    ASSERT_TRUE(pxRunLoopUntil([&] { return !rec.asked.isEmpty(); }, 10000));
    EXPECT_EQ(rec.asked.first().first.absoluteString(), QStringLiteral("product://pid=1001"));
    EXPECT_EQ(int(rec.asked.first().second), int(UIWebViewNavigationType::LinkClicked));
}

// A view kept for reuse gives its page back: the engine's page goes at once (a page the app
// showed runs no more and holds nothing), the view shows nothing, and the next load works as the
// first one did.
TEST_F(WebNavigationTest, AReleasedPageGoesAndTheNextLoadStartsAnew)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=first")));
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=second")));
    ASSERT_TRUE(web->canGoBack());
    QPointer<QWidget> engine = web->engineWidget();
    ASSERT_FALSE(engine.isNull());

    web->releasePage();
    EXPECT_TRUE(pxRunLoopUntil([&] { return engine.isNull(); }, 3000));
    EXPECT_EQ(web->engineWidget(), nullptr);
    EXPECT_FALSE(web->isLoading());
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->pageURL().isEmpty());
    EXPECT_TRUE(web->request().URL().isEmpty());
    web->releasePage();   // nothing left to give back

    rec.clear();
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=third")));
    EXPECT_EQ(rec.count(QStringLiteral("start")), 1);
    EXPECT_EQ(web->pageURL(), QUrl(page(QStringLiteral("/h5/web/target.html?from=third"))));
    EXPECT_FALSE(web->canGoBack()) << "the new page has no history of the old one";
    EXPECT_EQ(script(QStringLiteral("document.title")), QStringLiteral("target"));
}
