#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// One row of a region update ("address_result"): a region added or removed.
class AddressResult : public PXModel
{
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(is_available, setIs_available)
    PX_TEXT_FIELD(is_cod, setIs_cod)
    PX_TEXT_FIELD(is_to_door, setIs_to_door)
    PX_TEXT_FIELD(action, setAction)
    PX_TEXT_FIELD(parent_id, setParent_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AddressResult"); }
};

// The answer of the region-update check ("get_time" with "address_check"). The region manager
// applies the raw answer; the rows are kept here as records too.
class AddressUpdateInfo : public PXModel
{
    PX_TEXT_FIELD(version, setVersion)
    PX_TEXT_FIELD(updateMsg, setUpdateMsg)
    PX_TEXT_FIELD(updateUrl, setUpdateUrl)
    PX_TEXT_FIELD(timestamp, setTimestamp)
    PX_TEXT_FIELD(category_check, setCategory_check)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AddressUpdateInfo"); }

    // Absent when "address_result" was not an array.
    std::optional<QList<std::shared_ptr<AddressResult>>> addressResultArray;
};
