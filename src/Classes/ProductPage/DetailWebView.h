#pragma once

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

// A web view delegate that lets only the owner's own HTML load: the one load the owner starts
// is allowed, every navigation after it (links to web pages, file:, javascript:, data: and the
// app's own schemes, form submissions) is refused. A tapped link of the app's own schemes
// ("product://pid=1001", the description's related products) is routed like any in-app link,
// as one taken from a page of no mall host, so a link that would act for the shopper is only
// followed once the shopper confirms it. Web links and scripted navigations go nowhere.
class ProductOwnHtmlPolicy : public UIWebViewDelegate
{
public:
    // Loads `html` into `webView` as the one allowed load.
    void loadOwnHtml(UIWebView *webView, const QString &html);
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;

protected:
    // Follows a tapped in-app link; an owner that covers the screen gets out of the way first.
    virtual void openAppLink(const QString &link);

private:
    bool ownLoadPending_ = false;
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

    // Adds the overlay over the root screen, fading it in.
    void showTheView();
    // Fades out and removes the overlay.
    void closeTheView();
    void scrollToTop();

    void drawRect(const QRectF &rect) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;

    const QString &htmlString() const { return htmlString_; }

protected:
    // The overlay closes, so the screen the link opens is seen.
    void openAppLink(const QString &link) override;

public:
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
