/*
 * Builds the user record's field table once: the base table plus one text entry per field, so the
 * user-record rule can set fields by JSON key. The loginOrNot flag is not in the table and is set
 * on its own.
 */
#include "PXEngine/OldService/PXUserService/PXUserModel.h"

const PXModelFieldRegistry &PXUserModel::fieldRegistry() const
{
    // The lambda runs only on the first call, through static initialisation; every later call
    // returns the same table.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXUserModel, custid);
        PX_REG_TEXT(r, PXUserModel, nickname);
        PX_REG_TEXT(r, PXUserModel, viptype);
        PX_REG_TEXT(r, PXUserModel, email);
        PX_REG_TEXT(r, PXUserModel, phone);
        PX_REG_TEXT(r, PXUserModel, cust_img);
        PX_REG_TEXT(r, PXUserModel, mpx_code);
        PX_REG_TEXT(r, PXUserModel, account);
        PX_REG_TEXT(r, PXUserModel, password);
        PX_REG_TEXT(r, PXUserModel, token_id);
        return r;
    }();
    return registry;
}
