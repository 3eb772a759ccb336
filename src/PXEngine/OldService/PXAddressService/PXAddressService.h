#pragma once

#include "PXEngine/OldService/PXAddressService/AddressUpdateInfo.h"
#include "PXEngine/OldService/PXAddressService/PXAddress.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QList>
#include <QPair>

// The shopper's delivery addresses and the region-table update check. The address book lists
// and deletes through it, the address editor adds and modifies, the region manager asks for the
// region changes since its last update ("get_time" with "address_check").
//
// A caller makes its own instance (itself as delegate, one callback), calls an operation and
// gets one record through the callback on the main thread: a PXAddress for every address action,
// an AddressUpdateInfo for the update check. The parse kind each operation sets travels with its
// request, so two kinds sent from one instance still parse apart.
//
// A null argument leaves its key out; an empty one sends the key with an empty value. Values go
// through the shared parameter builder (percent-encoded one by one), so a street or a name
// holding "&" or "=" arrives whole.
//
// Threads: operations on the main thread; the parse routines on the engine's parsing pool.
class PXAddressService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // Parse kinds (the `type` each operation records).
    enum Kind {
        AddressListKind = 0,   // every address action: PXAddress
        RegionUpdateKind = 1   // get_time with address_check: AddressUpdateInfo
    };

    // The update date sent before the first region update.
    static constexpr const char *kDefaultAddressCheck = "20111201";

    // ---- requests ----
    void getAddress();
    void deleteAddressByAddressId(const QString &addressId);
    void defaultAddressByAddressId(const QString &addressId);
    void addAddress(const QString &provinceId, const QString &cityId, const QString &regionId, const QString &quarterId,
                    const QString &addressDetail, const QString &receiverName, const QString &postcode,
                    const QString &mobile, const QString &tel, const QString &idCard);
    void modifyAddressByAddressId(const QString &addressId, const QString &provinceId, const QString &cityId,
                                  const QString &regionId, const QString &quarterId, const QString &addressDetail,
                                  const QString &receiverName, const QString &postcode, const QString &mobile,
                                  const QString &tel, const QString &idCard);
    void saveAddress(const QString &addressId, const QString &shopId, const QString &orderItemsType);
    void getProvince();
    void getCity(const QString &parentId);
    void getTown(const QString &parentId);
    void updateAddress(const QString &addressCheck);

    // The parameter text: "&key=value" for every pair whose value is not null, in order.
    static QString addressParams(const QList<QPair<QString, QString>> &pairs);

    // ---- parsing (parsing pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;

    static std::shared_ptr<PXAddress> assembledAddress(const PXJson &dic);
    static std::shared_ptr<AddressUpdateInfo> assembledUpdateInfo(const PXJson &dic);

private:
    void getAction(Kind kind, const QString &action, const QString &params);
};
