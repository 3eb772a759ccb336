#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <memory>

class ProductV2;
class ProductInfoNewV2;
class PromoModelV2;
class ProductAttr;

// The request service of product data: the product record of the product page ("get_product"),
// its HTML description, the delivery-time estimate, the also-bought list, the outside seller's
// shop ratings, and four list requests no screen sends. Owners (the product page, its body, the
// freight screen, the also-bought list) keep one instance per kind of request, create it on the
// first request of that kind and send releaseService() before they let it go.
//
// Threads: requests are built and sent on the main thread; the parsers run on the engine's
// parsing pool and the callback arrives on the main thread. Every request records its kind, so
// its answer is parsed by the parser of that kind.
class PXProductService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The kinds of request (the parser of their answers).
    enum Kind {
        ContenthtmlKind = 0,      // ProductContenthtml
        ProductKind = 1,          // ProductV2
        SendTimeKind = 2,         // SendProductTime
        BuyTogetherKind = 3,      // buytogetherProduct
        RecommendKind = 4,        // ProductRecommend
        BangListKind = 5,         // CustomBangList
        ShopDSRKind = 6,          // ShopDSR
        RecommendListKind = 7,    // ProductRecommendList
        MoreBusinessKind = 8,     // ProductMoreBusinessList
    };

    // "get_product": "&pid=%@&expand=%@" when the id is not null, then "&img_size" and
    // "&lunbo_img_size" with the device's picture size letter.
    void getProductV2(const QString &productId, const QString &expand);
    // "get_product_contenthtml" on a tablet ("get_product_html" elsewhere): "&pid=%@" when the
    // id is not null; "&category_path=%@&has_guess=0" when the category is not null.
    void getProductContenthtml(const QString &productId, const QString &categoryPath);
    // "get_send_time": pid, city_id and is_presale when not null, then always shop_id and
    // template_id (a null text goes out as "(null)").
    void getSendTime(const QString &productId, const QString &templateId, const QString &cityId,
                     const QString &presale, const QString &shopId);
    // "list_buytogether": "&pid=%@&img_size=b" for a non-empty id, else no parameters.
    void getList_buytogether(const QString &productId);
    // "get_shop_dsr": "&shop_id=%@" for a non-empty id.
    void getShopDSR(const QString &shopId);
    // "pop_div" with "&img_size=h".
    void getProductRecommend();
    // "list_homepage_recommendation": page_no, page_size, img_size h.
    void GetListProductRecommend(qint64 pageNo, qint64 pageSize);
    // "list_bastsell": catPath, the ready price filter ("key=value"), time_region and page when
    // not empty, then pagesize 20 and img_size b.
    void getBangList(const QString &catPath, const QString &page, const QString &timeRegion,
                     const QString &priceFilter);
    void getBangList(const QString &catPath, const QString &page, const QString &timeRegion);
    void getBangList(const QString &catPath, const QString &timeRegion);
    // "list_product" with type spu: the other sellers of the same product.
    void GetMoreBusinessSpu_ID(const QString &productId, const QString &orderBy, const QString &orderBytytpe);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;

    // ---- parsers (also used by tests and benchmarks) ----
    static std::shared_ptr<ProductV2> assembledProductV2Model(const PXJson &dic);
    static std::shared_ptr<ProductInfoNewV2> assembledProductInfoNewV2(const PXJson &dic);
    static QList<std::shared_ptr<PromoModelV2>> assembledPromoModels(const PXJson &list);
    static std::shared_ptr<ProductAttr> assembledProductAttr(const PXJson &dic);
    static PXModelPtr assembledProductContenthtmlModel(const PXJson &dic);
    static PXModelPtr assembledSendProductTime(const PXJson &dic);
    static PXModelPtr assembledbuytogetherProduct(const PXJson &dic);
    static PXModelPtr assembleProductRecommend(const PXJson &dic);
    static PXModelPtr assembleCustomBangList(const PXJson &dic);
    static PXModelPtr assembleShopDSR(const PXJson &dic);
    static PXModelPtr assembleProductRecommendList(const PXJson &dic);
    static PXModelPtr assembleProductMoreBusinessList(const PXJson &dic);

private:
    void sendKind(Kind kind, const QString &action, const QString &params);
};

using PXProductServicePtr = std::shared_ptr<PXProductService>;
