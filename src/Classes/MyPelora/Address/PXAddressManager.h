#pragma once

#include "Classes/MyPelora/Address/PXAddressItem.h"
#include "PXEngine/Model/PXModel.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class PXAddressService;

// The device's copy of the mall's region tree, for every region picker. The tree lives in
// Documents/address.sqlite (through DBManger), seeded from the bundle; AddressTimeInfo.json
// beside it keeps the server time of the last applied update ("LAST_UPDATE_TIME") and the
// seed's flat region list ("ADDRESS"). The launch calls checkUpdate() once; the answer's rows
// are applied in one transaction and the new time is written (atomically) only after the commit,
// so a failed or malformed update leaves both files as they were and is asked for again.
//
// Pickers ask for the provinces (children of "9000") and the children of a chosen region.
// Process-wide singleton; main thread only.
class PXAddressManager : public QObject
{
    Q_OBJECT
public:
    static PXAddressManager *sharedManger();
    ~PXAddressManager() override;

    // The root region whose children are the provinces.
    static constexpr const char *kRootRegionId = "9000";
    static constexpr const char *kTimeInfoName = "AddressTimeInfo.json";
    static constexpr const char *kLastUpdateTimeKey = "LAST_UPDATE_TIME";
    static constexpr const char *kAddressListKey = "ADDRESS";

    // Reads (or seeds) the time file and seeds a missing database. Runs when the singleton is
    // made; again whenever the documents folder may have changed under it.
    void setDefault();
    // Asks the server for the region changes since "LAST_UPDATE_TIME"; returns at once.
    void checkUpdate();
    void checkUpdateResult(const PXModelPtr &model);
    // Applies update rows (an array of objects) and stores `updateTime` after the commit.
    // False, with nothing changed, for a malformed list or a failed row.
    bool updateAddressFileWith(const PXJson &rows, const QString &updateTime);

    QList<PXAddressItem> getAllProvinceAddressItem();
    // The regions whose parent is `parentId`, in the table's order; empty for none or null.
    QList<PXAddressItem> filterAddressItemByParentId(const QString &parentId);
    // The last region of that id in the seed's list, its name starred ("*name") when it is both
    // cash-on-delivery and to-door; nullopt when none.
    std::optional<PXAddressItem> getAddressItemById(const QString &addressId) const;

    // What the time file holds now (empty when neither it nor the bundle's copy could be read).
    const QJsonObject &addressInfo() const { return addressInfo_; }
    QString lastUpdateTime() const;

    bool isSinPro() const { return isSinPro_; }
    void setIsSinPro(bool v) { isSinPro_ = v; }

private:
    PXAddressManager();
    bool writeAddressInfo() const;

    std::shared_ptr<PXAddressService> updateService_;
    QJsonObject addressInfo_;
    bool isSinPro_ = false;
};
