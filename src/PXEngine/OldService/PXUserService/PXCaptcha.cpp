/*
 * Registers the captcha answer's two text fields, in a table built once and shared.
 */
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"

const PXModelFieldRegistry &PXCaptcha::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXCaptcha, captcha_url);
        PX_REG_TEXT(r, PXCaptcha, captcha_key);
        return r;
    }();
    return registry;
}
