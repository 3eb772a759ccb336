/*
 * Builds the cart's request URLs and parses their answers into models. Each request method sets a
 * service type before its asynGet, and assembledModel later sends the answer to the parser for
 * that type. A list_cart answer is sorted into checkable lines keyed by product id, lines that
 * cannot be checked, shops holding collect subgroups keyed by promotion, and the chosen gift state
 * of offer lines; the checkable count, points and money are added up in the same pass. Other
 * helpers build table rows for older cart screens, with promotion headers sized from their
 * measured text, and per-shop checkable summaries.
 */
#include "Classes/Cart/NewCart/Common/PXCartService.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Ruzuzurroveriv/YBCouopon.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCartService/AddGiftResult.h"
#include "PXEngine/OldService/PXCartService/AddWishlistMultiResult.h"
#include "PXEngine/OldService/PXCartService/AddYuanbuyResult.h"
#include "PXEngine/OldService/PXCartService/Cart.h"
#include "PXEngine/OldService/PXCartService/CartV2.h"
#include "PXEngine/OldService/PXCartService/DelGiftResult.h"
#include "PXEngine/OldService/PXCartService/NeedCartSync.h"
#include "PXEngine/OldService/PXCartService/PXCartInfo.h"
#include "PXEngine/OldService/PXCartService/PromoProductList.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIFont.h"
#include "platform/foundation/NSUserDefaults.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kCartServiceGiftType = QStringLiteral("3");
const QString kCartServiceExchangeType = QStringLiteral("28");
const QString kCartServiceSeveralGiftsType = QStringLiteral("30");
// Some older cart actions are served on another port of the API host.
const QString kCartServiceOldActionPort = QStringLiteral("8282");

QString cartServiceImageSize()
{
    // On iPad large images are always asked for; elsewhere the utility picks the size.
    return Utilities::checkIsIPad() ? QStringLiteral("l") : Utilities::chooseImageSize();
}

// One line of a "list_cart" answer with its promotion and its attribute texts.
std::shared_ptr<CommonProduct> cartServiceLine(const PXJson &entry)
{
    auto line = pxFilledModel<CommonProduct>(entry);
    if (entry["promotion"].isObject() && !entry["promotion"].isEmpty())
        line->setPromotion(entry["promotion"]);
    const PXJson attribs = entry["prod_sale_attrib"];
    if (attribs.isArray()) {
        QStringList names;
        QString named;
        for (const PXJson &a : attribs.elements()) {
            names << cartText(a, "self_attr_value_name");
            // Example: attributes colour=red and size=L give "red / L" and "colour：red    size：L
            // ", each pair followed by four spaces.
            named += QStringLiteral("%1：%2    ").arg(cartText(a, "attr_name"), cartText(a, "self_attr_value_name"));
        }
        line->setProd_sale_attrib_string(names.join(QStringLiteral(" / ")));
        line->setProd_sale_attrib(attribs);
        line->setHasName_prod_sale_attrib_string(named);
    }
    return line;
}

// The offer state of a line with gift or exchange offers: the chosen gift and exchange item.
std::shared_ptr<PromotionType> cartServiceOfferState(const CommonProduct &line, const QList<PXModelPtr> &offers)
{
    auto state = std::make_shared<PromotionType>();
    state->setPromoType(line.promotion_type());
    // The quantity is always "1", whatever the line's count.
    state->setPromoQuantity(QStringLiteral("1"));
    for (const PXModelPtr &offer : offers) {
        // A gift counts as chosen only when selected reads as exactly 1, an exchange item when it
        // reads as any nonzero number; when several match, the last one in the list wins.
        if (auto gift = std::dynamic_pointer_cast<GiftProduct>(offer); gift && gift->selected().toLongLong() == 1)
            state->gift_product = gift;
        if (auto exch = std::dynamic_pointer_cast<ExchangeProduct>(offer); exch && exch->selected().toLongLong() != 0)
            state->exch_product = exch;
    }
    return state;
}

