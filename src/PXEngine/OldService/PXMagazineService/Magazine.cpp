/*
 * Registers Magazine's four text fields on top of the base model's registry, built once on the
 * first call and shared by all issues.
 */
#include "PXEngine/OldService/PXMagazineService/Magazine.h"

const PXModelFieldRegistry &Magazine::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Magazine, maz_name);
        PX_REG_TEXT(r, Magazine, cover_url);
        PX_REG_TEXT(r, Magazine, zip_url);
        PX_REG_TEXT(r, Magazine, publish_date);
        return r;
    }();
    return registry;
}
