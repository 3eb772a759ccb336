/*
 * Builds the field registries of the three filter-answer records. Each fieldRegistry() fills a
 * function-local static once, starting from the base model's registry and adding one text entry
 * per field. Every later call returns that same registry, so the lookup costs nothing after the
 * first call.
 */
#include "Classes/Filter/Model/CommonAtt.h"

const PXModelFieldRegistry &PXFilterValue::fieldRegistry() const
{
    // The lambda runs only on the first call. C++ makes this static initialization thread-safe, so
    // parsers running on several pool threads share one finished registry.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXFilterValue, Name);
        PX_REG_TEXT(r, PXFilterValue, px_id);
        PX_REG_TEXT(r, PXFilterValue, Count);
        PX_REG_TEXT(r, PXFilterValue, Priority);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CommonAtt::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonAtt, Name);
        PX_REG_TEXT(r, CommonAtt, px_id);
        PX_REG_TEXT(r, CommonAtt, Category);
        PX_REG_TEXT(r, CommonAtt, Priority);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CommonPriceint::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonPriceint, Count);
        PX_REG_TEXT(r, CommonPriceint, Min);
        PX_REG_TEXT(r, CommonPriceint, Max);
        return r;
    }();
    return registry;
}
