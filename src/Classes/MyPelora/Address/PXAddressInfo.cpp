/*
 * Registers PXAddressInfo's seven text fields under their keys and gives a short debug text of its
 * id, name and action.
 */
#include "Classes/MyPelora/Address/PXAddressInfo.h"

const PXModelFieldRegistry &PXAddressInfo::fieldRegistry() const
{
    // Built once on first call, starting from the base model's registry so the inherited fields
    // stay registered.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        r.text<PXAddressInfo, &PXAddressInfo::m_px_id>("px_id");
        r.text<PXAddressInfo, &PXAddressInfo::m_name>("name");
        r.text<PXAddressInfo, &PXAddressInfo::m_parent_id>("parent_id");
        r.text<PXAddressInfo, &PXAddressInfo::m_is_available>("is_available");
        r.text<PXAddressInfo, &PXAddressInfo::m_is_cod>("is_cod");
        r.text<PXAddressInfo, &PXAddressInfo::m_is_to_door>("is_to_door");
        r.text<PXAddressInfo, &PXAddressInfo::m_action>("action");
        return r;
    }();
    return registry;
}

QString PXAddressInfo::description()
{
    // Only a null value reads "(null)"; an empty one stays empty.
    const auto shown = [](const QString &value) { return value.isNull() ? QStringLiteral("(null)") : value; };
    return QStringLiteral("id:%1\nname:%2\naction:%3").arg(shown(px_id()), shown(name()), shown(action()));
}
