/*
 * Builds HTTP requests as plain PXHTTPRequest values and sends them through one main-thread
 * QNetworkAccessManager. The builders fill url, method, headers and body; start or startOn turn
 * that value into a QNetworkRequest and hand one Result to the completion when the reply finishes.
 * The finished handler sorts the reply into cancelled, non-2xx, transport error, corrupt encoding
 * or success, and inflates gzip and deflate bodies itself through decodeContent. sendSynchronously
 * lets a worker thread wait for an exchange that still runs on the main thread.
 */
#include "PXEngine/OldService/PXService/PXHTTPClient.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <zlib.h>

namespace {

// Added to every built request; because Accept-Encoding is set by hand, the reply handler in
// startOn decodes compressed bodies through decodeContent.
void addCommonHeaders(PXHTTPRequest &r)
{
    r.setHeader("User-Agent", "Pelora-iOS");
    r.setHeader("Accept-Language", "zh-cn");
    r.setHeader("Accept-Encoding", "gzip");
}

PXHTTPRequest multipart(const QString &url, const QVariantMap &fields, const QVariantList &files)
{
    // One boundary per body; form fields come first in the map's key order, then one part per
    // file, then the closing delimiter with its trailing "--".
    const QByteArray boundary = PXHTTPClient::freshMultipartBoundary();
    const auto quoted = PXHTTPClient::quotedFormName;
    const auto valueBytes = PXHTTPClient::formValueBytes;
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quoted(it.key()) + "\"\r\n\r\n";
        // Example: field a with value 1 gives the delimiter line, a Content-Disposition line with
        // name="a", an empty line, then the bytes 1 and CRLF.
        body += valueBytes(it.value()) + "\r\n";
    }
    for (const QVariant &f : files) {
        // An element that is not a map gives an empty map, so its part is written with empty name,
        // file name, type and data.
        const QVariantMap file = f.toMap();
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quoted(file.value(QStringLiteral("keyName")).toString()) +
                "\"; filename=\"" + quoted(file.value(QStringLiteral("fileName")).toString()) + "\"\r\n";
        body += "Content-Type: " + file.value(QStringLiteral("contentType")).toString().toUtf8() + "\r\n\r\n";
        body += file.value(QStringLiteral("fileData")).toByteArray() + "\r\n";
    }
    body += "--" + boundary + "--\r\n";

    PXHTTPRequest r;
    r.url = url;
    r.method = "POST";
    r.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    addCommonHeaders(r);
    r.body = body;
    return r;
}

} // namespace

