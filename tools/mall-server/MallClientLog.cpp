/*
 * Keeps every parse_client_log upload in a mutex-guarded list that is a child of the server, and
 * registers the action that fills it. registerClientLogActions finds the store among the server's
 * direct children by object name, or creates one. The handler splits log_data on line feeds, drops
 * empty lines, appends the upload and answers its line count. uploads() and lines() return copies
 * taken under the lock, so readers always see whole uploads.
 */
#include "MallClientLog.h"

#include "MallServer.h"

#include <QMutexLocker>

MallClientLogStore::MallClientLogStore(QObject *parent)
    : QObject(parent)
{
    // of() finds the store by this exact object name, so renaming it here breaks the lookup.
    setObjectName(QStringLiteral("MallClientLogStore"));
}

MallClientLogStore *MallClientLogStore::of(const MallServer *server)
{
    // Only direct children with that name are found; a null server gives nullptr.
    return server ? server->findChild<MallClientLogStore *>(QStringLiteral("MallClientLogStore"),
                                                            Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QList<MallClientLogStore::Upload> MallClientLogStore::uploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

QStringList MallClientLogStore::lines() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    // Lines come out upload by upload, each upload's lines in their own order.
    for (const Upload &u : m_uploads)
        out += u.lines;
    return out;
}

void MallClientLogStore::clear()
{
    QMutexLocker lock(&m_mutex);
    m_uploads.clear();
}

void MallClientLogStore::add(const Upload &upload)
{
    QMutexLocker lock(&m_mutex);
    m_uploads.append(upload);
}

void registerClientLogActions(MallServer &server)
{
    MallClientLogStore *store = MallClientLogStore::of(&server);
    // Reusing an existing store keeps a second registration from adding a second child with the
    // same name.
    if (!store)
        store = new MallClientLogStore(&server);
    server.registerAction(QStringLiteral("parse_client_log"), true,
                          [store](const MallRequest &r) -> boost::json::value {
                              if (!r.hasParam(QStringLiteral("log_data")))
                                  return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: log_data"));
                              MallClientLogStore::Upload upload;
                              upload.udid = r.param(QStringLiteral("udid"));
                              upload.logData = r.param(QStringLiteral("log_data"));
                              // Empty lines are dropped: "a\n\nb\n" splits into "a", "", "b", ""
                              // and keeps two lines.
                              for (const QString &line : upload.logData.split(QLatin1Char('\n'))) {
                                  if (!line.isEmpty())
                                      upload.lines.append(line);
                              }
                              // Counted before add(), so the answer is this upload's line count
                              // and not the store's total.
                              const qint64 count = upload.lines.size();
                              store->add(upload);
                              return boost::json::object{{"count", count}};
                          });
}
