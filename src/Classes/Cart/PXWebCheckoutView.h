#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>
#include <QString>

class UIButton;
class UIViewController;

// The checkout of the mall: its web page in the slide-in panel. Builds the signed checkout URL
// for one shop ("0": the whole cart of the mall's own store), loads it in a web view with its
// own cookie profile, covers the panel with a title bar and a failure view with "重试" until
// the first page has loaded, and answers the links the page emits: its result, a sign-in
// request, the pay centre and other in-app links. Acting links count only while the page comes
// from a mall host.
//
// Opened by the cart's submit bar, buy now on the product page and the colour and size screen,
// all through present(). Main thread only.
class PXWebCheckoutView : public UIView, public UIWebViewDelegate
{
    Q_OBJECT
public:
    // The panel's width and the slide-in position (from the right).
    static constexpr double kCheckoutPanelWidth = 512;
    static constexpr int kCheckoutPanelPosition = 3;
    // The log page of links the checkout hands to the router.
    static constexpr qint64 kCheckoutLogPageID = 1200;

    // initWithFrame:andShopId: — clears the checkout cookie profile and starts loading.
    PXWebCheckoutView(const QRectF &frame, const QString &shopId);
    ~PXWebCheckoutView() override;

    // Presents a new panel for the shop (an empty shop id means "0") in a plain controller
    // 512 points wide, at position 3 with the blank locked; an open panel is closed first.
    static void present(const QString &shopId);

    UIWebView *webView() const { return webView_; }
    UIView *snapNavView() const { return snapNavView_; }
    UIView *failedView() const { return failedView_; }
    const QString &shopId() const { return shopId_; }
    void setShopId(const QString &shopId) { shopId_ = shopId; }

    void loadCheckoutHtmlView();
    QString assembleCheckoutUrl() const;
    // The checkout page for the current API prefix: the prefix list's "CHECKOUT_PAGE" of the
    // first entry the prefix begins with, else the preference "CHECKOUT_PAGE" (the application's
    // --checkout-page option); empty when neither is known.
    static QString checkoutPage();
    void refresh();
    void back();

    // ---- UIWebViewDelegate ----
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView *webView) override;
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

private:
    void buildOverlay();
    void buildFailedView(UIView *overlay);
    void handleResultLink(const QString &link);
    void askForSignIn();
    // Closes the slide-in panel, then refreshes the cart and runs `then`.
    void closePanel(std::function<void()> then = {});

    QPointer<UIWebView> webView_;
    QPointer<UIView> snapNavView_;
    QPointer<UIView> failedView_;
    QString shopId_;
};
