/*
 * Stateless helpers for the HTTP side. They parse URL-encoded and multipart forms into a parameter
 * map, turn a response into raw HTTP/1.1 bytes, compress and expand gzip data with zlib, and read
 * Accept-Encoding. They also give the MD5 hex of a text, test for avoided ports, and write and
 * read HTTP dates. The parse helpers only add keys to the map they are given. Failure shows up as
 * an empty result, or -1 from parseHttpDate, and never as an exception.
 */
#include "MallHttpUtil.h"

#include "MallServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <zlib.h>

namespace mallhttp {

namespace {

// '+' becomes a space before percent decoding, so an encoded plus survives: "a+b%2B" gives "a b+".
QString formDecode(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// The parameter name is compared case-insensitively with name, which callers pass in lower case.
// The whole name must match, so "name" does not match "filename". The first match wins, and one
// pair of surrounding quotes is stripped: `form-data; name="f"` with "name" gives f.
QByteArray headerParam(const QByteArray &header, const QByteArray &name)
{
    // name=value or name="value" inside a header such as Content-Disposition.
    const QList<QByteArray> pieces = header.split(';');
    for (QByteArray piece : pieces) {
        piece = piece.trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0 || piece.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

// Empty pieces, as in "a=1&&b=2", are skipped. A key without '=' gets an empty value, and an empty
// key is dropped. Without keepExisting, QMap::insert overwrites, so "a=1&a=2" leaves a=2.
void addFormParams(QMap<QString, QString> &params, const QByteArray &encoded, bool keepExisting)
{
    const QList<QByteArray> pairs = encoded.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QString key = formDecode(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : formDecode(pair.mid(eq + 1));
        if (key.isEmpty() || (keepExisting && params.contains(key)))
            continue;
        params.insert(key, value);
    }
}

// Walks from delimiter to delimiter. After each "--boundary" it stops on a following "--", which
// closes the body, and skips a CRLF. It then takes the headers up to the blank line and the data
// up to the CRLF before the next delimiter. Parsing stops at the first part that lacks a header
// end or a following delimiter, and the parts already read are kept. Parts without a name are left
// out.
QList<MultipartPart> multipartParts(const QByteArray &contentType, const QByteArray &body)
{
    QList<MultipartPart> parts;
    const QByteArray boundary = headerParam(contentType, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            break;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            break;
        // Header lines are split on '\n' only; trimmed() removes the '\r' left at the end of each.
        const QList<QByteArray> headerLines = body.mid(pos, headersEnd - pos).split('\n');
        MultipartPart part;
        for (const QByteArray &line : headerLines) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray header = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (header == "content-type") {
                part.contentType = value;
            } else if (header == "content-disposition") {
                part.name = headerParam(value, "name");
                // Any "filename=" makes the part a file, even with an empty value, so an empty
                // file field still counts as a file.
                part.isFile = value.toLower().contains("filename=");
                part.fileName = headerParam(value, "filename");
            }
        }
        part.data = body.mid(headersEnd + 4, next - headersEnd - 4);
        if (!part.name.isEmpty())
            parts.append(part);
        // Stepping over the CRLF and searching again lands on the same delimiter that was found as
        // next.
        pos = next + 2;
        pos = body.indexOf(delimiter, pos);
    }
    return parts;
}

// A key already in params is never replaced, and among parts that share a name the first one wins.
// A file field stores its file name, not its contents.
void addMultipartParams(QMap<QString, QString> &params, const QByteArray &contentType, const QByteArray &body)
{
    for (const MultipartPart &part : multipartParts(contentType, body)) {
        const QString name = QString::fromUtf8(part.name);
        if (!params.contains(name))
            params.insert(name, QString::fromUtf8(part.isFile ? part.fileName : part.data));
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // A code not listed still gets a phrase, so 418 gives the status line "HTTP/1.1 418 Status".
    default: return "Status";
    }
}

QByteArray serialize(const MallHttpResponse &response, bool head, bool keepAlive)
{
    QByteArray out;
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Server: mall-server\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // 204 and 304 carry no body and no length.
    if (response.status != 204 && response.status != 304)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // Extra headers follow the fixed ones in list order, and Connection always comes last before
    // the blank line.
    for (const auto &h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    // For HEAD the body is left out but its length has already been announced above.
    if (!head && response.status != 204 && response.status != 304)
        out += response.body;
    return out;
}

QByteArray gzip(const QByteArray &data)
{
    z_stream zs{};
    // windowBits 15 + 16 asks zlib for the gzip header and trailer.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    // The output is sized once, from deflateBound plus 32 spare bytes, so that a single deflate
    // call with Z_FINISH can finish. If that call does not reach Z_STREAM_END, the result is
    // empty.
    out.resize(qsizetype(deflateBound(&zs, uLong(data.size())) + 32));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const qsizetype produced = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(produced);
    return out;
}

QByteArray gunzip(const QByteArray &data)
{
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return {};
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    // Inflates in 16 KiB chunks and appends what each pass produced, for as long as zlib reports
    // progress. Only a stream that reaches its end is returned, so truncated or corrupt input
    // gives an empty array.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// Only the first gzip or x-gzip entry decides. Any q parameter of zero or less refuses, and
// anything else accepts: "deflate, gzip;q=0.5" gives true and "gzip;q=0" gives false. A bare "*"
// is not read as gzip.
bool acceptsGzip(const QByteArray &acceptEncoding)
{
    const QList<QByteArray> codings = acceptEncoding.split(',');
    for (const QByteArray &coding : codings) {
        const QList<QByteArray> parts = coding.split(';');
        const QByteArray name = parts.value(0).trimmed().toLower();
        if (name != "gzip" && name != "x-gzip")
            continue;
        for (int i = 1; i < parts.size(); ++i) {
            const QByteArray p = parts[i].trimmed().toLower();
            // An unreadable q value such as "q=abc" converts to 0 and so counts as a refusal.
            if (p.startsWith("q=") && p.mid(2).toDouble() <= 0.0)
                return false;
        }
        return true;
    }
    return false;
}

QString md5Upper(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool portAvoided(quint16 port)
{
    // The test works on the decimal text, and ports stop at 65535, so the only ports matched are
    // 82, 820–829 and 8200–8299.
    return QByteArray::number(port).startsWith("82");
}

QByteArray httpDate(qint64 secondsSince1970)
{
    // The C locale keeps day and month names in English whatever the system locale is.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secondsSince1970, QTimeZone::utc());
    return QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " GMT";
}

qint64 parseHttpDate(const QByteArray &text)
{
    QByteArray t = text.trimmed();
    if (t.endsWith(" GMT"))
        t.chop(4);
    // Only this exact form is read; any other format gives -1. The text is parsed as local time,
    // and setTimeZone then relabels the same clock reading as UTC without shifting it.
    QDateTime d = QLocale::c().toDateTime(QString::fromLatin1(t), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    if (!d.isValid())
        return -1;
    d.setTimeZone(QTimeZone::utc());
    return d.toSecsSinceEpoch();
}

} // namespace mallhttp