// The offers of one line with gift or exchange offers, or of a buy-one-get-several line. A
// line of a shop the answer does not list has no group to join, but an unchosen gift is still
// an unchosen gift.
void cartServiceAddOfferGroup(PXShopInfo *shop, PXCartInfo &info, const std::shared_ptr<CommonProduct> &line,
                              const QList<PXModelPtr> &offers)
{
    // The group is keyed by the line's own product id, so each offer line gets a group of its own
    // rather than sharing one per promotion.
    auto group = std::make_shared<PXCollectInfo>();
    group->setPromotion_id(line->product_id());
    group->productDict.insert(line->product_id(), line);
    if (shop)
        shop->collectDict.insert(line->product_id(), group);
    if (line->promotion_type() == kCartServiceSeveralGiftsType) {
        // A buy-one-get-several line gets an offer state with no chosen gift (type 3); gift and
        // exchange lines get type 2.
        group->promotionType = cartServiceOfferState(*line, {});
        group->collectType = 3;
        return;
    }
    group->promotionType = cartServiceOfferState(*line, offers);
    group->collectType = 2;
    // Only gift promotions are listed as unchosen, keyed by promotion id; an exchange line with
    // nothing chosen is not.
    if (line->promotion_type() == kCartServiceGiftType && !group->promotionType->gift_product)
        info.unselectGiftProDict.insert(line->promotion_id(), line);
}

void cartServiceAddLine(PXCartInfo &info, const PXJson &entry, const QString &tavoId)
{
    const std::shared_ptr<CommonProduct> line = cartServiceLine(entry);
    const QString ebook = line->is_ebook();
    // checkable must be exactly 1 and is_ebook empty or 0; e.g. is_ebook "1" puts the line among
    // the uncheckable ones and adds nothing to the totals.
    if (line->checkable().toLongLong() != 1 || !(ebook.isEmpty() || ebook.toLongLong() == 0)) {
        info.uncheckableProDict.insert(line->product_id(), line);
        return;
    }
    // Lines are keyed by product id, so a later line with the same id replaces the earlier one in
    // this map.
    info.productDict.insert(line->product_id(), line);
    if (line->shop_id() == tavoId)
        info.tavoProductArray << line->product_id();
    const QList<PXModelPtr> offers = PXCartService::assembleGiftLift(entry["gift_list"], line->product_id(),
                                                                     line->promotion_type(), line->product_count());
    std::shared_ptr<PXShopInfo> shop = info.shopDict.value(line->shop_id());
    if (shop)
        shop->productDict.insert(line->product_id(), line);
    if (!offers.isEmpty()) {
        cartServiceAddOfferGroup(shop.get(), info, line, offers);
    } else if (shop) {
        // A positive promotion type whose id the answer's promotions list forms a group under that
        // id (collect type 1); every other line falls into the shop's "0" group (collect type 0).
        const bool promoted = line->promotion_type().toLongLong() > 0 && info.promationDict &&
                              info.promationDict->contains(line->promotion_id());
        const QString key = promoted ? line->promotion_id() : QStringLiteral("0");
        // operator[] inserts an empty pointer the first time a key is seen, and it is filled right
        // below.
        std::shared_ptr<PXCollectInfo> &group = shop->collectDict[key];
        if (!group) {
            group = std::make_shared<PXCollectInfo>();
            group->collectType = promoted ? 1 : 0;
            group->setPromotion_id(promoted ? key : QString());
        }
        group->productDict.insert(line->product_id(), line);
    }
    // Money of the checkable lines: the mobile price when it is lower than the sale price.
    const qint64 count = line->product_count().toLongLong();
    const qint64 mobile = cartCents(line->mobile_exclusive_price());
    qint64 real = cartCents(line->vip_price());
    QString realText = line->vip_price();
    // Example: sale 59.00, vip 55.00, mobile 49.00 and count 2 make the real price 49.00 and add
    // 98.00; without a mobile price below the sale price the vip price is used, e.g. 110.00.
    if (mobile > 0 && mobile < cartCents(line->sale_price())) {
        real = mobile;
        realText = line->mobile_exclusive_price();
        if (!line->cart_change().isEmpty())
            line->setCart_change(QString());
    }
    line->setReal_price(realText);
    info.checkableCount += count;
    info.checkablePoint += entry["product_points"].integerValue() * count;
    // cartTimes works in cents; the total is kept in currency units, hence the division by 100.
    info.checkableTotalPrice += double(cartTimes(real, count)) / 100.0;
}

} // namespace

