#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class PXPaymentClient;

// The payment gateway's cashier page in a panel over the whole window: a dimmed backdrop, a
// white card with the title "收银台", a close button and the page. The page's result link
// ("<scheme>://safepay/?...") counts only while the page comes from the cashier's own host;
// it and the close button end the payment client's waiting pay operation.
//
// Made and owned by PXPaymentClient::payOrder (a child of the key window). Main thread only.
class PXCashierPanel : public UIView, public UIWebViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kCardWidth = 540;
    static constexpr double kCardHeight = 620;
    static constexpr double kTitleHeight = 50;

    // `titleText`: the card's title ("收银台" for payments).
    PXCashierPanel(const QRectF &frame, PXPaymentClient *client, const QUrl &page, const QString &scheme,
                   const QString &titleText = QStringLiteral("收银台"));
    ~PXCashierPanel() override;

    UIWebView *webView() const { return webView_; }
    UIView *closeButton() const { return closeButton_; }

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;

private:
    PXPaymentClient *client_;
    QUrl page_;
    QString scheme_;
    QPointer<UIWebView> webView_;
    QPointer<UIView> closeButton_;
};
