/*
 * Registers the ten text fields of the payment-service token answer on top of the base field
 * table. The table is built once, on the first call, and then shared by every instance.
 */
#include "PXEngine/OldService/PXUserService/PXAlipayToken.h"

const PXModelFieldRegistry &PXAlipayToken::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXAlipayToken, is_bank_auth);
        PX_REG_TEXT(r, PXAlipayToken, is_certified);
        PX_REG_TEXT(r, PXAlipayToken, is_id_auth);
        PX_REG_TEXT(r, PXAlipayToken, is_licence_auth);
        PX_REG_TEXT(r, PXAlipayToken, is_student_certified);
        PX_REG_TEXT(r, PXAlipayToken, sign);
        PX_REG_TEXT(r, PXAlipayToken, user_id);
        PX_REG_TEXT(r, PXAlipayToken, user_status);
        PX_REG_TEXT(r, PXAlipayToken, user_type_value);
        PX_REG_TEXT(r, PXAlipayToken, create_private_str);
        return r;
    }();
    return registry;
}
