#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>

#include "platform/uikit/UIActivityIndicatorView.h"

class PXWebViewDelegate
{
public:
    virtual ~PXWebViewDelegate() = default;
    virtual void loadStateOfGoBack(bool canGoBack, bool canGoForward)
    {
        Q_UNUSED(canGoBack);
        Q_UNUSED(canGoForward);
    }
};

// The platform web view inside a screen's layout, with a grey spinner and the network activity
// indicator while a page loads, back / forward / refresh / close, and a delegate told whether
// back and forward are possible.
class PXWebView : public UIView, public UIWebViewDelegate
{
    Q_OBJECT
public:
    static const char *kEmptyPage;

    explicit PXWebView(const QRectF &frame = QRectF());
    ~PXWebView() override;

    void showWebforURL(const QString &url);
    void showWebforHtmlString(const QString &html);
    // The page address when there is one, else the HTML text when there is one, else nothing.
    void showWebforURLOrHtmlString(const QString &url, const QString &html);
    void webGoBack();
    void webGoForward();
    void webRefresh();
    void changeFrameByRect(const QRectF &rect);
    void closeWeb();
    void clearWebContent();
    void StartWaitWeb();
    void StopWaitWeb();

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

    PXWebViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXWebViewDelegate *d) { delegate_.set(d); }
    QString webShowURL() const { return webShowURL_; }
    void setWebShowURL(const QString &u) { webShowURL_ = u; }
    UIWebView *webView() const { return webView_; }
    UIActivityIndicatorView *waitSpinner() const { return waitSpinner_; }

private:
    void reportState();
    QPointer<UIActivityIndicatorView> waitSpinner_;
    QPointer<UIWebView> webView_;
    QString webShowURL_;
    UIDelegateRef<PXWebViewDelegate> delegate_;
};

// A full-screen screen hosting one PXWebView with a title and a URL or an HTML text.
class PXWebViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit PXWebViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void showWebContent();

    PXWebView *webView() const { return webView_; }
    QString navTitle() const { return navTitle_; }
    void setNavTitle(const QString &t) { navTitle_ = t; }
    QString htmlURL() const { return htmlURL_; }
    void setHtmlURL(const QString &u) { htmlURL_ = u; }
    QString htmlString() const { return htmlString_; }
    void setHtmlString(const QString &s) { htmlString_ = s; }

private:
    QPointer<PXWebView> webView_;
    QString navTitle_;
    QString htmlURL_;
    QString htmlString_;
};
