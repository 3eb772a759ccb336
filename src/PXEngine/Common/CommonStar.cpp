/*
 * Builds the CommonStar field table once, on first call: the base model's fields plus three text
 * fields, each keyed by its member's name.
 */
#include "PXEngine/Common/CommonStar.h"

const PXModelFieldRegistry &CommonStar::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonStar, full_star);
        PX_REG_TEXT(r, CommonStar, has_half_star);
        PX_REG_TEXT(r, CommonStar, star_html);
        return r;
    }();
    return registry;
}
