// The share screens in the running shell against the local mall's stand-ins: the product page's
// share panel, the dispatch by target, the authorization page and its redirect, the compose
// screen's lengths and a post with a picture reaching the service.

#include "ShareTestSupport.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Common/PXShareCenter/PXOAuth2VC.h"
#include "Common/PXShareCenter/PXShareContentVC.h"
#include "Common/PXShareCenter/PXSinaWeiBoEngine.h"
#include "Common/PXShareCenter/PXTCWeiBoEngine.h"
#include "Common/PXShareCenter/ShareView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWebView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "shell/PXShellFixture.h"
#include "support/PXClosedPort.h"

namespace {

// The bound on waiting for a web page to load and take its size. Under the sanitizers, with
// several test programs at once on a loaded machine, a page takes many times its bare time; a
// page that is ready sooner ends the wait at once.
constexpr int kShareScreensWebPageMs = 60000;

class ShareScreensTest : public ShareTest
{
protected:
    void SetUp() override
    {
        ShareTest::SetUp();
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::settle();
        shell.reset();
        PXOutsideServices::resetAll();
        ShareTest::TearDown();
    }
    ProductViewCtrlor *openProduct(const QString &pid = QStringLiteral("2001"))
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(pid));
        ProductViewCtrlor *page = nullptr;
        EXPECT_TRUE(pxui::runUntil([&] {
            page = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
            return page && page->detailView();
        }, 8000));
        pxui::settle();
        return page;
    }
    UINavigationController *nav() const { return PXSlideLayer::sharedLayer()->slipNav(); }
    template <typename T>
    T *top() const
    {
        return nav() ? qobject_cast<T *>(nav()->topViewController()) : nullptr;
    }
    int outsideRequests() const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.path.startsWith(QLatin1String("/outside/")) ? 1 : 0;
        return n;
    }
    // Waits for the authorization page and follows its "授权" link as the shopper would.
    bool authorize(PXOAuth2VC *vc, const QString &snapshot = QString())
    {
        if (!vc || !pxui::runUntil([&] { return vc->webView() && vc->webView()->pageTitle() == QStringLiteral("授权") &&
                                                !vc->webView()->isLoading(); }, kShareScreensWebPageMs))
            return false;
        if (!snapshot.isEmpty()) {
            pxui::runFor(800);   // the page's first paint
            pxui::saveSnapshot(shell->window.get(), snapshot);
        }
        vc->webView()->evaluateJavaScript(QStringLiteral("document.getElementById('authorize').click()"), nullptr);
        return true;
    }
    PXShareProduct product() const
    {
        return {QStringLiteral("景德镇手绘青花瓷茶具十件套 礼盒装"), server->baseUrl() + QStringLiteral("/images/pp2001_1_m.jpg"),
                QStringLiteral("http://m.example/p/2001"), QStringLiteral("268.00")};
    }

    std::unique_ptr<PXShellFixture> shell;
};

