#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QList>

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
