#pragma once

#include "Classes/MyPelora/MyWishlist/PXWishlist.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QVariantMap>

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

// The request service of the shopper's wish list. The wish-list screen reads pages of the list
// (one instance) and removes products (another); the product page adds and removes a product
// to toggle its favourite button (one instance, cancelling the previous request first). The
// kind of the request sent picks the parser of its answer: list -> PXWishlist, add ->
// PXWishlistAddResult, delete -> PXWishlistDeleteResult. Built and sent on the main thread;
// answers are parsed on the engine's pool and delivered on the main thread. Every action needs
// a signed-in shopper: the engine sends the sign-in token with each request.
class PXWishlistService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { ListKind = 0, AddKind = 1, DeleteKind = 2 };

    // "list_wishlist" with "&page=%@" and "&pagesize=%@" (each left out when null), then the
    // picture size.
    void listWishlist(const QString &page, const QString &pagesize);
    // The same request from a dictionary's "page" and "pagesize" values (absent ones left out).
    void listWishlistPad(const QVariantMap &params);
    // "add_wishlist" with "&product_id=%@" (left out for a null id).
    void addWishlist(const QString &productId);
    // "delete_wishlist" with "&product_id=%@" (left out for a null id).
    void deleteWishlist(const QString &productId);

    // The picture size of the list's products: "&img_size=e" on a high-resolution tablet,
    // "&img_size=h" on another tablet, "&img_size=b" elsewhere.
    static QString imageSizeParam();

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static std::shared_ptr<CommonPageInfo> assemblePageInfo(const PXJson &dic);
    static QList<std::shared_ptr<CommonProduct>> assembledList(const PXJson &array);
    // A product of the list; it never carries a rating (stars cleared).
    static std::shared_ptr<CommonProduct> assembledCommonProduct(const PXJson &dic);
};

using PXWishlistServicePtr = std::shared_ptr<PXWishlistService>;
