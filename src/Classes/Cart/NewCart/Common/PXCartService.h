#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QList>
#include <QString>
#include <QStringList>

class AddYuanbuyResult;
class Cart;
class CartV2;
class PXCartInfo;
class PromoCollectV2;
class PromoProductList;

// The cart's request service for screens outside the cart screen: the product page and its
// choosers add to the cart and buy at once, the order detail re-buys, the shell refreshes the
// cart count, the promotion list pages through a promotion's products. Owners create it with
// themselves as delegate, cancel it before reusing it and release it before letting it go.
//
// Requests are made on the main thread; each records its parser kind (serviceType) with the
// request, so every answer is parsed by the kind of its own request on the global pool and
// delivered on the main thread.
class PXCartService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The parser kinds (serviceType).
    enum Kind {
        OldCartKind = 0,        // Cart
        ListCartKind = 1,       // PXCartInfo
        AddGiftKind = 2,        // AddGiftResult
        DelGiftKind = 3,        // DelGiftResult
        PromoListKind = 4,      // PromoProductList
        NeedSyncKind = 5,       // NeedCartSync
        MultiAddKind = 6,       // AddWishlistMultiResult
        PlainKind = 7,          // a plain model
        YuanbuyKind = 8,        // AddYuanbuyResult (no request sets it)
        PlainUncheckKind = 9,   // a plain model
        InstantBuyKind = 10     // a plain model
    };

    int serviceType() const { return type(); }
    void setServiceType(int kind) { setType(kind); }

    // ---- requests that screens send ----
    // "cart_append_products" with the caller's item text ("1234.2,1235.1-77"); none for null.
    void addCart(const QString &productIds);
    // "cart_append_products" with one item: "<id>.<quantity>", and a gift for the first gift or
    // exchange promotion of `promotionModels` (the product answer's promo_model entries).
    void addCartWithitemId(const QString &productId, const PXJson &promotionModels, const QString &giftId,
                           quint64 quantity);
    // "one_click_buying_new" with "&product_id=&count=" and "&gift_id=" when a gift is given.
    void instantBuyWithitemId(const QString &productId, const QString &giftId, quint64 quantity);
    // "list_cart" with the image size after the signed envelope.
    void listCart();
    void getPromoProductListByPromoID(const QString &promoId, const QString &page, const QString &pageSize);
    // "add_gift_cart": the main product first, then the gift.
    void addGift(const QString &giftId, const QString &mainProductId);

    // ---- requests kept for the server's older cart actions ----
    void multi_update_cart(const QStringList &productIds, const QStringList &shopIds, const QStringList &counts);
    void listCartV2Sync(const QString &syncCase);
    void delProduct(const QString &productId);
    void checkIfNeedSyncCart();
    void addWishlistMulti(const QString &wishPids);
    void deleteCartMulti(const QString &productIds);
    void cartUncheckItems(const QString &productIds);

    // The item text of addCartWithitemId (for tests and the product page).
    static QString cartItemText(const QString &productId, const PXJson &promotionModels, const QString &giftId,
                                quint64 quantity);

    // ---- parsers (global pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static std::shared_ptr<Cart> assembleOldCart(const PXJson &dic);
    static std::shared_ptr<PXCartInfo> assembleCartInfo(const PXJson &dic);
    static std::shared_ptr<PromoProductList> assemblePromoProductList(const PXJson &dic);
    static std::shared_ptr<AddYuanbuyResult> assembleYuanbuyPress(const PXJson &dic);
    // The offers of one line: GiftProduct (3), ExchangeProduct (28), the entries as they come (30).
    static QList<PXModelPtr> assembleGiftLift(const PXJson &gifts, const QString &mainPid, const QString &type,
                                              const QString &num);
    // The unreached parsers of the older cart model.
    static QList<std::shared_ptr<PromoCollectV2>> assemblePromoV2(const PXJson &promo);
    static QVariantMap assembleCartRelationDict(const PXJson &dic);
    static void assembleCartCheckableDict(const PXJson &dic, CartV2 &model);
    // The display rows of the older cart screen, from a "cartinfo" dictionary ("shop" and
    // "products") and its cart-level promotions: shop id -> {"shop_info": the shop entry (PXJson),
    // "products": rows (PXModelPtr)}. A shop's rows are its lines outside the promotions, each
    // line with offers followed by its PromotionType row, then each promotion with lines in that
    // shop as a PromoCollectV2 header followed by those lines. No screen reads it.
    enum CartRowKind { CartLineRow = 0, CartOffersRow = 1, CartPromotionHeaderRow = 2 };
    static QVariantMap assembleCartInfoDictV2(const PXJson &dic, const QList<std::shared_ptr<PromoCollectV2>> &promoArray);
};
