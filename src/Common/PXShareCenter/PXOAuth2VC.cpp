/*
 * Runs a microblog authorization page in a web view and carries its result on to the next screen.
 * loadAuthorizePage picks a fresh random state, builds the service's address with authorizeUrl,
 * empties the authorization cookie profile and loads the page. Every navigation passes through
 * webViewShouldStartLoadWithRequest. Once isRedirect accepts one, the "code" read by getUrl is
 * exchanged by the service's engine on the global queue, and responds then runs on the main queue.
 * responds reads the token from the share center and either reloads the page, posts the sign-in
 * notification, or pushes the compose screen and rebuilds the stack with rewrittenStack.
 */
#include "Common/PXShareCenter/PXOAuth2VC.h"

#include "Common/PXShareCenter/PXShareContentVC.h"
#include "Common/PXShareCenter/PXSinaWeiBoEngine.h"
#include "Common/PXShareCenter/PXTCWeiBoEngine.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/NSHTTPCookieStorage.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Used only when this screen draws its own header: the header is 49 high and its 1-high rule sits
// at y 49, so a web view top of 50 starts just under the rule.
constexpr double kOAuthWebTop = 50;
constexpr double kOAuthWebHeight = 698;
// The same service name goes into both the signed text and the gateway query, so the signature
// covers exactly what is sent.
const QString kOAuthAlipayService = QStringLiteral("wap.user.common.login");

// Settings keys are Latin-1 literals; authorizeUrl joins the values as they come back, without
// checking them.
QString oauthSetting(const char *key)
{
    return PXSettings::text(QString::fromLatin1(key));
}

// Sixteen bytes from the system generator, filled as four 32-bit words and hex-encoded, give a
// 32-character lowercase state.
QString oauthRandomState()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
    return QString::fromLatin1(bytes.toHex());
}

}  // namespace

PXOAuth2VC::PXOAuth2VC(QObject *parent) : UIViewController(parent) {}

PXOAuth2VC::~PXOAuth2VC() = default;

// Returns an instance with no parent; the caller pushes it onto a navigation controller.
PXOAuth2VC *PXOAuth2VC::forShare(qint64 type, qint64 viewType, const PXShareProduct &product)
{
    auto *vc = new PXOAuth2VC();
    vc->setType(type);
    vc->setViewType(viewType);
    vc->setProduct(product);
    return vc;
}

// The fields go in alphabetical order and the key is appended with no separator. With partner P
// and return address R, the hashed text is "partner=P&return_url=R&service=wap.user.common.login"
// followed by the key.
QString PXOAuth2VC::alipaySign(const QString &partner, const QString &returnUrl, const QString &key)
{
    const QString text = QStringLiteral("partner=%1&return_url=%2&service=%3").arg(partner, returnUrl, kOAuthAlipayService);
    return PXDigest::md5Hex(text + key).toLower();
}

// Both microblogs share the engine's redirect address. Each multi-argument arg call fills %1 to %3
// in one pass, so a value that itself contains "%2" is not substituted again.
QString PXOAuth2VC::authorizeUrl(qint64 type, const QString &state)
{
    const QString redirect = PXWeiBoEngine::redirectUri();
    switch (type) {
    case PXShareTypeSinaWeibo:
        return oauthSetting("sina_weibo_api_host") +
               QStringLiteral("/oauth2/authorize?client_id=%1&response_type=code&redirect_uri=%2&display=mobile&state=%3")
                   .arg(oauthSetting("sina_weibo_app_key"), redirect, state);
    case PXShareTypeTCWeibo:
        return oauthSetting("tc_weibo_api_host") +
               QStringLiteral("/cgi-bin/oauth2/authorize?client_id=%1&response_type=code&redirect_uri=%2&state=%3")
                   .arg(oauthSetting("tc_weibo_app_key"), redirect, state);
    // Type 2 ignores the state, so no navigation from its page is ever taken as the redirect.
    case 2: {
        const QString partner = oauthSetting("alipay_partner_id");
        const QString returnUrl = oauthSetting("mall_login_host") + QStringLiteral("/login_third_alipay/callback_alipay.php");
        return oauthSetting("alipay_web_gateway") +
               QStringLiteral("/gateway.do?partner=%1&return_url=%2&service=%3&sign=%4&sign_type=MD5")
                   .arg(partner, returnUrl, kOAuthAlipayService,
                        alipaySign(partner, returnUrl, oauthSetting("alipay_partner_key")));
    }
    // An empty address makes loadAuthorizePage return before it loads anything, and the web view
    // stays blank.
    default:
        return QString();
    }
}

