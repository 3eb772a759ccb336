#pragma once

#include "Common/PXShareCenter/PXShareCenter.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QList>
#include <QString>
#include <QUrl>

// How the authorization screen continues: 0 opens the compose screen (share), 1 replaces the
// compose screen that opened it (switch account), -1 hands the account to the sign-in screen.
enum PXOAuthViewType : qint64 { PXOAuthViewTypeSignIn = -1, PXOAuthViewTypeShare = 0, PXOAuthViewTypeSwitch = 1 };

// The authorization page of a microblog service (`type` 0 Sina, 1 Tencent) in a web view: it
// catches the redirect that carries the authorization code, has the service's engine exchange
// it on the global pool, and then, on the main queue and only while it is the top screen, opens
// the compose screen, replaces the older compose screen, or posts "Get_ThirdLogin_Token" for the
// sign-in screen. Type 2 builds the payment service's web sign-in address, which no screen opens;
// its answer never signs anybody in.
//
// Each opening sends a random "state"; a navigation counts as the redirect only when its scheme,
// host and path equal the redirect address and it carries that state. The page keeps its cookies
// in the authorization profile of its own, which is emptied before each opening so the service
// asks for the account again; the mall's pages keep theirs.
//
// Opened by the share dispatch, the compose screen's switch-account action and the sign-in
// screen's microblog route. Main thread only.
class PXOAuth2VC : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeaderWidth = 708;
    static constexpr double kHeaderHeight = 49;
    static constexpr const char *kThirdLoginNotification = "Get_ThirdLogin_Token";

    explicit PXOAuth2VC(QObject *parent = nullptr);
    ~PXOAuth2VC() override;
    static PXOAuth2VC *forShare(qint64 type, qint64 viewType, const PXShareProduct &product);

    qint64 type() const { return type_; }
    void setType(qint64 type) { type_ = type; }
    qint64 viewType() const { return viewType_; }
    void setViewType(qint64 viewType) { viewType_ = viewType; }
    const PXShareProduct &product() const { return product_; }
    void setProduct(const PXShareProduct &product) { product_ = product; }
    QString state() const { return state_; }
    UIWebView *webView() const { return webView_; }

    // The authorization address of `type` with `state`; empty for other types.
    static QString authorizeUrl(qint64 type, const QString &state);
    // Type 2's signature: MD5 of "partner=..&return_url=..&service=.." with the key appended.
    static QString alipaySign(const QString &partner, const QString &returnUrl, const QString &key);
    // True when `url` is the redirect address (scheme, host and path equal) carrying `state`.
    static bool isRedirect(const QUrl &url, const QString &state);
    // The value of `parameter` in the pieces of `url` split at "?", "&" and "#"; "" when none.
    static QString getUrl(const QString &url, const QString &parameter);
    // The stack after the compose screen was pushed: this screen taken out, and in switch mode
    // also the compose screen below it.
    static QList<UIViewController *> rewrittenStack(QList<UIViewController *> stack, UIViewController *self,
                                                    qint64 viewType);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    // Ends the loading overlay and fits the web view to the page (fitWebView).
    void webViewDidFinishLoad(UIWebView *webView) override;
    void webViewDidFailLoadWithError(UIWebView *webView, const UIWebViewError &error) override;

    // After the exchange, on the main queue.
    void responds();
    void btnClose();
    // Opens the authorization page anew with a new state, its overlay up until the page is in:
    // after an exchange that gave no account, and after the mall refused the account handed on.
    void loadAuthorizePage();

private:
    void buildHeader();
    // The web view takes the width that shows its page's content, centred in the screen's view,
    // once the page answers its measuring; its top and height stay.
    void fitWebView();

    qint64 type_ = PXShareTypeSinaWeibo;
    qint64 viewType_ = PXOAuthViewTypeShare;
    PXShareProduct product_;
    QString state_;
    UIWebView *webView_ = nullptr;
};
