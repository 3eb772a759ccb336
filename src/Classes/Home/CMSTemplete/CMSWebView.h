#pragma once

#include "Classes/Home/CMSTemplete/CMSTWebToolBarView.h"
#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWebView.h"

class UIActivityIndicatorView;

// A web page inside a template page ("cms_webview"): an address ("web_url", or an address given
// as "html_str") or an HTML text, with a spinner while loading and, when the template asks, a
// slim back/forward/refresh bar shown while there is history. It never blocks a navigation:
// every navigation to another address is reported to the target as a redirect (naming the host
// of the web page it came from once one has started loading) and every finished load as well; the page
// screen decides what to route. Made by the component factory; main thread.
class CMSWebView : public UIView, public CMSTargetHolder, public UIWebViewDelegate, public CMSTWebToolBarViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kToolBarHeight = 40;

    explicit CMSWebView(const QRectF &frame);
    ~CMSWebView() override;

    // The extra height of a phone component that asks to fit the screen (0 on a tablet).
    static double fitScreenExtraHeight(bool fitScreen);

    void drawRect(const QRectF &rect) override;
    void showWebforURL(const QString &url);
    void showWebforHtmlString(const QString &html);
    void webGoBack();
    void webGoForward();
    void webRefresh();
    void addToolBar();
    void showToolBar(bool show);
    void startWaitWeb();
    void stopWaitWeb();
    void changeFrameByRect(const QRectF &rect);
    void closeWeb();
    void clearWebContent();

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;
    void webToolBarViewDidAction(CMSTWebToolBarView *toolBar, int action) override;

    // Null while the component shows its own HTML; else the host of the web page shown.
    QString redirectOriginHost() const;

    QString webURL() const { return webURL_; }
    void setWebURL(const QString &u) { webURL_ = u; }
    QString htmlString() const { return htmlString_; }
    void setHtmlString(const QString &h) { htmlString_ = h; }
    QString webShowURL() const { return webShowURL_; }
    UIWebView *webView() const { return webView_; }
    UIActivityIndicatorView *waitSpinner() const { return spinner_; }
    CMSTWebToolBarView *toolBar() const { return toolBar_; }

private:
    void updateToolBar(bool refreshing);

    QString webURL_, htmlString_, webShowURL_;
    UIWebView *webView_ = nullptr;
    UIActivityIndicatorView *spinner_ = nullptr;
    CMSTWebToolBarView *toolBar_ = nullptr;
    // A web address (not the component's HTML) has started loading.
    bool webPageShown_ = false;
    // The component's own HTML is what shows (until a web address has loaded).
    bool ownHtmlShown_ = false;
};
