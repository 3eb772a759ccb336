// The size a web view answers as fitting its page: pages of known size in a web view of
// 800 x 600 points.

#include "WebTestSupport.h"

#include <optional>

namespace {

// Measures the page from inside the finish callback, as a screen fitting its web view does.
class WebFittingDelegate : public WebRecorder
{
public:
    QSizeF atFinish;
    void webViewDidFinishLoad(UIWebView *view) override
    {
        WebRecorder::webViewDidFinishLoad(view);
        atFinish = view->sizeThatFits(view->frame().size());
    }
};

class WebFittingSizeTest : public WebTestCase
{
protected:
    // A standards-mode page with one block of the given CSS size and no margins.
    bool show(double width, double height)
    {
        const int finished = rec.count(QStringLiteral("finish"));
        web->loadHTMLString(QStringLiteral("<!DOCTYPE html><html><body style='margin:0'>"
                                           "<div style='width:%1px;height:%2px'>页</div></body></html>")
                                .arg(width)
                                .arg(height),
                            QUrl(page(QStringLiteral("/h5/web/"))));
        return pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) > finished && !web->isLoading(); }, 15000);
    }
    void TearDown() override
    {
        // The engine keeps a zoom per host for the pages that follow.
        if (web)
            web->setPageZoom(1.0);
        WebTestCase::TearDown();
    }

    WebFittingDelegate fitting;
};

} // namespace

// A page wider or taller than the view is answered at its own size; a smaller one fills the
// view; a size asked above the page's wins; the page's zoom turns CSS pixels into points.
TEST_F(WebFittingSizeTest, AnswersThePageSizeAtLeastTheViewsAndTheSizeAsked)
{
    EXPECT_EQ(web->sizeThatFits(QSizeF()), QSizeF(800, 600)) << "no page yet";
    EXPECT_EQ(web->sizeThatFits(QSizeF(900, 100)), QSizeF(900, 600));

    const struct {
        double pageWidth, pageHeight, zoom;
        QSizeF asked, fits;
    } cases[] = {
        {1500, 100, 1.0, QSizeF(800, 600), QSizeF(1500, 600)},
        {300, 2000, 1.0, QSizeF(800, 600), QSizeF(800, 2000)},
        {300, 100, 1.0, QSizeF(100, 100), QSizeF(800, 600)},
        {300, 100, 1.0, QSizeF(1000, 700), QSizeF(1000, 700)},
        {2400, 100, 0.5, QSizeF(800, 600), QSizeF(1200, 600)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 at %3").arg(c.pageWidth).arg(c.pageHeight).arg(c.zoom).toStdString());
        ASSERT_TRUE(show(c.pageWidth, c.pageHeight));
        web->setPageZoom(c.zoom);
        EXPECT_TRUE(pxRunLoopUntil([&] { return web->sizeThatFits(c.asked) == c.fits; }, 5000))
            << web->sizeThatFits(c.asked).width() << " x " << web->sizeThatFits(c.asked).height();
    }
}

// The finish callback already sees the finished page's size, and the measuring leaves the view
// as it was.
TEST_F(WebFittingSizeTest, TheFinishCallbackMeasuresTheFinishedPage)
{
    web->setDelegate(&fitting);
    const int finished = fitting.count(QStringLiteral("finish"));
    web->loadHTMLString(QStringLiteral("<!DOCTYPE html><html><body style='margin:0'>"
                                       "<div style='width:1234px;height:50px'>宽</div></body></html>"),
                        QUrl(page(QStringLiteral("/h5/web/"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return fitting.count(QStringLiteral("finish")) > finished; }, 15000));
    EXPECT_EQ(fitting.atFinish, QSizeF(1234, 600));
    EXPECT_EQ(web->frame(), QRectF(0, 0, 800, 600));
}

// The measured form: without a page it answers at once; a page still busy with its own script
// after it has finished, for longer than a script wait, is answered at its own size once it can.
TEST_F(WebFittingSizeTest, MeasuredFormAnswersABusyPageOnceItCan)
{
    std::optional<QSizeF> empty;
    web->sizeThatFitsWhenMeasured(QSizeF(900, 100), [&](const QSizeF &fits) { empty = fits; });
    EXPECT_EQ(empty, QSizeF(900, 600)) << "no page yet";

    const int finished = rec.count(QStringLiteral("finish"));
    web->loadHTMLString(QStringLiteral("<!DOCTYPE html><html><body style='margin:0' onload='setTimeout(function () {"
                                       " var t = Date.now(); while (Date.now() - t < %1) {} }, 0)'>"
                                       "<div style='width:1234px;height:50px'>忙</div></body></html>")
                            .arg(UIWebView::kScriptWaitMs + 1000),
                        QUrl(page(QStringLiteral("/h5/web/"))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return rec.count(QStringLiteral("finish")) > finished && !web->isLoading(); }, 15000));
    std::optional<QSizeF> measured;
    web->sizeThatFitsWhenMeasured(web->frame().size(), [&](const QSizeF &fits) { measured = fits; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return measured.has_value(); }, 15000));
    EXPECT_EQ(*measured, QSizeF(1234, 600));
    EXPECT_EQ(web->frame(), QRectF(0, 0, 800, 600));
}
