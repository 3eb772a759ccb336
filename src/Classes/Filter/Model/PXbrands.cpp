#include "Classes/Filter/Model/PXbrands.h"

const PXModelFieldRegistry &PXbrands::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXbrands, Name);
        PX_REG_TEXT(r, PXbrands, px_id);
        PX_REG_TEXT(r, PXbrands, Count);
        PX_REG_TEXT(r, PXbrands, Priority);
        r.text<PXbrands, &PXbrands::m_px_id>("category_id");
        return r;
    }();
    return registry;
}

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
