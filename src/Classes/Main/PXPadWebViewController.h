#pragma once

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>
#include <QString>

class UIButton;
class UIView;

// The full-screen web page the root screen slides in over everything when a web link is
// routed: a thin bar with "close", "back" and "refresh" above a web view. Closing only asks the
// root screen (by the "should_close_web" broadcast) to slide the page away; the controller
// stays alive with its loaded page behind the canvas, and the next link loads in the same web
// view, so "back" can return to the page shown before.
class PXPadWebViewController : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl)
public:
    static constexpr const char *kShouldCloseWebNotification = "should_close_web";
    static constexpr double kBarHeight = 44;

    explicit PXPadWebViewController(QObject *parent = nullptr);
    ~PXPadWebViewController() override;

    QString url() const { return url_; }
    void setUrl(const QString &url) { url_ = url; }
    UIWebView *webView() const { return webView_.data(); }
    UIView *bar() const { return bar_.data(); }
    UIButton *closeButton() const { return closeButton_.data(); }
    UIButton *backButton() const { return backButton_.data(); }
    UIButton *refreshButton() const { return refreshButton_.data(); }

    // Stores the address and loads it (once the view exists; before that, loading the view
    // loads it).
    void refreshUrl(const QString &url);
    // Posts "should_close_web" (no object).
    void close();
    // The web view goes back one page (nothing on the first page) / reloads.
    void back();
    void refresh();

    void loadView() override;
    void viewDidLoad() override;

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    // Fits the page's width: zoom = view width / content width, as minimum, maximum and current
    // zoom, so the page fills the width and cannot be zoomed. A page without width keeps zoom 1.
    void webViewDidFinishLoad(UIWebView *webView) override;

private:
    void loadUrl();

    QString url_;
    QPointer<UIWebView> webView_;
    QPointer<UIView> bar_;
    QPointer<UIButton> closeButton_;
    QPointer<UIButton> backButton_;
    QPointer<UIButton> refreshButton_;
};
