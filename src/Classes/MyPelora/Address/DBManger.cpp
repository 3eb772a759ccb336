#include "Classes/MyPelora/Address/DBManger.h"

#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"

#include <QFile>
#include <QHash>

#include <initializer_list>
#include <optional>
#include <utility>

#include <sqlite3.h>

namespace {

// Statements of the region table; values are always bound, never spliced into the text.
constexpr const char *kRegionSelectByParentSql = "SELECT * FROM address WHERE parent_id = ?";
// Existence only: answered from the id index, the row itself is not read.
constexpr const char *kRegionIdExistsSql = "SELECT 1 FROM address WHERE id = ? LIMIT 1";
constexpr const char *kRegionInsertSql =
    "INSERT INTO address (parent_id, name, id, is_cod, is_to_door) VALUES (?, ?, ?, ?, ?)";
constexpr const char *kRegionDeleteSql = "DELETE FROM address WHERE id = ?";

using RegionRow = QHash<QString, QString>;

// A result column as text (a NULL value: a null text).
QString regionColumnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// Where a region row's values stand in a result, found by column name.
struct RegionColumns {
    int id = -1;
    int name = -1;
    int parentId = -1;
    int isCod = -1;
    int isToDoor = -1;

    explicit RegionColumns(sqlite3_stmt *stmt)
    {
        const std::pair<const char *, int *> names[] = {
            {"id", &id}, {"name", &name}, {"parent_id", &parentId}, {"is_cod", &isCod}, {"is_to_door", &isToDoor}};
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            for (const auto &[columnName, index] : names)
                if (qstrcmp(sqlite3_column_name(stmt, c), columnName) == 0)
                    *index = c;
    }
    static QString text(sqlite3_stmt *stmt, int column) { return column < 0 ? QString() : regionColumnText(stmt, column); }
    // A flag column ("0" or "1" in every row): those two texts are shared, not made per row.
    static QString flag(sqlite3_stmt *stmt, int column)
    {
        static const QString kRegionFlagTexts[] = {QStringLiteral("0"), QStringLiteral("1")};
        if (column >= 0 && sqlite3_column_bytes(stmt, column) == 1) {
            const char c = *reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
            if (c == '0' || c == '1')
                return kRegionFlagTexts[c - '0'];
        }
        return text(stmt, column);
    }
};

// One open connection to the region database; closed when it goes out of scope. Each statement
// text is prepared once per connection and reused (reset, bindings cleared) for later calls, so
// an update of many rows prepares its two or three statements once.
class RegionConnection
{
public:
    RegionConnection()
    {
        const QByteArray path = QFile::encodeName(DBManger::databasePath());
        // No CREATE flag: a missing file is a failure, never an empty new database. No mutexes:
        // a connection is used on the main thread only.
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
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

    // Runs one statement with the values bound as UTF-8 text (a null value binds NULL) and hands
    // each result row to `onRow` (the statement, positioned on the row). False when it fails. The
    // values are bound without a copy: they outlive the statement's run, and the bindings are
    // cleared before returning.
    template <class OnRow>
    bool step(const char *sql, std::initializer_list<QByteArray> values, OnRow onRow)
    {
        sqlite3_stmt *stmt = statement(sql);
        if (!stmt)
            return false;
        int index = 0;
        for (const QByteArray &value : values) {
            ++index;
            if (value.isNull())
                sqlite3_bind_null(stmt, index);
            else
                sqlite3_bind_text(stmt, index, value.constData(), int(value.size()), SQLITE_STATIC);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }
    // The same, each result row as a column-name -> value map.
    bool run(const char *sql, std::initializer_list<QByteArray> values, QList<RegionRow> *rows = nullptr)
    {
        return step(sql, values, [rows](sqlite3_stmt *stmt) {
            if (!rows)
                return;
            RegionRow row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)), regionColumnText(stmt, c));
            rows->append(row);
        });
    }
    // Rows the last change inserted or deleted.
    int changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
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

// Whether a row of this id is stored; nullopt when the lookup failed.
std::optional<bool> regionExists(RegionConnection &db, const QByteArray &id)
{
    bool found = false;
    if (!db.step(kRegionIdExistsSql, {id}, [&found](sqlite3_stmt *) { found = true; }))
        return std::nullopt;
    return found;
}

bool regionInsert(RegionConnection &db, const DBManger::UpdateRow &r)
{
    return db.run(kRegionInsertSql, {r.parentId, r.name, r.id, r.isCod, r.isToDoor});
}

// One update row on the open connection; false when a statement failed.
bool regionApplyRow(RegionConnection &db, const DBManger::UpdateRow &row)
{
    if (row.action == "del") {
        const bool ok = db.run(kRegionDeleteSql, {row.id});
        PXLOG(ok ? QStringLiteral("删除地址成功") : QStringLiteral("删除地址失败"));
        return ok;
    }
    if (row.action != "add")
        return true;
    // A stored id keeps its row (name, parent and flags). The probe and the plain insert are two
    // prepared statements: one INSERT ... SELECT ... WHERE NOT EXISTS on the same table would
    // stage every row in a temporary table first, which costs more than the probe.
    const std::optional<bool> stored = regionExists(db, row.id);
    if (stored.value_or(false))
        return true;
    const bool ok = stored && regionInsert(db, row);
    PXLOG(ok ? QStringLiteral("更新地址成功") : QStringLiteral("更新地址失败"));
    return ok;
}

// Whether the file is a sound region database: SQLite's quick check passes and the region table
// answers with every column the lookups read. An empty file opens as an empty database, which
// fails the second test.
bool regionDatabaseSound(const QString &path)
{
    sqlite3 *db = nullptr;
    bool sound = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                 nullptr) == SQLITE_OK;
    sqlite3_stmt *stmt = nullptr;
    if (sound && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *verdict = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        sound = verdict && qstrcmp(verdict, "ok") == 0;
    } else {
        sound = false;
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sound) {
        sound = sqlite3_prepare_v2(db, "SELECT id, name, parent_id, is_cod, is_to_door FROM address LIMIT 1", -1, &stmt,
                                   nullptr) == SQLITE_OK;
        const int rc = sound ? sqlite3_step(stmt) : SQLITE_ERROR;
        sound = rc == SQLITE_ROW || rc == SQLITE_DONE;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return sound;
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

bool DBManger::copyBundleToDocument()
{
    const QString target = databasePath();
    if (target.isEmpty())
        return false;
    if (QFile::exists(target)) {
        if (regionDatabaseSound(target))
            return false;
        // Emptied, cut or overwritten: kept aside for a look, and the seed takes its place, so
        // the pickers are not left empty on every later launch.
        PXLOG(QStringLiteral("region database damaged: moved aside and seeded again"));
        const QString aside = target + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (!QFile::rename(target, aside) && !QFile::remove(target))
            return false;
    }
    const QString seed = NSBundle::mainBundle()->pathForResource(QStringLiteral("address"), QStringLiteral("sqlite"),
                                                                 QString::fromLatin1(kBundleName));
    if (seed.isEmpty() || !QFile::copy(seed, target))
        return false;
    // The bundle's copy may be read-only; the documents copy takes updates.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return true;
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
    std::optional<RegionColumns> columns;
    const bool ok = regionLookup([&](RegionConnection &db) {
        return db.step(kRegionSelectByParentSql, {parentId.toUtf8()}, [&](sqlite3_stmt *stmt) {
            if (!columns)
                columns.emplace(stmt);
            PXAddressItem item;
            item.addressId = RegionColumns::text(stmt, columns->id);
            item.addressName = RegionColumns::text(stmt, columns->name);
            item.isCOD = RegionColumns::flag(stmt, columns->isCod);
            item.isToDoor = RegionColumns::flag(stmt, columns->isToDoor);
            // Every row matched parent_id = parentId byte for byte: the caller's text is shared.
            item.parentId = parentId;
            items.append(std::move(item));
        });
    });
    if (!ok)
        items.clear();
    return items;
}

bool DBManger::selectExitAddress(const QString &addressId)
{
    return regionLookup([&](RegionConnection &db) { return regionExists(db, addressId.toUtf8()).value_or(false); });
}

bool DBManger::insertAddress(const QString &parentId, const QString &addressName, const QString &addressId,
                             const QString &isCod, const QString &isToDoor)
{
    RegionConnection db;
    return regionInsert(db, {QByteArrayLiteral("add"), addressId.toUtf8(), parentId.toUtf8(), addressName.toUtf8(), isCod.toUtf8(),
                             isToDoor.toUtf8()});
}

bool DBManger::deleteAddress(const QString &addressId)
{
    RegionConnection db;
    return db.run(kRegionDeleteSql, {addressId.toUtf8()});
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
