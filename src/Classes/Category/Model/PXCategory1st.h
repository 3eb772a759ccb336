#pragma once

#include "PXEngine/Model/PXModelList.h"

// The first-level category tree of "list_category_1st": one PXShow1st per tab of the category
// browser, each with an optional banner and its groups of third-level categories.

class PXBannerModel : public PXModel
{
    PX_TEXT_FIELD(link, setLink)
    PX_TEXT_FIELD(img, setImg)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXBannerModel"); }
};

// One third-level category of a group; `link` is "category://cid=<id>".
class PXSubCategory : public PXModel
{
    PX_TEXT_FIELD(title, setTitle)
    PX_TEXT_FIELD(icon_path, setIcon_path)
    PX_TEXT_FIELD(linker, setLinker)
    PX_TEXT_FIELD(desc, setDesc)
    PX_TEXT_FIELD(cid, setCid)
    PX_TEXT_FIELD(link, setLink)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXSubCategory"); }
};

// One second-level group inside a first-level category. Its three texts are taken as they
// come, not by the JSON rule (an empty name stays empty).
class PXGroupModel : public PXModel
{
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(group_link_url, setGroup_link_url)
    PX_TEXT_FIELD(style_type, setStyle_type)

public:
    QString className() const override { return QStringLiteral("PXGroupModel"); }

    const PXModelList<PXSubCategory> &subCategory() const { return m_subCategory; }
    void setSubCategory(PXModelList<PXSubCategory> v) { m_subCategory = std::move(v); }

private:
    PXModelList<PXSubCategory> m_subCategory;
};

// One first-level category: one tab of the category browser; `title` is the tab text.
class PXShow1st : public PXModel
{
    PX_TEXT_FIELD(key, setKey)
    PX_TEXT_FIELD(row, setRow)
    PX_TEXT_FIELD(desc, setDesc)
    PX_TEXT_FIELD(icon_path, setIcon_path)
    PX_TEXT_FIELD(url, setUrl)
    PX_TEXT_FIELD(title, setTitle)
    PX_TEXT_FIELD(linker, setLinker)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXShow1st"); }

    const std::shared_ptr<PXBannerModel> &banner() const { return m_banner; }
    void setBanner(std::shared_ptr<PXBannerModel> v) { m_banner = std::move(v); }
    const PXModelList<PXGroupModel> &group() const { return m_group; }
    void setGroup(PXModelList<PXGroupModel> v) { m_group = std::move(v); }
    // Kept for screens that collect sub-categories themselves; no parser fills it.
    const PXJson &sub_category() const { return m_sub_category; }
    void setSub_category(const PXJson &v) { m_sub_category = v; }

private:
    std::shared_ptr<PXBannerModel> m_banner;
    PXModelList<PXGroupModel> m_group;
    PXJson m_sub_category;
};

class PXCategory1st : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXCategory1st"); }

    const PXModelList<PXShow1st> &show1st() const { return m_show1st; }
    void setShow1st(PXModelList<PXShow1st> v) { m_show1st = std::move(v); }
    // A new tree holding a new list of the same entries.
    std::shared_ptr<PXCategory1st> copy() const;

private:
    PXModelList<PXShow1st> m_show1st;
};
