/*
 * Builds once the registry of one ship option: the base PXModel entries plus its eleven text
 * fields. ship_date and pick_up have no entry here; both start as empty lists, and the registry
 * never reaches them.
 */
#include "PXEngine/OldService/PXCheckOutService/PXShipOption.h"

const PXModelFieldRegistry &PXShipOption::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXShipOption, city_name);
        PX_REG_TEXT(r, PXShipOption, cod_area_desc);
        PX_REG_TEXT(r, PXShipOption, cod_desc);
        PX_REG_TEXT(r, PXShipOption, return_desc);
        PX_REG_TEXT(r, PXShipOption, send_time);
        PX_REG_TEXT(r, PXShipOption, seq_no);
        PX_REG_TEXT(r, PXShipOption, ship_type);
        PX_REG_TEXT(r, PXShipOption, ship_type_desc);
        PX_REG_TEXT(r, PXShipOption, gm_shipping_fee1);
        PX_REG_TEXT(r, PXShipOption, shipping_fee_explain);
        PX_REG_TEXT(r, PXShipOption, type_name);
        return r;
    }();
    return registry;
}
