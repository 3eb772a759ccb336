#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"

#include "PXEngine/Utilities/Utilities.h"

namespace {

const QString kWishlistListAction = QStringLiteral("list_wishlist");

QString wishlistOptionalParam(const char *key, const QString &value)
{
    return value.isNull() ? QString() : PXOldService::param(QLatin1String(key), value);
}

} // namespace

QString PXWishlistService::imageSizeParam()
{
    if (Utilities::checkIsIPad())
        return Utilities::checkIsHighScreenPad() ? QStringLiteral("&img_size=e") : QStringLiteral("&img_size=h");
    return QStringLiteral("&img_size=b");
}

void PXWishlistService::listWishlist(const QString &page, const QString &pagesize)
{
    setType(ListKind);
    asynGet(assembledUrl(kWishlistListAction,
                         wishlistOptionalParam("page", page) + wishlistOptionalParam("pagesize", pagesize) + imageSizeParam()));
}

void PXWishlistService::listWishlistPad(const QVariantMap &params)
{
    const auto value = [&params](const char *key) {
        const auto it = params.constFind(QLatin1String(key));
        return it == params.constEnd() ? QString() : it->toString();
    };
    listWishlist(value("page"), value("pagesize"));
}

void PXWishlistService::addWishlist(const QString &productId)
{
    setType(AddKind);
    asynGet(assembledUrl(QStringLiteral("add_wishlist"), wishlistOptionalParam("product_id", productId)));
}

void PXWishlistService::deleteWishlist(const QString &productId)
{
    setType(DeleteKind);
    asynGet(assembledUrl(QStringLiteral("delete_wishlist"), wishlistOptionalParam("product_id", productId)));
}

std::shared_ptr<CommonPageInfo> PXWishlistService::assemblePageInfo(const PXJson &dic)
{
    auto info = std::make_shared<CommonPageInfo>();
    Utilities::setValueForModel(info.get(), dic);
    return info;
}

std::shared_ptr<CommonProduct> PXWishlistService::assembledCommonProduct(const PXJson &dic)
{
    auto product = std::make_shared<CommonProduct>();
    Utilities::setValueForModel(product.get(), dic);
    product->setStars(nullptr);
    return product;
}

QList<std::shared_ptr<CommonProduct>> PXWishlistService::assembledList(const PXJson &array)
{
    QList<std::shared_ptr<CommonProduct>> products;
    for (const PXJson &item : array.elements())
        products.append(assembledCommonProduct(item));
    return products;
}

PXModelPtr PXWishlistService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case ListKind: {
        auto wishlist = std::make_shared<PXWishlist>();
        if (Utilities::checkDictionary(dic, "pageinfo"))
            wishlist->setPageInfo(assemblePageInfo(dic["pageinfo"]));
        if (Utilities::checkArray(dic, "list"))
            wishlist->setList(assembledList(dic["list"]));
        return wishlist;
    }
    case AddKind: return std::make_shared<PXWishlistAddResult>();
    case DeleteKind: return std::make_shared<PXWishlistDeleteResult>();
    default: return nullptr;
    }
}
