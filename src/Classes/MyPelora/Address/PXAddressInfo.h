#pragma once

#include "PXEngine/Model/PXModel.h"

// A region-table row: filled from the rows of a time answer's region list (wire key "id" for
// px_id). Nothing reads these records: the region manager works on the answer itself.
class PXAddressInfo : public PXModel
{
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(parent_id, setParent_id)
    PX_TEXT_FIELD(is_available, setIs_available)
    PX_TEXT_FIELD(is_cod, setIs_cod)
    PX_TEXT_FIELD(is_to_door, setIs_to_door)
    PX_TEXT_FIELD(action, setAction)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXAddressInfo"); }
    // "id:%@\nname:%@\naction:%@" (an absent value reads "(null)").
    QString description() override;
};
