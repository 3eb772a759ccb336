#pragma once

#include "PXEngine/Model/PXModel.h"

// One brand of a filter answer ("list_filter", "list_search_filter").
class CommonBrand : public PXModel
{
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(Count, setCount)
    PX_TEXT_FIELD(Priority, setPriority)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonBrand"); }
};

// One brand facet of a "list_category" or "all_search" answer: the fields of a filter brand and
// the synonym category_id (px_id).
class PXbrands : public CommonBrand
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXbrands"); }

    const QString &category_id() const { return px_id(); }
    void setCategory_id(const QString &v) { setPx_id(v); }
};
