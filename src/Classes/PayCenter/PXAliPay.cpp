#include "Classes/PayCenter/PXAliPay.h"

#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXSettings.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIApplication.h"

#include <QUrl>

namespace {
const QString kAliPaySchemePath = QStringLiteral("0.CFBundleURLSchemes.0");
// The cashier page of the payment gateway, on the pay host.
const QString kAliPayCashierPage = QStringLiteral("cashier.php");
} // namespace

PXAliPay::PXAliPay(QObject *parent) : QObject(parent) {}

PXAliPay *PXAliPay::sharedPay()
{
    static PXAliPay *pay = new PXAliPay(UIApplication::sharedApplication());
    return pay;
}

QVariantMap PXAliPay::infoDictionary()
{
    const QString scheme = PXSettings::text(QStringLiteral("app_url_scheme"));
    QVariantList schemes;
    if (!scheme.isEmpty())
        schemes.append(scheme);
    return {{QStringLiteral("CFBundleURLTypes"), QVariantList{QVariantMap{{QStringLiteral("CFBundleURLSchemes"), schemes}}}}};
}

QVariant PXAliPay::valueOfData(const QVariant &data, const QString &path)
{
    if (!data.isValid() || path.isEmpty())
        return QVariant();
    QVariant value = data;
    for (const QString &part : path.split(QLatin1Char('.'))) {
        if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            value = map.contains(part) ? map.value(part) : QVariant();
        } else if (value.typeId() == QMetaType::QVariantList) {
            const QVariantList list = value.toList();
            bool ok = false;
            const int index = part.toInt(&ok);
            value = ok && index >= 0 && index < list.size() ? list.at(index) : QVariant();
        } else {
            return QVariant();
        }
        if (!value.isValid())
            return QVariant();
    }
    return value;
}

QString PXAliPay::payForOrderString(const QString &orderString)
{
    if (orderString.isNull())
        return QString();
    const QVariant types = infoDictionary().value(QStringLiteral("CFBundleURLTypes"));
    const QString scheme = valueOfData(types, kAliPaySchemePath).toString();
    if (scheme.isEmpty())
        return QString();
    PXPaymentClient *client = PXOutsideServices::payment();
    client->setCashierPage(QUrl(PXCheckOutService::payPrefix() + kAliPayCashierPage));
    client->payOrder(orderString, scheme, [](const QVariantMap &result) {
        NSNotificationCenter::defaultCenter()->postOnMainQueue(QString::fromLatin1(PXPaymentClient::kResultNotification),
                                                               nullptr, result);
    });
    return QString();
}

void PXAliPay::confirmDownLoadAliPay()
{
    const QString page = PXSettings::text(QStringLiteral("alipay_store_url"));
    if (!page.isEmpty())
        UIApplication::sharedApplication()->openURL(QUrl(page));
}
