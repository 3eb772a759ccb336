#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class PXTimestampService;

// The region table of delivery addresses. The launch asks it for the server's changes since
// its last update; changed rows are applied to the local table (rows by id; "delete" removes
// one) and the update date is kept. A failed answer keeps the old table. Main thread only.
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

    static constexpr const char *kTableFile = "PXRegionTable.plist";
    static constexpr const char *kUpdateDateKey = "region table update date";

private:
    PXAddressManager() = default;
    std::shared_ptr<PXTimestampService> m_service;
};