TEST_F(ShareScreensTest, RedirectCountsOnlyForTheExactAddressAndState)
{
    const QString redirect = PXWeiBoEngine::redirectUri();
    ASSERT_EQ(redirect, QStringLiteral("https://m.vantrel.com/"));
    struct Case {
        const char *url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://m.vantrel.com/?code=abc&state=s1", true},
        {"https://m.vantrel.com?code=abc&state=s1", true},
        {"https://M.VANTREL.COM/?state=s1&code=abc#top", true},
        {"https://m.vantrel.com/?code=abc&state=s2", false},
        {"https://m.vantrel.com/?code=abc", false},
        {"https://m.vantrel.com.evil.example/?code=abc&state=s1", false},
        {"https://m.vantrel.com/phish?code=abc&state=s1", false},
        {"http://m.vantrel.com/?code=abc&state=s1", false},
        {"https://m.vantrel.com:8443/?code=abc&state=s1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PXOAuth2VC::isRedirect(QUrl(QString::fromLatin1(c.url)), QStringLiteral("s1")), c.accepted) << c.url;
    EXPECT_FALSE(PXOAuth2VC::isRedirect(QUrl(QStringLiteral("https://m.vantrel.com/?code=abc&state=")), QString()));
    EXPECT_EQ(PXOAuth2VC::getUrl(QStringLiteral("https://m.vantrel.com/?code=abc&state=x"), QStringLiteral("code")), QStringLiteral("abc"));
    EXPECT_EQ(PXOAuth2VC::getUrl(QStringLiteral("https://m.vantrel.com/?state=x"), QStringLiteral("code")), QString());
}

TEST_F(ShareScreensTest, StackRewritesAfterAnAuthorization)
{
    UIViewController product, oldCompose, self, fresh;
    using Stack = QList<UIViewController *>;
    // Share: [.., product, this, new compose] -> [.., product, new compose].
    EXPECT_EQ(PXOAuth2VC::rewrittenStack(Stack{&product, &self, &fresh}, &self, PXOAuthViewTypeShare),
              (Stack{&product, &fresh}));
    // Switch account: the compose screen that opened this one goes too.
    EXPECT_EQ(PXOAuth2VC::rewrittenStack(Stack{&product, &oldCompose, &self, &fresh}, &self, PXOAuthViewTypeSwitch),
              (Stack{&product, &fresh}));
}

TEST_F(ShareScreensTest, WeightedLengthsAndTheCounter)
{
    struct Case {
        QString text;
        bool keep;
        int count;
    };
    const Case cases[] = {
        {QString(), false, 0},
        {QStringLiteral("ab"), false, 1},
        {QStringLiteral("abc"), false, 2},
        {QStringLiteral("中"), false, 1},
        {QStringLiteral("中文a"), false, 3},
        {QStringLiteral("  中"), false, 1},
        {QStringLiteral("  中"), true, 2},
        {QStringLiteral("   "), false, 2},
        {QStringLiteral("😀"), false, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PXShareContentVC::textCount(c.text, c.keep), c.count) << c.text.toStdString();

    PXShareProduct item = product();
    item.content = QString(30, QLatin1Char('x'));
    PXShareContentVC *vc = PXShareContentVC::forShare(PXShareTypeSinaWeibo, item);
    vc->view();
    pxui::settle();
    ASSERT_TRUE(vc->contentView());
    EXPECT_EQ(vc->textNum(), 100);
    EXPECT_EQ(vc->numLbl()->text(), QStringLiteral("100/180"));
    UITextView *box = vc->contentView();
    // Leading spaces do not count; after the first character they do; a paste past the budget
    // is refused whole.
    EXPECT_TRUE(vc->textViewShouldChangeTextInRange(box, NSRange{0, 0}, QStringLiteral("  ")));
    box->setText(QStringLiteral("中文"));
    vc->textViewDidChange(box);
    EXPECT_EQ(vc->numLbl()->text(), QStringLiteral("98"));
    EXPECT_TRUE(vc->textViewShouldChangeTextInRange(box, NSRange{2, 0}, QString(196, QLatin1Char('a'))));
    EXPECT_FALSE(vc->textViewShouldChangeTextInRange(box, NSRange{2, 0}, QString(197, QLatin1Char('a'))));
    EXPECT_TRUE(vc->textViewShouldChangeTextInRange(box, NSRange{0, 2}, QString(200, QLatin1Char('a'))));
    EXPECT_EQ(QUrl::fromPercentEncoding(vc->postText().toUtf8()), QStringLiteral("中文 %1 %2").arg(item.content, item.url));
    delete vc;
}

TEST_F(ShareScreensTest, DispatchByTarget)
{
    ASSERT_TRUE(openProduct());
    PXShareCenter *center = PXShareCenter::sharedCenter();
    const PXShareProduct p = product();
    // Without a stored token: the authorization screen at once, before any outside request.
    center->shareType(PXShareTypeSinaWeibo, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    EXPECT_EQ(outsideRequests(), 0);
    ASSERT_TRUE(top<PXOAuth2VC>());
    EXPECT_EQ(top<PXOAuth2VC>()->viewType(), PXOAuthViewTypeShare);
    nav()->popViewController(false);
    // With a Tencent account (and still no Sina one): the check first, then the compose screen.
    PXTCWeiBoEngine::getAccessTokenWithCode(code(QStringLiteral("tc")));
    const int before = outsideRequests();
    center->shareType(PXShareTypeTCWeibo, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    ASSERT_TRUE(pxui::runUntil([&] { return top<PXShareContentVC>() != nullptr; }, 8000));
    EXPECT_EQ(outsideRequests(), before + 1);
    EXPECT_EQ(top<PXShareContentVC>()->type(), PXShareTypeTCWeibo);
    nav()->popViewController(false);
    // An expired token: the check clears it and the authorization screen follows.
    outside()->expireTokens(QStringLiteral("tc"));
    center->shareType(PXShareTypeTCWeibo, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    ASSERT_TRUE(pxui::runUntil([&] { return top<PXOAuth2VC>() != nullptr; }, 8000));
    nav()->popViewController(false);
    pxui::settle();
    // The chat targets send a message to the chat client (not installed here); others nothing.
    center->shareType(PXShareTypeWXSession, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    QVariantMap message = PXOutsideServices::chat()->lastMessage().value(QStringLiteral("message")).toMap();
    EXPECT_EQ(message.value(QStringLiteral("title")).toString(), QStringLiteral("分享商品"));
    EXPECT_EQ(message.value(QStringLiteral("webpageUrl")).toString(), p.url);
    EXPECT_EQ(PXOutsideServices::chat()->lastMessage().value(QStringLiteral("scene")).toInt(), 0);
    center->shareType(PXShareTypeWXTimeline, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    message = PXOutsideServices::chat()->lastMessage().value(QStringLiteral("message")).toMap();
    EXPECT_EQ(message.value(QStringLiteral("title")).toString(), p.content);
    EXPECT_EQ(message.value(QStringLiteral("description")).toString(), p.content);
    // Other targets: no screen, no request to an outside service, no chat message. (Only what a
    // share can send is counted: the product page's own pictures and lists may still be loading.)
    const int screens = int(nav()->viewControllers().size());
    const int requests = outsideRequests();
    const QVariantMap lastChat = PXOutsideServices::chat()->lastMessage();
    for (qint64 type : {qint64(4), qint64(-1)})
        center->shareType(type, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    pxui::settle();
    EXPECT_EQ(nav()->viewControllers().size(), screens);
    EXPECT_EQ(outsideRequests(), requests);
    EXPECT_EQ(PXOutsideServices::chat()->lastMessage(), lastChat);
}

TEST_F(ShareScreensTest, ShareFromTheProductPageThroughAuthorizationToAPostWithPicture)
{
    ProductViewCtrlor *page = openProduct();
    ASSERT_TRUE(page);
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionShare);
    pxui::settle();
    ShareView *panel = page->shareview();
    ASSERT_TRUE(panel);
    const std::shared_ptr<CommonProduct> info = panel->productInfo();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("share_panel"));
    // Touch-down on the Sina button starts the share; the panel stays.
    auto *sina = qobject_cast<UIButton *>(panel->backView()->viewWithTag(ShareView::SinaButtonTag));
    ASSERT_TRUE(sina);
    pxui::press(shell->window.get(), pxui::centerOf(sina));
    PXOAuth2VC *auth = top<PXOAuth2VC>();
    pxui::release(shell->window.get(), pxui::centerOf(sina));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->webView()->cookieProfile(), UIWebViewCookieProfile::Authorization);
    ASSERT_TRUE(authorize(auth, QStringLiteral("share_authorization"))) << "authorization page";
    ASSERT_TRUE(pxui::runUntil([&] { return top<PXShareContentVC>() != nullptr; }, 10000));
    PXShareContentVC *compose = top<PXShareContentVC>();
    pxui::settle();
    ASSERT_TRUE(compose->contentView());
    // [.., product page, compose]: the authorization screen has left the stack.
    EXPECT_EQ(nav()->viewControllers().size(), 2);
    EXPECT_EQ(stored().sinaScreenName, QString::fromUtf8(MallOutsideStore::kSinaName));
    EXPECT_TRUE(pxui::findByText(compose->view(), QString::fromUtf8(MallOutsideStore::kSinaName)));
    compose->contentView()->setText(QStringLiteral("送给爸妈的好茶具"));
    compose->textViewDidChange(compose->contentView());
    auto *image = dynamic_cast<UIImageView *>(compose->view()->viewWithTag(PXShareContentVC::kProductImageTag));
    ASSERT_TRUE(image);
    ASSERT_TRUE(pxui::runUntil([&] { return !image->image().isNull(); }, 8000)) << compose->product().imageUrl.toStdString();
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("share_compose"));
    compose->share();
    compose->share();   // one post at a time
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByText(compose->view(), QStringLiteral("发送成功")); }, 8000));
    // The toast reads whole over its screen while the screen stands.
    MBProgressHUD *toast = MBProgressHUD::HUDForView(compose->view());
    ASSERT_TRUE(toast);
    const QRectF standing = compose->view()->convertRectToView(compose->view()->bounds(), nullptr)
                                .intersected(shell->window->bounds());
    EXPECT_TRUE(pxui::clippedText(toast, standing).isEmpty());
    const QList<MallOutsideStore::Post> posts = outside()->posts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, QStringLiteral("/2/statuses/upload.json"));
    EXPECT_GT(posts[0].jpegBytes, 0);
    EXPECT_EQ(QUrl::fromPercentEncoding(posts[0].params.value(QStringLiteral("status")).toUtf8()),
              QStringLiteral("送给爸妈的好茶具 %1 %2").arg(info->product_name(), info->img_url()));
    QPointer<PXShareContentVC> guard = compose;
    ASSERT_TRUE(pxui::runUntil([&] { return !nav()->viewControllers().contains(guard.data()); }, 5000));
}

TEST_F(ShareScreensTest, SwitchAccountReplacesTheComposeScreen)
{
    ASSERT_TRUE(openProduct());
    PXSinaWeiBoEngine::getAccessTokenWithCode(code(QStringLiteral("sina")));
    nav()->pushViewController(PXShareContentVC::forShare(PXShareTypeSinaWeibo, product()), false);
    PXShareContentVC *old = top<PXShareContentVC>();
    ASSERT_TRUE(old);
    old->changeBtn();
    PXOAuth2VC *auth = top<PXOAuth2VC>();
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->viewType(), PXOAuthViewTypeSwitch);
    ASSERT_TRUE(authorize(auth));
    ASSERT_TRUE(pxui::runUntil([&] { return top<PXShareContentVC>() && top<PXShareContentVC>() != old; }, 10000));
    EXPECT_EQ(nav()->viewControllers().size(), 2);
}

