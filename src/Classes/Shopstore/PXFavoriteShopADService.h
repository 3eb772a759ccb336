#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// Adds a shop to the shopper's favourite shops or removes it ("shop_collect"). The answer is a
// plain PXModel carrying the answer's error code and its "errorMessage". Main thread.
class PXFavoriteShopADService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The operation codes the local mall knows: 1 adds the shop, 0 removes it.
    enum OpType { RemoveShop = 0, AddShop = 1 };

    // "&shop_id=" (only for a given, non-empty id) and "&operation=<code>".
    void favoriteShopOperationWithShopId(const QString &shopId, int withOpType);
    QString urlForFavoriteShopOperation(const QString &shopId, int withOpType);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
};

class PXFavoriteShopModel;

// Lists the signed-in shopper's favourite shops ("shop_collect_list"). Main thread.
class PXFavoriteShopListService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    void getFavoriteShopList();

    // A PXFavoriteShopListModel; its shopList holds the answer's "data" entries.
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static QList<std::shared_ptr<PXFavoriteShopModel>> assembledList(const PXJson &array);
    static std::shared_ptr<PXFavoriteShopModel> assembledCommonProduct(const PXJson &dic);
};
