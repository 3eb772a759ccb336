/*
 * Keeps parse_error_log uploads in a MallKeptList that is a child of the server and found by name.
 * It also registers the action and an "error-log" control command that reads the list out. The
 * action accepts only multipart POSTs that carry a url field, stores the udid and url, and answers
 * how many uploads are kept so far. The control command optionally clears the store and then lists
 * every upload as JSON.
 */
#include "MallErrorLog.h"

#include "MallJsonText.h"
#include "MallServer.h"

namespace json = boost::json;
using malljson::jstr;

namespace {
// Shared by the constructor and of(), so both use the same child name.
const QString kErrorLogStoreName = QStringLiteral("MallErrorLogStore");
} // namespace

MallErrorLogStore::MallErrorLogStore(QObject *parent)
    : MallKeptList(kErrorLogStoreName, parent)
{
}

MallErrorLogStore *MallErrorLogStore::of(const MallServer *server)
{
    return childOf<MallErrorLogStore>(server, kErrorLogStoreName);
}

void registerErrorLogActions(MallServer &server)
{
    MallErrorLogStore *store = MallErrorLogStore::of(&server);
    // Reuses an existing store so repeated registration does not add a second one.
    if (!store)
        store = new MallErrorLogStore(&server);
    server.registerAction(QStringLiteral("parse_error_log"), true, [store](const MallRequest &r) -> json::value {
        // The Content-Type prefix is matched case-insensitively, so a trailing boundary parameter
        // is accepted.
        const bool multipart = r.header("Content-Type").toLower().startsWith("multipart/form-data");
        if (r.method != "POST" || !multipart)
            return MallServer::errorAnswer(1002, QStringLiteral("须以表单上传"));
        if (!r.hasParam(QStringLiteral("url")))
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: url"));
        store->add({r.param(QStringLiteral("udid")), r.param(QStringLiteral("url"))});
        // The count is the store's total including earlier uploads, not a per-upload figure.
        return json::object{{"count", qint64(store->uploads().size())}};
    });
    server.registerControlCommand(QStringLiteral("error-log"), [store](const MallRequest &r) {
        // Clearing happens before the list is built, so "clear=1" answers an empty uploads array.
        if (r.param(QStringLiteral("clear")) == QLatin1String("1"))
            store->clear();
        json::array uploads;
        for (const MallErrorLogStore::Upload &u : store->uploads())
            uploads.push_back(json::object{{"udid", jstr(u.udid)}, {"url", jstr(u.url)}});
        return MallServer::jsonResponse(json::object{{"uploads", uploads}});
    });
}
