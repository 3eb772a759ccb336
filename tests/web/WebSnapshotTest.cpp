#include "Classes/Main/PXPadWebViewController.h"
#include "platform/uikit/UIButton.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "WebTestSupport.h"

#include <QImage>

// The page is part of the view tree: a snapshot of the window shows it, and a toast over the
// in-app web page is drawn over the page.
TEST_F(WebTestCase, InAppPageShowsInSnapshotsUnderAToast)
{
    auto controller = std::make_unique<PXPadWebViewController>();
    controller->view()->setFrame(QRectF(0, 0, 1024, 768));
    window->addSubview(controller->view());
    UIWebView *page = controller->webView();
    page->loadHTMLString(QStringLiteral("<body style='margin:0;background:#20c040'><h1>商城页面</h1></body>"),
                         QUrl(server->baseUrl() + QStringLiteral("/h5/web/")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !page->isLoading() && page->pageTitle().isEmpty() == false; }, 15000));
    const QPoint inPage(900, 700);
    // The engine draws its first frame a little after the load has finished.
    ASSERT_TRUE(pxRunLoopUntil([&] { return window->snapshotImage().pixelColor(inPage) == QColor(0x20, 0xc0, 0x40); }, 10000));

    PXPadToast::showToastFromView(controller->view(), PXToastTypeText, QStringLiteral("已加入购物车"));
    ASSERT_TRUE(pxui::settle());
    const QImage shot = window->snapshotImage();
    pxui::saveSnapshot(window.get(), QStringLiteral("web_page_with_toast"));
    EXPECT_EQ(shot.pixelColor(inPage), QColor(0x20, 0xc0, 0x40));
    // The toast sits in the middle of the page and is not the page's green.
    const QColor middle = shot.pixelColor(512, 400);
    EXPECT_NE(middle, QColor(0x20, 0xc0, 0x40));
    PXPadToast::closeToastFromView(controller->view());
}
