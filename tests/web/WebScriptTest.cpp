#include "WebTestSupport.h"

#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"

#include <QTimer>

#include <QElapsedTimer>
#include <QTimer>

namespace {

class WebScriptTest : public WebTestCase
{
};

// Calls the synchronous evaluation from its own delegate callback.
class EvaluatingDelegate : public WebRecorder
{
public:
    QString titleAtFinish;
    void webViewDidFinishLoad(UIWebView *web) override
    {
        WebRecorder::webViewDidFinishLoad(web);
        titleAtFinish = web->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.title"));
    }
};

// Notes any delegate call that arrives while the test is inside a synchronous evaluation.
class ReentryDelegate : public WebRecorder
{
public:
    bool *inside = nullptr;
    int reentered = 0;
    void webViewDidStartLoad(UIWebView *web) override
    {
        reentered += *inside ? 1 : 0;
        WebRecorder::webViewDidStartLoad(web);
    }
    void webViewDidFinishLoad(UIWebView *web) override
    {
        reentered += *inside ? 1 : 0;
        WebRecorder::webViewDidFinishLoad(web);
    }
};

} // namespace

TEST_F(WebScriptTest, ResultsComeBackAsText)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=script")));
    const struct { const char *script; const char *text; } cases[] = {
        {"1 + 2", "3"},
        {"0.1 + 0.2", "0.30000000000000004"},
        {"'中文' + document.title", "中文target"},
        {"document.getElementById('from').innerText", "script"},
        {"1 < 2", "true"},
        {"null", ""},
        {"undefined", ""},
        {"({a: 1})", ""},
        {"window.px = 41; px + 1", "42"},
        {"px", "41"},   // state set by an earlier evaluation stays in the page
        {"throw new Error('x')", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(QString::fromUtf8(c.script)), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(script(QStringLiteral("document.title")), QStringLiteral("target"));
}

// Pages meet the system's language, as the engine's own texts do.
TEST_F(WebScriptTest, PagesSeeTheSystemLanguage)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=language")));
    EXPECT_EQ(script(QStringLiteral("navigator.language")), QStringLiteral("zh-CN"));
}

TEST_F(WebScriptTest, PagesRunTheirScriptAndSendInAppLinks)
{
    // The title comes from script and the list from a JSON request of the page.
    ASSERT_TRUE(open(QStringLiteral("/h5/web/script.html")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return script(QStringLiteral("document.body.getAttribute('data-filled')")) == QStringLiteral("3"); }, 10000));
    EXPECT_EQ(web->pageTitle(), QStringLiteral("脚本标题"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.getElementById('list').innerText")),
              QStringLiteral("三体\n活着\n围城"));

    // The page's script location change to an in-app link is asked as "other" and not loaded.
    rec.clear();
    ASSERT_TRUE(open(QStringLiteral("/h5/web/script.html?go=1")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.asked.size() == 2; }, 10000));
    EXPECT_EQ(rec.asked.last().first.absoluteString(), QStringLiteral("product://pid=1001"));
    EXPECT_EQ(int(rec.asked.last().second), int(UIWebViewNavigationType::Other));
    EXPECT_EQ(rec.asked.last().first.mainDocumentURL(), QUrl(page(QStringLiteral("/h5/web/script.html?go=1"))));
    pxRunLoopFor(300);
    EXPECT_EQ(web->pageTitle(), QStringLiteral("脚本标题"));
    EXPECT_EQ(rec.count(QStringLiteral("start")), 1);
}

TEST_F(WebScriptTest, TheWaitWorksInCallbacksAndNeverReenters)
{
    EvaluatingDelegate evaluating;
    web->setDelegate(&evaluating);
    web->loadRequest(NSURLRequest(QUrl(page(QStringLiteral("/h5/web/target.html?from=wait")))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return evaluating.count(QStringLiteral("finish")) == 1; }, 15000));
    EXPECT_EQ(evaluating.titleAtFinish, QStringLiteral("target"));

    // While a slow script is waited for, a new load starts and finishes and a timer asks for
    // another answer: the timer's call returns at once, and the delegate hears of the load
    // only after the wait has returned.
    bool inside = false;
    ReentryDelegate reentry;
    reentry.inside = &inside;
    web->setDelegate(&reentry);
    QString nested = QStringLiteral("unset");
    web->loadRequest(NSURLRequest(QUrl(page(QStringLiteral("/h5/web/target.html?from=during")))));
    QTimer::singleShot(50, web, [&] { nested = web->stringByEvaluatingJavaScriptFromString(QStringLiteral("1")); });
    inside = true;
    const QString slow = web->stringByEvaluatingJavaScriptFromString(
        QStringLiteral("(function () { var t = Date.now(); while (Date.now() - t < 800) {} return 'slow'; })()"));
    inside = false;
    EXPECT_EQ(nested, QString());
    EXPECT_EQ(reentry.reentered, 0);
    ASSERT_TRUE(pxRunLoopUntil([&] { return reentry.count(QStringLiteral("finish")) == 1; }, 15000));
    EXPECT_EQ(reentry.reentered, 0);
    EXPECT_EQ(reentry.count(QStringLiteral("start")), 1);
    Q_UNUSED(slow);

    // A web view gone during the wait: the call returns without touching it.
    QPointer<UIWebView> doomed(web);
    QTimer::singleShot(50, [&] { delete web; web = nullptr; });
    QElapsedTimer waited;
    waited.start();
    const QString gone = doomed->stringByEvaluatingJavaScriptFromString(
        QStringLiteral("(function () { var t = Date.now(); while (Date.now() - t < 300) {} return 'x'; })()"));
    EXPECT_TRUE(doomed.isNull());
    EXPECT_EQ(gone, QString());
    EXPECT_LT(waited.elapsed(), UIWebView::kScriptWaitMs);
}

// A page's alert() shows the app's alert over the screen; confirm() waits for the shopper.
TEST_F(WebScriptTest, PageDialogsAreTheAppsAlerts)
{
    ASSERT_TRUE(open(QStringLiteral("/h5/web/target.html?from=dialogs")));
    web->evaluateJavaScript(QStringLiteral("alert('库存不足'); 'after'"), {});
    ASSERT_TRUE(pxRunLoopUntil([] { return !UIAlertView::visibleAlerts().isEmpty(); }, 10000));
    UIAlertView *alert = UIAlertView::visibleAlerts().last();
    EXPECT_EQ(alert->message(), QStringLiteral("库存不足"));
    EXPECT_EQ(alert->title(), QStringLiteral("127.0.0.1"));
    alert->dismissWithClickedButtonIndex(0, false);

    // The confirm waits inside the engine's call: the shopper's tap comes from a timer.
    QString answer;
    QString asked;
    QTimer shopper;
    QObject::connect(&shopper, &QTimer::timeout, [&] {
        if (UIAlertView::visibleAlerts().isEmpty())
            return;
        UIAlertView *confirm = UIAlertView::visibleAlerts().last();
        asked = confirm->message();
        shopper.stop();
        confirm->dismissWithClickedButtonIndex(confirm->firstOtherButtonIndex(), false);
    });
    shopper.start(50);
    web->evaluateJavaScript(QStringLiteral("confirm('删除吗?') ? 'yes' : 'no'"), [&](const QString &t) { answer = t; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return !answer.isEmpty(); }, 10000));
    EXPECT_EQ(asked, QStringLiteral("删除吗?"));
    EXPECT_EQ(answer, QStringLiteral("yes"));
}
