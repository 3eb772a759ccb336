#pragma once

#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>


// A payment way on a page outside the pay centre's own (the bank's pay page, pay_id 152),
// pushed by the pay centre on its navigation controller. Notices when the page reaches the pay
// host's result page ("payok.php"), so back then returns to the root; sends in-app links to
// the router. Main thread only.
class PayThirdVC : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
public:
    explicit PayThirdVC(QObject *parent = nullptr);
    ~PayThirdVC() override;

    bool isSuccess() const { return isSuccess_; }
    const NSURLRequest &request() const { return request_; }
    // The page to load; loaded at once when the view has loaded already.
    void setRequest(const NSURLRequest &request);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void back();
    void rePay();

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

    UIWebView *mainWebView() const { return mainWebView_; }
    UIActivityIndicatorView *loadingIndicator() const { return loadingIndicator_; }

private:
    bool isSuccess_ = false;
    QPointer<UIWebView> mainWebView_;
    NSURLRequest request_;
    bool hasRequest_ = false;
    QPointer<UIActivityIndicatorView> loadingIndicator_;
};
