// The default page loader of the web view: Qt's network access manager.
#include "platform/uikit/UIWebView.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// Error codes of the original's URL loading system, for the delegate.
int errorCode(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::OperationCanceledError: return -999;
    case QNetworkReply::TimeoutError: return -1001;
    case QNetworkReply::HostNotFoundError: return -1003;
    case QNetworkReply::ConnectionRefusedError: return -1004;
    case QNetworkReply::RemoteHostClosedError: return -1005;
    case QNetworkReply::ContentNotFoundError: return -1100;
    case QNetworkReply::ContentAccessDenied: return -1102;
    case QNetworkReply::SslHandshakeFailedError: return -1200;
    case QNetworkReply::ProtocolUnknownError: return -1002;
    default: return -1;
    }
}

class UIWebViewNetworkLoader : public UIWebViewLoader
{
public:
    quint64 load(const NSURLRequest &request, Completion done) override
    {
        QNetworkRequest r(request.URL());
        for (const auto &h : request.allHTTPHeaderFields())
            r.setRawHeader(h.first.toUtf8(), h.second.toUtf8());
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        r.setTransferTimeout(int(request.timeoutInterval() * 1000));
        QNetworkReply *reply;
        const QString method = request.HTTPMethod();
        if (method == QLatin1String("GET"))
            reply = nam_.get(r);
        else if (method == QLatin1String("POST"))
            reply = nam_.post(r, request.HTTPBody());
        else if (method == QLatin1String("HEAD"))
            reply = nam_.head(r);
        else
            reply = nam_.sendCustomRequest(r, method.toLatin1(), request.HTTPBody());
        const quint64 id = next_++;
        replies_.insert(id, reply);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, id, reply, done] {
            replies_.remove(id);
            reply->deleteLater();
            UIWebViewResponse resp;
            resp.url = reply->url();
            resp.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
            resp.mimeType = type.section(QLatin1Char(';'), 0, 0).trimmed();
            const int cs = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
            if (cs >= 0)
                resp.textEncodingName = type.mid(cs + 8).section(QLatin1Char(';'), 0, 0).trimmed().remove(QLatin1Char('"'));
            resp.data = reply->readAll();
            // An HTTP answer is a page even with an error status; only transport failures fail.
            if (reply->error() != QNetworkReply::NoError && resp.statusCode == 0) {
                resp.failed = true;
                resp.error = UIWebViewError{QStringLiteral("NSURLErrorDomain"), errorCode(reply->error()),
                                            reply->errorString(), reply->request().url()};
            }
            done(resp);
        });
        return id;
    }

    void cancel(quint64 id) override
    {
        QPointer<QNetworkReply> reply = replies_.take(id);
        if (!reply)
            return;
        QObject::disconnect(reply, &QNetworkReply::finished, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }

    ~UIWebViewNetworkLoader() override
    {
        for (const auto &r : replies_)
            if (r) {
                QObject::disconnect(r, &QNetworkReply::finished, nullptr, nullptr);
                r->abort();
            }
    }

private:
    QNetworkAccessManager nam_;
    QHash<quint64, QPointer<QNetworkReply>> replies_;
    quint64 next_ = 1;
};

} // namespace

std::unique_ptr<UIWebViewLoader> UIWebViewMakeNetworkLoader()
{
    return std::make_unique<UIWebViewNetworkLoader>();
}
