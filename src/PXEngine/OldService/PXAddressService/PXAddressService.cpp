/*
 * Turns each address operation into a GET of one action with its parameters, records the parse
 * kind, and later turns the answer into a PXAddress or an AddressUpdateInfo. Every request passes
 * through getAction, which sets the kind before sending; assembledModel and getModelTypeForKind
 * read that kind back to choose the record. Parameters are built by addressParams, which drops
 * null values; only the update check skips it, so its date always goes out.
 */
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"

#include "PXEngine/Utilities/Utilities.h"

namespace {

// Initial room of the update rows: a region update carries up to a few hundred rows.
constexpr qsizetype kAddressUpdateRowsCapacity = 100;

} // namespace

// Appends one param() fragment per non-null value, in the given order; for example
// {("address_id","7"), ("tel", null)} gives only the address_id fragment, and a list of only null
// values gives a text with nothing in it. The reserve is a starting size; the text grows as
// needed.
QString PXAddressService::addressParams(const QList<QPair<QString, QString>> &pairs)
{
    QString text;
    text.reserve(20);
    for (const auto &[key, value] : pairs) {
        if (!value.isNull())
            text += param(key, value);
    }
    return text;
}

// The kind must be set before asynGet, because the kind recorded for the request is what later
// selects the parser for its answer.
void PXAddressService::getAction(Kind kind, const QString &action, const QString &params)
{
    setType(kind);
    asynGet(assembledUrl(action, params));
}

void PXAddressService::getAddress()
{
    getAction(AddressListKind, QStringLiteral("get_address_list"), QString(""));
}

void PXAddressService::deleteAddressByAddressId(const QString &addressId)
{
    getAction(AddressListKind, QStringLiteral("delete_address_new"),
              addressParams({{QStringLiteral("address_id"), addressId}}));
}

void PXAddressService::defaultAddressByAddressId(const QString &addressId)
{
    getAction(AddressListKind, QStringLiteral("set_address_default"),
              addressParams({{QStringLiteral("address_id"), addressId}}));
}

void PXAddressService::addAddress(const QString &provinceId, const QString &cityId, const QString &regionId,
                                  const QString &quarterId, const QString &addressDetail, const QString &receiverName,
                                  const QString &postcode, const QString &mobile, const QString &tel,
                                  const QString &idCard)
{
    // A null argument leaves its key out of the request, so callers can pass only what the shopper
    // filled in; the keys go out in this list's order.
    getAction(AddressListKind, QStringLiteral("add_address_new"),
              addressParams({{QStringLiteral("province_id"), provinceId},
                             {QStringLiteral("city_id"), cityId},
                             {QStringLiteral("region_id"), regionId},
                             {QStringLiteral("quarter_id"), quarterId},
                             {QStringLiteral("address_detail"), addressDetail},
                             {QStringLiteral("receiver_name"), receiverName},
                             {QStringLiteral("postcode"), postcode},
                             {QStringLiteral("mobile"), mobile},
                             {QStringLiteral("tel"), tel},
                             {QStringLiteral("id_card"), idCard}}));
}

void PXAddressService::modifyAddressByAddressId(const QString &addressId, const QString &provinceId,
                                                const QString &cityId, const QString &regionId,
                                                const QString &quarterId, const QString &addressDetail,
                                                const QString &receiverName, const QString &postcode,
                                                const QString &mobile, const QString &tel, const QString &idCard)
{
    // Same keys as addAddress with address_id first; a null address_id drops that key rather than
    // stopping the request here.
    getAction(AddressListKind, QStringLiteral("modify_address_new"),
              addressParams({{QStringLiteral("address_id"), addressId},
                             {QStringLiteral("province_id"), provinceId},
                             {QStringLiteral("city_id"), cityId},
                             {QStringLiteral("region_id"), regionId},
                             {QStringLiteral("quarter_id"), quarterId},
                             {QStringLiteral("address_detail"), addressDetail},
                             {QStringLiteral("receiver_name"), receiverName},
                             {QStringLiteral("postcode"), postcode},
                             {QStringLiteral("mobile"), mobile},
                             {QStringLiteral("tel"), tel},
                             {QStringLiteral("id_card"), idCard}}));
}

void PXAddressService::saveAddress(const QString &addressId, const QString &shopId, const QString &orderItemsType)
{
    getAction(AddressListKind, QStringLiteral("save_address"),
              addressParams({{QStringLiteral("address_id"), addressId},
                             {QStringLiteral("shop_id"), shopId},
                             {QStringLiteral("order_items_type"), orderItemsType}}));
}

// Region lookups also use AddressListKind, so their answers are parsed into a PXAddress like every
// address action.
void PXAddressService::getProvince()
{
    getAction(AddressListKind, QStringLiteral("get_province"), QString(""));
}

void PXAddressService::getCity(const QString &parentId)
{
    getAction(AddressListKind, QStringLiteral("get_city"), addressParams({{QStringLiteral("parent_id"), parentId}}));
}

void PXAddressService::getTown(const QString &parentId)
{
    getAction(AddressListKind, QStringLiteral("get_town"), addressParams({{QStringLiteral("parent_id"), parentId}}));
}

void PXAddressService::updateAddress(const QString &addressCheck)
{
    // Only a null check falls back to kDefaultAddressCheck; an empty one is sent as it is. param
    // is called directly, so address_check is always in the request.
    const QString since = addressCheck.isNull() ? QString::fromLatin1(kDefaultAddressCheck) : addressCheck;
    getAction(RegionUpdateKind, QStringLiteral("get_time"), param(QStringLiteral("address_check"), since));
}

PXModelPtr PXAddressService::assembledModel(const PXJson &dic, int type)
{
    // Any kind other than RegionUpdateKind parses as an address list; getModelTypeForKind must
    // make the same choice so the record class matches the parser.
    if (type == RegionUpdateKind)
        return assembledUpdateInfo(dic);
    return assembledAddress(dic);
}

PXModelClass PXAddressService::getModelTypeForKind(int type) const
{
    if (type == RegionUpdateKind)
        return &pxModelClass<AddressUpdateInfo>;
    return &pxModelClass<PXAddress>;
}

std::shared_ptr<PXAddress> PXAddressService::assembledAddress(const PXJson &dic)
{
    auto address = std::make_shared<PXAddress>();
    // When "cust_settings" is missing or not an array, custSettings stays absent; an empty array
    // gives an empty list. Each row is filled by the JSON rule, in answer order.
    const PXJson list = dic["cust_settings"];
    if (list.isArray()) {
        QList<std::shared_ptr<CustSetting>> settings;
        for (const PXJson &row : list.elements()) {
            auto setting = std::make_shared<CustSetting>();
            Utilities::setValueForModel(setting.get(), row);
            settings.append(setting);
        }
        address->custSettings = settings;
    }
    return address;
}

std::shared_ptr<AddressUpdateInfo> PXAddressService::assembledUpdateInfo(const PXJson &dic)
{
    auto info = std::make_shared<AddressUpdateInfo>();
    // The top-level keys (version, updateMsg and the rest) fill the text fields before the rows
    // are read.
    Utilities::setValueForModel(info.get(), dic);
    const PXJson list = dic["address_result"];
    if (list.isArray()) {
        QList<std::shared_ptr<AddressResult>> rows;
        // Rows are appended past this starting size when the answer carries more.
        rows.reserve(kAddressUpdateRowsCapacity);
        for (const PXJson &row : list.elements()) {
            auto result = std::make_shared<AddressResult>();
            Utilities::setValueForModel(result.get(), row);
            rows.append(result);
        }
        info->addressResultArray = rows;
    }
    return info;
}
