#include "PXEngine/Service/PXURLService.h"

#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXLog.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

namespace {

const QByteArray kURLServiceCrLf = "\r\n";

// The main thread never waits on the network: a service run there fails at once.
void urlServiceRefuseMainThread(const PXServicePtr &service)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return;
    PXLOG(QStringLiteral("%1 refused on the main thread: start it asynchronously").arg(service->type()));
    service->failedWithMsg(kPXURLServiceNetworkFailure);
}

QString urlServiceAddress(const PXServicePtr &service)
{
    const QString url = service->parameters().value(kPXURLServiceUrl).toString();
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // A missing or non-HTTP address is the caller's mistake; nothing local is read.
        PXLOG(QStringLiteral("%1 without an http(s) address").arg(service->type()));
        service->failedWithMsg(kPXURLServiceNetworkFailure);
    }
    return url;
}

// Sends the request on the calling (pool) thread and puts the JSON answer into the result.
void urlServicePerform(const PXServicePtr &service, PXHTTPRequest request)
{
    request.timeoutMs = kPXURLServiceTimeoutMs;
    // The shared client inflates compressed answers itself.
    request.setHeader("Accept-Encoding", "gzip");
    const PXHTTPClient::Result answer = PXHTTPClient::sendSynchronously(request);
    if (!answer.answered()) {
        PXLOG(QStringLiteral("Request failed: %1\n%2").arg(PXOldService::redactedForLog(request.url), answer.errorString));
        service->failedWithMsg(kPXURLServiceNetworkFailure);
    }
    QString error;
    const PXJson json = PXJson::parse(answer.body, &error);
    if (json.isAbsent()) {
        // The result must hold the answer; an answer that is not JSON gives none.
        PXLOG(QStringLiteral("Answer is not JSON (%1): %2").arg(error, PXOldService::redactedForLog(request.url)));
        service->failedWithMsg(kPXURLServiceNetworkFailure);
    }
    service->setResult(QVariantMap{{kPXURLServiceResult, QVariant::fromValue(json)}});
}

} // namespace

QString PXURLService::assembleRequestParametersWithDict(const QVariantMap &parameters)
{
    QString text;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        text += PXOldService::param(it.key(), it.value().toString());
    // The builder puts "&" before every pair; the text starts with the first key.
    if (!text.isEmpty())
        text.remove(0, 1);
    return text;
}

QString PXURLService::getUrl(const QString &url, const QString &parameterText)
{
    // A second "?" would become part of the last value of the URL's own query.
    if (url.contains(QLatin1Char('?')))
        return parameterText.isEmpty() ? url : url + QLatin1Char('&') + parameterText;
    return url + QLatin1Char('?') + parameterText;
}

QByteArray PXURLService::multipartBody(const QVariantMap &parameters, const QVariantList &files,
                                       const QByteArray &boundary)
{
    const QByteArray delimiter = "--" + boundary;
    const auto quoted = PXHTTPClient::quotedFormName;
    QByteArray body;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        body += delimiter + kURLServiceCrLf;
        body += "Content-Disposition: form-data; name=\"" + quoted(it.key()) + "\"" + kURLServiceCrLf + kURLServiceCrLf;
        body += PXHTTPClient::formValueBytes(it.value()) + kURLServiceCrLf;
    }
    bool firstFile = true;
    for (const QVariant &entry : files) {
        const QVariantMap file = entry.toMap();
        body += (firstFile ? QByteArray() : kURLServiceCrLf) + delimiter + kURLServiceCrLf;
        firstFile = false;
        body += "Content-Disposition: form-data; name=\"" + quoted(file.value(kPXURLServiceFileKeyName).toString()) +
                "\"; filename=\"" + quoted(file.value(kPXURLServiceFileFileName).toString()) + "\"" + kURLServiceCrLf;
        body += "Content-Type: " + file.value(kPXURLServiceFileContentType).toString().toUtf8() + kURLServiceCrLf +
                kURLServiceCrLf;
        body += file.value(kPXURLServiceFileFileData).toByteArray();
    }
    // The closing delimiter's own line break: after file bytes it is needed; after the last
    // text field its line break already stands there, and a second one would join its value.
    if (!files.isEmpty() || parameters.isEmpty())
        body += kURLServiceCrLf;
    body += delimiter + "--";
    return body;
}

void PXURLService::sendRequest(const PXServicePtr &service)
{
    urlServiceRefuseMainThread(service);
    const QVariantMap p = service->parameters();
    const QString url = urlServiceAddress(service);
    const QString method = p.value(kPXURLServiceMethod, QStringLiteral("GET")).toString();
    const QString parameterText = assembleRequestParametersWithDict(p.value(kPXURLServiceParameters).toMap());

    PXHTTPRequest request;
    request.method = method.toUtf8();
    if (method == QLatin1String("POST")) {
        request.url = url;
        request.body = parameterText.toUtf8();
        request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    } else {
        request.url = getUrl(url, parameterText);
    }
    urlServicePerform(service, request);
}

void PXURLService::sendMultiPartFormRequest(const PXServicePtr &service)
{
    urlServiceRefuseMainThread(service);
    const QVariantMap p = service->parameters();
    const QByteArray boundary = PXHTTPClient::freshMultipartBoundary();

    PXHTTPRequest request;
    request.url = urlServiceAddress(service);
    request.method = "POST";
    request.body = multipartBody(p.value(kPXURLServiceParameters).toMap(), p.value(kPXURLServiceFileArray).toList(),
                                 boundary);
    request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.setHeader("Content-Length", QByteArray::number(request.body.size()));
    urlServicePerform(service, request);
}
