#pragma once

#include "PXEngine/Model/PXModel.h"

// The category records of the filtered lists. Field names are the answers' own keys (most with
// a capital first letter), so the JSON-to-model rule fills them; a synonym is a second wire key
// that lands in the same field.

// The category a list is showing ("current_cat").
class CommonCurrentCat : public PXModel
{
    PX_TEXT_FIELD(ClassName, setClassName)
    PX_TEXT_FIELD(ClassCode, setClassCode)
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(Guan, setGuan)
    PX_TEXT_FIELD(CatPath, setCatPath)
    PX_TEXT_FIELD(guan_id, setGuan_id)
    PX_TEXT_FIELD(CatID, setCatID)
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(px_id, setPx_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonCurrentCat"); }
};

// One ancestor of the current category; lists of them run from the top of the tree down. The
// fields of the current category plus `ID`, which the JSON rule never fills: an answer key "ID"
// is an "id" and goes to px_id.
class CommonParrentCat : public CommonCurrentCat
{
    PX_TEXT_FIELD(ID, setID)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonParrentCat"); }
};

// One sub-category facet: a category the result can be narrowed to. Synonyms: catname (Name),
// category_id and catid (px_id), cnt (Count).
class CommonCategory : public PXModel
{
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(Count, setCount)
    PX_TEXT_FIELD(CountEx, setCountEx)
    PX_TEXT_FIELD(Weight, setWeight)
    PX_TEXT_FIELD(Guan, setGuan)
    PX_TEXT_FIELD(Priority, setPriority)
    PX_TEXT_FIELD(CatID, setCatID)
    PX_TEXT_FIELD(CatPath, setCatPath)
    PX_TEXT_FIELD(ClassCode, setClassCode)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonCategory"); }

    // Depth in a category tree; set by callers only.
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }

    const QString &catname() const { return m_Name; }
    void setCatname(const QString &v) { m_Name = v; }
    const QString &category_id() const { return m_px_id; }
    void setCategory_id(const QString &v) { m_px_id = v; }
    const QString &catid() const { return m_px_id; }
    void setCatid(const QString &v) { m_px_id = v; }
    const QString &cnt() const { return m_Count; }
    void setCnt(const QString &v) { m_Count = v; }

private:
    int m_level = 0;
};