// ---- requests ----

void PXCartService::addCart(const QString &productIds)
{
    setServiceType(OldCartKind);
    asynGet(assembledUrl(QStringLiteral("cart_append_products"),
                         productIds.isNull() ? QString() : param(QStringLiteral("product_ids"), productIds)));
}

QString PXCartService::cartItemText(const QString &productId, const PXJson &promotionModels, const QString &giftId,
                                    quint64 quantity)
{
    // Example: product 123 with quantity 2 gives "123.2"; a gift promotion with the single offer
    // 77 makes it "123.2-77", whatever giftId says.
    QString item = QStringLiteral("%1.%2").arg(productId).arg(quantity);
    if (!promotionModels.isArray())
        return item;
    for (const PXJson &promo : promotionModels.elements()) {
        const QString type = cartText(promo, "promotion_type");
        if (type != kCartServiceGiftType && type != kCartServiceExchangeType)
            continue;
        // Only the first gift or exchange promotion counts. A gift promotion with one offer
        // always takes that offer.
        const PXJson gifts = promo["gift_list"];
        if (type == kCartServiceGiftType && gifts.isArray() && gifts.count() == 1)
            return item + QLatin1Char('-') + cartText(gifts.at(0), "gift_id");
        // Any other first gift or exchange promotion appends giftId only when one was given.
        return giftId.isEmpty() ? item : item + QLatin1Char('-') + giftId;
    }
    return item;
}

void PXCartService::addCartWithitemId(const QString &productId, const PXJson &promotionModels, const QString &giftId,
                                      quint64 quantity)
{
    setServiceType(OldCartKind);
    asynGet(assembledUrl(QStringLiteral("cart_append_products"),
                         param(QStringLiteral("product_ids"), cartItemText(productId, promotionModels, giftId, quantity))));
}

void PXCartService::instantBuyWithitemId(const QString &productId, const QString &giftId, quint64 quantity)
{
    setServiceType(InstantBuyKind);
    QString params = param(QStringLiteral("product_id"), productId) + param(QStringLiteral("count"), QString::number(quantity));
    // The gift parameter is left out when no gift was chosen.
    if (!giftId.isEmpty())
        params += param(QStringLiteral("gift_id"), giftId);
    asynGet(assembledUrl(QStringLiteral("one_click_buying_new"), params));
}

void PXCartService::listCart()
{
    setServiceType(ListCartKind);
    // img_size is appended after the URL is assembled, not passed in with the action's own
    // parameters.
    asynGet(assembledUrl(QStringLiteral("list_cart"), QString()) + param(QStringLiteral("img_size"), cartServiceImageSize()));
}

void PXCartService::getPromoProductListByPromoID(const QString &promoId, const QString &page, const QString &pageSize)
{
    setServiceType(PromoListKind);
    QString url = assembledUrl(QStringLiteral("get_promo_by_id"),
                               param(QStringLiteral("pm_id"), promoId) + param(QStringLiteral("page"), page) +
                                   param(QStringLiteral("pagesize"), pageSize));
    if (Utilities::checkIsIPad())
        url += param(QStringLiteral("img_size"), QStringLiteral("l"));
    asynGet(url);
}

