#pragma once

// Small HTTP helpers of the mall server: parameter parsing, answer framing, gzip.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct MallHttpResponse;

namespace mallhttp {

// Parses "a=1&b=x+y" (form encoding: '+' is a space, %XX decoded, UTF-8) into params. A later
// duplicate key replaces an earlier one, as a PHP server reads them. With keepExisting, keys
// already present are left alone (the query wins over the body).
void addFormParams(QMap<QString, QString> &params, const QByteArray &encoded, bool keepExisting = false);

// One part of a multipart/form-data body, in body order.
struct MultipartPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;   // empty when the part names none
    QByteArray data;
    bool isFile = false;      // the part carries a file name
};
QList<MultipartPart> multipartParts(const QByteArray &contentType, const QByteArray &body);

// The text fields of a multipart/form-data body; a file field records its file name.
void addMultipartParams(QMap<QString, QString> &params, const QByteArray &contentType, const QByteArray &body);

// Status line, headers and (unless head) body. Content-Length is always that of the body.
QByteArray serialize(const MallHttpResponse &response, bool head, bool keepAlive);

QByteArray reasonPhrase(int status);

// gzip framing (RFC 1952), not the zlib framing of qCompress.
QByteArray gzip(const QByteArray &data);
QByteArray gunzip(const QByteArray &data);   // empty on error

// True when an Accept-Encoding header value accepts gzip (a "gzip;q=0" refusal counts as no).
bool acceptsGzip(const QByteArray &acceptEncoding);

// 32 upper-case hexadecimal digits of the MD5 of the UTF-8 text.
QString md5Upper(const QString &text);

// True for a port the server must not take when it picks one itself: the client rewrites
// every ":82" inside a URL, so a port whose number starts with "82" would be mangled.
bool portAvoided(quint16 port);

// RFC 7231 date, e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
QByteArray httpDate(qint64 secondsSince1970);
qint64 parseHttpDate(const QByteArray &text);   // -1 when unreadable

} // namespace mallhttp
