/*
 * Builds the brand registries once, on first use. PXbrands reuses CommonBrand's four entries and
 * adds a "category_id" key that lands in the brand's px_id.
 */
#include "Classes/Filter/Model/PXbrands.h"

const PXModelFieldRegistry &CommonBrand::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonBrand, Name);
        PX_REG_TEXT(r, CommonBrand, px_id);
        PX_REG_TEXT(r, CommonBrand, Count);
        PX_REG_TEXT(r, CommonBrand, Priority);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXbrands::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Copies CommonBrand's registry through a temporary CommonBrand, whose call cannot reach
        // the PXbrands override.
        PXModelFieldRegistry r(CommonBrand().fieldRegistry());
        // Both accessors go through setPx_id and px_id, so "category_id" and the regular id key
        // fill and read one field.
        r.add("category_id", {[](PXModel &m, const QString &v) { static_cast<PXbrands &>(m).setCategory_id(v); },
                              [](const PXModel &m) { return static_cast<const PXbrands &>(m).category_id(); }, nullptr});
        return r;
    }();
    return registry;
}