void PXCartService::addGift(const QString &giftId, const QString &mainProductId)
{
    setServiceType(AddGiftKind);
    asynGet(assembledUrl(QStringLiteral("add_gift_cart"),
                         param(QStringLiteral("product_id"), mainProductId) + param(QStringLiteral("gift_id"), giftId)));
}

void PXCartService::multi_update_cart(const QStringList &productIds, const QStringList &shopIds, const QStringList &counts)
{
    setServiceType(OldCartKind);
    QString params;
    const auto indexed = [&params](const char *key, const QStringList &values) {
        // Example: ids {a, b} become the keys product_id[0] and product_id[1]; the three lists are
        // indexed separately, so lists of unequal length go out as they are.
        for (qsizetype i = 0; i < values.size(); ++i)
            params += param(QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i), values.at(i));
    };
    indexed("product_id", productIds);
    indexed("shop_id", shopIds);
    indexed("count", counts);
    asynGet(assembledUrl(QStringLiteral("multi_update_cart"), params));
}

void PXCartService::listCartV2Sync(const QString &syncCase)
{
    setServiceType(ListCartKind);
    asynGet(assembledUrl(QStringLiteral("list_cart"), param(QStringLiteral("sync_case"), syncCase)) +
            param(QStringLiteral("img_size"), QStringLiteral("l")));
}

void PXCartService::delProduct(const QString &productId)
{
    setServiceType(DelGiftKind);
    asynGet(assembledUrl(QStringLiteral("delete_cart"), param(QStringLiteral("product_id"), productId)));
}

void PXCartService::checkIfNeedSyncCart()
{
    setServiceType(NeedSyncKind);
    // The sync check is a list_cart request with sync_case 4, parsed as NeedCartSync rather than
    // as a cart.
    asynGet(assembledUrl(QStringLiteral("list_cart"), param(QStringLiteral("sync_case"), QStringLiteral("4"))));
}

void PXCartService::addWishlistMulti(const QString &wishPids)
{
    setServiceType(MultiAddKind);
    asynGet(assembledUrl(QStringLiteral("add_wishlist_multi"), param(QStringLiteral("wish_pids"), wishPids)));
}

void PXCartService::deleteCartMulti(const QString &productIds)
{
    setServiceType(PlainKind);
    asynGet(rewritePort(assembledUrl(QStringLiteral("delete_cart_multi"), param(QStringLiteral("product_ids"), productIds)),
                        kCartServiceOldActionPort));
}

void PXCartService::cartUncheckItems(const QString &productIds)
{
    setServiceType(PlainUncheckKind);
    asynGet(rewritePort(assembledUrl(QStringLiteral("cart_uncheck_items"), param(QStringLiteral("product_ids"), productIds)),
                        kCartServiceOldActionPort));
}

// ---- parsers ----

PXModelPtr PXCartService::assembledModel(const PXJson &dic, int type)
{
    // The type set by the last request method picks the parser; the add-gift, delete, sync and
    // wishlist results are made fresh without reading the answer, and an unknown type gives null.
    switch (type) {
    case OldCartKind:
        return assembleOldCart(dic);
    case ListCartKind:
        return assembleCartInfo(dic);
    case AddGiftKind:
        return std::make_shared<AddGiftResult>();
    case DelGiftKind:
        return std::make_shared<DelGiftResult>();
    case PromoListKind:
        return assemblePromoProductList(dic);
    case NeedSyncKind:
        return std::make_shared<NeedCartSync>();
    case MultiAddKind:
        return std::make_shared<AddWishlistMultiResult>();
    case YuanbuyKind:
        return assembleYuanbuyPress(dic);
    case PlainKind:
    case PlainUncheckKind:
        return std::make_shared<PXModel>();
    default:
        return nullptr;
    }
}

