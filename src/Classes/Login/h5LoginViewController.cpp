/*
 * Loads the web sign-in form, or the registration form when type_ is 1, and sends each navigation
 * through PXWebLoginLink::decide. Ordinary pages open, refused ones are blocked, a leave link
 * dismisses the screen, and a sign-in link puts its token into the shared user info and asks the
 * user service to confirm it. loginDataDidLoad closes the loading view and lets storeSignIn judge
 * and keep the answer. Only when storeSignIn succeeds does the screen dismiss itself, and the
 * completion and the new-account jump run after the dismissal.
 */
#include "Classes/Login/h5LoginViewController.h"

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Login/PXWebLoginLink.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIScrollView.h"

#include <QPointer>

namespace {

const QRectF kH5LoginWebFrame(0, 0, 384, 402);
const QRectF kH5LoginSpinnerFrame(182, 191, 20, 20);

}  // namespace

h5LoginViewController::h5LoginViewController(QObject *parent) : UIViewController(parent) {}

h5LoginViewController::~h5LoginViewController()
{
    if (loginService_)
        loginService_->releaseService();
}

void h5LoginViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    webView_ = new UIWebView(kH5LoginWebFrame);
    webView_->setBackgroundColor(Qt::white);
    webView_->setHidden(true);
    webView_->setCookieProfile(UIWebViewCookieProfile::Account);
    webView_->setDelegate(this);
    view()->addSubview(webView_);
    activity_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    activity_->setFrame(kH5LoginSpinnerFrame);
    view()->addSubview(activity_);
    // type_ must be set before the view loads. Only 1 picks registration; any other value picks
    // the sign-in form.
    const QString page = type_ == 1 ? QStringLiteral("/register.php") : QStringLiteral("/login.php");
    webView_->loadRequest(NSURLRequest(QUrl(PXWebLoginLink::formAddress(page))));
    webView_->setHidden(false);
}

bool h5LoginViewController::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request,
                                                              UIWebViewNavigationType)
{
    const PXWebLoginLink link = PXWebLoginLink::decide(request);
    switch (link.action) {
    case PXWebLoginLink::Action::Open:
        return true;
    case PXWebLoginLink::Action::Refuse:
        return false;
    case PXWebLoginLink::Action::Leave:
        dismissViewController(true);
        return false;
    case PXWebLoginLink::Action::SignIn:
        break;
    }
    // Only an empty token skips the request. The token is stored in the shared user info before
    // signInForH5 is called.
    if (!link.sessionID.isEmpty()) {
        PXUserInfo::sharedUserInfo()->setTokenId(link.sessionID);
        // The service is made on the first sign-in link and reused for later ones, with the same
        // callback.
        if (!loginService_)
            loginService_ = std::make_shared<PXUserService>(this, &h5LoginViewController::loginDataDidLoad);
        loginService_->signInForH5();
    }
    // Set from every sign-in link, even one without a token, and read when the answer arrives.
    isRegister_ = PXWebLoginLink::valid(link.isregister);
    return false;
}

void h5LoginViewController::webViewDidFinishLoad(UIWebView *webView)
{
    bool ok = false;
    // Fits the page's width to the view: a 384-point frame and a 768-point scrollWidth give scale
    // 0.5. Minimum and maximum are equal, so the page cannot be zoomed away from it.
    const double contentWidth =
        webView->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.body.scrollWidth")).toDouble(&ok);
    // A failed evaluation or a zero width skips the division and leaves the zoom unchanged.
    if (ok && contentWidth > 0) {
        const double scale = webView->frame().width() / contentWidth;
        webView->scrollView()->setMinimumZoomScale(scale);
        webView->scrollView()->setMaximumZoomScale(scale);
        webView->scrollView()->setZoomScale(scale);
    }
    webView->setHidden(false);
}

void h5LoginViewController::loginDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (!PXWebLoginLink::storeSignIn(model, view()))
        return;
    // Copied by value so the dismissal closure does not need this screen to still exist when it
    // runs.
    const auto completion = completionBlcok_;
    const bool newAccount = isRegister_;
    dismissViewController(true, [completion, newAccount] {
        if (completion)
            completion(true);
        if (newAccount)
            PXUIUtils::actionForLinkURL(QStringLiteral("address://"));
    });
}
