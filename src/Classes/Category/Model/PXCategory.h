#pragma once

#include "Classes/Filter/Model/CommonCategory.h"
#include "Classes/Filter/Model/PXbrands.h"
#include "Classes/Filter/Model/PXkey.h"
#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModelList.h"

// One item of an advertisement, keyword or brand block (the item format of CMS component 132).
class Component132Item : public PXModel
{
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(hot_word, setHot_word)
    PX_TEXT_FIELD(link_type, setLink_type)
    PX_TEXT_FIELD(area_num, setArea_num)
    PX_TEXT_FIELD(line_num, setLine_num)
    PX_TEXT_FIELD(model_cid, setModel_cid)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component132Item"); }
};

using Component132List = QList<std::shared_ptr<Component132Item>>;

// The answer of "list_category_2st": both lists always exist, empty when the answer has none.
class PXCat2stList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXCat2stList"); }
    Component132List adArray;
    QList<std::shared_ptr<CommonCurrentCat>> catArray;
};

// The answer of "list_category_3st": all five lists always exist.
class PXCat3stList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXCat3stList"); }
    Component132List adArray;
    QList<std::shared_ptr<CommonCurrentCat>> catArray;
    Component132List keywordArray;
    Component132List brandArray;
    QList<std::shared_ptr<CommonProduct>> productArray;
};

// The answer of "list_category": one page of a category's products with the facets of the
// filter panel. A list stays absent when its key is missing or holds no array.
class PXCategory : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXCategory"); }

    std::shared_ptr<CommonPageInfo> pageInfo;
    PXModelList<CommonCategory> categories;
    PXModelList<PXbrands> brands;
    PXModelList<PXkey> category_hot_keywords;
    std::shared_ptr<CommonCurrentCat> currentCat;
    PXModelList<CommonParrentCat> parrentCat;   // the top of the path first
    PXModelList<CommonProduct> products;
    PXModelList<CommonProduct> cms_products;
    PXJson sortType;                            // "sort_type" elements, unchanged
    QString is_filter;                          // "" when missing
    QString show_quickfilter;                   // "" when missing
    QString showcase;                           // scalars only
    QString waterfall;
};
