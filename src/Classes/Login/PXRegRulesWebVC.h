#pragma once

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

class UIActivityIndicatorView;

// The terms pages of registration: viewType 0 the trading terms ("agreement_1.html" of the
// bundle), 1 the community terms ("agreement_2.html"), 2 the security notice (a page of the
// maker's site, the "security_notice_url" setting); any other type shows nothing. The pages
// run in the account pages' own cookie profile, which is emptied first, so the shopper's mall
// pages keep their cookies. Every link is followed. PXRegisterVC pushes it from its two links.
//
// Main thread only.
class PXRegRulesWebVC : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(int viewType READ viewType WRITE setViewType)
public:
    explicit PXRegRulesWebVC(QObject *parent = nullptr);

    int viewType() const { return viewType_; }
    void setViewType(int type) { viewType_ = type; }
    UIWebView *webView() const { return webView_; }
    UIActivityIndicatorView *activityIndicatorView() const { return activityIndicatorView_; }

    void viewDidLoad() override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

private:
    int viewType_ = 0;
    UIWebView *webView_ = nullptr;
    UIActivityIndicatorView *activityIndicatorView_ = nullptr;
};
