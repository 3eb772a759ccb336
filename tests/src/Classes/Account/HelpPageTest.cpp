// The help page of the sign-in card: the mail addresses completed with the configured domain,
// "page_id" links that replace the page, an older page's late answer dropped, and a failed page
// told in the black text bubble.

#include "Classes/Login/H5HelpViewController.h"
#include "Classes/Login/PXLoginNoticeView.h"
#include "Classes/Login/PXLoginVC.h"
#include "PXDevLib/PXUILib/PXToast/PXToast.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/Classes/Login/LoginFixture.h"
#include "support/PXBarTitleInk.h"

#include <gtest/gtest.h>

namespace {

class HelpPageTest : public LoginFixture
{
};

QString helpHtml(const char *answer)
{
    return H5HelpViewController::pageHtml(PXJson::parse(answer));
}

}  // namespace

TEST_F(HelpPageTest, MailAddressesGetTheDomainBeforeTheirQuote)
{
    const QString domain = QStringLiteral("dummy-cs_mail_domain");
    const struct {
        const char *answer;
        QString html;
    } cases[] = {
        {R"({"ret":[{"content":{"value":{"html":"<a href=\"mailto:a@cs.\">a@cs.</a>"}}}]})",
         QStringLiteral("<a href=\"mailto:a@cs.%1\">a@cs.</a>").arg(domain)},
        {R"({"ret":[{"content":{"value":{"html":"x@cs. and \"y@cs.\""}}}]})",
         QStringLiteral("x@cs. and \"y@cs.%1\"").arg(domain)},
        {R"({"ret":[]})", QString()},
        {R"({"ret":[{"content":null}]})", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(helpHtml(c.answer), c.html) << c.answer;
}

TEST_F(HelpPageTest, PageLinksReplaceThePageAndLateAnswersAreDropped)
{
    auto window = pxui::makeWindow();
    auto *help = new H5HelpViewController();
    help->setVcType(1);
    auto *nav = new UINavigationController(help);
    nav->view()->setFrame(QRectF(0, 0, 384, 500));
    window->addSubview(nav->view());
    // The safety page's answer is slow; a link to the usage help is followed meanwhile.
    server.armFault(MallFault::delay(1500, QStringLiteral("list_cms_info")));
    pxui::settle();
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("list_cms_info")) == 1; }));
    EXPECT_EQ(server.lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")), QStringLiteral("36613"));
    EXPECT_TRUE(help->webViewShouldStartLoadWithRequest(
        help->webView(), NSURLRequest::requestWithURLString(QStringLiteral("cms://page_id=36496")),
        UIWebViewNavigationType::LinkClicked));
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("list_cms_info")) == 2; }));
    EXPECT_EQ(server.lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")), QStringLiteral("36496"));
    const auto bodyText = [&] {
        return help->webView()->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.body ? document.body.innerHTML : ''"));
    };
    ASSERT_TRUE(pxui::runUntil([&] { return bodyText().contains(QStringLiteral("购物指南")); }, 15000));
    pxui::runFor(1800);   // the safety page's late answer has come and gone
    const QString shown = bodyText();
    EXPECT_TRUE(shown.contains(QStringLiteral("购物指南")));
    EXPECT_FALSE(shown.contains(QStringLiteral("银行卡密码")));
    EXPECT_TRUE(shown.contains(QStringLiteral("help@cs.dummy-cs_mail_domain")));
    EXPECT_FALSE(pxui::saveSnapshot(help->view(), QStringLiteral("help_page")).isEmpty());
    delete nav;
}

