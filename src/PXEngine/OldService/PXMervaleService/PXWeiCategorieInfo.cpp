/*
 * Builds once the category's field table: the base model's fields plus category_id and title as
 * text, shared by every instance.
 */
#include "PXEngine/OldService/PXMervaleService/PXWeiCategorieInfo.h"

const PXModelFieldRegistry &PXWeiCategorieInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXWeiCategorieInfo, category_id);
        PX_REG_TEXT(r, PXWeiCategorieInfo, title);
        return r;
    }();
    return registry;
}
