#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP request as the engine sends it: a plain value, so that it can be carried with the
// request's context and sent again (a resend keeps method and body).
struct PXHTTPRequest {
    QString url;                                   // absolute URL text, as sent
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;  // in order
    QByteArray body;
    int timeoutMs = 45000;

    QByteArray header(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value);
};

// The shared HTTP client: turns URLs into requests with the fixed headers and the 45 s time-out,
// and sends them through one QNetworkAccessManager on the main thread.
class PXHTTPClient
{
public:
    static PXHTTPClient *sharedClient();

    // The base URL ("API_PREFIX" when the client was created); requests use absolute URLs.
    QString baseURL() const { return m_baseURL; }

    PXHTTPRequest getRequestWithPath(const QString &url) const;
    PXHTTPRequest postRequestWithPath(const QString &url, const QByteArray &bodyData) const;
    // Multipart form POST with one file part after the form fields.
    PXHTTPRequest postRequestWithPath(const QString &url, const QVariantMap &bodyDictionary,
                                      const QString &fileName, const QByteArray &fileData,
                                      const QString &keyName, const QString &contentType) const;
    // Multipart form POST with one file part per element of `files`, each a map with "fileData"
    // (bytes), "keyName", "fileName" and "contentType".
    PXHTTPRequest postRequestWithPath(const QString &url, const QVariantMap &bodyDictionary,
                                      const QVariantList &files) const;

    // Result of one exchange. `ok` is false for transport errors, cancellation and a status
    // outside 200-299; the body is already decoded when the answer was gzip or deflate. An
    // answer with another status keeps its body too (`ok` stays false), for callers that read
    // every answer that arrives.
    struct Result {
        bool ok = false;
        bool cancelled = false;
        int status = 0;
        QByteArray body;
        QString errorString;
        // The server answered (any HTTP status): not a transport error, time-out or cancel.
        bool answered() const { return !cancelled && status > 0; }
    };
    using Completion = std::function<void(const Result &)>;

    // Starts the request; must be called on the main thread. The completion runs on the main
    // thread exactly once. Returns the reply so that the caller can abort it.
    QNetworkReply *start(const PXHTTPRequest &request, Completion completion);
    // The same exchange through another thread's network manager: called on that manager's
    // thread, where the completion then runs (a loader with a network thread of its own).
    static QNetworkReply *startOn(QNetworkAccessManager *manager, const PXHTTPRequest &request, Completion completion);

    // Sends the request through the main thread's manager and blocks the calling thread until
    // the answer, the request's time-out or shutdown. Never blocks the main thread: called
    // there it returns a failed result at once.
    static Result sendSynchronously(const PXHTTPRequest &request);

    // Pieces of a multipart body, shared by every multipart writer: a boundary made fresh for
    // each request (a fixed one could occur inside file bytes), a name or file name fit for a
    // quoted header parameter (quotes and line breaks escaped), and a form value's bytes (bytes
    // as they are, anything else as UTF-8 text).
    static QByteArray freshMultipartBoundary();
    static QByteArray quotedFormName(const QString &text);
    static QByteArray formValueBytes(const QVariant &value);

    // The manager (main thread).
    QNetworkAccessManager *manager();

    // The most an answer may inflate to. The mall's largest pages are a few megabytes; a body
    // that grows beyond this (a compression bomb) fails like a corrupt one instead of filling
    // memory.
    static constexpr qsizetype kMaxDecodedBytes = 32 * 1024 * 1024;
    // Inflates a gzip or zlib/deflate body; false (and *out untouched) when it is corrupt or
    // inflates beyond `maxBytes`.
    static bool decodeContent(const QByteArray &encoding, const QByteArray &body, QByteArray *out,
                              qsizetype maxBytes = kMaxDecodedBytes);

private:
    PXHTTPClient();
    QString m_baseURL;
    QNetworkAccessManager *m_manager = nullptr;
};
