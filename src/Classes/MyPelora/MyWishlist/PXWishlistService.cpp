#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"

void PXWishlistService::addWishlist(const QString &productId)
{
    setType(AddKind);
    asynGet(assembledUrl(QStringLiteral("add_wishlist"), productId.isNull() ? QString() : param(QStringLiteral("product_id"), productId)));
}

void PXWishlistService::deleteWishlist(const QString &productId)
{
    setType(DeleteKind);
    asynGet(assembledUrl(QStringLiteral("delete_wishlist"), productId.isNull() ? QString() : param(QStringLiteral("product_id"), productId)));
}

PXModelPtr PXWishlistService::assembledModel(const PXJson &, int type)
{
    switch (type) {
    case AddKind: return std::make_shared<PXWishlistAddResult>();
    case DeleteKind: return std::make_shared<PXWishlistDeleteResult>();
    default: return nullptr;
    }
}
