#include "MallErrorLog.h"

#include "MallJsonText.h"
#include "MallServer.h"

#include <QMutexLocker>

namespace json = boost::json;
using malljson::jstr;

MallErrorLogStore::MallErrorLogStore(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("MallErrorLogStore"));
}

MallErrorLogStore *MallErrorLogStore::of(const MallServer *server)
{
    return server ? server->findChild<MallErrorLogStore *>(QStringLiteral("MallErrorLogStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QList<MallErrorLogStore::Upload> MallErrorLogStore::uploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

void MallErrorLogStore::clear()
{
    QMutexLocker lock(&m_mutex);
    m_uploads.clear();
}

void MallErrorLogStore::add(const Upload &upload)
{
    QMutexLocker lock(&m_mutex);
    m_uploads.append(upload);
}

void registerErrorLogActions(MallServer &server)
{
    MallErrorLogStore *store = MallErrorLogStore::of(&server);
    if (!store)
        store = new MallErrorLogStore(&server);
    server.registerAction(QStringLiteral("parse_error_log"), true, [store](const MallRequest &r) -> json::value {
        const bool multipart = r.header("Content-Type").toLower().startsWith("multipart/form-data");
        if (r.method != "POST" || !multipart)
            return MallServer::errorAnswer(1002, QStringLiteral("须以表单上传"));
        if (!r.hasParam(QStringLiteral("url")))
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: url"));
        store->add({r.param(QStringLiteral("udid")), r.param(QStringLiteral("url"))});
        return json::object{{"count", qint64(store->uploads().size())}};
    });
    server.registerControlCommand(QStringLiteral("error-log"), [store](const MallRequest &r) {
        if (r.param(QStringLiteral("clear")) == QLatin1String("1"))
            store->clear();
        json::array uploads;
        for (const MallErrorLogStore::Upload &u : store->uploads())
            uploads.push_back(json::object{{"udid", jstr(u.udid)}, {"url", jstr(u.url)}});
        return MallServer::jsonResponse(json::object{{"uploads", uploads}});
    });
}
