/*
 * Builds the brand sale's field table once: the base model's table plus six text fields.
 */
#include "PXEngine/OldService/PXMervaleService/PXWeiBrandInfo.h"

const PXModelFieldRegistry &PXWeiBrandInfo::fieldRegistry() const
{
    // C++ runs this lambda once, thread-safely, on the first call.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXWeiBrandInfo, is_display);
        PX_REG_TEXT(r, PXWeiBrandInfo, brand_id);
        PX_REG_TEXT(r, PXWeiBrandInfo, shop_id);
        PX_REG_TEXT(r, PXWeiBrandInfo, active_id);
        PX_REG_TEXT(r, PXWeiBrandInfo, img_url);
        PX_REG_TEXT(r, PXWeiBrandInfo, img_alt);
        return r;
    }();
    return registry;
}
