/*
 * Binds the keys of one "cust_settings" object to the text members of CustSetting, each key
 * spelled as its member without the m_ prefix; PXAddress adds no keys of its own.
 */
#include "PXEngine/OldService/PXAddressService/PXAddress.h"

const PXModelFieldRegistry &CustSetting::fieldRegistry() const
{
    // Built once on the first call; the language makes that initialisation thread-safe for parses
    // on the pool.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        r.text<CustSetting, &CustSetting::m_addr_id>("addr_id");
        r.text<CustSetting, &CustSetting::m_city_id>("city_id");
        r.text<CustSetting, &CustSetting::m_city_name>("city_name");
        r.text<CustSetting, &CustSetting::m_country_name>("country_name");
        r.text<CustSetting, &CustSetting::m_province_id>("province_id");
        r.text<CustSetting, &CustSetting::m_province_name>("province_name");
        r.text<CustSetting, &CustSetting::m_ship_address>("ship_address");
        r.text<CustSetting, &CustSetting::m_ship_mb>("ship_mb");
        r.text<CustSetting, &CustSetting::m_ship_name>("ship_name");
        r.text<CustSetting, &CustSetting::m_ship_tel>("ship_tel");
        r.text<CustSetting, &CustSetting::m_ship_zip>("ship_zip");
        r.text<CustSetting, &CustSetting::m_town_id>("town_id");
        r.text<CustSetting, &CustSetting::m_town_name>("town_name");
        r.text<CustSetting, &CustSetting::m_quarter_id>("quarter_id");
        r.text<CustSetting, &CustSetting::m_quarter_name>("quarter_name");
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXAddress::fieldRegistry() const
{
    // Only the base keys: custSettings is set by PXAddressService::assembledAddress, not through
    // this registry.
    static const PXModelFieldRegistry registry(PXModel::staticRegistry());
    return registry;
}
