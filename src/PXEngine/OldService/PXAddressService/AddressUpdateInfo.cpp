/*
 * Binds the JSON keys of the region-update answer and of each of its rows to their text members,
 * so that Utilities::setValueForModel can fill both models. Each registry is built on
 * PXModel::staticRegistry() and is made once, on first use.
 */
#include "PXEngine/OldService/PXAddressService/AddressUpdateInfo.h"

const PXModelFieldRegistry &AddressResult::fieldRegistry() const
{
    // Function-local static: built on the first call, and the language makes that initialisation
    // thread-safe, so parses running on several pool threads share one registry.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        r.text<AddressResult, &AddressResult::m_px_id>("px_id");
        r.text<AddressResult, &AddressResult::m_name>("name");
        r.text<AddressResult, &AddressResult::m_is_available>("is_available");
        r.text<AddressResult, &AddressResult::m_is_cod>("is_cod");
        r.text<AddressResult, &AddressResult::m_is_to_door>("is_to_door");
        r.text<AddressResult, &AddressResult::m_action>("action");
        r.text<AddressResult, &AddressResult::m_parent_id>("parent_id");
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &AddressUpdateInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        r.text<AddressUpdateInfo, &AddressUpdateInfo::m_version>("version");
        r.text<AddressUpdateInfo, &AddressUpdateInfo::m_updateMsg>("updateMsg");
        r.text<AddressUpdateInfo, &AddressUpdateInfo::m_updateUrl>("updateUrl");
        r.text<AddressUpdateInfo, &AddressUpdateInfo::m_timestamp>("timestamp");
        r.text<AddressUpdateInfo, &AddressUpdateInfo::m_category_check>("category_check");
        return r;
    }();
    return registry;
}
