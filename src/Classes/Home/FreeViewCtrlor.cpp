#include "Classes/Home/FreeViewCtrlor.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr double kFreeTitleFontSize = 22;

QString freePageTemplete(const PXJson &cmsDic)
{
    const PXJson own = PXFunction::valueOfData(cmsDic, QStringLiteral("templetInfo.0.content"));
    return own.isString() ? own.toString() : QString();
}

} // namespace

FreeViewCtrlor::FreeViewCtrlor() = default;

FreeViewCtrlor::~FreeViewCtrlor()
{
    if (pageView_)
        pageView_->setDelegate(nullptr);
}

void FreeViewCtrlor::viewDidLoad()
{
    UIViewController::viewDidLoad();
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    view()->setBackgroundColor(Qt::white);
    // The page's own template wins over the one the opener chose.
    const QString own = freePageTemplete(cmsDic_);
    if (!own.isEmpty())
        templete_ = own;

    const double width = PXUIUtils::canvasUseableWidth();
    pageView_ = new CMSBaseView(QRectF(0, kHeaderHeight, width, PXUIUtils::canvasUseableHeight() - kHeaderHeight),
                                templete_, cmsDic_);
    pageView_->setDelegate(this);
    view()->addSubview(pageView_);

    headerView_ = new UIView(QRectF(0, 0, width, kHeaderHeight));
    auto *background = new UIImageView(QRectF(0, 0, width, kHeaderHeight));
    background->setImage(UIImage::imageNamed(QStringLiteral("cart_nav_bg.jpg")));
    background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    headerView_->addSubview(background);
    titleLabel_ = new UILabel(QRectF(0, 0, width, kHeaderHeight));
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setFont(UIFont::systemFontOfSize(kFreeTitleFontSize));
    titleLabel_->setTextColor(Qt::white);
    const PXJson name = PXFunction::valueOfData(cmsDic_, QStringLiteral("ret.0.page_name"));
    titleLabel_->setText(name.isNil() ? QString() : Utilities::stringFromJsonValue(name));
    headerView_->addSubview(titleLabel_);
    view()->addSubview(headerView_);
}

void FreeViewCtrlor::cmsBaseViewDidSelect(CMSBaseView *view, const QString &linkURL)
{
    Q_UNUSED(view);
    if (!linkURL.isEmpty())
        PXUIUtils::actionForLinkURL(linkURL, 0);
    // The router has taken the link (a screen opened, or nothing for "local_refresh://", which
    // reloads nothing): the page's pull and its spinning buttons have nothing left to wait for.
    if (pageView_)
        pageView_->doneLoading();
}

void FreeViewCtrlor::cmsBaseViewDidGotRederectURL(CMSBaseView *view, const QString &rederectURL, const QString &webPageHost)
{
    Q_UNUSED(view);
    if (rederectURL.isEmpty() || rederectURL == linkURL_ || rederectURL.startsWith(QLatin1String("http://"))
        || rederectURL.startsWith(QLatin1String("https://")))
        return;
    if (webPageHost.isNull()) {
        // Out of the page's own HTML: the mall's content, routed like a tap.
        PXUIUtils::actionForLinkURL(rederectURL, 0);
        return;
    }
    // Out of a web page: the router acts only on links of mall hosts.
    const QVariantMap origin{{QString::fromLatin1(PXLinkActionData::kOrigin), QString::fromLatin1(PXLinkActionData::kOriginWebPage)},
                             {QString::fromLatin1(PXLinkActionData::kOriginHost), webPageHost}};
    PXUIUtils::actionForLinkURL(rederectURL, 0, QVariant(origin));
}
