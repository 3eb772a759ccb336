#pragma once

// Tests and benchmarks: replaces the region database's rows (Documents/address.sqlite, seeded
// from the bundle when missing) by the given rows, through the app's own update path.
// Header only: the programs that include it link the app library.

#include "Classes/MyPelora/Address/DBManger.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"

#include <QFile>

#include <sqlite3.h>

inline bool pxReplaceRegionTable(const QList<DBManger::UpdateRow> &rows)
{
    PXAddressManager::sharedManger()->setDefault();
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(DBManger::databasePath());
    bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "DELETE FROM address", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok && DBManger::applyUpdateRows(rows);
}

inline DBManger::UpdateRow pxRegionRow(const QString &id, const QString &name, const QString &parentId)
{
    return {QByteArrayLiteral("add"), id.toUtf8(), parentId.toUtf8(), name.toUtf8(), QByteArrayLiteral("1"), QByteArrayLiteral("1")};
}
