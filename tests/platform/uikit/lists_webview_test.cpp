// Web view: the delegate decides every navigation, custom schemes are never loaded, history,
// failures, forms, and the real loader on file URLs.
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"

#include "tests/support/PXTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// Serves pages from a map, answering on the next loop turn; records every request.
class FakeLoader : public UIWebViewLoader
{
public:
    QMap<QString, QByteArray> pages;
    QList<QUrl> *requested = nullptr;

    quint64 load(const NSURLRequest &request, Completion done) override
    {
        const quint64 id = ++next_;
        requested->append(request.URL());
        QUrl url = request.URL();
        QTimer::singleShot(0, [this, alive = alive_, id, url, done] {
            if (!*alive || cancelled_.contains(id))
                return;
            UIWebViewResponse r;
            r.url = url;
            const QString key = url.toString();
            if (pages.contains(key)) {
                r.statusCode = 200;
                r.data = pages.value(key);
            } else {
                r.failed = true;
                r.error = UIWebViewError{"NSURLErrorDomain", -1004, "cannot connect", url};
            }
            done(r);
        });
        return id;
    }
    void cancel(quint64 id) override { cancelled_.insert(id); }
    ~FakeLoader() override { *alive_ = false; }

private:
    quint64 next_ = 0;
    QSet<quint64> cancelled_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class Recorder : public UIWebViewDelegate
{
public:
    QStringList events;
    QList<QPair<QUrl, UIWebViewNavigationType>> asked;
    QStringList refuse;   // schemes or URLs to refuse
    UIWebViewError lastError;

    bool webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &r, UIWebViewNavigationType t) override
    {
        asked.append({r.URL(), t});
        events << "should " + r.URL().toString();
        return !refuse.contains(r.URL().scheme()) && !refuse.contains(r.URL().toString());
    }
    void webViewDidStartLoad(UIWebView *) override { events << "start"; }
    void webViewDidFinishLoad(UIWebView *) override { events << "finish"; }
    void webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &e) override
    {
        events << "fail";
        lastError = e;
    }
};

class ListsWebView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        web = new UIWebView(QRectF(0, 0, 800, 600));
        window->addSubview(web);
        auto fake = std::make_unique<FakeLoader>();
        fake->requested = &requested;
        loader = fake.get();
        web->setLoader(std::move(fake));
        web->setDelegate(&rec);
        loader->pages["http://mall.test/a.html"] =
            "<html><head><title>A</title></head><body><p><a href=\"product://pid=1\">product</a></p>"
            "<p><a href=\"b.html\">next</a></p><p><a href=\"javascript:void(0)\">js</a></p></body></html>";
        loader->pages["http://mall.test/b.html"] = "<html><head><title>B</title></head><body>B page</body></html>";
    }
    void TearDown() override { window.reset(); }

    bool loadAndWait(const QUrl &url)
    {
        web->loadRequest(NSURLRequest(url));
        return pxRunLoopUntil([&] { return !web->isLoading(); }, 3000);
    }
    QRectF linkRect(const QString &href)
    {
        for (const auto &l : web->linkRects())
            if (l.first == href)
                return l.second;
        return QRectF();
    }
    void tap(const QPointF &p)
    {
        window->dispatchTouch(1, UITouchPhase::Began, p);
        window->dispatchTouch(1, UITouchPhase::Ended, p);
    }

    std::unique_ptr<UIWindow> window;
    UIWebView *web = nullptr;
    FakeLoader *loader = nullptr;
    QList<QUrl> requested;
    Recorder rec;
};

TEST_F(ListsWebView, AsksBeforeFollowingALinkAndNeverLoadsCustomSchemes)
{
    ASSERT_TRUE(loadAndWait(QUrl("http://mall.test/a.html")));
    EXPECT_EQ(rec.events, (QStringList{"should http://mall.test/a.html", "start", "finish"}));
    EXPECT_EQ(web->pageTitle(), "A");
    EXPECT_EQ(requested.size(), 1);

    // The product link is reported and, refused, goes nowhere.
    rec.refuse = QStringList{"product"};
    const QRectF product = linkRect("product://pid=1");
    ASSERT_FALSE(product.isEmpty());
    tap(product.center());
    ASSERT_EQ(rec.asked.size(), 2);
    EXPECT_EQ(rec.asked.last().first, QUrl("product://pid=1"));
    EXPECT_EQ(rec.asked.last().second, UIWebViewNavigationType::LinkClicked);
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->request().URL(), QUrl("http://mall.test/a.html"));

    // Allowed, a custom scheme is still not the web view's to load; nor is script.
    rec.refuse.clear();
    tap(product.center());
    tap(linkRect("javascript:void(0)").center());
    EXPECT_EQ(rec.asked.size(), 4);
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "");

    // A web link, allowed, loads resolved against the page.
    tap(linkRect("b.html").center());
    EXPECT_EQ(rec.asked.last().first, QUrl("http://mall.test/b.html"));
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    EXPECT_EQ(web->pageTitle(), "B");
    EXPECT_EQ(requested.last(), QUrl("http://mall.test/b.html"));
}

