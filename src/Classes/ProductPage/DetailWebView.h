#pragma once

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

// The web view delegate of a product's HTML description: a request for a web address ("http://"
// or "https://") is refused, so the description stays in view; every other request is left to
// the web view, which loads the HTML handed over and goes nowhere for the other schemes (the
// app's own links such as "product://pid=1001" among them, which nothing here follows).
class ProductOwnHtmlPolicy : public UIWebViewDelegate
{
public:
    // Loads `html` into `webView` (no base address).
    void loadOwnHtml(UIWebView *webView, const QString &html);
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
};

// The full-screen overlay with a product's HTML description: a white header with a close cross
// and the title, the HTML below it, and on the right a close button and a back-to-top button
// that shows once the page is scrolled past 1000 points. The product page creates and shows it;
// the view tree keeps it until it is closed. Main thread only.
class DetailWebView : public UIView, public ProductOwnHtmlPolicy, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kTopButtonOffset = 1000;

    DetailWebView(const QString &htmlString, const QString &title);
    ~DetailWebView() override;

    // Says "暂无商品详情" over `host` when a product's description cannot be had. Only the words
    // are put there: the page under them keeps taking taps, so the shopper can still buy, close
    // the page or ask for the description again.
    static void showNoDescriptionOver(UIView *host);
    // Takes those words away from `root` and every view under it, once a description has come:
    // either road may have put them there, over the page or over its body.
    static void clearNoDescriptionUnder(UIView *root);

    // Adds the overlay over the root screen, fading it in.
    void showTheView();
    // Fades out and removes the overlay.
    void closeTheView();
    void scrollToTop();

    void drawRect(const QRectF &rect) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;

    const QString &htmlString() const { return htmlString_; }
    UIWebView *webView() const { return webView_; }
    UIButton *topBtn() const { return topBtn_; }
    UILabel *titleLabel() const { return titleLabel_; }

private:
    QString htmlString_;
    QPointer<UIWebView> webView_;
    QPointer<UIButton> topBtn_;
    QPointer<UILabel> titleLabel_;
    bool loaded_ = false;
};