std::shared_ptr<Cart> PXCartService::assembleOldCart(const PXJson &dic)
{
    auto cart = pxFilledModel<Cart>(dic);
    if (!Utilities::checkArray(dic, "cartinfo"))
        return cart;
    for (const PXJson &element : dic["cartinfo"].elements()) {
        // Non-object entries in "cartinfo" and in each block's "products" are skipped.
        if (!element.isObject())
            continue;
        auto block = pxFilledModel<Cartinfo>(element);
        if (element["products"].isArray()) {
            for (const PXJson &p : element["products"].elements()) {
                if (p.isObject())
                    block->products.append(pxFilledModel<CommonProduct>(p));
            }
        }
        cart->cartinfo.append(block);
    }
    return cart;
}

std::shared_ptr<PXCartInfo> PXCartService::assembleCartInfo(const PXJson &dic)
{
    auto info = pxFilledModel<PXCartInfo>(dic);
    const PXJson cartinfo = dic["cartinfo"];
    // The top-level fields are filled from the whole answer first; without a "cartinfo" object
    // nothing more is parsed.
    if (!cartinfo.isObject())
        return info;
    const PXJson promo = cartinfo["promo"];
    // Promotions are only kept when "collect" is an array; they are keyed by promotion_id, and
    // later duplicates replace earlier ones.
    if (promo.isObject() && !promo.isEmpty() && promo["collect"].isArray()) {
        QMap<QString, std::shared_ptr<PromoCollectV2>> promotions;
        for (const auto &p : assemblePromoV2(promo))
            promotions.insert(p->promotion_id(), p);
        info->promationDict = promotions;
    }
    // Shops are registered before any line is placed so that lines can join them.
    for (const PXJson &entry : cartinfo["shop"].isArray() ? cartinfo["shop"].elements() : QList<PXJson>()) {
        auto shop = pxFilledModel<PXShopInfo>(entry);
        info->shopDict.insert(shop->shop_id(), shop);
    }
    const QString tavoId = NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("TAVO_ID"));
    for (const PXJson &entry : cartinfo["products"].isArray() ? cartinfo["products"].elements() : QList<PXJson>())
        cartServiceAddLine(*info, entry, tavoId);
    // Uncheckable lines never enter a shop, so a shop left with no checkable line is dropped here,
    // after every line has been placed.
    for (auto it = info->shopDict.begin(); it != info->shopDict.end();) {
        if (it.value()->productDict.isEmpty())
            it = info->shopDict.erase(it);
        else
            ++it;
    }
    return info;
}

QList<PXModelPtr> PXCartService::assembleGiftLift(const PXJson &gifts, const QString &mainPid, const QString &type,
                                                  const QString &num)
{
    QList<PXModelPtr> offers;
    if (!gifts.isArray())
        return offers;
    for (const PXJson &entry : gifts.elements()) {
        if (type == kCartServiceGiftType) {
            auto gift = pxFilledModel<GiftProduct>(entry);
            gift->setMp_id(mainPid);
            // Gift offers take the main line's count; an exchange offer is always one item.
            gift->setGift_count(num);
            offers.append(gift);
        } else if (type == kCartServiceExchangeType) {
            auto exch = pxFilledModel<ExchangeProduct>(entry);
            exch->setMp_id(mainPid);
            exch->setGift_count(QStringLiteral("1"));
            offers.append(exch);
        } else if (type == kCartServiceSeveralGiftsType) {
            // The entries as they come: a plain model carrying the dictionary.
            auto raw = std::make_shared<PXModel>();
            raw->setDictOriginalData(entry);
            offers.append(raw);
        }
    }
    return offers;
}

