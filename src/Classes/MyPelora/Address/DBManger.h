#pragma once

#include "Classes/MyPelora/Address/PXAddressItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// The region database: Documents/address.sqlite, table `address` (id, name, parent_id, is_cod,
// is_to_door; all text), seeded from the bundle's copy. Class operations only; each runs its
// statement with every value bound as a parameter. Changes open the database file and close it
// again before returning; lookups do the same unless a LookupSession is alive, in which case they
// share its one open connection and prepared statements (a region picker on screen turns its
// columns many times). A database that cannot be opened gives empty lookups and failed changes.
// Main thread only.
class DBManger
{
public:
    DBManger() = delete;

    // One row of a region update, its values already taken as UTF-8 text (null: missing, bound
    // as NULL). The texts may view the answer's own strings: they are read only during the call
    // that applies them.
    struct UpdateRow {
        QByteArray action;
        QByteArray id;
        QByteArray parentId;
        QByteArray name;
        QByteArray isCod;
        QByteArray isToDoor;
    };

    // While one lives, lookups (selectAddress, selectExitAddress) share one open connection. A
    // region panel holds one from its first lookup for as long as it exists; sessions may nest.
    class LookupSession
    {
    public:
        LookupSession();
        ~LookupSession();
        LookupSession(const LookupSession &) = delete;
        LookupSession &operator=(const LookupSession &) = delete;
    };
    static bool hasLookupSession();

    static constexpr const char *kDatabaseName = "address.sqlite";
    static constexpr const char *kBundleName = "PXEngineBundle.bundle";

    // Copies the bundle's database into the documents folder when no file is there, or when the
    // file there is not a sound region database (that one is first moved aside to
    // "address.sqlite.damaged"). True when the seed was copied.
    static bool copyBundleToDocument();
    // The regions whose parent_id is `parentId`, in the table's row order.
    static QList<PXAddressItem> selectAddress(const QString &parentId);
    // Whether a row with this id exists.
    static bool selectExitAddress(const QString &addressId);
    static bool insertAddress(const QString &parentId, const QString &addressName, const QString &addressId,
                              const QString &isCod, const QString &isToDoor);
    static bool deleteAddress(const QString &addressId);
    // Applies an update on one connection in one transaction: "del" removes the rows of the id,
    // "add" inserts a row unless its id exists, other actions are skipped. Any failed statement
    // rolls the whole update back and gives false.
    static bool applyUpdateRows(const QList<UpdateRow> &rows);

    static QUrl applicationDocumentsDirectory();
    // The path of `fileName` in the documents folder; empty for a null or unsafe name.
    static QString documentPath(const QString &fileName);
    static QString databasePath();
};