QByteArray PXHTTPRequest::header(const QByteArray &name) const
{
    // First header whose name matches regardless of case; an absent header and one with an empty
    // value both give an empty array.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

void PXHTTPRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    // A match, compared without case, gets its value replaced in place, keeping its position and
    // the spelling of its name; only a new name is appended.
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray PXHTTPClient::freshMultipartBoundary()
{
    // Example: a random value of 255 gives "Boundary+FF"; leading zeros are not written, so the
    // hex part has one to sixteen digits.
    return "Boundary+" + QByteArray::number(QRandomGenerator::global()->generate64(), 16).toUpper();
}

QByteArray PXHTTPClient::quotedFormName(const QString &text)
{
    // Example: a"b becomes a%22b, and a line break becomes %0A, so a name can neither close the
    // quoted parameter nor start a new header line.
    QByteArray b = text.toUtf8();
    b.replace('"', "%22");
    b.replace('\r', "%0D");
    b.replace('\n', "%0A");
    return b;
}

QByteArray PXHTTPClient::formValueBytes(const QVariant &value)
{
    // Byte arrays pass through as they are, so binary values are never reinterpreted as text.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

// API_PREFIX is read once, when sharedClient first builds the client; a later change to that
// default does not reach baseURL.
PXHTTPClient::PXHTTPClient()
    : m_baseURL(NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("API_PREFIX")))
{
}

PXHTTPClient *PXHTTPClient::sharedClient()
{
    static PXHTTPClient client;
    return &client;
}

QNetworkAccessManager *PXHTTPClient::manager()
{
    // The manager belongs to the main thread; this check only runs in builds where Q_ASSERT is
    // active.
    Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
    if (!m_manager) {
        // Created on first use and parented to the application object, which deletes it.
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Answers are fetched fresh every time; the engine keeps its own fallback cache.
        m_manager->setCookieJar(nullptr);
    }
    return m_manager;
}

PXHTTPRequest PXHTTPClient::getRequestWithPath(const QString &url) const
{
    PXHTTPRequest r;
    r.url = url;
    r.method = "GET";
    r.setHeader("Content-Type", "application/x-www-form-urlencoded");
    addCommonHeaders(r);
    return r;
}

PXHTTPRequest PXHTTPClient::postRequestWithPath(const QString &url, const QByteArray &bodyData) const
{
    PXHTTPRequest r;
    r.url = url;
    r.method = "POST";
    r.setHeader("Content-Type", "application/x-www-form-urlencoded");
    r.setHeader("Content-Length", QByteArray::number(bodyData.size()));
    addCommonHeaders(r);
    r.body = bodyData;
    return r;
}

PXHTTPRequest PXHTTPClient::postRequestWithPath(const QString &url, const QVariantMap &bodyDictionary,
                                                const QString &fileName, const QByteArray &fileData,
                                                const QString &keyName, const QString &contentType) const
{
    QVariantMap file;
    file.insert(QStringLiteral("fileData"), fileData);
    file.insert(QStringLiteral("keyName"), keyName);
    file.insert(QStringLiteral("fileName"), fileName);
    file.insert(QStringLiteral("contentType"), contentType);
    return multipart(url, bodyDictionary, QVariantList{file});
}

PXHTTPRequest PXHTTPClient::postRequestWithPath(const QString &url, const QVariantMap &bodyDictionary,
                                                const QVariantList &files) const
{
    return multipart(url, bodyDictionary, files);
}

bool PXHTTPClient::decodeContent(const QByteArray &encoding, const QByteArray &body, QByteArray *out,
                                 qsizetype maxBytes)
{
    // Encoding names are compared trimmed and lower-cased, so " GZIP" counts as gzip.
    const QByteArray enc = encoding.trimmed().toLower();
    if (enc.isEmpty() || enc == "identity") {
        *out = body;
        return true;
    }
    // Encodings other than gzip and deflate are passed through as received rather than failing.
    if (enc != "gzip" && enc != "x-gzip" && enc != "deflate") {
        *out = body;
        return true;
    }
    z_stream zs{};
    // 15 + 32: detect gzip or zlib headers automatically.
    if (inflateInit2(&zs, 15 + 32) != Z_OK)
        return false;
    QByteArray result;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    zs.avail_in = uInt(body.size());
    // Output is produced 16384 bytes at a time and appended to result after each inflate call.
    char chunk[16384];
    int rc = Z_OK;
    bool triedRaw = false;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // The raw retry happens at most once, only for deflate and only before any byte was
        // produced, so output from two decoders is never mixed; it restarts from the first input
        // byte with windowBits -15.
        if (rc == Z_DATA_ERROR && enc == "deflate" && !triedRaw && result.isEmpty()) {
            // Some servers send raw deflate without the zlib wrapper.
            triedRaw = true;
            inflateEnd(&zs);
            zs = z_stream{};
            if (inflateInit2(&zs, -15) != Z_OK)
                return false;
            zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
            zs.avail_in = uInt(body.size());
            rc = Z_OK;
            continue;
        }
        // Any other zlib code, including Z_BUF_ERROR when no progress is possible, ends decoding
        // with *out untouched.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            return false;
        }
        result.append(chunk, qsizetype(sizeof chunk - zs.avail_out));
        // Checked after each chunk, so at most maxBytes plus one chunk is held before failing:
        // with the default, 33554432 + 16384 bytes.
        if (result.size() > maxBytes) {
            inflateEnd(&zs);
            return false;
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            break;  // input ended without the stream end: truncated
    }
    inflateEnd(&zs);
    // Only a stream that reached its end counts; a truncated body fails instead of returning
    // partial data.
    if (rc != Z_STREAM_END)
        return false;
    *out = result;
    return true;
}

