/*
 * Shows a payment cashier page in a web view inside a centered white card with a title and a close
 * button, over a translucent backdrop that fills its parent. http and https pages load in the
 * view; every other link is refused. A link with the given scheme and host "safepay" is reported
 * to the client as finished, but only when the shown page is on the cashier page's host. The close
 * button reports cashierClosed().
 */
#include "platform/services/PXCashierPanel.h"

#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {
const QColor kCashierBackdrop(0, 0, 0, 100);
const QColor kCashierTitleColor(50, 50, 50);
const QColor kCashierLineColor(220, 220, 220);
constexpr double kCashierCloseWidth = 50;
constexpr double kCashierTitleFont = 18;
} // namespace

PXCashierPanel::PXCashierPanel(const QRectF &frame, PXPaymentClient *client, const QUrl &page, const QString &scheme,
                               const QString &titleText)
    : UIView(frame), client_(client), page_(page), scheme_(scheme.toLower())
{
    setBackgroundColor(kCashierBackdrop);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Half of the leftover width and height goes to each side, which centers the card.
    auto *card = new UIView(QRectF((frame.width() - kCardWidth) / 2, (frame.height() - kCardHeight) / 2, kCardWidth, kCardHeight));
    card->setBackgroundColor(Qt::white);
    card->layer()->setCornerRadius(6);
    card->setClipsToBounds(true);
    addSubview(card);
    auto *title = new UILabel(QRectF(0, 0, kCardWidth, kTitleHeight));
    title->setFont(UIFont::boldSystemFontOfSize(kCashierTitleFont));
    title->setTextColor(kCashierTitleColor);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setText(titleText);
    card->addSubview(title);
    auto *line = new UIView(QRectF(0, kTitleHeight, kCardWidth, 1));
    line->setBackgroundColor(kCashierLineColor);
    card->addSubview(line);
    auto *close = UIButton::buttonWithType(UIButtonType::Custom);
    close->setFrame(QRectF(kCardWidth - kCashierCloseWidth, 0, kCashierCloseWidth, kTitleHeight));
    close->setImage(UIImage::imageNamed(QStringLiteral("btn_close.png")));
    close->addTarget(this, [this](UIControl *, UIEvent *) {
        // With no client, closing does nothing.
        if (client_)
            client_->cashierClosed();
    }, UIControlEventTouchUpInside);
    card->addSubview(close);
    closeButton_ = close;
    auto *web = new UIWebView(QRectF(0, kTitleHeight + 1, kCardWidth, kCardHeight - kTitleHeight - 1));
    web->setDelegate(this);
    card->addSubview(web);
    webView_ = web;
    // The delegate is set before the first load starts, so even the first navigation is checked.
    web->loadRequest(NSURLRequest(page_));
}

PXCashierPanel::~PXCashierPanel()
{
    // Detaches this panel, so the web view is left holding no delegate pointer to it.
    if (webView_)
        webView_->setDelegate(nullptr);
}

bool PXCashierPanel::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request, UIWebViewNavigationType)
{
    const QUrl url = request.URL();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    // The result link acts only on the cashier's own pages.
    const QUrl shown = request.mainDocumentURL();
    if (scheme == scheme_ && url.host() == QLatin1String("safepay") && shown.host() == page_.host() && client_)
        client_->cashierFinished(url);
    // Every non-web link is refused, whether or not it was reported.
    return false;
}
