#include "Classes/MyPelora/Address/DBManger.h"

#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"

#include <QFile>
#include <QHash>

#include <sqlite3.h>

namespace {

// Statements of the region table; values are always bound, never spliced into the text.
constexpr const char *kRegionSelectByParentSql = "SELECT * FROM address WHERE parent_id = ?";
constexpr const char *kRegionSelectByIdSql = "SELECT * FROM address WHERE id = ?";
constexpr const char *kRegionInsertSql =
    "INSERT INTO address (parent_id, name, id, is_cod, is_to_door) VALUES (?, ?, ?, ?, ?)";
constexpr const char *kRegionDeleteSql = "DELETE FROM address WHERE id = ?";

using RegionRow = QHash<QString, QString>;

// One open connection to the region database; closed when it goes out of scope. Each statement
// text is prepared once per connection and reused (reset, bindings cleared) for later calls, so
// an update of many rows prepares its two or three statements once.
class RegionConnection
{
public:
    RegionConnection()
    {
        const QByteArray path = QFile::encodeName(DBManger::databasePath());
        // No CREATE flag: a missing file is a failure, never an empty new database.
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~RegionConnection()
    {
        for (sqlite3_stmt *stmt : std::as_const(m_statements))
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    RegionConnection(const RegionConnection &) = delete;
    RegionConnection &operator=(const RegionConnection &) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Runs one statement with the values bound as text (a null value binds NULL); each result
    // row becomes a column-name -> value map. False when the statement fails.
    bool run(const char *sql, const QList<QString> &values, QList<RegionRow> *rows = nullptr)
    {
        sqlite3_stmt *stmt = statement(sql);
        if (!stmt)
            return false;
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].isNull()) {
                sqlite3_bind_null(stmt, i + 1);
            } else {
                const QByteArray text = values[i].toUtf8();
                sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        QList<QString> names;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!rows)
                continue;
            const int columns = sqlite3_column_count(stmt);
            if (names.isEmpty())
                for (int c = 0; c < columns; ++c)
                    names.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
            RegionRow row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                row.insert(names.at(c), text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)) : QString());
            }
            rows->append(row);
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }
    bool exec(const char *sql) { return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3_stmt *statement(const char *sql)
    {
        if (!m_db)
            return nullptr;
        if (sqlite3_stmt *stmt = m_statements.value(sql))
            return stmt;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        m_statements.insert(sql, stmt);
        return stmt;
    }

    sqlite3 *m_db = nullptr;
    QHash<const char *, sqlite3_stmt *> m_statements;   // by statement text (the constants above)
};

// The connection of the live lookup sessions (main thread only, like the whole class).
RegionConnection *regionSessionConnection = nullptr;
int regionSessionCount = 0;

// Runs `lookup` on the session's connection when one is open, else on a connection of its own.
template <class Lookup>
auto regionLookup(Lookup lookup)
{
    if (regionSessionConnection && regionSessionConnection->isOpen())
        return lookup(*regionSessionConnection);
    RegionConnection db;
    return lookup(db);
}

bool regionExists(RegionConnection &db, const QString &id)
{
    QList<RegionRow> rows;
    return db.run(kRegionSelectByIdSql, {id}, &rows) && !rows.isEmpty();
}

bool regionInsert(RegionConnection &db, const DBManger::UpdateRow &r)
{
    return db.run(kRegionInsertSql, {r.parentId, r.name, r.id, r.isCod, r.isToDoor});
}

// One update row on the open connection; false when a statement failed.
bool regionApplyRow(RegionConnection &db, const DBManger::UpdateRow &row)
{
    if (row.action == QLatin1String("del")) {
        const bool ok = db.run(kRegionDeleteSql, {row.id});
        PXLOG(ok ? QStringLiteral("删除地址成功") : QStringLiteral("删除地址失败"));
        return ok;
    }
    if (row.action != QLatin1String("add"))
        return true;
    if (regionExists(db, row.id))
        return true;   // the stored row keeps its name, parent and flags
    const bool ok = regionInsert(db, row);
    PXLOG(ok ? QStringLiteral("更新地址成功") : QStringLiteral("更新地址失败"));
    return ok;
}

} // namespace

QUrl DBManger::applicationDocumentsDirectory()
{
    return QUrl::fromLocalFile(PXPaths::documentsDirectory());
}

QString DBManger::documentPath(const QString &fileName)
{
    if (fileName.isNull())
        return {};
    return PXPaths::childPath(PXPaths::documentsDirectory(), fileName);
}

QString DBManger::databasePath()
{
    return documentPath(QString::fromLatin1(kDatabaseName));
}

void DBManger::copyBundleToDocument()
{
    const QString target = databasePath();
    if (target.isEmpty() || QFile::exists(target))
        return;
    const QString seed = NSBundle::mainBundle()->pathForResource(QStringLiteral("address"), QStringLiteral("sqlite"),
                                                                 QString::fromLatin1(kBundleName));
    if (seed.isEmpty() || !QFile::copy(seed, target))
        return;
    // The bundle's copy may be read-only; the documents copy takes updates.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

DBManger::LookupSession::LookupSession()
{
    if (regionSessionCount++ == 0)
        regionSessionConnection = new RegionConnection();
}

DBManger::LookupSession::~LookupSession()
{
    if (--regionSessionCount == 0) {
        delete regionSessionConnection;
        regionSessionConnection = nullptr;
    }
}

bool DBManger::hasLookupSession()
{
    return regionSessionCount > 0;
}

QList<PXAddressItem> DBManger::selectAddress(const QString &parentId)
{
    QList<PXAddressItem> items;
    if (parentId.isNull())
        return items;
    QList<RegionRow> rows;
    if (!regionLookup([&](RegionConnection &db) { return db.run(kRegionSelectByParentSql, {parentId}, &rows); }))
        return items;
    items.reserve(rows.size());
    for (const RegionRow &row : rows) {
        PXAddressItem item;
        item.addressId = row.value(QStringLiteral("id"));
        item.addressName = row.value(QStringLiteral("name"));
        item.isCOD = row.value(QStringLiteral("is_cod"));
        item.isToDoor = row.value(QStringLiteral("is_to_door"));
        item.parentId = row.value(QStringLiteral("parent_id"));
        items.append(item);
    }
    return items;
}

bool DBManger::selectExitAddress(const QString &addressId)
{
    return regionLookup([&](RegionConnection &db) { return regionExists(db, addressId); });
}

bool DBManger::insertAddress(const QString &parentId, const QString &addressName, const QString &addressId,
                             const QString &isCod, const QString &isToDoor)
{
    RegionConnection db;
    return regionInsert(db, {QStringLiteral("add"), addressId, parentId, addressName, isCod, isToDoor});
}

bool DBManger::deleteAddress(const QString &addressId)
{
    RegionConnection db;
    return db.run(kRegionDeleteSql, {addressId});
}

bool DBManger::applyUpdateRows(const QList<UpdateRow> &rows)
{
    RegionConnection db;
    if (!db.exec("BEGIN IMMEDIATE"))
        return false;
    for (const UpdateRow &row : rows) {
        if (!regionApplyRow(db, row)) {
            db.exec("ROLLBACK");
            return false;
        }
    }
    if (db.exec("COMMIT"))
        return true;
    db.exec("ROLLBACK");
    return false;
}
