// The web sign-in pages: which result links count, and a whole sign-in through the local mall's
// web form to a signed-in shopper.

#include "Classes/Login/PXRegRulesWebVC.h"
#include "Classes/Login/PXWebLoginLink.h"
#include "Classes/Login/WebLoginViewController.h"
#include "Classes/Login/h5LoginViewController.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarAction.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/Classes/Login/LoginFixture.h"
#include "support/PXClosedPort.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

class WebSignInTest : public LoginFixture
{
};


// Counts what a web view tells its delegate.
struct WebSignInRecordingDelegate : UIWebViewDelegate {
    void webViewDidFinishLoad(UIWebView *) override { ++finished; }
    void webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &error) override { errors.append(error.code); }
    int finished = 0;
    QList<int> errors;
};

// Records the tool-bar actions links ask for; shows nothing.
class WebSignInToolbarPresenter : public PXLinkPresenter
{
public:
    UIViewController *canvasVisibleViewController() const override { return nullptr; }
    UIViewController *canvasRootViewController() const override { return nullptr; }
    UIViewController *homeRootViewController() const override { return nullptr; }
    QObject *visiblePanelScreen() const override { return nullptr; }
    bool hasPanelStack() const override { return false; }
    QSizeF rootViewSize() const override { return QSizeF(1024, 748); }
    void pushOnCanvas(UIViewController *vc, bool) override { delete vc; }
    void popCanvas(bool) override {}
    void pushWithAction(UIViewController *vc, int, bool) override { delete vc; }
    void selectToolBarAction(int action) override { actions.append(action); }
    void pushOnPanel(UIViewController *vc, bool) override { delete vc; }
    void openPanel(UIViewController *vc, bool) override { delete vc; }
    void closePanel(std::function<void()> then) override
    {
        if (then)
            then();
    }
    void showLogin() override {}
    void showWebPage(const QString &) override {}
    bool canOpenURL(const QString &) const override { return false; }
    void openURL(const QString &) override {}
    void showCmsPage(const QString &, const QVariant &, qint64) override {}
    void keepSilentController(UIViewController *vc) override { delete vc; }
    void confirmActingLink(const QString &, std::function<void()>) override {}

    QList<int> actions;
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

// The first web sign-in page: a result link's token is confirmed by the mall before anything is
// saved. A token the mall refuses leaves the device as it was (in memory and on disk); a
// confirmed one signs in with loginType "1" and the link's nickname when the link names a type,
// and a new account opens the personal centre ("address://").
TEST_F(WebSignInTest, FirstWebPageSavesOnlyAConfirmedSession)
{
    auto presenter = std::make_shared<WebSignInToolbarPresenter>();
    const auto previous = PXLinkRouter::setPresenter(presenter);
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    user->setH5LoginStatus(1);   // the token travels with the request, so the mall checks it
    // The device's genuine session, as the mall's form leaves it.
    const QString token = accounts()->openSession(Utilities::pxUniqueIdentifier(), QStringLiteral("10003"));
    ASSERT_FALSE(token.isEmpty());

    auto window = pxui::makeWindow();
    auto *page = new WebLoginViewController();
    bool completed = false;
    page->setCompletionBlcok([&](bool ok) { completed = ok; });
    window->addSubview(page->view());
    const auto ready = [&] {
        return page->webView()->stringByEvaluatingJavaScriptFromString(
                   QStringLiteral("document.getElementById('username') ? 'yes' : 'no'")) == QStringLiteral("yes");
    };
    ASSERT_TRUE(pxui::runUntil(ready, 20000));
    // As the mall's signed-in page hands the session over.
    const auto followLink = [&](const QString &link) {
        page->webView()->evaluateJavaScript(QStringLiteral("location.href = '%1';").arg(link), nullptr);
    };

    // A link the mall does not confirm.
    followLink(QStringLiteral("loginsuccess://sessionID=forged-token&type=qq&nickname=x"));
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("login_user")) == 1; }, 20000));
    // The refusal is handled once its answer arrives, which may be a while after the request.
    EXPECT_TRUE(pxui::runUntil([&] { return user->tokenId().isEmpty(); }, 20000));
    pxui::settle();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(PXUIUtils::isLogin());
    user->loadUserInfo();
    EXPECT_TRUE(user->tokenId().isEmpty());
    EXPECT_NE(user->loginState(), QStringLiteral("1"));

    // The genuine token, named as an outside service's sign-in of a new account.
    followLink(QStringLiteral("loginsuccess://sessionID=%1&type=qq&nickname=%E5%B0%8F%E9%B9%BF&isregister=1").arg(token));
    ASSERT_TRUE(pxui::runUntil([&] { return completed; }, 20000));
    EXPECT_EQ(server.requestCount(QStringLiteral("login_user")), 2);
    EXPECT_EQ(server.lastRequest(QStringLiteral("login_user"))->query.contains(QStringLiteral("token_id=") + token), true);
    user->loadUserInfo();
    EXPECT_TRUE(PXUIUtils::isLogin());
    EXPECT_EQ(user->custId(), QStringLiteral("10003"));
    EXPECT_EQ(user->tokenId(), token);
    EXPECT_EQ(user->loginType(), QStringLiteral("1"));
    EXPECT_EQ(user->nickName(), QStringLiteral("小鹿"));
    EXPECT_EQ(presenter->actions, QList<int>{ToolBarActionMyPelora});
    EXPECT_EQ(page->view()->superview(), nullptr);   // the page has left

    PXLinkRouter::setPresenter(previous);
    delete page;
}

