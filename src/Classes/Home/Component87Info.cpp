/*
 * Builds the field registries of the flash-sale item and of its component. Each is built once, on
 * the first call, and held in a function-local static. Both start from the pxCmsEmptyRegistry()
 * base and list the header's text fields in the header's order, so a field added to the header
 * needs a line here to be registered.
 */
#include "Classes/Home/Component87Info.h"

const PXModelFieldRegistry &NewKillElement::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, NewKillElement, banner_url);
        PX_REG_TEXT(r, NewKillElement, discount);
        PX_REG_TEXT(r, NewKillElement, img_url);
        PX_REG_TEXT(r, NewKillElement, label_seq);
        PX_REG_TEXT(r, NewKillElement, label_word);
        PX_REG_TEXT(r, NewKillElement, original_price);
        PX_REG_TEXT(r, NewKillElement, page_id);
        PX_REG_TEXT(r, NewKillElement, product_id);
        PX_REG_TEXT(r, NewKillElement, product_name);
        PX_REG_TEXT(r, NewKillElement, sale_price);
        PX_REG_TEXT(r, NewKillElement, section_type);
        PX_REG_TEXT(r, NewKillElement, advance_date);
        PX_REG_TEXT(r, NewKillElement, stock_status);
        PX_REG_TEXT(r, NewKillElement, name);
        PX_REG_TEXT(r, NewKillElement, apply_id);
        PX_REG_TEXT(r, NewKillElement, consume_yb);
        PX_REG_TEXT(r, NewKillElement, yb_kill_price);
        return r;
    }();
    return registry;
}

// Registers only the seven page fields; the item list stays outside the registry and is reached
// through sectionArray() and mutableSectionArray().
const PXModelFieldRegistry &Component87Info::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Component87Info, component_id);
        PX_REG_TEXT(r, Component87Info, page_name);
        PX_REG_TEXT(r, Component87Info, page_id);
        PX_REG_TEXT(r, Component87Info, page_count);
        PX_REG_TEXT(r, Component87Info, current_page);
        PX_REG_TEXT(r, Component87Info, sort);
        PX_REG_TEXT(r, Component87Info, status);
        return r;
    }();
    return registry;
}

