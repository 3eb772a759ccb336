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
