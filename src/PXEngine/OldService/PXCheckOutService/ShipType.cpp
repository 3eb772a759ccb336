/*
 * Builds the ShipType field registry once, from the base PXModel registry plus twelve text fields.
 * These cover the city, cash-on-delivery and return texts, send time, sequence, ship type and
 * names, and the fee fields. The registry is a function-local static, so every instance shares it.
 */
#include "PXEngine/OldService/PXCheckOutService/ShipType.h"

const PXModelFieldRegistry &ShipType::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ShipType, city_name);
        PX_REG_TEXT(r, ShipType, cod_area_desc);
        PX_REG_TEXT(r, ShipType, cod_desc);
        PX_REG_TEXT(r, ShipType, return_desc);
        PX_REG_TEXT(r, ShipType, send_time);
        PX_REG_TEXT(r, ShipType, seq_no);
        PX_REG_TEXT(r, ShipType, ship_type);
        PX_REG_TEXT(r, ShipType, ship_type_desc);
        PX_REG_TEXT(r, ShipType, shipping_fee_explain);
        PX_REG_TEXT(r, ShipType, type_name);
        PX_REG_TEXT(r, ShipType, book_shipping_fee1);
        PX_REG_TEXT(r, ShipType, gm_shipping_fee1);
        return r;
    }();
    return registry;
}
