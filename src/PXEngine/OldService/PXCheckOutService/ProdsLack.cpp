/*
 * Builds the ProdsLack field registry once, on the first call, starting from the base PXModel
 * registry and adding twelve text fields. All instances share this static registry. Each
 * PX_TEXT_FIELD in ProdsLack.h has its own PX_REG_TEXT line here, and a field added to one needs a
 * line in the other.
 */
#include "PXEngine/OldService/PXCheckOutService/ProdsLack.h"

const PXModelFieldRegistry &ProdsLack::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProdsLack, is_exchange_product);
        PX_REG_TEXT(r, ProdsLack, is_gift_product);
        PX_REG_TEXT(r, ProdsLack, is_parent_product_no_stock);
        PX_REG_TEXT(r, ProdsLack, parent_product_name);
        PX_REG_TEXT(r, ProdsLack, product_id);
        PX_REG_TEXT(r, ProdsLack, product_name);
        PX_REG_TEXT(r, ProdsLack, promotion_id);
        PX_REG_TEXT(r, ProdsLack, real_product_id);
        PX_REG_TEXT(r, ProdsLack, stock_status);
        PX_REG_TEXT(r, ProdsLack, parent_product_id);
        PX_REG_TEXT(r, ProdsLack, lack_type);
        PX_REG_TEXT(r, ProdsLack, stock_count);
        return r;
    }();
    return registry;
}
