#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// A copyable filter and sort state: what the two filter-record list requests
// (PXCategoryService::getProductListWith, PXSearchService::getSearchProductListWith) read.
// Texts are values; the three dictionaries are shared between a filter and its copies.
class PXProductFilter
{
public:
    PXProductFilter();

    QString originalCategoryId;
    QString originalCategoryName;
    QString categoryId;
    QString categoryName;
    std::shared_ptr<QVariantMap> categories;     // made empty by the constructor
    QString keyWord;
    std::shared_ptr<QVariantMap> brand;          // "brandId": the brand id that is sent
    QString isOutlets;
    QString isPromo;
    QString isStock;
    QString isPeloraSale;
    QString lowestPrice;
    QString highestPrice;                        // "∞": open upper end, not sent
    QString shopType;
    std::shared_ptr<QVariantMap> attributeDict;  // values: {"attId", "attValueId"}
    QString cityId;
    QString preSale;

    int sortType() const { return m_sortType; }
    // Also sets sortTypeStr: 0 default_0, 1 sales_1, 2 sales_0, 3 score_1, 4 time_1, 5 time_0,
    // 6 price_1, 7 price_0, 8 time_1; any other value leaves it absent.
    void setSortType(int sortType);
    const QString &sortTypeStr() const { return m_sortTypeStr; }

    // "朗阅自营" for shop type 1, "入驻商家" for 2, "全部商品" for anything else.
    QString getShopTypeString() const;
    // Takes every property of the other filter, cityId and preSale included.
    void setAllValuesWithFilter(const PXProductFilter &other);
    // A new filter with the source's properties except cityId and preSale; the dictionaries
    // are shared, not duplicated. A mutable copy is the same.
    PXProductFilter copy() const;
    PXProductFilter mutableCopy() const { return copy(); }

    // The "brandId" entry of the brand dictionary; a null QString when there is none.
    QString brandId() const;
    // One "&att[]=<attId>:<attValueId>" per chosen attribute value, in the dictionary's order.
    QString attributeParameters() const;
    // The tail both filter-record requests end their filter part with: is_promo, is_stock,
    // is_outlets, is_pelorasale, city, is_presale, each when set.
    QString flagParameters() const;
    // True when the highest price is set and is not the open upper bound.
    bool hasHighestPrice() const { return !highestPrice.isNull() && highestPrice != openHighestPrice(); }

    // The open upper price bound of the price slider.
    static const QString &openHighestPrice();

private:
    int m_sortType = 0;
    QString m_sortTypeStr;
};
