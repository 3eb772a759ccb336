/*
 * Uploads the usage log as a percent-encoded form body and sends the prepared push-token URL. The
 * kind set before each send picks which empty result model the answer becomes.
 */
#include "PXEngine/OldService/PXUserLogService/PXUserLogService.h"

#include <QUrl>

namespace {
const QByteArray kUserLogFieldPrefix = QByteArrayLiteral("log_data=");
}

QByteArray PXUserLogService::formBody(const QByteArray &logFileData)
{
    QByteArray value = logFileData;
    // A leading "log_data=" is stripped so it is not doubled. For example, "log_data=a&b" becomes
    // "log_data=a%26b".
    if (value.startsWith(kUserLogFieldPrefix))
        value = value.mid(kUserLogFieldPrefix.size());
    // The bytes are read as UTF-8 before they are encoded.
    return kUserLogFieldPrefix + QUrl::toPercentEncoding(QString::fromUtf8(value));
}

void PXUserLogService::postData(const QByteArray &data)
{
    setType(LogUpload);
    const QString url = assembledUrl(QStringLiteral("parse_client_log"), QString(QLatin1String("")));
    asynPost(url, formBody(data));
}

void PXUserLogService::sentTokenTo(const QString &url)
{
    setType(PushToken);
    asynGet(url);
}

// The answer dictionary is not read, and a kind other than the two known ones gives a null model.
PXModelPtr PXUserLogService::assembledModel(const PXJson &, int type)
{
    PXModelPtr model;
    if (type == PushToken)
        model = std::make_shared<SentTokenResult>();
    else if (type == LogUpload)
        model = std::make_shared<PXUserLogResult>();
    return model;
}

PXModelClass PXUserLogService::getModelType() const
{
    switch (type()) {
    case PushToken:
        return &pxModelClass<SentTokenResult>;
    case LogUpload:
        return &pxModelClass<PXUserLogResult>;
    default:
        return nullptr;
    }
}
