#pragma once

// The products the local mall lists for a shop's grid, asked of it directly: what a shop page
// or a shop category grid should show for its query.

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "Classes/Shopstore/PXShopService.h"
#include "src/PXEngine/MallAnswerSupport.h"

#include <QStringList>

// The ids of the products of `shopId` (in `categoryId`, for `keyword`, in `sort`), pages 1 to
// `pages` of `pageSize`.
inline QStringList shopMallProducts(const QString &shopId, const QString &categoryId, const QString &keyword,
                                    const QString &sort, const QString &pageSize, int pages)
{
    QStringList ids;
    for (int page = 1; page <= pages; ++page) {
        const auto answer = std::dynamic_pointer_cast<PXSearchstore>(pxMallAnswer<PXShopService>([&](PXShopService &s) {
            s.searchInShop(shopId, QString::number(page), pageSize, categoryId, keyword, sort);
        }));
        if (!answer || !answer->products)
            break;
        for (const auto &product : *answer->products)
            ids.append(product->product_id());
    }
    return ids;
}

// The ids of the products a shop screen shows.
template <class Products>
QStringList shopShownProducts(const Products &products)
{
    QStringList ids;
    for (const auto &product : products)
        ids.append(product->product_id());
    return ids;
}
