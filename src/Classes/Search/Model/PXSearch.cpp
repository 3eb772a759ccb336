/*
 * Builds the wire-key tables for the search answer and for a voice-search product. Each table is
 * built once, on its first call, on top of the base model's registry.
 */
#include "Classes/Search/Model/PXSearch.h"

const PXModelFieldRegistry &PXSearch::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // Only the four scalar flags are registered here. The search service fills PXSearch's
        // lists and JSON members itself, so the generic fill never touches them.
        PX_REG_TEXT(r, PXSearch, is_filter);
        PX_REG_TEXT(r, PXSearch, showcase);
        PX_REG_TEXT(r, PXSearch, waterfall);
        PX_REG_TEXT(r, PXSearch, show_quickfilter);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &VoiceProduct::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, VoiceProduct, product_id);
        PX_REG_TEXT(r, VoiceProduct, name);
        PX_REG_TEXT(r, VoiceProduct, price);
        PX_REG_TEXT(r, VoiceProduct, original_price);
        PX_REG_TEXT(r, VoiceProduct, image_url);
        return r;
    }();
    return registry;
}