// The first web sign-in page leaving before the mall has answered about a result link, closed by
// its button or deleted: the link's token leaves with it, and the session has the token it had
// before, in memory and in what the next save writes. A late refusal changes nothing.
TEST_F(WebSignInTest, FirstWebPageLeftUnansweredGivesTheEarlierTokenBack)
{
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    user->setH5LoginStatus(1);
    const QString earlier = QStringLiteral("earlier-token");
    const QString linked = QStringLiteral("unconfirmed-token");
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "closed" : "deleted");
        user->setTokenId(earlier);
        server.armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("login_user")));
        const int asked = server.requestCount(QStringLiteral("login_user"));
        auto window = pxui::makeWindow();
        auto *page = new WebLoginViewController();
        window->addSubview(page->view());
        ASSERT_TRUE(pxui::runUntil([&] {
            return page->webView()->stringByEvaluatingJavaScriptFromString(
                       QStringLiteral("document.getElementById('username') ? 'yes' : 'no'")) == QStringLiteral("yes");
        }, 20000));
        page->webView()->evaluateJavaScript(QStringLiteral("location.href = 'loginsuccess://sessionID=%1';").arg(linked), nullptr);
        ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("login_user")) == asked + 1; }, 20000));
        EXPECT_EQ(user->tokenId(), linked);   // the mall is asked with it

        if (byButton) {
            ASSERT_TRUE(pxui::tap(page->closeButton()));
        } else {
            delete page;
            page = nullptr;
        }
        EXPECT_EQ(user->tokenId(), earlier);
        user->saveUserInfo();
        user->loadUserInfo();
        EXPECT_EQ(user->tokenId(), earlier);

        server.releaseHeldAnswers();
        if (page) {
            // The refusal still reaches the closed page, which shows it and changes nothing.
            EXPECT_TRUE(pxui::runUntil([&] { return pxui::findByText(page->view(), QStringLiteral("请先登录")); }, 20000));
            EXPECT_EQ(user->tokenId(), earlier);
            delete page;
        }
        EXPECT_FALSE(PXUIUtils::isLogin());
        server.clearFaults();
    }
}

// A page that cannot come (nothing listens on its port) fails once and stays as the web view
// leaves it: nothing is put over it and nothing loads it again by itself. On the first web sign-in
// page the indicator ends with the failed load and the close button still takes the page away.
// A page that loads reports no failure.
TEST_F(WebSignInTest, PagesThatDoNotComeStayAsTheWebViewLeavesThem)
{
    const PXClosedPort port;
    ASSERT_NE(port.port(), 0);
    const QString closed = port.origin();
    {
        auto window = pxui::makeWindow();
        auto *web = new UIWebView(QRectF(0, 0, 384, 450));
        window->addSubview(web);
        WebSignInRecordingDelegate delegate;
        web->setDelegate(&delegate);
        const QList<UIView *> before = web->subviews();
        web->loadRequest(NSURLRequest(QUrl(closed + QStringLiteral("/touch/login.php"))));
        ASSERT_TRUE(pxui::runUntil([&] { return !delegate.errors.isEmpty(); }, 20000));
        pxui::settle();
        EXPECT_EQ(delegate.errors.size(), 1);
        EXPECT_EQ(delegate.finished, 0);
        EXPECT_FALSE(web->isLoading());
        EXPECT_EQ(web->subviews(), before);
        EXPECT_FALSE(pxui::saveSnapshot(web, QStringLiteral("web_failed_page")).isEmpty());
        web->setDelegate(nullptr);
        delete web;
    }

    // The first web sign-in page on a web host that cannot be reached.
    const QString api = NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("API_PREFIX"));
    NSUserDefaults::standardUserDefaults()->setObject(closed + QStringLiteral("/index.php"), QStringLiteral("API_PREFIX"));
    {
        auto window = pxui::makeWindow();
        auto *page = new WebLoginViewController();
        window->addSubview(page->view());
        auto *spinner = pxui::find<UIActivityIndicatorView>(page->view());
        ASSERT_TRUE(spinner);
        EXPECT_TRUE(spinner->isAnimating());
        ASSERT_TRUE(pxui::runUntil([&] { return !spinner->isAnimating(); }, 20000));
        EXPECT_FALSE(page->webView()->isLoading());
        EXPECT_TRUE(page->webView()->request().URL().toString().startsWith(closed + QStringLiteral("/touch/login.php")));
        ASSERT_TRUE(pxui::tap(page->closeButton()));
        EXPECT_EQ(page->view()->superview(), nullptr);
        delete page;
    }
    NSUserDefaults::standardUserDefaults()->setObject(api, QStringLiteral("API_PREFIX"));

    // The mall's own page loads: no failure.
    auto window = pxui::makeWindow();
    auto *web = new UIWebView(QRectF(0, 0, 384, 450));
    window->addSubview(web);
    WebSignInRecordingDelegate delegate;
    web->setDelegate(&delegate);
    web->loadRequest(NSURLRequest(QUrl(server.baseUrl() + QStringLiteral("/touch/login.php"))));
    ASSERT_TRUE(pxui::runUntil([&] { return delegate.finished > 0; }, 20000));
    EXPECT_TRUE(delegate.errors.isEmpty());
    web->setDelegate(nullptr);
    delete web;
}