// After each finished page the authorization page view takes its page's width, centred in the
// screen, at the same top and height: the service's page fits as it is, a wider page widens it,
// and so does a page still busy with its own script after it has loaded (for longer than a
// script wait), once it answers.
TEST_F(ShareScreensTest, AuthorizationPageViewTakesItsPagesWidthCentred)
{
    ASSERT_TRUE(openProduct());
    const PXShareProduct p = product();
    PXShareCenter::sharedCenter()->shareType(PXShareTypeSinaWeibo, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
    PXOAuth2VC *auth = top<PXOAuth2VC>();
    ASSERT_TRUE(auth);
    ASSERT_TRUE(pxui::runUntil([&] { return auth->isViewLoaded() && auth->webView(); }));
    UIWebView *web = auth->webView();
    ASSERT_TRUE(pxui::runUntil([&] { return web->pageTitle() == QStringLiteral("授权") && !web->isLoading(); }, kShareScreensWebPageMs));
    pxui::settle();
    const QRectF before = web->frame();
    EXPECT_EQ(before, QRectF(0, 50, 708, 698));
    const double middle = auth->view()->bounds().center().x();

    const struct {
        double width;
        int busyMs;
    } pages[] = {{1000, 0}, {1300, 0}, {1500, UIWebView::kScriptWaitMs + 1000}};
    for (const auto &page : pages) {
        const double pageWidth = page.width;
        SCOPED_TRACE(pageWidth);
        const QString busy = QStringLiteral("setTimeout(function () { var t = Date.now(); while (Date.now() - t < %1) {} }, 0)")
                                 .arg(page.busyMs);
        web->loadHTMLString(QStringLiteral("<!DOCTYPE html><html><body style='margin:0' onload='%1'>"
                                           "<div style='width:%2px;height:80px'>授权</div></body></html>")
                                .arg(page.busyMs > 0 ? busy : QString())
                                .arg(pageWidth),
                            QUrl(server->baseUrl() + QStringLiteral("/outside/sina/")));
        EXPECT_TRUE(pxui::runUntil([&] { return !web->isLoading() && web->frame().width() == pageWidth; }, kShareScreensWebPageMs));
        EXPECT_EQ(web->frame(), QRectF(middle - pageWidth / 2, before.y(), pageWidth, before.height()));
    }
}

TEST_F(ShareScreensTest, FailedPostKeepsTheText)
{
    ASSERT_TRUE(openProduct());
    nav()->pushViewController(PXShareContentVC::forShare(PXShareTypeTCWeibo, product()), false);
    PXShareContentVC *compose = top<PXShareContentVC>();
    ASSERT_TRUE(compose);
    pxui::settle();
    ASSERT_TRUE(compose->contentView());
    compose->contentView()->setText(QStringLiteral("没有帐号"));
    compose->share();
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByText(compose->view(), QStringLiteral("发送失败")); }, 8000));
    EXPECT_FALSE(compose->isPosting());
    EXPECT_EQ(compose->contentView()->text(), QStringLiteral("没有帐号"));
    EXPECT_EQ(top<PXShareContentVC>(), compose);
}

