// The web sign-in pages: which result links count, and a whole sign-in through the local mall's
// web form to a signed-in shopper.

#include "Classes/Login/PXRegRulesWebVC.h"
#include "Classes/Login/PXWebLoginLink.h"
#include "Classes/Login/h5LoginViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/Classes/Login/LoginFixture.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

class WebSignInTest : public LoginFixture
{
};

}  // namespace

TEST_F(WebSignInTest, ResultLinksCountOnlyFromMallPages)
{
    const QString mall = server.baseUrl() + QStringLiteral("/login.php");
    using A = PXWebLoginLink::Action;
    const struct {
        QString link;
        QString page;
        A action;
        QString session;
    } cases[] = {
        {"loginsuccess://sessionID=t1&nickname=%E5%B0%8F%E9%B9%BF&isregister=1", mall, A::SignIn, "t1"},
        {"loginsuccess://sessionID=t1", "https://evil.example/x.html", A::Refuse, ""},
        {"loginback://", mall, A::Leave, ""},
        {"loginback://", "https://evil.example/x.html", A::Refuse, ""},
        {"http://example.com/a", "https://evil.example/x.html", A::Open, ""},
        {"product://pid=1", mall, A::Open, ""},
    };
    for (const auto &c : cases) {
        NSURLRequest request = NSURLRequest::requestWithURLString(c.link);
        request.setMainDocumentURL(QUrl(c.page));
        const PXWebLoginLink decided = PXWebLoginLink::decide(request);
        EXPECT_EQ(decided.action, c.action) << c.link.toStdString() << " from " << c.page.toStdString();
        EXPECT_EQ(decided.sessionID, c.session) << c.link.toStdString();
    }
    NSURLRequest request = NSURLRequest::requestWithURLString(cases[0].link);
    request.setMainDocumentURL(QUrl(mall));
    const PXWebLoginLink decided = PXWebLoginLink::decide(request);
    EXPECT_EQ(decided.nickname, QStringLiteral("小鹿"));
    EXPECT_TRUE(PXWebLoginLink::valid(decided.isregister));

    // The form's address on a test server: its own pages, with the five parameters in order.
    const QUrl form(PXWebLoginLink::formAddress(QStringLiteral("/touch/login.php")));
    EXPECT_EQ(form.toString(QUrl::RemoveQuery), server.baseUrl() + QStringLiteral("/touch/login.php"));
    QStringList keys;
    for (const auto &item : QUrlQuery(form).queryItems())
        keys << item.first;
    EXPECT_EQ(keys, (QStringList{"sid", "burl", "client_version", "udid", "appkey"}));
}

TEST_F(WebSignInTest, WebFormSignsTheShopperIn)
{
    auto window = pxui::makeWindow();
    auto *root = new UIViewController();
    auto *nav = new UINavigationController(root);
    window->addSubview(nav->view());
    auto *page = new h5LoginViewController();
    bool completed = false;
    page->setCompletionBlcok([&](bool ok) { completed = ok; });
    root->presentViewController(page, false);
    pxui::settle();
    const auto ready = [&] {
        return page->webView()->stringByEvaluatingJavaScriptFromString(
                   QStringLiteral("document.getElementById('username') ? 'yes' : 'no'")) == QStringLiteral("yes");
    };
    ASSERT_TRUE(pxui::runUntil(ready, 20000));
    EXPECT_FALSE(pxui::saveSnapshot(page->view(), QStringLiteral("web_sign_in")).isEmpty());
    page->webView()->stringByEvaluatingJavaScriptFromString(QStringLiteral(
        "document.getElementById('username').value='13800138000';"
        "document.getElementById('password').value='abc123';"
        "document.getElementById('form').submit();"));
    ASSERT_TRUE(pxui::runUntil([&] { return completed; }, 20000));
    EXPECT_TRUE(PXUIUtils::isLogin());
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->custId(), QStringLiteral("10001"));
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->loginType(), QStringLiteral("0"));
    EXPECT_EQ(server.requestCount(QStringLiteral("login_user")), 1);
    delete nav;
}

TEST_F(WebSignInTest, TermsPagesByType)
{
    const struct {
        int type;
        QString title;
        QString marker;
    } cases[] = {
        {0, QStringLiteral("朗阅网交易条款"), QStringLiteral("退换货")},
        {1, QStringLiteral("朗阅网社区条款"), QStringLiteral("社区")},
        {3, QString(), QString()},
    };
    for (const auto &c : cases) {
        auto window = pxui::makeWindow();
        auto *rules = new PXRegRulesWebVC();
        rules->setViewType(c.type);
        auto *nav = new UINavigationController(rules);
        nav->view()->setFrame(QRectF(0, 0, 384, 500));
        window->addSubview(nav->view());
        pxui::settle();
        EXPECT_EQ(rules->title(), c.title) << c.type;
        EXPECT_EQ(rules->webView()->cookieProfile(), UIWebViewCookieProfile::Account);
        if (!c.marker.isEmpty()) {
            EXPECT_TRUE(pxui::runUntil([&] {
                return rules->webView()
                    ->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.body ? document.body.innerText : ''"))
                    .contains(c.marker);
            }, 15000)) << c.type;
            if (c.type == 0) {
                EXPECT_FALSE(pxui::saveSnapshot(rules->view(), QStringLiteral("terms_page")).isEmpty());
            }
        }
        delete nav;
    }
}