std::shared_ptr<PromoProductList> PXCartService::assemblePromoProductList(const PXJson &dic)
{
    auto list = std::make_shared<PromoProductList>();
    // Detail, page info and products are only filled when present and not empty, so each may stay
    // unset.
    if (dic["detail"].isObject() && !dic["detail"].isEmpty())
        list->promoDetail = pxFilledModel<PromoProductsDetail>(dic["detail"]);
    if (dic["page_info"].isObject() && !dic["page_info"].isEmpty())
        list->pageInfo = pxFilledModel<CommonPageInfo>(dic["page_info"]);
    if (dic["products"].isArray() && !dic["products"].isEmpty()) {
        QList<std::shared_ptr<PromoProduct>> products;
        for (const PXJson &p : dic["products"].elements()) {
            auto product = pxFilledModel<PromoProduct>(p);
            product->rangePrice = pxFilledObject<RangePrice>(p, "range_price");
            products.append(product);
        }
        list->productsArray = products;
    }
    return list;
}

std::shared_ptr<AddYuanbuyResult> PXCartService::assembleYuanbuyPress(const PXJson &dic)
{
    auto result = pxFilledModel<AddYuanbuyResult>(dic);
    if (dic["coupon_list"].isArray()) {
        for (const PXJson &c : dic["coupon_list"].elements())
            result->coupon_list.append(pxFilledModel<YBCouopon>(c));
    }
    return result;
}

QList<std::shared_ptr<PromoCollectV2>> PXCartService::assemblePromoV2(const PXJson &promo)
{
    QList<std::shared_ptr<PromoCollectV2>> list;
    if (!promo["collect"].isArray())
        return list;
    for (const PXJson &c : promo["collect"].elements())
        list.append(pxFilledModel<PromoCollectV2>(c));
    return list;
}

QVariantMap PXCartService::assembleCartRelationDict(const PXJson &dic)
{
    QVariantMap relation;
    if (!dic["products"].isArray())
        return relation;
    // Product ids are grouped by shop in answer order; e.g. two lines of shop 5 give {"5": [p1,
    // p2]}.
    for (const PXJson &p : dic["products"].elements()) {
        const QString shop = cartText(p, "shop_id");
        QStringList ids = relation.value(shop).toStringList();
        ids << cartText(p, "product_id");
        relation.insert(shop, ids);
    }
    return relation;
}

namespace {

// Older cart rows: an offers row is this high per offer; a promotion header's text is measured in
// this box, plus its margins.
constexpr double kCartServiceOfferRowHeight = 30;
const QSizeF kCartServicePromoTextBox(240, 100);
constexpr double kCartServicePromoMargins = 20;
constexpr double kCartServicePromoFont = 14;

// A line and, when it has offers, its offers row; rows under a promotion header carry its colour.
void cartServiceAppendLineRows(QVariantList &rows, const PXJson &entry, bool underPromotion)
{
    const std::shared_ptr<CommonProduct> line = cartServiceLine(entry);
    rows << QVariant::fromValue(PXModelPtr(line));
    const QList<PXModelPtr> offers = PXCartService::assembleGiftLift(entry["gift_list"], line->product_id(),
                                                                     line->promotion_type(), line->product_count());
    if (offers.isEmpty())
        return;
    auto state = cartServiceOfferState(*line, offers);
    state->cellType = PXCartService::CartOffersRow;
    // Example: three offers make the row 90 high.
    state->cellHeight = float(kCartServiceOfferRowHeight * double(offers.size()));
    // The colour is 1 for rows under a promotion header and 0 otherwise.
    state->cellColor = underPromotion ? 1 : 0;
    rows << QVariant::fromValue(PXModelPtr(state));
}

} // namespace

