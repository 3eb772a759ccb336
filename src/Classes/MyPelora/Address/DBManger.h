#pragma once

#include "Classes/MyPelora/Address/PXAddressItem.h"

#include <QList>
#include <QString>
#include <QUrl>

// The region database: Documents/address.sqlite, table `address` (id, name, parent_id, is_cod,
// is_to_door; all text), seeded from the bundle's copy. Class operations only; each opens the
// database file, runs its statement with every value bound as a parameter, and closes it again
// before returning, so no connection outlives a call. A database that cannot be opened gives
// empty lookups and failed changes. Main thread only.
class DBManger
{
public:
    DBManger() = delete;

    // One row of a region update, its values already taken as text (null: missing).
    struct UpdateRow {
        QString action;
        QString id;
        QString parentId;
        QString name;
        QString isCod;
        QString isToDoor;
    };

    static constexpr const char *kDatabaseName = "address.sqlite";
    static constexpr const char *kBundleName = "PXEngineBundle.bundle";

    // Copies the bundle's database into the documents folder when no file is there.
    static void copyBundleToDocument();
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
