/*
 * Builds the field registries of the category records, each once, on first use, in a
 * function-local static. CommonParrentCat's registry starts as a copy of CommonCurrentCat's.
 * CommonCategory adds synonym entries, which are second wire keys bound to members that already
 * have an entry.
 */
#include "Classes/Filter/Model/CommonCategory.h"

const PXModelFieldRegistry &CommonCurrentCat::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonCurrentCat, ClassName);
        PX_REG_TEXT(r, CommonCurrentCat, ClassCode);
        PX_REG_TEXT(r, CommonCurrentCat, category_id);
        PX_REG_TEXT(r, CommonCurrentCat, Guan);
        PX_REG_TEXT(r, CommonCurrentCat, CatPath);
        PX_REG_TEXT(r, CommonCurrentCat, guan_id);
        PX_REG_TEXT(r, CommonCurrentCat, CatID);
        PX_REG_TEXT(r, CommonCurrentCat, Name);
        PX_REG_TEXT(r, CommonCurrentCat, px_id);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CommonParrentCat::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // A temporary CommonCurrentCat has that exact dynamic type, so its call returns the
        // current-category registry: all nine text entries. ID is then added on top, making ten.
        PXModelFieldRegistry r(CommonCurrentCat().fieldRegistry());
        PX_REG_TEXT(r, CommonParrentCat, ID);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &CommonCategory::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonCategory, Name);
        PX_REG_TEXT(r, CommonCategory, px_id);
        PX_REG_TEXT(r, CommonCategory, Count);
        PX_REG_TEXT(r, CommonCategory, CountEx);
        PX_REG_TEXT(r, CommonCategory, Weight);
        PX_REG_TEXT(r, CommonCategory, Guan);
        PX_REG_TEXT(r, CommonCategory, Priority);
        PX_REG_TEXT(r, CommonCategory, CatID);
        PX_REG_TEXT(r, CommonCategory, CatPath);
        PX_REG_TEXT(r, CommonCategory, ClassCode);
        // Synonyms: other actions' spellings of the same fields.
        r.text<CommonCategory, &CommonCategory::m_Name>("catname");
        r.text<CommonCategory, &CommonCategory::m_px_id>("category_id");
        r.text<CommonCategory, &CommonCategory::m_px_id>("catid");
        r.text<CommonCategory, &CommonCategory::m_Count>("cnt");
        return r;
    }();
    return registry;
}
