#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <memory>

// The answer of "add_wishlist": only what every answer carries (hasError, errorMsg, the answer).
class PXWishlistAddResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXWishlistAddResult"); }
};

// The answer of "delete_wishlist"; a successful removal answers the errorMsg "删除成功".
class PXWishlistDeleteResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXWishlistDeleteResult"); }
};

// The request service of the shopper's wish list. The product page adds and removes a product
// to toggle its favourite button (one instance, cancelling the previous request first); the
// wish-list screen reads pages of the list. Built and sent on the main thread; answers are
// parsed on the engine's pool and delivered on the main thread. Both actions need a signed-in
// shopper: the engine sends the sign-in token with every request.
class PXWishlistService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { ListKind = 0, AddKind = 1, DeleteKind = 2 };

    // "add_wishlist" with "&product_id=%@" (left out for a null id).
    void addWishlist(const QString &productId);
    // "delete_wishlist" with "&product_id=%@" (left out for a null id).
    void deleteWishlist(const QString &productId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
};

using PXWishlistServicePtr = std::shared_ptr<PXWishlistService>;
