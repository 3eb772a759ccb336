#include "Classes/Login/H5HelpViewController.h"

#include "Classes/Home/PXCmsService.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXToast.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

#include <QUrl>

namespace {

const QRectF kHelpFrame(0, 0, 384, 500);
const QString kSafetyPageId = QStringLiteral("36613");
const QString kUsageHelpPageId = QStringLiteral("36496");
// The customer-service mail domain completed in the pages ("service@cs." + domain).
const QString kHelpMailDomainSetting = QStringLiteral("cs_mail_domain");
constexpr double kHelpToastSeconds = 2;
// Where the back button's "返回" sits in the bar: a little left and lower than a bar title.
const UIOffset kHelpBackTitleShift(-5, 2);

}  // namespace

H5HelpViewController::H5HelpViewController(QObject *parent) : UIViewController(parent)
{
    // The page fills the sign-in card, under its navigation bar.
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

H5HelpViewController::~H5HelpViewController()
{
    if (cmsService_)
        cmsService_->releaseService();
}

QString H5HelpViewController::pageHtml(const PXJson &answer, bool *found)
{
    const PXJson first = answer["ret"].at(0);
    if (found)
        *found = !first.isAbsent();
    // A component without HTML text shows an empty page, not the text "(null)".
    const PXJson value = first["content"]["value"]["html"];
    QString html = value.isString() ? value.stringValue() : QString();
    const QString domain = PXSettings::text(kHelpMailDomainSetting);
    html.replace(QStringLiteral("@cs.\""), QStringLiteral("@cs.") + domain + QLatin1Char('"'));
    return html;
}

void H5HelpViewController::viewDidLoad()
{
    view()->setBounds(kHelpFrame);
    view()->setBackgroundColor(Qt::white);
    webView_ = new UIWebView(kHelpFrame);
    webView_->setDelegate(this);
    view()->addSubview(webView_);
    if (vcType_ == 1) {
        auto *back = new UIBarButtonItem(QStringLiteral("返回"), UIBarButtonItemStyle::Plain, this,
                                         [this](UIBarButtonItem *) { cancel(); });
        back->setTitlePositionAdjustment(kHelpBackTitleShift, UIBarMetrics::Default);
        navigationItem()->setLeftBarButtonItem(back);
    }
    setTitle(QStringLiteral("使用帮助"));
    cmsService_ = std::make_shared<PXCmsService>(this, &H5HelpViewController::listCMSDataDidLoad);
    PXLoadingView::showFromView(webView_);
    if (vcType_ == 1) {
        cmsService_->listCmsInfo(kSafetyPageId);
        setTitle(QStringLiteral("安全防诈骗"));
    } else {
        cmsService_->listCmsInfo(kUsageHelpPageId);
    }
}

void H5HelpViewController::listCMSDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(webView_);
    if (!model)
        return;
    if (model->hasError() || !model->dictOriginalData().isObject()) {
        // The older toast's text bubble over the key window, not a HUD over the card.
        PXToast::showToast(PXToastTypeFail, model->errorMsg(), kHelpToastSeconds);
        return;
    }
    bool found = false;
    const QString html = pageHtml(model->dictOriginalData(), &found);
    if (found)
        webView_->loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), QUrl());
}

void H5HelpViewController::cancel()
{
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}

bool H5HelpViewController::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request,
                                                             UIWebViewNavigationType)
{
    const QString link = QUrl::fromPercentEncoding(
        PXFunction::getExactStringFromUrlString(request.absoluteString()).toUtf8());
    const QString pageId = PXUIUtils::getProperty(QStringLiteral("page_id"), link);
    if (!pageId.isEmpty()) {
        // Only the newest page counts: an answer still on its way for an older one is dropped.
        cmsService_->cancelService();
        PXLoadingView::closeFromView(webView_);
        cmsService_->listCmsInfo(pageId);
    }
    return true;
}

void H5HelpViewController::webViewDidFinishLoad(UIWebView *webView)
{
    webView->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.body.style.webkitTouchCallout='none';"));
}