QNetworkReply *PXHTTPClient::start(const PXHTTPRequest &request, Completion completion)
{
    return startOn(manager(), request, std::move(completion));
}

QNetworkReply *PXHTTPClient::startOn(QNetworkAccessManager *manager, const PXHTTPRequest &request, Completion completion)
{
    // Tolerant parsing accepts URL text that a strict parse would refuse.
    QNetworkRequest req{QUrl(request.url, QUrl::TolerantMode)};
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    // Qt aborts the transfer when no data moves for timeoutMs milliseconds, 45000 unless the
    // caller changed it.
    req.setTransferTimeout(request.timeoutMs);
    // Replies neither come from nor go into Qt's network cache.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QNetworkReply *reply = nullptr;
    // Any method other than GET and POST goes as a custom verb carrying the body.
    if (request.method == "GET")
        reply = manager->get(req);
    else if (request.method == "POST")
        reply = manager->post(req, request.body);
    else
        reply = manager->sendCustomRequest(req, request.method, request.body);

    // The reply is the connection's context, so the handler is dropped if the reply is deleted
    // first; finished fires once, so the completion runs once.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completion = std::move(completion)] {
        // Deferred deletion keeps the reply readable for the rest of this handler.
        reply->deleteLater();
        Result result;
        // 0 when no HTTP status arrived, as for a transport error or abort; Result::answered
        // relies on that.
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An aborted reply (cancelled, its service released, or timed out) is closed: there is
        // nothing to read, and reading it would only make Qt complain.
        const bool cancelled = reply->error() == QNetworkReply::OperationCanceledError;
        const QByteArray raw = !cancelled && reply->isOpen() ? reply->readAll() : QByteArray();
        // Cancellation is tested before the status, so an aborted reply is reported as cancelled
        // even if a status had arrived.
        if (cancelled) {
            result.cancelled = true;
            result.errorString = reply->errorString();
        } else if (result.status < 200 || result.status > 299) {
            result.errorString = reply->error() != QNetworkReply::NoError
                                     ? reply->errorString()
                                     : QStringLiteral("HTTP status %1").arg(result.status);
            // An answer with another status keeps its body; a transport error has none.
            if (result.status > 0 && !decodeContent(reply->rawHeader("Content-Encoding"), raw, &result.body))
                result.body.clear();
        } else if (reply->error() != QNetworkReply::NoError) {
            // A 2xx status with a Qt error still fails, carrying Qt's text.
            result.errorString = reply->errorString();
        } else if (!decodeContent(reply->rawHeader("Content-Encoding"), raw, &result.body)) {
            // Qt does not inflate on its own once Accept-Encoding is set by hand.
            result.errorString = QStringLiteral("corrupt content encoding");
        } else {
            // The only place ok becomes true: 2xx, no Qt error and a body that decoded.
            result.ok = true;
        }
        // Runs on the thread of the reply's manager, the main thread when started through start.
        completion(result);
    });
    return reply;
}

PXHTTPClient::Result PXHTTPClient::sendSynchronously(const PXHTTPRequest &request)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Also refused when no application object exists, since the exchange needs the main thread's
    // event loop.
    if (!app || QThread::currentThread() == app->thread()) {
        Result refused;
        refused.errorString = QStringLiteral("synchronous request refused on the main thread");
        return refused;
    }
    struct Shared {
        PXParkedWait done;
        Result result;
    };
    // Shared ownership keeps the result slot alive when the wait gives up first, so a late
    // completion still writes into a live object.
    auto shared = std::make_shared<Shared>();
    // The request is copied into the task and started on the main thread, where manager() must be
    // called.
    dispatch_main_async([shared, request] {
        sharedClient()->start(request, [shared](const Result &r) {
            shared->result = r;
            shared->done.signal();
        });
    });
    // The transfer time-out ends the exchange; the margin covers a main thread that is busy.
    if (!shared->done.wait(request.timeoutMs + 5000)) {
        // Reached after the time-out plus 5000 ms, for example 65000 ms for a 60000 ms request.
        Result timedOut;
        timedOut.errorString = QStringLiteral("no answer in time");
        return timedOut;
    }
    return shared->result;
}