// The compose box's right-click menu is Qt's Chinese editing menu.
TEST_F(ShareScreensTest, ComposeBoxMenuIsChinese)
{
    ASSERT_TRUE(openProduct());
    nav()->pushViewController(PXShareContentVC::forShare(PXShareTypeSinaWeibo, product()), false);
    PXShareContentVC *compose = top<PXShareContentVC>();
    ASSERT_TRUE(compose);
    pxui::settle();
    ASSERT_TRUE(compose->contentView());
    ASSERT_TRUE(pxui::tap(compose->contentView()));
    const QStringList menu = pxui::contextMenuAt(shell->window.get(), pxui::centerOf(compose->contentView()));
    EXPECT_TRUE(pxui::editingMenuFaults(menu).isEmpty()) << menu.join(QLatin1Char('|')).toStdString();
}

}  // namespace

// Both "分享到…" targets on a machine that cannot reach the microblog hosts (a closed local port
// plays them): each authorization page fails with no spinner left over it, and its back button
// leaves.
TEST_F(ShareScreensTest, UnreachableMicroblogHostsEndTheOverlay)
{
    const PXClosedPort port;
    ASSERT_NE(port.port(), 0);
    const QString closed = port.origin();
    env().setSetting(QStringLiteral("sina_weibo_api_host"), closed + QStringLiteral("/outside/sina"));
    env().setSetting(QStringLiteral("tc_weibo_api_host"), closed + QStringLiteral("/outside/tc"));
    ASSERT_TRUE(openProduct());
    const PXShareProduct p = product();
    for (qint64 type : {qint64(PXShareTypeSinaWeibo), qint64(PXShareTypeTCWeibo)}) {
        SCOPED_TRACE(type);
        PXShareCenter::sharedCenter()->shareType(type, UIImage(), p.content, p.imageUrl, p.url, p.sale_price);
        ASSERT_TRUE(pxui::runUntil([&] { return top<PXOAuth2VC>() != nullptr; }, 8000));
        PXOAuth2VC *auth = top<PXOAuth2VC>();
        ASSERT_TRUE(pxui::runUntil([&] { return auth->isViewLoaded() && auth->webView(); }));
        ASSERT_TRUE(pxui::runUntil([&] {
            return !auth->webView()->isLoading() && PXLoadingView::overlayOf(auth->webView()) == nullptr;
        }, 20000));
        pxui::settle();
        EXPECT_EQ(PXLoadingView::overlayOf(auth->webView()), nullptr);
        EXPECT_TRUE(auth->webView()->request().URL().toString().startsWith(closed));
        if (type == PXShareTypeSinaWeibo)
            pxui::saveSnapshot(shell->window.get(), QStringLiteral("share_microblog_unreachable"));
        UIView *back = oauthBackButton(auth);
        ASSERT_TRUE(back);
        ASSERT_TRUE(pxui::tap(back));
        ASSERT_TRUE(pxui::runUntil([&] { return top<PXOAuth2VC>() == nullptr; }));
        pxui::settle();
    }
}
