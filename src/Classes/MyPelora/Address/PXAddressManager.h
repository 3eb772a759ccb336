#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class PXTimestampService;

// One region as a lookup returns it.
class PXAddressItem
{
public:
    QString addressId;
    QString addressName;
    QString parentId;
    QString isCOD;
    QString isToDoor;
};

// The region table of delivery addresses. The launch asks it for the server's changes since
// its last update; changed rows are applied to the local table (rows by id; "delete" removes
// one) and the update date is kept. A failed answer keeps the old table. Region pickers ask it
// for the provinces and the children of a region; those lookups go through an index by parent
// built once per table, so a choice costs what its children cost, not what the table holds.
// Main thread only.
class PXAddressManager : public QObject
{
    Q_OBJECT
public:
    static PXAddressManager *sharedManger();
    ~PXAddressManager() override;

    // Asks for region changes since the stored update date ("20111201" before the first one).
    void checkUpdate();
    void checkUpdateFinished(const PXModelPtr &model);

    // The local table: region id -> row (px_id, name, parent_id, is_available, is_cod,
    // is_to_door).
    QVariantMap regionTable() const;
    QString lastUpdateDate() const;

    // The root region whose children are the provinces.
    static constexpr const char *kRootRegionId = "9000";
    // The provinces: the children of the root region, in table order.
    QList<PXAddressItem> getAllProvinceAddressItem();
    // The regions whose parent is `parentId`, in table order; empty for none.
    QList<PXAddressItem> filterAddressItemByParentId(const QString &parentId);
    // Forgets the index, so the next lookup reads the table file again.
    void reloadRegionIndex() { indexBuilt_ = false; childrenByParent_.clear(); }

    static constexpr const char *kTableFile = "PXRegionTable.plist";
    static constexpr const char *kUpdateDateKey = "region table update date";

private:
    PXAddressManager() = default;
    void buildRegionIndex();
    std::shared_ptr<PXTimestampService> m_service;
    bool indexBuilt_ = false;
    QHash<QString, QList<PXAddressItem>> childrenByParent_;
};
