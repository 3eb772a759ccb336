#pragma once

#include "Classes/Filter/Model/CommonCategory.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModelList.h"

// Readers shared by the list answers ("list_category", "all_search") and the filter answers.

// A product of a list answer by the JSON rule, with its "stars" and "range_price" records when
// those keys hold objects.
inline std::shared_ptr<CommonProduct> listFacetProduct(const PXJson &element)
{
    auto product = pxFilledModel<CommonProduct>(element);
    product->setStars(pxFilledObject<CommonStar>(element, "stars"));
    product->setRangePrice(pxFilledObject<RangePrice>(element, "range_price"));
    return product;
}

inline PXModelList<CommonProduct> listFacetProducts(const PXJson &dic, std::string_view key)
{
    return pxModelListOf<CommonProduct>(dic, key, &listFacetProduct);
}

// A category facet of a search or filter answer: six fields taken as the answer has them
// (no JSON rule: an empty text stays empty, a missing "ID" leaves the id absent).
inline std::shared_ptr<CommonCategory> listFacetSearchCategory(const PXJson &element)
{
    auto category = std::make_shared<CommonCategory>();
    category->setName(Utilities::stringFromJsonValue(element["Name"]));
    category->setCatid(Utilities::stringFromJsonValue(element["category_id"]));
    category->setPx_id(Utilities::stringFromJsonValue(element["ID"]));
    category->setCount(Utilities::stringFromJsonValue(element["Count"]));
    category->setCountEx(Utilities::stringFromJsonValue(element["CountEx"]));
    category->setWeight(Utilities::stringFromJsonValue(element["Weight"]));
    return category;
}
