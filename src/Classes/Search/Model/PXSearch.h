#pragma once

#include "Classes/Filter/Model/CommonCategory.h"
#include "Classes/Filter/Model/PXbrands.h"
#include "Classes/Filter/Model/PXkey.h"
#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModelList.h"

// The answer of "all_search": one page of products for a keyword and/or a category, with the
// facets of the filter panel. A list stays absent when its key is missing or holds no array,
// except search_relate_keywords, which is always a list.
class PXSearch : public PXModel
{
    PX_TEXT_FIELD(is_filter, setIs_filter)
    PX_TEXT_FIELD(showcase, setShowcase)
    PX_TEXT_FIELD(waterfall, setWaterfall)
    PX_TEXT_FIELD(show_quickfilter, setShow_quickfilter)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXSearch"); }

    std::shared_ptr<CommonPageInfo> pageInfo;
    PXModelList<CommonCategory> categories;
    std::shared_ptr<CommonCurrentCat> currentCat;
    PXModelList<CommonParrentCat> parrentCat;
    PXModelList<CommonProduct> products;
    PXModelList<PXbrands> brands;
    PXJson sort_types;                 // "sort_type" elements, unchanged
    PXJson search_relate_keywords;     // the did-you-mean words; always an array
    PXModelList<CommonParrentCat> search_relate_categories;
    PXModelList<PXkey> category_hot_keywords;
    PXModelList<CommonProduct> cms_products;
    PXJson shopInfo;                   // "shop" object: img_url, shop_name, promotion, shop_id
    PXJson screening;                  // "screening" elements, unchanged
};

// The answer of "suggest": the words (objects only) and the category hints (arrays read by
// position).
class PXSuggest : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXSuggest"); }
    PXModelList<CommonWord> word;
    PXJson category;
};

// The answer of "list_isbn_product".
class IsbnProduct : public PXModel
{
public:
    QString className() const override { return QStringLiteral("IsbnProduct"); }
    PXModelList<CommonProduct> product;
};

class VoiceProduct : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(image_url, setImage_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("VoiceProduct"); }
};

// The answer of "voice_search" (its paging block is "pageinfo", lower case).
class VoiceSearch : public PXModel
{
public:
    QString className() const override { return QStringLiteral("VoiceSearch"); }
    PXModelList<VoiceProduct> products;
    std::shared_ptr<CommonPageInfo> pageInfo;
    PXJson voice;
};
