#pragma once

// Asking the mall server in-process (MallServer::handle) with requests signed here: a settings
// file whose salts are "salt", the signed envelope of an action, and the answer as JSON.

#include "MallHttpUtil.h"
#include "MallServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

// Writes the settings file into `dir`; its path.
inline QString mallWriteTestSettings(const QTemporaryDir &dir)
{
    const QString settings = dir.filePath(QStringLiteral("settings.json"));
    QFile f(settings);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"signature_salt_ipad":"salt","signature_salt_other":"salt","signature_time_window_seconds":300})");
    return settings;
}

// The signed envelope of `action` from the tablet `udid`, at the server's clock.
inline MallRequest mallSignedRequest(const MallServer &server, const QString &action, const QString &udid,
                                     const QByteArray &method = "GET")
{
    const qint64 now = server.now();
    MallRequest r;
    r.method = method;
    r.path = QStringLiteral("/index.php");
    r.action = action;
    r.params = {{QStringLiteral("action"), action},
                {QStringLiteral("user_client"), QStringLiteral("ipad")},
                {QStringLiteral("client_version"), QStringLiteral("3.4.5")},
                {QStringLiteral("udid"), udid},
                {QStringLiteral("union_id"), QStringLiteral("P-1")},
                {QStringLiteral("timestamp"), QString::number(now)},
                {QStringLiteral("time_code"), mallhttp::md5Upper(QStringLiteral("%1,%2,salt,%3").arg(action).arg(now).arg(udid))}};
    return r;
}

// The answer to `r` as a JSON object (empty when the answer is none).
inline boost::json::object mallAnswerOf(MallServer &server, const MallRequest &r)
{
    const MallServer::Outcome out = server.handle(r);
    boost::system::error_code ec;
    boost::json::value v =
        boost::json::parse(boost::json::string_view(out.response.body.constData(), size_t(out.response.body.size())), ec);
    return v.is_object() ? v.as_object() : boost::json::object{};
}
