#include "Classes/Shopstore/ShowShopTypeViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/Shopstore/PXShopService.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXMLService/PXMLService.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UINavigationController.h"

#include <QPointer>

namespace {
constexpr int kShowTypeCloseMs = int(ShowShopTypeViewController::kCloseDelaySeconds * 1000);
constexpr qint64 kShowTypeDefaultRating = 5;

// A text field of shop_info as it came, or "" when it is missing or its text is empty.
QVariant showTypeInfoText(const PXJson &info, const char *key)
{
    const PXJson value = info[key];
    if (value.isNil() || value.description().isEmpty())
        return QStringLiteral("");
    return value.toVariant();
}
} // namespace

ShowShopTypeViewController::ShowShopTypeViewController() = default;

ShowShopTypeViewController::~ShowShopTypeViewController()
{
    if (shopservice_)
        shopservice_->releaseService();
}

void ShowShopTypeViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    view()->setFrame(QRectF(0, 0, 950, 736));
    shoptype(kShowType, shopId_);
}

void ShowShopTypeViewController::shoptype(const QString &type, const QString &shopId)
{
    if (shopId.isEmpty()) {
        // The service sends nothing for no shop: say so and leave instead of spinning forever.
        PXPadToast::showToast(PXToastTypeWarning, kNoShopText, kWarningSeconds);
        dispatch_after(kShowTypeCloseMs, this, [this] { closeView(QString()); });
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, kLoadingText);
    if (!shopservice_)
        shopservice_ = std::make_shared<PXShopService>(this, &ShowShopTypeViewController::LoadDatetype);
    shopservice_->getShopShowtype(shopId, type);
}

void ShowShopTypeViewController::LoadDatetype(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(view());
    QString link;
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model ? model->errorMsg() : QString(), kWarningSeconds);
        link = shopLink(shopId_, QStringLiteral(""));
    } else {
        link = shopLink(shopId_, showTypeText(model->dictOriginalData()));
        addShopLog(shopId_);
    }
    dispatch_after(kShowTypeCloseMs, this, [this, link] { closeView(link); });
}

void ShowShopTypeViewController::closeView(const QString &link)
{
    if (UINavigationController *nav = navigationController()) {
        if (nav->topViewController() == this) {
            nav->popViewController(false);
        } else {
            // Something was pushed over the screen meanwhile: leave that one where it is.
            QList<UIViewController *> stack = nav->viewControllers();
            stack.removeAll(this);
            nav->setViewControllers(stack, false);
        }
    }
    if (!link.isEmpty())
        PXUIUtils::actionForLinkURL(link);
}

QString ShowShopTypeViewController::shopLink(const QString &shopId, const QString &showType)
{
    return QStringLiteral("shop://id=%1&show_type_sp=%2").arg(shopId, showType);
}

QString ShowShopTypeViewController::showTypeText(const PXJson &answer)
{
    return QString::number(answer["show_type"].integerValue());
}

QVariantMap ShowShopTypeViewController::shopHistoryEntry(const PXJson &shopInfo)
{
    const PXJson id = shopInfo["shop_id"];
    const PXJson rating = shopInfo["averagePoint"];
    return QVariantMap{
        {QStringLiteral("shop_id"), id.isNil() || id.description().isEmpty() ? QVariant(qint64(0)) : id.toVariant()},
        {QStringLiteral("shop_logo"), showTypeInfoText(shopInfo, "shop_logo")},
        {QStringLiteral("shop_name"), showTypeInfoText(shopInfo, "shop_name")},
        {QStringLiteral("averagePoint"), rating.isNil() ? QVariant(kShowTypeDefaultRating) : rating.toVariant()}};
}

bool ShowShopTypeViewController::recordShopAnswer(const PXJson &answer)
{
    if (!answer.isObject() || answer["errorCode"].integerValue() != 0)
        return false;
    const bool saved = PXObject::addShopHistory(shopHistoryEntry(answer["shop_info"]));
    PXLOG(saved ? QStringLiteral("shop history saved") : QStringLiteral("shop history not saved"));
    return saved;
}

void ShowShopTypeViewController::addShopLog(const QString &shopId)
{
    PXMLService::addRequestWithAction(QStringLiteral("shop_main"), QVariantMap{{QStringLiteral("shop_id"), shopId}},
                                      [](const PXJson &dic) { recordShopAnswer(dic); });
}