// Scheme and host compare case-insensitively, the port compares exactly, and an empty path counts
// as "/". A URL without a path therefore matches a redirect address that ends in "/".
bool PXOAuth2VC::isRedirect(const QUrl &url, const QString &state)
{
    const QUrl redirect(PXWeiBoEngine::redirectUri());
    const auto path = [](const QUrl &u) { return u.path().isEmpty() ? QStringLiteral("/") : u.path(); };
    if (!redirect.isValid() || url.scheme().compare(redirect.scheme(), Qt::CaseInsensitive) != 0 ||
        url.host().compare(redirect.host(), Qt::CaseInsensitive) != 0 || url.port() != redirect.port() ||
        path(url) != path(redirect))
        return false;
    // After the first redirect the state is empty, so a later redirect fails here and is handled
    // like any other navigation.
    return !state.isEmpty() && getUrl(url.toString(QUrl::FullyEncoded), QStringLiteral("state")) == state;
}

// The first piece that starts with "name=" wins, and its value stays percent-encoded. For
// "x?code=ab&state=s", "code" gives "ab"; a piece such as "xcode=1" does not match, because the
// piece must begin with the prefix.
QString PXOAuth2VC::getUrl(const QString &url, const QString &parameter)
{
    static const QRegularExpression separators(QStringLiteral("[?&#]"));
    const QString prefix = parameter + QLatin1Char('=');
    for (const QString &piece : url.split(separators)) {
        if (piece.startsWith(prefix))
            return piece.mid(prefix.size());
    }
    return QString();
}

// Example in switch mode: [A, Compose1, OAuth, Compose2] loses OAuth and becomes [A, Compose1,
// Compose2], then loses the entry second from the end, which leaves [A, Compose2]. responds
// returns earlier in sign-in mode, so in practice only share and switch reach this.
QList<UIViewController *> PXOAuth2VC::rewrittenStack(QList<UIViewController *> stack, UIViewController *self,
                                                     qint64 viewType)
{
    stack.removeAll(self);
    if (viewType != PXOAuthViewTypeShare && stack.size() >= 2)
        stack.removeAt(stack.size() - 2);
    return stack;
}

void PXOAuth2VC::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    auto *left = UIButton::buttonWithType(UIButtonType::Custom);
    left->setFrame(QRectF(0, 0, 45, 45));
    left->setImage(UIImage::imageNamed(QStringLiteral("left")));
    left->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(new UIBarButtonItem(left));

    // With no visible navigation bar the screen draws its own header and the web view gets a fixed
    // frame; otherwise the web view fills the bounds and resizes with them.
    UINavigationController *nav = navigationController();
    webView_ = new UIWebView(view()->bounds());
    if (!nav || nav->isNavigationBarHidden()) {
        buildHeader();
        webView_->setFrame(QRectF(0, kOAuthWebTop, kHeaderWidth, kOAuthWebHeight));
    } else {
        webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    // The profile and the delegate are set before loadAuthorizePage, so the first request already
    // uses the separate cookie store and goes through the redirect check.
    webView_->setCookieProfile(UIWebViewCookieProfile::Authorization);
    webView_->setDelegate(this);
    view()->addSubview(webView_);
    loadAuthorizePage();
}

void PXOAuth2VC::buildHeader()
{
    auto *bar = new UIView(QRectF(0, 0, kHeaderWidth, kHeaderHeight));
    bar->setBackgroundColor(Qt::white);
    view()->addSubview(bar);
    if (type_ == PXShareTypeSinaWeibo || type_ == PXShareTypeTCWeibo) {
        auto *title = new UILabel(QRectF());
        title->setFont(UIFont::systemFontOfSize(18));
        title->setTextColor(QColor(100, 100, 100));
        title->setBackgroundColor(Qt::transparent);
        title->setText(type_ == PXShareTypeSinaWeibo ? QStringLiteral("分享到新浪微博") : QStringLiteral("分享到腾讯微博"));
        title->sizeToFit();
        const double width = title->frame().width();
        // Centred from the measured width: a title 150 wide starts at 354 − 75 = 279.
        title->setFrame(QRectF(kHeaderWidth / 2 - width / 2, 0, width, kHeaderHeight));
        bar->addSubview(title);
    }
    auto *rule = new UIView(QRectF(0, kHeaderHeight, kHeaderWidth, 1));
    rule->setBackgroundColor(QColor(230, 230, 230));
    view()->addSubview(rule);
    auto *back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(QRectF(20, 15, 19, 19));
    back->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    back->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    view()->addSubview(back);
}

void PXOAuth2VC::loadAuthorizePage()
{
    // A new state on every load, so a redirect that carries an earlier load's state no longer
    // matches.
    state_ = oauthRandomState();
    const QString address = authorizeUrl(type_, state_);
    if (address.isEmpty())
        return;
    // Its own cookie store, emptied, so the service asks for the account again and the mall's
    // pages keep their sign-in.
    NSHTTPCookieStorage::storageForProfile(UIWebViewCookieProfile::Authorization)->deleteAllCookies();
    webView_->loadRequest(NSURLRequest(QUrl(address, QUrl::TolerantMode)));
    PXLoadingView::showFromView(webView_);
}

