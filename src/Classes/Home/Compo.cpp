/*
 * Builds the field registries that tell the model filler which wire keys to set as text on each
 * CMS model, each built once on first use. Item records (flow values, buttons, text links) start
 * from the shared empty base and hold only their own keys. Component models start from Compo's
 * registry and add their own fields, so each also reads the five common keys.
 */
#include "Classes/Home/Compo.h"

const PXModelFieldRegistry &pxCmsEmptyRegistry()
{
    // One empty base, built once and returned by reference, from which each item record's registry
    // is copied.
    static const PXModelFieldRegistry registry;
    return registry;
}

// Static, so subclass registries can start from it without an instance.
const PXModelFieldRegistry &Compo::compoRegistry()
{
    // A function-local static set by an immediately run lambda: built on the first call only, with
    // initialisation the language makes thread-safe for models built on the parsing pool.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Compo, component_id);
        PX_REG_TEXT(r, Compo, page_id);
        PX_REG_TEXT(r, Compo, sort);
        PX_REG_TEXT(r, Compo, status);
        PX_REG_TEXT(r, Compo, page_name);
        return r;
    }();
    return registry;
}

// Components with no override of their own, such as FlowCompo, BtnCompo and StringCompo, use this
// registry as it is.
const PXModelFieldRegistry &Compo::fieldRegistry() const
{
    return compoRegistry();
}

const PXModelFieldRegistry &LoadingCompo::fieldRegistry() const
{
    // The imgs list is not a text field, so it is not registered here.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, LoadingCompo, show_way);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &FlowCompoValue::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, FlowCompoValue, img_url);
        PX_REG_TEXT(r, FlowCompoValue, page_id);
        PX_REG_TEXT(r, FlowCompoValue, show_word);
        PX_REG_TEXT(r, FlowCompoValue, link_url);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Btn::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Btn, page_id);
        PX_REG_TEXT(r, Btn, btn_word);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Btn2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Btn2, area_num);
        PX_REG_TEXT(r, Btn2, img_url);
        PX_REG_TEXT(r, Btn2, link_url);
        PX_REG_TEXT(r, Btn2, show_word);
        PX_REG_TEXT(r, Btn2, unread_count);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Str::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(pxCmsEmptyRegistry());
        PX_REG_TEXT(r, Str, link_word);
        PX_REG_TEXT(r, Str, page_id);
        PX_REG_TEXT(r, Str, link_word_color);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &HtmlCompo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, HtmlCompo, html);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &ProductListCompo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, ProductListCompo, is_show_stock);
        // Kept as text; the list screen converts it to a number to decide whether load-more stays
        // on.
        PX_REG_TEXT(r, ProductListCompo, page_count);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PromListCompo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(Compo::compoRegistry());
        PX_REG_TEXT(r, PromListCompo, is_show_stock);
        return r;
    }();
    return registry;
}