QVariantMap PXCartService::assembleCartInfoDictV2(const PXJson &dic, const QList<std::shared_ptr<PromoCollectV2>> &promoArray)
{
    QSet<QString> promoted;
    for (const auto &promo : promoArray)
        promoted.insert(promo->promotion_id());
    // For each listed shop: first its lines outside any known promotion, then, per promotion with
    // lines in this shop, a header row followed by those lines. Lines of shops the answer does not
    // list get no rows.
    const QList<PXJson> lines = dic["products"].isArray() ? dic["products"].elements() : QList<PXJson>();
    QVariantMap shops;
    for (const PXJson &shop : dic["shop"].isArray() ? dic["shop"].elements() : QList<PXJson>()) {
        const QString shopId = cartText(shop, "shop_id");
        QVariantList rows;
        for (const PXJson &entry : lines) {
            // A line counts as promoted only when its type is positive and its promotion id is
            // among promoArray; otherwise it joins the plain rows.
            const bool inPromotion = cartText(entry, "promotion_type").toLongLong() > 0 && promoted.contains(cartText(entry, "promotion_id"));
            if (cartText(entry, "shop_id") == shopId && !inPromotion)
                cartServiceAppendLineRows(rows, entry, false);
        }
        for (const auto &promo : promoArray) {
            const auto inThisShop = [&](const PXJson &entry) {
                return cartText(entry, "shop_id") == shopId && cartText(entry, "promotion_id") == promo->promotion_id() &&
                       cartText(entry, "promotion_type").toLongLong() > 0;
            };
            // A promotion with no line in this shop gets no header here.
            if (std::none_of(lines.cbegin(), lines.cend(), inThisShop))
                continue;
            const QSizeF text = PXTextMeasure::sizeOfText(promo->promo_msg(), UIFont::boldSystemFontOfSize(kCartServicePromoFont),
                                                          kCartServicePromoTextBox.width(), NSLineBreakMode::ByWordWrapping, 0);
            // Example: text measuring 150 high is capped at 100, giving 120; text 40 high gives
            // 60.
            promo->cellHeight = float(qMin(text.height(), kCartServicePromoTextBox.height()) + kCartServicePromoMargins);
            promo->cellType = CartPromotionHeaderRow;
            promo->cellColor = 1;
            rows << QVariant::fromValue(PXModelPtr(promo));
            for (const PXJson &entry : lines) {
                if (inThisShop(entry))
                    cartServiceAppendLineRows(rows, entry, true);
            }
        }
        // Each shop maps to its raw shop JSON and its ordered rows.
        shops.insert(shopId, QVariantMap{{QStringLiteral("shop_info"), QVariant::fromValue(shop)},
                                         {QStringLiteral("products"), rows}});
    }
    return shops;
}

void PXCartService::assembleCartCheckableDict(const PXJson &dic, CartV2 &model)
{
    if (!dic["products"].isArray())
        return;
    const QString tavoId = NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("TAVO_ID"));
    for (const PXJson &p : dic["products"].elements()) {
        const QString pid = cartText(p, "product_id");
        // The TAVO list is filled before the checkable test, so it also holds lines that cannot be
        // checked.
        if (cartText(p, "shop_id") == tavoId)
            model.tavoProductArray << pid;
        const QString ebook = cartText(p, "is_ebook");
        // The test matches cartServiceAddLine: checkable exactly 1 and is_ebook empty or 0.
        if (cartText(p, "checkable").toLongLong() != 1 || !(ebook.isEmpty() || ebook.toLongLong() == 0))
            continue;
        const qint64 count = cartText(p, "product_count").toLongLong();
        const qint64 mobile = cartCents(cartText(p, "mobile_exclusive_price"));
        const qint64 vip = cartCents(cartText(p, "vip_price"));
        // Example: sale 59.00, mobile 49.00, vip 55.00 choose 49.00; a mobile price of 0 or not
        // below the sale price leaves the vip price.
        const qint64 real = mobile > 0 && mobile < cartCents(cartText(p, "sale_price")) ? mobile : vip;
        model.checkableDict[cartText(p, "shop_id")] << pid;
        model.checkableCount += count;
        model.checkableTotalPrice += float(cartTimes(real, count)) / 100.0f;
        // The stored price is the vip price times the count, e.g. 55.00 × 2 gives "110.000000",
        // while the total above uses the real price.
        model.checkableProDict.insert(pid, QVariantMap{{QStringLiteral("count"), cartText(p, "product_count")},
                                                       {QStringLiteral("price"), QString::asprintf("%f", double(cartTimes(vip, count)) / 100.0)}});
    }
}