// The safety page opened from the sign-in card's notice link: its back button draws "返回"
// moved by (-5, 2) from where the bar puts a title, and takes the shopper back.
TEST_F(HelpPageTest, SafetyPageBackTitleIsDrawnMovedInTheCard)
{
    auto window = pxui::makeWindow();
    auto *signIn = new PXLoginVC();
    auto *nav = new UINavigationController(signIn);
    nav->view()->setFrame(QRectF(0, 0, 384, 500));
    window->addSubview(nav->view());
    pxui::settle();
    // A click on the notice's link.
    PXLoginNoticeView *notice = signIn->alertTextView();
    QPointF onLink(-1, -1);
    for (double y = 1; y < notice->bounds().height() && onLink.x() < 0; y += 2)
        for (double x = 1; x < notice->bounds().width() && onLink.x() < 0; x += 4)
            if (!notice->linkAt(QPointF(x, y)).isEmpty())
                onLink = QPointF(x, y);
    ASSERT_GE(onLink.x(), 0);
    pxui::tapAt(window.get(), notice->convertPointToView(onLink, nullptr));
    pxui::settle();
    auto *help = qobject_cast<H5HelpViewController *>(nav->topViewController());
    ASSERT_TRUE(help);
    UINavigationBar *bar = nav->navigationBar();
    auto backButton = [bar] { return qobject_cast<UIButton *>(pxui::findByText(bar, QStringLiteral("返回"))); };
    UIButton *back = backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titleLabel()->frame().center() - back->bounds().center(), QPointF(-5, 2));
    const QRect moved = pxui::barTitleInk(bar, back);
    pxui::saveSnapshot(bar, QStringLiteral("help_page_bar"), 2.0);

    // The same title where the bar itself puts it.
    UIBarButtonItem *item = help->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    item->setTitlePositionAdjustment(UIOffset(), UIBarMetrics::Default);
    pxui::settle();
    back = backButton();
    ASSERT_TRUE(back);
    const QRect plain = pxui::barTitleInk(bar, back);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(moved.topLeft() - plain.topLeft(), QPoint(-10, 4));
    EXPECT_EQ(moved.size(), plain.size());

    ASSERT_TRUE(pxui::tap(back));
    EXPECT_TRUE(pxui::runUntil([&] { return nav->topViewController() == signIn; }));
    delete nav;
}

// A page the mall fails to give: its message in the black text bubble over the window, which
// stays its 2 s and then goes; no HUD over the card, and the page stays empty.
TEST_F(HelpPageTest, AFailedPageTellsItsMessageInTheTextBubble)
{
    auto window = pxui::makeWindow();
    auto *help = new H5HelpViewController();
    help->setVcType(1);
    auto *nav = new UINavigationController(help);
    nav->view()->setFrame(QRectF(0, 0, 384, 500));
    MallFault busy = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_cms_info"));
    busy.errorCode = 500;
    busy.errorMsg = QStringLiteral("服务器忙，请稍后再试");
    server.armFault(busy);
    window->addSubview(nav->view());
    ASSERT_TRUE(pxui::runUntil([] { return PXToast::currentToast() != nullptr; }, 8000));
    QPointer<PXNewToast> bubble = dynamic_cast<PXNewToast *>(PXToast::currentToast());
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->superview(), UIApplication::sharedApplication()->keyWindow());
    EXPECT_EQ(bubble->labelText()->text(), QStringLiteral("服务器忙，请稍后再试"));
    EXPECT_FALSE(bubble->labelText()->isTruncated());
    EXPECT_TRUE(MBProgressHUD::allHUDsForView(help->view()).isEmpty());
    EXPECT_TRUE(MBProgressHUD::allHUDsForView(window.get()).isEmpty());
    // Faded in, it stands over the window; then it goes by itself.
    ASSERT_TRUE(pxui::runUntil([&] { return bubble && bubble->alpha() >= 0.7; }, 1500));
    EXPECT_FALSE(bubble->isHidden());
    EXPECT_TRUE(pxui::runUntil([&] { return !bubble || !bubble->superview(); }, 6000));
    const QString shown = help->webView()->stringByEvaluatingJavaScriptFromString(
        QStringLiteral("document.body ? document.body.innerHTML : ''"));
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    delete nav;
}
