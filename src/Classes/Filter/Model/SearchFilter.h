#pragma once

#include "Classes/Filter/Model/CommonAtt.h"
#include "Classes/Filter/Model/CommonCategory.h"
#include "Classes/Filter/Model/PXbrands.h"

// The facets of a filter answer ("list_filter", "list_search_filter"): what the filter panel
// offers for the list on screen. Each list exists only when the answer held an array under its
// key; checkbox and shop_type keep their entries as they stand.
class SearchFilter : public PXModel
{
public:
    QString className() const override { return QStringLiteral("SearchFilter"); }

    PXModelList<CommonCategory> categoryPath;
    PXModelList<CommonCategory> categories;
    PXModelList<CommonBrand> brands;
    PXModelList<CommonAtt> att;
    PXModelList<CommonPriceint> priceint;
    PXJson checkbox;     // filter keys offered as check boxes ("is_promo", "is_stock", ...)
    PXJson shop_type;    // non-empty when the seller filter is offered
    QString isFilter;    // never filled
};

// The older facet model: the same lists, every category entry by the JSON rule.
class PXFilter : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXFilter"); }

    PXModelList<CommonCategory> categoryPath;
    PXModelList<CommonCategory> categories;
    PXModelList<CommonBrand> brands;
    PXModelList<CommonPriceint> priceint;
    PXJson checkbox;
    PXJson shop_type;
    PXModelList<CommonAtt> att;
};

// The answer model of "get_province"; nothing fills it.
class PXProvinceModel : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXProvinceModel"); }
    QList<PXJson> provinces;
};
