/*
 * Builds, once per class, the two-entry text registries of the hot-keyword and word records.
 * Keywords and keys each have their own wire key beside a shared "count".
 */
#include "Classes/Filter/Model/PXkey.h"

const PXModelFieldRegistry &PXkey::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXkey, keywords);
        PX_REG_TEXT(r, PXkey, count);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CommonWord::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonWord, key);
        PX_REG_TEXT(r, CommonWord, count);
        return r;
    }();
    return registry;
}
