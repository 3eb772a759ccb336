#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <functional>
#include <memory>

class PXUserService;
class UIActivityIndicatorView;
class UIButton;

// The mall's web sign-in form ("/touch/login.php" of the web sign-in host) in a 384 x 450 web
// view over a dimmed backdrop, with a round close button at its top-right corner. The form ends
// with a "loginsuccess://" link carrying the session token: "login_user" with that token asks
// the mall to confirm it, and only a confirmed record is saved as the signed-in state (loginType
// "1" with the link's nickname when the link names an outside service). A new account
// ("isregister") then opens the personal centre. Pages of other hosts are bigger (784 x 600). No screen opens it.
// A link's token is the session's only while the mall is asked about it: a refusal, or the page
// going away (closed or deleted) before the answer, gives the session back its earlier token.
//
// Main thread only; the service is released with the screen.
class WebLoginViewController : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
public:
    explicit WebLoginViewController(QObject *parent = nullptr);
    ~WebLoginViewController() override;

    void setCompletionBlcok(std::function<void(bool)> block) { completionBlcok_ = std::move(block); }
    bool isRegister() const { return isRegister_; }
    unsigned loginType() const { return loginType_; }
    QString nickName() const { return nickName_; }
    UIWebView *webView() const { return webView_; }
    UIButton *closeButton() const { return close_; }
    UIView *backdrop() const { return bg_; }

    // Takes the screen away and drops the completion block.
    void close();
    void loginDataDidLoad(const PXModelPtr &model);

    void viewDidLoad() override;
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

private:
    void placeWebView(const QSizeF &size);
    void dropUnconfirmedToken();

    UIView *bg_ = nullptr;
    bool isRegister_ = false;
    std::function<void(bool)> completionBlcok_;
    UIWebView *webView_ = nullptr;
    UIActivityIndicatorView *activity_ = nullptr;
    UIButton *close_ = nullptr;
    unsigned loginType_ = 0;
    QString nickName_;
    // A result link's token is in use only until the mall confirms or refuses it.
    bool awaitingConfirmation_ = false;
    QString tokenBeforeLink_;
    QString linkToken_;
    std::shared_ptr<PXUserService> loginService_;
};
