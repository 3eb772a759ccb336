#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <functional>
#include <memory>

class PXUserService;
class UIActivityIndicatorView;

// The mall's web sign-in form ("/login.php", or with type 1 the web registration form
// "/register.php") of the web sign-in host in a 384 x 402 web view, shown modally. The form
// ends with a "loginsuccess://" link carrying the session token: "login_user" fetches the
// shopper's record and the shopper is signed in (loginType "0"); the screen dismisses itself and
// then reports success. A new account ("isregister") then opens the personal centre. No screen
// opens it.
//
// Main thread only; the service is released with the screen.
class h5LoginViewController : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(unsigned type READ type WRITE setType)
public:
    explicit h5LoginViewController(QObject *parent = nullptr);
    ~h5LoginViewController() override;

    unsigned type() const { return type_; }
    void setType(unsigned type) { type_ = type; }
    void setCompletionBlcok(std::function<void(bool)> block) { completionBlcok_ = std::move(block); }
    bool isRegister() const { return isRegister_; }
    UIWebView *webView() const { return webView_; }

    void loginDataDidLoad(const PXModelPtr &model);

    void viewDidLoad() override;
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView *webView) override;

private:
    bool isRegister_ = false;
    std::function<void(bool)> completionBlcok_;
    unsigned type_ = 0;
    UIWebView *webView_ = nullptr;
    UIActivityIndicatorView *activity_ = nullptr;
    std::shared_ptr<PXUserService> loginService_;
};