bool PXOAuth2VC::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request, UIWebViewNavigationType)
{
    const QUrl url = request.URL();
    if (isRedirect(url, state_)) {
        PXLoadingView::showFromView(webView_);
        // The state is cleared before the exchange starts, so a repeated redirect cannot start a
        // second exchange while the first is running.
        const QString code = getUrl(url.toString(QUrl::FullyEncoded), QStringLiteral("code"));
        const qint64 type = type_;
        if (type == PXShareTypeSinaWeibo || type == PXShareTypeTCWeibo) {
            // One redirect per opening: a second one with the same state is not exchanged again.
            state_.clear();
            // The QPointer lets the exchange finish after this screen is gone; responds then does
            // not run.
            QPointer<PXOAuth2VC> self = this;
            dispatch_global_async([self, type, code] {
                if (type == PXShareTypeSinaWeibo)
                    PXSinaWeiBoEngine::getAccessTokenWithCode(code);
                else
                    PXTCWeiBoEngine::getAccessTokenWithCode(code);
                dispatch_main_async([self] {
                    if (self)
                        self->responds();
                });
            });
        }
        // Refusing the redirect keeps its page from loading in the web view.
        return false;
    }
    // Type 2's return address lives on the mall's sign-in host: it is never loaded here, and the
    // "user_id" it carries is no proof of anything, so it signs nobody in.
    const QString loginHost = oauthSetting("mall_login_host");
    if (!loginHost.isEmpty() && request.absoluteString().startsWith(loginHost))
        return false;
    return true;
}

void PXOAuth2VC::webViewDidFinishLoad(UIWebView *)
{
    PXLoadingView::closeFromView(webView_);
    fitWebView();
}

// The width only grows: it is the larger of the measured width and the current one. The frame is
// then re-centred, so a view centred at 375 with a width of 708 starts at 21.
void PXOAuth2VC::fitWebView()
{
    if (!webView_)
        return;
    // Measured whenever the page answers: a page still busy with its own script answers late, and
    // until a new page has been drawn the engine's size is the previous page's.
    QPointer<PXOAuth2VC> self = this;
    webView_->sizeThatFitsWhenMeasured(QSizeF(), [self](const QSizeF &fits) {
        if (!self || !self->webView_)
            return;
        QRectF frame = self->webView_->frame();
        frame.setWidth(std::max(fits.width(), frame.width()));
        frame.moveLeft(self->view()->bounds().center().x() - frame.width() / 2);
        self->webView_->setFrame(frame);
    });
}

void PXOAuth2VC::webViewDidFailLoadWithError(UIWebView *, const UIWebViewError &error)
{
    PXLOG(QStringLiteral("authorization page failed: %1").arg(error.localizedDescription));
    // No page will finish after a failed load, so the overlay ends here rather than covering the
    // failed page for good; the page stays as the web view leaves it and the back buttons leave.
    PXLoadingView::closeFromView(webView_);
}

// Nothing happens unless this screen is still the top of its stack, for instance when the user
// went back during the exchange.
void PXOAuth2VC::responds()
{
    PXLoadingView::closeFromView(webView_);
    UINavigationController *nav = navigationController();
    if (!nav || nav->topViewController() != this)
        return;
    if (type_ != PXShareTypeSinaWeibo && type_ != PXShareTypeTCWeibo)
        return;
    const PXShareCenter::Accounts stored = PXShareCenter::sharedCenter()->accounts();
    const bool sina = type_ == PXShareTypeSinaWeibo;
    const QString token = sina ? stored.sinaAccessToken : stored.tcAccessToken;
    if (token.isEmpty()) {
        // The exchange gave no account: the authorization page again, with a new state.
        loadAuthorizePage();
        return;
    }
    // The overlay goes up again while the sign-in screen works with the account; this screen does
    // not take it down.
    if (viewType_ == PXOAuthViewTypeSignIn) {
        // The account and the proof of it; the sign-in takes no name or picture from here.
        NSNotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(kThirdLoginNotification), nullptr,
            {{QStringLiteral("third_name"), sina ? QStringLiteral("sina") : QStringLiteral("qq")},
             {QStringLiteral("openId"), sina ? stored.sinaUid : stored.tcOpenid},
             {QStringLiteral("access_token"), token}});
        PXLoadingView::showFromView(webView_);
        return;
    }
    // The push is animated first, and then the stack is replaced without animation, which removes
    // this screen from under the compose screen.
    nav->pushViewController(PXShareContentVC::forShare(type_, product_), true);
    nav->setViewControllers(rewrittenStack(nav->viewControllers(), this, viewType_), false);
}

// Pops whatever screen is on top of the navigation stack.
void PXOAuth2VC::btnClose()
{
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}

// Any page still loading is stopped when the screen leaves.
void PXOAuth2VC::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    if (webView_)
        webView_->stopLoading();
}
