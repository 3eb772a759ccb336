/*
 * Provides the request path shared by both microblog engines. formText joins pairs, openUrl builds
 * either a GET or a form POST from them, and send performs the request on the caller's thread,
 * using a local event loop and a timer. text and the two configuration helpers read answer values
 * and settings. Nothing is kept between calls: each send creates and destroys its own network
 * manager.
 */
#include "Common/PXShareCenter/PXWeiBoEngine.h"

#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

QString PXWeiBoEngine::formText(const QMap<QString, QString> &dict)
{
    QString text;
    // QMap iterates in key order, so the pairs go out sorted by key; for example {b:2, a:1} gives
    // "a=1&b=2". Neither keys nor values are escaped here.
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        if (!text.isEmpty())
            text += QLatin1Char('&');
        text += it.key() + QLatin1Char('=') + it.value();
    }
    return text;
}

std::optional<QString> PXWeiBoEngine::openUrl(const QString &url, const QString &method,
                                              const QMap<QString, QString> &dict)
{
    const QString pairs = formText(dict);
    // Only the exact upper-case "POST" posts; any other method, including "post", is sent as a
    // GET.
    const bool post = method == QLatin1String("POST");
    // The pairs are sent as they are; TolerantMode keeps spaces and escapes we did not make.
    QNetworkRequest request(QUrl(post ? url : url + QLatin1Char('?') + pairs, QUrl::TolerantMode));
    if (post)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The request carries tokens and secrets: only its address without the query is logged.
    PXLOG(QStringLiteral("request = %1 %2").arg(method, request.url().adjusted(QUrl::RemoveQuery).toString()));
    const auto body = send(request, post ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"),
                           post ? pairs.toUtf8() : QByteArray(), kTimeoutMs);
    if (!body)
        return std::nullopt;
    return QString::fromUtf8(*body);
}

std::optional<QByteArray> PXWeiBoEngine::send(const QNetworkRequest &request, const QByteArray &method,
                                              const QByteArray &body, int timeoutMs)
{
    // A manager of this call's own on this pool thread, with a local loop until the answer.
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // On time-out the reply is aborted, which makes it emit finished, and that quits the loop
    // through the next connection.
    QObject::connect(&timer, &QTimer::timeout, &loop, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished will not emit finished again, so exec is skipped to avoid
    // waiting forever.
    if (!reply->isFinished())
        loop.exec();
    const QByteArray answer = reply->readAll();
    // An error that still carries a body, such as an HTTP error status with a JSON error, returns
    // that body so the engines can read the service's error fields; only an error with no bytes
    // counts as absent.
    const bool failed = reply->error() != QNetworkReply::NoError && answer.isEmpty();
    // Deleted here while the manager is still alive; the manager itself goes out of scope at
    // return.
    delete reply;
    if (failed)
        return std::nullopt;
    return answer;
}

QString PXWeiBoEngine::text(const PXJson &value)
{
    // Booleans, null, arrays, objects and absent values all give an empty string.
    return value.isString() || value.isNumber() ? value.stringValue() : QString();
}

QString PXWeiBoEngine::redirectUri()
{
    return PXSettings::text(QStringLiteral("share_redirect_uri"));
}

QString PXWeiBoEngine::setting(const char *key)
{
    return PXSettings::text(QString::fromLatin1(key));
}
