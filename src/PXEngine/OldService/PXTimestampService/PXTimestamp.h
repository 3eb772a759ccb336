/*
 * Holds the answer of the time actions: six text fields declared by macro and the region-table
 * rows, with a flag that tells a missing list apart from an empty one.
 */
#pragma once

#include "Classes/MyPelora/Address/PXAddressInfo.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

// The answer of the time actions ("get_timestamp", "get_time").
class PXTimestamp : public PXModel
{
    PX_TEXT_FIELD(version, setVersion)
    PX_TEXT_FIELD(updateMsg, setUpdateMsg)
    PX_TEXT_FIELD(updateUrl, setUpdateUrl)
    PX_TEXT_FIELD(timestamp, setTimestamp)
    PX_TEXT_FIELD(category_check, setCategory_check)
    PX_TEXT_FIELD(permanent_id, setPermanent_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXTimestamp"); }
    QString description() override;

    // Region-table update rows, in answer order; empty when none came.
    const QList<std::shared_ptr<PXAddressInfo>> &address_result() const { return m_address_result; }
    // This setter leaves the flag alone, so a parser that fills the rows must also call
    // setHasAddress_result.
    void setAddress_result(const QList<std::shared_ptr<PXAddressInfo>> &rows) { m_address_result = rows; }
    bool hasAddress_result() const { return m_hasAddressResult; }
    void setHasAddress_result(bool v) { m_hasAddressResult = v; }

private:
    QList<std::shared_ptr<PXAddressInfo>> m_address_result;
    // While this is false, description prints "(null)" for the rows, even though the list is then
    // empty.
    bool m_hasAddressResult = false;
};
