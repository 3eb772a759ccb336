#include "Classes/Login/WebLoginViewController.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Login/PXWebLoginLink.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"

#include <QPointer>
#include <utility>

namespace {

const QRectF kWebLoginScreen(0, 0, 1024, 768);
const QSizeF kWebLoginFormSize(384, 450);
const QSizeF kWebLoginPageSize(784, 600);
const QSizeF kWebLoginCloseSize(30, 30);
const QSizeF kWebLoginSpinnerSize(20, 20);
// The mall's own web sign-in pages carry this in their address.
const QString kWebLoginFormPath = QStringLiteral("/h5login");

}  // namespace

WebLoginViewController::WebLoginViewController(QObject *parent) : UIViewController(parent) {}

WebLoginViewController::~WebLoginViewController()
{
    // The answer can no longer come: the link's token must not outlive the page.
    dropUnconfirmedToken();
    if (loginService_)
        loginService_->releaseService();
}

void WebLoginViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::green);
    view()->setFrame(kWebLoginScreen);
    bg_ = new UIView(kWebLoginScreen);
    bg_->setBackgroundColor(Qt::transparent);
    view()->insertSubview(bg_, 0);

    webView_ = new UIWebView(QRectF(QPointF(), kWebLoginFormSize));
    webView_->setBackgroundColor(Qt::white);
    webView_->setScalesPageToFit(true);
    webView_->setCookieProfile(UIWebViewCookieProfile::Account);
    webView_->setDelegate(this);
    view()->addSubview(webView_);

    close_ = new UIButton(QRectF(QPointF(), kWebLoginCloseSize));
    close_->setBackgroundColor(QColor(0, 0, 0, 128));
    close_->layer()->setCornerRadius(15);
    close_->setClipsToBounds(true);
    close_->setImage(UIImage::imageNamed(QStringLiteral("h5login_close")));
    close_->addTarget(this, [this](UIControl *, UIEvent *) { close(); }, UIControlEventTouchUpInside);
    view()->addSubview(close_);

    activity_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    activity_->setFrame(QRectF(QPointF(), kWebLoginSpinnerSize));
    view()->addSubview(activity_);
    placeWebView(kWebLoginFormSize);
    activity_->startAnimating();

    webView_->loadRequest(NSURLRequest(QUrl(PXWebLoginLink::formAddress(QStringLiteral("/touch/login.php")))));
}

void WebLoginViewController::placeWebView(const QSizeF &size)
{
    webView_->setFrame(QRectF(QPointF(), size));
    webView_->setCenter(view()->bounds().center());
    close_->setCenter(webView_->frame().topRight());
    activity_->setCenter(webView_->center());
}

bool WebLoginViewController::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request,
                                                               UIWebViewNavigationType)
{
    const PXWebLoginLink link = PXWebLoginLink::decide(request);
    switch (link.action) {
    case PXWebLoginLink::Action::Open:
        return true;
    case PXWebLoginLink::Action::Refuse:
        return false;
    case PXWebLoginLink::Action::Leave:
        close();
        return false;
    case PXWebLoginLink::Action::SignIn:
        break;
    }
    loginType_ = PXWebLoginLink::valid(link.type) ? 1 : 0;
    if (PXWebLoginLink::valid(link.nickname))
        nickName_ = link.nickname;
    if (PXWebLoginLink::valid(link.sessionID)) {
        // The link's token only goes with the confirming request; nothing is saved until the
        // mall answers with the shopper's record (a forged or stale link must not stick).
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        if (!awaitingConfirmation_)
            tokenBeforeLink_ = user->tokenId();
        awaitingConfirmation_ = true;
        linkToken_ = link.sessionID;
        user->setTokenId(link.sessionID);
        if (!loginService_)
            loginService_ = std::make_shared<PXUserService>(this, &WebLoginViewController::loginDataDidLoad);
        loginService_->signInForH5();
    }
    isRegister_ = PXWebLoginLink::valid(link.isregister);
    return false;
}

void WebLoginViewController::webViewDidStartLoad(UIWebView *)
{
    activity_->startAnimating();
    QPointer<UIView> bg(bg_);
    UIView::animate(0.3, [bg] {
        if (bg)
            bg->setBackgroundColor(QColor(0, 0, 0, 128));
    });
}

void WebLoginViewController::webViewDidFinishLoad(UIWebView *webView)
{
    activity_->stopAnimating();
    const bool form = webView->request().URL().toString().contains(kWebLoginFormPath);
    placeWebView(form ? kWebLoginFormSize : kWebLoginPageSize);
}

void WebLoginViewController::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &)
{
    // Nothing loads any more: the indicator would otherwise turn over the failed page for good.
    // The page stays as the web view leaves it; the close button is the way out.
    activity_->stopAnimating();
}

void WebLoginViewController::loginDataDidLoad(const PXModelPtr &model)
{
    if (!PXWebLoginLink::storeSignIn(model, view())) {
        // Not confirmed: the device keeps the token it had before the link.
        dropUnconfirmedToken();
        return;
    }
    awaitingConfirmation_ = false;
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    if (loginType_ == 1 && PXWebLoginLink::valid(nickName_))
        user->setNickName(nickName_);
    user->setLoginType(QString::number(loginType_));
    user->saveUserInfo();
    if (AppDelegate *app = AppDelegate::sharedDelegate()) {
        if (PXPushNotification *push = app->getPushNotification())
            push->sendTokenToServer();
    }
    const auto completion = completionBlcok_;
    const bool newAccount = isRegister_;
    if (completion)
        completion(true);
    close();
    if (newAccount)
        PXUIUtils::actionForLinkURL(QStringLiteral("address://"));
}

// The session goes back to the token it had before the link, unless something else has replaced
// the link's token meanwhile.
void WebLoginViewController::dropUnconfirmedToken()
{
    if (!std::exchange(awaitingConfirmation_, false))
        return;
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    if (user->tokenId() == linkToken_)
        user->setTokenId(tokenBeforeLink_);
}

void WebLoginViewController::close()
{
    // Closed before the mall confirmed the link: its token leaves with the page. A late
    // confirmation still signs the shopper in with the token the mall answers with.
    dropUnconfirmedToken();
    if (isViewLoaded())
        view()->removeFromSuperview();
    removeFromParentViewController();
    if (PXSlideLayer *layer = PXSlideLayer::sharedLayer())
        layer->closeSlideLayer();
    completionBlcok_ = nullptr;
}