TEST_F(ListsWebView, GoesBackAndForwardThroughTheDelegate)
{
    ASSERT_TRUE(loadAndWait(QUrl("http://mall.test/a.html")));
    EXPECT_FALSE(web->canGoBack());
    ASSERT_TRUE(loadAndWait(QUrl("http://mall.test/b.html")));
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());

    web->goBack();
    EXPECT_EQ(rec.asked.last().second, UIWebViewNavigationType::BackForward);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    EXPECT_EQ(web->pageTitle(), "A");
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());

    // A refused step back leaves everything where it was.
    ASSERT_TRUE(loadAndWait(QUrl("http://mall.test/b.html")));   // drops the forward entry
    EXPECT_FALSE(web->canGoForward());
    rec.refuse = QStringList{"http://mall.test/a.html"};
    web->goBack();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->pageTitle(), "B");
    rec.refuse.clear();

    web->goBack();
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    web->goForward();
    EXPECT_EQ(rec.asked.last().second, UIWebViewNavigationType::BackForward);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    EXPECT_EQ(web->pageTitle(), "B");

    web->reload();
    EXPECT_EQ(rec.asked.last().second, UIWebViewNavigationType::Reload);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());
}

TEST_F(ListsWebView, FailuresStopAndHtmlStringsLoadLikePages)
{
    ASSERT_TRUE(loadAndWait(QUrl("http://mall.test/missing.html")));
    EXPECT_EQ(rec.events.last(), "fail");
    EXPECT_EQ(rec.lastError.code, -1004);
    EXPECT_EQ(rec.lastError.failingURL, QUrl("http://mall.test/missing.html"));

    // Stopping a load ends it without a callback.
    rec.events.clear();
    web->loadRequest(NSURLRequest(QUrl("http://mall.test/a.html")));
    web->stopLoading();
    pxRunLoopFor(50);
    EXPECT_EQ(rec.events, (QStringList{"should http://mall.test/a.html", "start"}));
    EXPECT_FALSE(web->isLoading());

    rec.events.clear();
    web->loadHTMLString("<title>T</title><p>hello <a href='/c'>c</a></p>", QUrl("http://mall.test/x/"));
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    EXPECT_EQ(rec.events, (QStringList{"should http://mall.test/x/", "start", "finish"}));
    EXPECT_EQ(web->pageTitle(), "T");
    rec.refuse = QStringList{"http"};
    tap(linkRect("/c").center());
    EXPECT_EQ(rec.asked.last().first, QUrl("http://mall.test/c"));
}

TEST_F(ListsWebView, GetFormsSubmitTheirFields)
{
    web->loadHTMLString("<form action='/search' method='get'><input type='hidden' name='q' value='鞋'>"
                        "<input type='hidden' name='page' value='2'><input type='submit' name='go' value='Go'></form>"
                        "<form action='/post' method='post'><input type='submit' value='Send'></form>",
                        QUrl("http://mall.test/"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !web->isLoading(); }, 3000));
    rec.refuse = QStringList{"http"};
    const auto links = web->linkRects();
    ASSERT_EQ(links.size(), 1);   // the POST form has no working submit
    tap(links.first().second.center());
    EXPECT_EQ(rec.asked.last().second, UIWebViewNavigationType::FormSubmitted);
    EXPECT_EQ(rec.asked.last().first.toString(QUrl::FullyEncoded),
              "http://mall.test/search?q=%E9%9E%8B&page=2&go=Go");
}

TEST(ListsWebViewFiles, TheNetworkLoaderReadsFilePagesAndTheirPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("p.png")));
    QFile page(dir.filePath("index.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><meta charset='utf-8'><title>文件</title></head><body><img src='p.png'></body></html>");
    page.close();

    UIWindow window(QRectF(0, 0, 1024, 768));
    auto *web = new UIWebView(QRectF(0, 0, 600, 400));
    window.addSubview(web);
    Recorder rec;
    web->setDelegate(&rec);
    web->loadRequest(NSURLRequest(QUrl::fromLocalFile(dir.filePath("index.html"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.events.contains("finish"); }, 5000));
    EXPECT_EQ(web->pageTitle(), "文件");
    // The picture arrives after the page and grows the content.
    ASSERT_TRUE(pxRunLoopUntil([&] { return web->scrollView()->contentSize().height() >= 30; }, 5000));

    web->loadRequest(NSURLRequest(QUrl::fromLocalFile(dir.filePath("none.html"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.events.contains("fail"); }, 5000));
    EXPECT_EQ(rec.lastError.code, -1100);
}

} // namespace
