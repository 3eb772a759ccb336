#pragma once

// Shared pieces of the web view tests: the local mall server's web pages, a window holding a
// web view, and a delegate that records what the web view asked and told.

#include "MallServer.h"
#include "platform/uikit/NSHTTPCookieStorage.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXPageScript.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QStringList>
#include <memory>

// Records every question and event; refuses navigations whose address starts with one of
// `refuse`.
class WebRecorder : public UIWebViewDelegate
{
public:
    QStringList refuse;
    QList<QPair<NSURLRequest, UIWebViewNavigationType>> asked;
    QStringList events;
    UIWebViewError lastError;

    bool webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &r, UIWebViewNavigationType t) override
    {
        asked.append({r, t});
        events << QStringLiteral("should ") + r.absoluteString();
        for (const QString &prefix : refuse)
            if (r.absoluteString().startsWith(prefix))
                return false;
        return true;
    }
    void webViewDidStartLoad(UIWebView *) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(UIWebView *) override { events << QStringLiteral("finish"); }
    void webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &e) override
    {
        events << QStringLiteral("fail");
        lastError = e;
    }
    int count(const QString &event) const { return int(events.count(event)); }
    void clear()
    {
        asked.clear();
        events.clear();
    }
};

class WebTestCase : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server = std::make_unique<MallServer>();
        ASSERT_TRUE(server->start());
        window = pxui::makeWindow();
        web = new UIWebView(QRectF(0, 0, 800, 600));
        window->addSubview(web);
        web->setDelegate(&rec);
        clearCookieJars();
    }
    void TearDown() override
    {
        window.reset();
        clearCookieJars();
        server.reset();
        PXTestCase::TearDown();
    }
    // The engine and its cookie jars live as long as the process, and every local server is
    // the same host for a cookie: what one test's pages set must not reach the next test.
    static void clearCookieJars()
    {
        for (auto profile : {UIWebViewCookieProfile::Mall, UIWebViewCookieProfile::Checkout}) {
            NSHTTPCookieStorage *jar = NSHTTPCookieStorage::storageForProfile(profile);
            jar->deleteAllCookies();
            EXPECT_TRUE(pxRunLoopUntil([jar] { return jar->cookies().isEmpty(); }, 10000));
        }
    }
    QString page(const QString &path) const { return server->baseUrl() + path; }
    // Loads an address of the local server and waits for the page to finish.
    bool open(const QString &path)
    {
        const int finished = rec.count(QStringLiteral("finish"));
        web->loadRequest(NSURLRequest(QUrl(page(path))));
        return pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) > finished && !web->isLoading(); }, 15000);
    }
    // Runs script in the page and waits for its answer.
    QString script(const QString &source) { return pxPageScript(web, source, 10000); }

    std::unique_ptr<MallServer> server;
    std::unique_ptr<UIWindow> window;
    UIWebView *web = nullptr;
    WebRecorder rec;
};
