/*
 * Builds once a field table of the base fields plus title; products and paging stay outside it.
 */
#include "PXEngine/OldService/PXMervaleService/PXWeiProduct.h"

const PXModelFieldRegistry &PXWeiProduct::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXWeiProduct, title);
        return r;
    }();
    return registry;
}
