/*
 * Implements the copyable filter state that the product-list requests read. setSortType keeps the
 * sort number and its wire text together. copy() and setAllValuesWithFilter move state between
 * filters, and the text builders turn brand, attribute and flag fields into request parameters.
 * Copies share the three dictionary pointers, so a change made inside one filter's dictionary
 * shows in every copy.
 */
#include "Classes/Filter/PXProductFilter.h"

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <array>

// Only categories starts non-null. brand and attributeDict stay null until set, which brandId and
// attributeParameters check before reading.
PXProductFilter::PXProductFilter() : categories(std::make_shared<QVariantMap>())
{
}

const QString &PXProductFilter::openHighestPrice()
{
    static const QString open = QStringLiteral("∞");
    return open;
}

void PXProductFilter::setSortType(int sortType)
{
    // The sort number is the table index. 4 and 8 both give "time_1". For example, setSortType(6)
    // gives "price_1", while -1 or 9 give a null text.
    static const std::array<const char *, 9> keys = {"default_0", "sales_1", "sales_0", "score_1", "time_1",
                                                     "time_0",    "price_1", "price_0", "time_1"};
    m_sortType = sortType;
    m_sortTypeStr = sortType >= 0 && sortType < int(keys.size()) ? QString::fromLatin1(keys[std::size_t(sortType)])
                                                                 : QString();
}

QString PXProductFilter::getShopTypeString() const
{
    if (shopType == QLatin1String("1"))
        return QStringLiteral("朗阅自营");
    if (shopType == QLatin1String("2"))
        return QStringLiteral("入驻商家");
    return QStringLiteral("全部商品");
}

PXProductFilter PXProductFilter::copy() const
{
    // cityId and preSale are left at their defaults. The shared_ptr copies make both filters point
    // at the same dictionaries.
    PXProductFilter out;
    out.originalCategoryId = originalCategoryId;
    out.originalCategoryName = originalCategoryName;
    out.categoryId = categoryId;
    out.categoryName = categoryName;
    out.keyWord = keyWord;
    // Goes through setSortType so the wire text is rebuilt from the number rather than copied
    // separately.
    out.setSortType(m_sortType);
    out.brand = brand;
    out.isOutlets = isOutlets;
    out.isPromo = isPromo;
    out.isStock = isStock;
    out.isPeloraSale = isPeloraSale;
    out.lowestPrice = lowestPrice;
    out.highestPrice = highestPrice;
    out.shopType = shopType;
    out.attributeDict = attributeDict;
    out.categories = categories;
    return out;
}

void PXProductFilter::setAllValuesWithFilter(const PXProductFilter &other)
{
    *this = other.copy();
    cityId = other.cityId;
    preSale = other.preSale;
}

QString PXProductFilter::brandId() const
{
    // No dictionary or no "brandId" key gives a null text.
    if (!brand || !brand->contains(QStringLiteral("brandId")))
        return QString();
    const QString id = brand->value(QStringLiteral("brandId")).toString();
    // An entry that converts to a null text becomes an empty but non-null one. Callers can then
    // tell "entry present" from "no entry".
    return id.isNull() ? QString(QLatin1String("")) : id;
}

QString PXProductFilter::attributeParameters() const
{
    QString out;
    if (!attributeDict)
        return out;
    // A QVariantMap iterates in key order, so the att[] pairs follow the sorted keys of
    // attributeDict, not the order of insertion.
    for (const QVariant &value : *attributeDict) {
        const QVariantMap pick = value.toMap();
        out += QStringLiteral("&att[]=") + PXOldService::percentEncoded(pick.value(QStringLiteral("attId")).toString()) +
               QLatin1Char(':') + PXOldService::percentEncoded(pick.value(QStringLiteral("attValueId")).toString());
    }
    return out;
}

QString PXProductFilter::flagParameters() const
{
    QString out;
    const std::array<std::pair<const char *, const QString *>, 6> fields = {{{"is_promo", &isPromo},
                                                                            {"is_stock", &isStock},
                                                                            {"is_outlets", &isOutlets},
                                                                            {"is_pelorasale", &isPeloraSale},
                                                                            {"city", &cityId},
                                                                            {"is_presale", &preSale}}};
    for (const auto &[key, value] : fields) {
        // The test is isNull, not isEmpty, so a flag set to an empty text is still sent with an
        // empty value.
        if (!value->isNull())
            out += PXOldService::param(QLatin1String(key), *value);
    }
    return out;
}
