#pragma once

#include "PXEngine/Model/PXModelList.h"

// One selectable value of an attribute group; its px_id (from "id") is the value id an att[]
// pair sends back.
class PXFilterValue : public PXModel
{
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(Count, setCount)
    PX_TEXT_FIELD(Priority, setPriority)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXFilterValue"); }
};

// One attribute group of a filter answer with its values (absent when the group had no
// "Values" array: the panel then offers the group with "全部" only).
class CommonAtt : public PXModel
{
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(Category, setCategory)
    PX_TEXT_FIELD(Priority, setPriority)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonAtt"); }

    const PXModelList<PXFilterValue> &values() const { return m_values; }
    void setValues(PXModelList<PXFilterValue> v) { m_values = std::move(v); }

private:
    PXModelList<PXFilterValue> m_values;
};

// One price band of a filter answer.
class CommonPriceint : public PXModel
{
    PX_TEXT_FIELD(Count, setCount)
    PX_TEXT_FIELD(Min, setMin)
    PX_TEXT_FIELD(Max, setMax)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonPriceint"); }
};
