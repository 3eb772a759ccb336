#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The glue between the pay centre and the payment service's client library: finds the
// application's URL scheme (under which the payment comes back), hands the library the
// payment-request text of the mall's pay centre, and posts the library's result as the
// notification "AliPaySDKResultCallback" on the main thread, which the application delegate
// turns into a pay result for the pay centre.
//
// One shared instance, made on first use; main thread only.
class PXAliPay : public QObject
{
    Q_OBJECT
public:
    static PXAliPay *sharedPay();

    // Starts paying the order text; always returns a null text (no message to show). A null
    // order text, or no URL scheme, starts nothing.
    QString payForOrderString(const QString &orderString);
    // The value at a dotted path ("0.CFBundleURLSchemes.0"): maps by key, lists by index (an
    // index not below the count gives nothing); null data, path or empty path give nothing.
    static QVariant valueOfData(const QVariant &data, const QString &path);
    // The application's information dictionary as far as the payment needs it: its URL types
    // with the scheme of the setting "app_url_scheme" (an empty list when that is empty).
    static QVariantMap infoDictionary();
    // The store page of the payment application (the setting "alipay_store_url").
    static void confirmDownLoadAliPay();

private:
    explicit PXAliPay(QObject *parent = nullptr);
};
