#pragma once

#include "platform/foundation/PXJson.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

class QNetworkRequest;

// A post's picture: none, an image (uploaded as JPEG) or a picture address.
using PXWeiBoPicture = std::variant<std::monostate, QImage, QString>;

// The request side the two microblog engines share. Their REST interfaces are called directly
// (no mall envelope, no signature): a form of key=value pairs in the dictionary's (sorted key)
// order, values as given, since the compose screen escapes the post text itself and the peers
// read the pairs in that order.
//
// Every call blocks its thread until the answer, the time-out or an error; callers run them on
// the global pool, never on the main thread. The hosts are settings, so tests and the local
// mall point them at its stand-ins.
class PXWeiBoEngine
{
public:
    // The time-out of every request but the picture upload.
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kUploadTimeoutMs = 10000;

    // "POST": the pairs, UTF-8, as the body; anything else: a GET of "<url>?<pairs>". The answer
    // body as text; absent when nothing came back (transport error, time-out).
    static std::optional<QString> openUrl(const QString &url, const QString &method,
                                          const QMap<QString, QString> &dict);
    // The form text of the pairs.
    static QString formText(const QMap<QString, QString> &dict);
    // Sends a prepared request and waits; absent when nothing came back.
    static std::optional<QByteArray> send(const QNetworkRequest &request, const QByteArray &method,
                                          const QByteArray &body, int timeoutMs);

    // A text of an answer: strings as they are, numbers as "%@" prints them, anything else
    // (absent, null, lists, objects) empty.
    static QString text(const PXJson &value);

    // Configuration (settings).
    static QString redirectUri();          // "share_redirect_uri", the mall's home-page address
    static QString setting(const char *key);
};
