#pragma once

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The request service of the shops of outside sellers: "shop_main" (name, logo, category
// tree, coupons, products), "shop_search" (one page of a shop's products), "shop_scroll" (the
// banner pictures) and "get_mixshop_show_type" (web or native shop page). Every operation sends
// nothing at all, and no callback comes, for a missing or empty shop id. The kind travels with
// each request: answers and error answers are read by it (kinds below; for 2 and 3 callers
// read dictOriginalData of the plain model). Requests on the main thread; parsers on the pool.
class PXShopService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        ShopHomeKind = 0,    // PXShopstore
        ShopSearchKind = 1,  // PXSearchstore
        ShopScrollKind = 2,  // PXModel: "scroll_images" [{img_url, link_url}]
        ShowTypeKind = 3,    // PXModel: "show_type" (0 web page, other native page)
    };

    // "shop_main" with the shop id and the image size "h", on port 8286.
    void getShopHome(const QString &shopId);
    // "shop_search" with the shop id and each given argument; the tablet image size follows the
    // signed URL.
    void searchInShop(const QString &shopId, const QString &pageNo, const QString &pageSize,
                      const QString &categoryID, const QString &keyword, const QString &sortType);
    void getShopScroll(const QString &shopId);
    // "get_mixshop_show_type" with "&shop_id=%@&type=%@", on port 9091.
    void getShopShowtype(const QString &shopId, const QString &type);

    // The URLs the operations send (the kind is recorded); a null QString for an empty shop id.
    QString urlForShopHome(const QString &shopId);
    QString urlForSearchInShop(const QString &shopId, const QString &pageNo, const QString &pageSize,
                               const QString &categoryID, const QString &keyword, const QString &sortType);
    QString urlForShopScroll(const QString &shopId);
    QString urlForShopShowtype(const QString &shopId, const QString &type);

    // ---- parsing (engine's pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;
    static std::shared_ptr<PXShopstore> assembledShopstoreUpdateInfoModel(const PXJson &dic);
    static std::shared_ptr<PXSearchstore> assembledSearchShopstoreModel(const PXJson &dic);

    // Readers nothing calls, kept with the service's wire formats: a list holding one coupon
    // from a dictionary; a coupon set from "coupon_list" (empty: it has no list to add to);
    // the elements of an array as a new list.
    static QList<std::shared_ptr<Couponlist>> assembleStoreproductModel(const PXJson &dic);
    static std::shared_ptr<StoreCoupon> assembleStoreCouponSet(const PXJson &dic);
    static QList<PXJson> assembleListModelV2(const PXJson &array);
};
