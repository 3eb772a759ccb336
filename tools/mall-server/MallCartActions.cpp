/*
 * Serves the shopping cart actions of the local mall server. Each cart is a list of MallCartLine
 * that MallCartStore keeps under a key naming either the signed-in customer or the device's udid.
 * A cart that is not there yet starts as a copy of the sample lines from cart/sample_lines.json,
 * each given a fresh item id. Actions read a copy of the lines through lines() or change them
 * inside store->update, which passes the change the cart and the running item id. Products being
 * added are looked up in products.json, then the catalogue, then the sample lines' colour and size
 * variants, then the product pages. Answers come in three shapes (the older per-shop one,
 * list_cart and cart_list_product), with money kept as integer cents until mallMoneyText turns it
 * into text.
 */
#include "MallCartActions.h"

#include "MallBuyingActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallProductActions.h"
#include "MallServer.h"

#include <QDateTime>
#include <QSet>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Used as the store's object name, not as a property: registerCartActions sets it and
// MallCartStore::of looks the store up by it among the server's direct children.
const char *const kMallCartStoreProperty = "mallCartStore";

// Turns a decimal money text into cents, rounding half away from zero. Rounding is needed because
// 19.9 * 100 comes out as 1989.999…, which would truncate to 1989; adding 0.5 gives 1990.499… and
// that truncates to 1990. Text that is not a number, empty text included, gives 0.
qint64 mallCartCents(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? qint64(v * 100.0 + (v < 0 ? -0.5 : 0.5)) : 0;
}

// Reads a flag or count that may arrive as a boolean, a number or text: true gives 1, false gives
// 0 and a missing value gives 0. Anything else goes through qstr and toLongLong, so text that is
// not an integer also gives 0.
qint64 mallCartNumber(const json::value *v)
{
    if (!v)
        return 0;
    if (v->is_bool())
        return v->as_bool() ? 1 : 0;
    return qstr(v).toLongLong();
}

QString mallCartField(const json::object &o, const char *key)
{
    return qstr(o.if_contains(key));
}

// Builds a line from one sample entry. The shop name is looked up under the line's shop id, and
// the five price texts become cents. Flags count as set when their number is non-zero.
// single_promotions, catalog and collect_promotion are kept as raw JSON, or as null when absent,
// so that mallCartLineJson can leave those keys out again. The item id is not set here; whoever
// places the line in a cart assigns it.
MallCartLine mallCartLineFromSample(const json::object &o, const json::object &shops)
{
    MallCartLine l;
    l.productId = mallCartField(o, "product_id");
    l.name = mallCartField(o, "product_name");
    l.shopId = mallCartField(o, "shop_id");
    l.shopName = qstr(shops.if_contains(l.shopId.toStdString()));
    l.image = mallCartField(o, "product_image");
    l.count = mallCartNumber(o.if_contains("product_count"));
    l.stock = mallCartNumber(o.if_contains("stock"));
    if (const auto *price = o.if_contains("price"); price && price->is_object()) {
        const json::object &p = price->as_object();
        l.originalCents = mallCartCents(mallCartField(p, "original_price"));
        l.peloraCents = mallCartCents(mallCartField(p, "pelora_price"));
        l.promotionCents = mallCartCents(mallCartField(p, "promotion_price"));
        l.mobileCents = mallCartCents(mallCartField(p, "mobile_exclusive_price"));
        l.vipCents = mallCartCents(mallCartField(p, "vip_price"));
    }
    l.haveMobilePrice = mallCartNumber(o.if_contains("have_mobile_price")) != 0;
    l.checked = mallCartNumber(o.if_contains("is_checked")) != 0;
    l.allowCheck = mallCartNumber(o.if_contains("allow_check")) != 0;
    l.ebook = mallCartNumber(o.if_contains("is_ebook")) != 0;
    l.presale = mallCartNumber(o.if_contains("is_presale")) != 0;
    l.addDate = mallCartField(o, "add_cart_date");
    l.singlePromotions = o.contains("single_promotions") ? o.at("single_promotions") : json::value();
    l.catalog = o.contains("catalog") ? o.at("catalog") : json::value();
    l.collect = o.contains("collect_promotion") ? o.at("collect_promotion") : json::value();
    return l;
}

// The server's own clock text for new lines.
QString mallCartNow(const MallServer &server)
{
    // fromSecsSinceEpoch reads the server's now() in local time, and the text has the same layout
    // as the sample lines' add_cart_date.
    return QDateTime::fromSecsSinceEpoch(server.now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The cart_list_product form of a line. Most values are sent as text, but stock and
// have_mobile_price are numbers. The total is count times unitCents, for example 3 × 1990 gives
// "59.70". A zero promotion or VIP price is sent as empty text, while the other prices read
// "0.00".
json::object mallCartLineJson(const MallCartLine &l)
{
    json::object o;
    o["cart_product_item_id"] = jstr(QString::number(l.itemId));
    o["product_id"] = jstr(l.productId);
    o["main_product_id"] = jstr(l.productId);
    o["product_name"] = jstr(l.name);
    o["product_image"] = jstr(l.image);
    o["product_count"] = jstr(QString::number(l.count));
    o["product_total_money"] = jstr(mallMoneyText(l.count * l.unitCents()));
    o["shop_id"] = jstr(l.shopId);
    o["shop_name"] = jstr(l.shopName);
    o["is_checked"] = jstr(l.checked ? QStringLiteral("1") : QStringLiteral("0"));
    o["allow_check"] = jstr(l.allowCheck ? QStringLiteral("1") : QStringLiteral("0"));
    o["is_presale"] = jstr(l.presale ? QStringLiteral("1") : QStringLiteral("0"));
    o["is_ebook"] = jstr(l.ebook ? QStringLiteral("1") : QStringLiteral("0"));
    o["stock"] = l.stock;
    o["add_cart_date"] = jstr(l.addDate);
    o["low_price"] = jstr(mallMoneyText(l.unitCents()));
    o["have_mobile_price"] = l.haveMobilePrice ? 1 : 0;
    o["price"] = json::object{{"original_price", jstr(mallMoneyText(l.originalCents))},
                              {"pelora_price", jstr(mallMoneyText(l.peloraCents))},
                              {"promotion_price", jstr(l.promotionCents ? mallMoneyText(l.promotionCents) : QString())},
                              {"mobile_exclusive_price", jstr(mallMoneyText(l.mobileCents))},
                              {"vip_price", jstr(l.vipCents ? mallMoneyText(l.vipCents) : QString())}};
    // A null value means the sample had no such key, or a variant line cleared it. The key is then
    // left out instead of being sent as null.
    if (!l.singlePromotions.is_null())
        o["single_promotions"] = l.singlePromotions;
    if (!l.catalog.is_null())
        o["catalog"] = l.catalog;
    if (!l.collect.is_null())
        o["collect_promotion"] = l.collect;
    return o;
}

// The ids of an "item_ids" text ("11,12,13," or "11,12,13").
QSet<qint64> mallCartItemIds(const MallRequest &r)
{
    // A trailing comma leaves an empty part, which is skipped. Each part is trimmed, and a part
    // that is not a number becomes id 0. Repeated ids fold into one entry of the set.
    QSet<qint64> ids;
    for (const QString &part : r.param(QStringLiteral("item_ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(part.trimmed().toLongLong());
    return ids;
}

// ---- colour and size choices ----

// The choice answer of a sample cart line ("cart/color_size.json"), or null.
json::value mallCartColorSizeEntry(const MallServer &server, const QString &productId)
{
    // The data file is read again on every call. Entries are keyed by the sample line's product
    // id, and an entry that is not an object comes back as null, which callers test with is_null.
    const json::value all = server.dataFile(QStringLiteral("cart/color_size.json"));
    const json::value *entry = all.is_object() ? all.as_object().if_contains(json::string_view(productId.toStdString())) : nullptr;
    return entry && entry->is_object() ? *entry : json::value();
}

// The sample cart line a variant belongs to, with the variant's entry.
struct MallCartVariant {
    QString lineProductId;
    json::object variant;
};

std::optional<MallCartVariant> mallCartFindVariant(const MallServer &server, const QString &itemId)
{
    // Scans the "product" array of every entry for a variant whose "itemid" text equals itemId.
    // The first match in the object's order wins, and its entry key becomes lineProductId.
    const json::value all = server.dataFile(QStringLiteral("cart/color_size.json"));
    if (!all.is_object())
        return std::nullopt;
    for (const auto &kv : all.as_object()) {
        const json::object *answer = kv.value().if_object();
        const json::value *variants = answer ? answer->if_contains("product") : nullptr;
        // When the list is missing or is not an array, the loop runs over an empty array and finds
        // nothing.
        for (const json::value &v : variants && variants->is_array() ? variants->as_array() : json::array())
            if (const json::object *o = v.if_object(); o && mallCartField(*o, "itemid") == itemId)
                return MallCartVariant{QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), *o};
    }
    return std::nullopt;
}

// A variant of a sample line that is not a line itself: the line's sample with the variant's
// name, picture, price and stock.
std::optional<MallCartLine> mallCartColorSizeLine(const MallServer &server, const QString &itemId)
{
    // Needs both files: the variant comes from cart/color_size.json, and the line it is built on
    // is the sample line whose product_id is the variant's owner key.
    const std::optional<MallCartVariant> found = mallCartFindVariant(server, itemId);
    if (!found)
        return std::nullopt;
    const json::value data = server.dataFile(QStringLiteral("cart/sample_lines.json"));
    const json::value *lines = data.is_object() ? data.as_object().if_contains("lines") : nullptr;
    const json::value *shops = data.is_object() ? data.as_object().if_contains("shops") : nullptr;
    for (const json::value &v : lines && lines->is_array() ? lines->as_array() : json::array()) {
        const json::object *o = v.if_object();
        if (!o || mallCartField(*o, "product_id") != found->lineProductId)
            continue;
        MallCartLine l = mallCartLineFromSample(*o, shops && shops->is_object() ? shops->as_object() : json::object());
        const json::object &variant = found->variant;
        // The variant's item id becomes the product id, so adding, merging and removing treat each
        // variant as a product of its own.
        l.productId = itemId;
        l.name += QStringLiteral(" %1 %2").arg(mallCartField(variant, "color"), mallCartField(variant, "size")).trimmed();
        l.image = mallCartField(variant, "image");
        const QString priceKey = mallCartField(variant, "show_price_name");
        // The sale price is read from the field the variant names in show_price_name, or from
        // salePrice when it names none. mallCartColorSizeAnswer fills in the same default, so both
        // read the same field.
        l.peloraCents = mallCartCents(mallCartField(variant, priceKey.isEmpty() ? "salePrice" : priceKey.toLatin1().constData()));
        l.originalCents = mallCartCents(mallCartField(variant, "OriginalPrice"));
        l.vipCents = mallCartCents(mallCartField(variant, "vipPrice"));
        // With the mobile and promotion prices at 0, unitCents takes vipCents when it is non-zero
        // and peloraCents otherwise.
        l.mobileCents = 0;
        l.promotionCents = 0;
        l.stock = mallCartNumber(variant.if_contains("stock"));
        l.count = 1;
        l.checked = true;
        // The catalog is rebuilt as attribute values: the colour first (empty text when the
        // variant has none), then the size only when there is one.
        l.catalog = json::array{json::object{{"attribute_value", variant.contains("color") ? variant.at("color") : json::value("")}}};
        if (variant.contains("size"))
            l.catalog.as_array().push_back(json::object{{"attribute_value", variant.at("size")}});
        // Promotions and the package are dropped, so a variant line offers no gift choices and has
        // no package count limit.
        l.singlePromotions = json::value();
        l.collect = json::value();
        return l;
    }
    return std::nullopt;
}

// The get_color_size answer of a product: a sample line's own choice list, else the product
// page's (the product or the page holding the variant); nothing for an unknown product.
std::optional<json::object> mallCartColorSizeAnswer(const MallServer &server, const QString &pid)
{
    // Tried in order: the product's own entry, then the entry of the sample line that owns the
    // variant when pid is a variant's item id, then the product pages.
    json::value own = mallCartColorSizeEntry(server, pid);
    if (own.is_null())
        if (const auto variant = mallCartFindVariant(server, pid))
            own = mallCartColorSizeEntry(server, variant->lineProductId);
    if (own.is_object()) {
        json::object answer = own.as_object();
        // The sample entry is sent back without its "comment" key and with errorCode 0.
        answer.erase("comment");
        answer["errorCode"] = 0;
        return answer;
    }
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const json::object *all = pages.if_object();
    if (!all)
        return std::nullopt;
    const json::object *page = nullptr;
    // The page is either keyed by pid, or else it is the first page whose product_attr.product
    // list has a variant with itemid equal to pid. The outer loop stops once `page` is set.
    if (const json::value *p = all->if_contains(json::string_view(pid.toStdString())); p && p->is_object())
        page = &p->as_object();
    for (auto it = all->begin(); !page && it != all->end(); ++it) {
        const json::object *candidate = it->value().if_object();
        const json::value *attr = candidate ? candidate->if_contains("product_attr") : nullptr;
        const json::value *variants = attr && attr->is_object() ? attr->as_object().if_contains("product") : nullptr;
        for (const json::value &v : variants && variants->is_array() ? variants->as_array() : json::array())
            if (const json::object *o = v.if_object(); o && mallCartField(*o, "itemid") == pid)
                page = candidate;
    }
    if (!page)
        return std::nullopt;
    const json::value *attrValue = page->if_contains("product_attr");
    const json::object attr = attrValue && attrValue->is_object() ? attrValue->as_object() : json::object();
    const json::value *infoValue = page->if_contains("product_info_new");
    const json::object info = infoValue && infoValue->is_object() ? infoValue->as_object() : json::object();
    const json::value *images = info.if_contains("images_big");
    // The first big image becomes the picture of any variant that has none of its own, or empty
    // text when the page has no images.
    const json::value image = images && images->is_array() && !images->as_array().empty() ? images->as_array().front() : json::value("");
    json::object answer{{"errorCode", 0}};
    // Only the attribute keys that the page actually has are copied.
    for (const char *key : {"attr1_name", "attr2_name", "attr1", "attr2", "attr1_array", "attr2_array"})
        if (attr.contains(key))
            answer[key] = attr.at(key);
    json::array variants;
    const json::value *list = attr.if_contains("product");
    for (const json::value &v : list && list->is_array() ? list->as_array() : json::array()) {
        if (!v.is_object())
            continue;
        json::object o = v.as_object();
        if (!o.contains("image"))
            o["image"] = image;
        // The default price field is the mobile exclusive price when the variant carries one, and
        // salePrice otherwise. This is the key mallCartColorSizeLine reads.
        if (!o.contains("show_price_name"))
            o["show_price_name"] = o.contains("item_mobile_exclusive_price") ? "item_mobile_exclusive_price" : "salePrice";
        variants.push_back(std::move(o));
    }
    answer["product"] = std::move(variants);
    // Only promo_model is passed on from product_info_new.
    if (info.contains("promo_model"))
        answer["product_info_new"] = json::object{{"promo_model", info.at("promo_model")}};
    return answer;
}

// ---- gift and exchange choices ----

// Calls `f` with each offer of the line's gift and exchange promotions and its promotion.
template <class F>
void mallCartEachOffer(MallCartLine &line, F f)
{
    // Visits only promotions of type 3 or 28 that have a gifts array; non-objects are skipped. The
    // callback gets mutable references, so whatever it writes lands in line.singlePromotions.
    if (!line.singlePromotions.is_array())
        return;
    for (json::value &p : line.singlePromotions.as_array()) {
        json::object *promotion = p.if_object();
        json::value *gifts = promotion ? promotion->if_contains("gifts") : nullptr;
        const qint64 type = promotion ? mallCartNumber(promotion->if_contains("promotion_type")) : 0;
        if (!gifts || !gifts->is_array() || (type != 3 && type != 28))
            continue;
        for (json::value &g : gifts->as_array())
            if (json::object *offer = g.if_object())
                f(*promotion, *offer);
    }
}

// Chooses the offer `giftId` of the line (in promotion `promotionId`, any when empty) and clears
// the other offers of that promotion; an error answer for an unknown or sold-out offer.
std::optional<json::object> mallCartChooseOffer(MallCartLine &line, const QString &promotionId, const QString &giftId)
{
    // The first pass only records the first matching offer. The second pass adds or removes
    // nothing, so both pointers stay valid into the line's JSON.
    json::object *chosenPromotion = nullptr;
    json::object *chosen = nullptr;
    mallCartEachOffer(line, [&](json::object &promotion, json::object &offer) {
        if (!chosen && mallCartField(offer, "gift_id") == giftId
            && (promotionId.isEmpty() || mallCartField(promotion, "promotion_id") == promotionId)) {
            chosenPromotion = &promotion;
            chosen = &offer;
        }
    });
    if (!chosen)
        return MallServer::errorAnswer(1, QStringLiteral("赠品不存在"));
    // A missing or zero stock refuses the offer before anything is changed.
    if (mallCartNumber(chosen->if_contains("stock")) <= 0)
        return MallServer::errorAnswer(2, QStringLiteral("赠品库存不足"));
    // Only offers of the chosen promotion are rewritten. The chosen one gets "1" and its siblings
    // get "0", while selections in other promotions of the line stay as they were.
    mallCartEachOffer(line, [&](json::object &promotion, json::object &offer) {
        if (&promotion == chosenPromotion)
            offer["is_selected"] = &offer == chosen ? "1" : "0";
    });
    return std::nullopt;
}

// A product of the sample catalogue: products.json first, then the catalogue's products.
std::optional<MallCartLine> mallCartProduct(const MallServer &server, const QString &productId)
{
    // Each source names its price differently: products.json uses "sale_price" and the catalogue
    // uses "price". A missing shop id becomes "0" and a missing stock becomes 99. The count is
    // left for the caller to set.
    const auto pick = [&](const json::value &list, const char *priceKey) -> std::optional<MallCartLine> {
        if (!list.is_array())
            return std::nullopt;
        for (const json::value &v : list.as_array()) {
            const json::object *p = v.if_object();
            if (!p || mallCartField(*p, "product_id") != productId)
                continue;
            MallCartLine l;
            l.productId = productId;
            l.name = mallCartField(*p, "product_name");
            l.image = mallCartField(*p, "img_url");
            l.shopId = p->contains("shop_id") ? mallCartField(*p, "shop_id") : QStringLiteral("0");
            l.peloraCents = mallCartCents(mallCartField(*p, priceKey));
            l.originalCents = mallCartCents(mallCartField(*p, "original_price"));
            l.stock = p->contains("stock") ? mallCartNumber(p->if_contains("stock")) : 99;
            l.checked = true;
            return l;
        }
        return std::nullopt;
    };
    if (auto l = pick(server.dataFile(QStringLiteral("products.json")), "sale_price"))
        return l;
    const json::value catalogue = server.dataFile(QStringLiteral("catalogue/catalogue.json"));
    const json::object *c = catalogue.if_object();
    if (auto l = c && c->contains("products") ? pick(c->at("products"), "price") : std::nullopt)
        return l;
    // The variants of the sample lines' colour and size choices.
    if (auto l = mallCartColorSizeLine(server, productId))
        return l;
    // The product pages' samples and their variants.
    return mallProductPageLine(server, productId);
}

// One item of an add request. The count defaults to 1 and the gift id is empty when none is given.
struct MallCartAddition {
    QString productId;
    qint64 count = 1;
    QString giftId;
};

// "1234.2-77,1235.1": product id "." count, optionally "-" and a gift id.
QList<MallCartAddition> mallCartAdditions(const QString &text)
{
    // Example: "1234.2-77" splits into head "1234.2" and gift "77", giving product "1234" with
    // count 2, while "1235" alone gets count 1. Everything after the first '-' is the gift id. An
    // item whose count text is not a positive number, such as "1235.x", is dropped, as is one with
    // an empty product id.
    QList<MallCartAddition> list;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        MallCartAddition a;
        const QString head = item.section(QLatin1Char('-'), 0, 0);
        a.giftId = item.section(QLatin1Char('-'), 1);
        a.productId = head.section(QLatin1Char('.'), 0, 0).trimmed();
        a.count = head.contains(QLatin1Char('.')) ? head.section(QLatin1Char('.'), 1).toLongLong() : 1;
        if (!a.productId.isEmpty() && a.count > 0)
            list.append(a);
    }
    return list;
}

// Adds (or adds to) a line; an error answer when the product is unknown or out of stock.
std::optional<json::object> mallCartAdd(MallServer &server, MallCartStore &store, const QString &key,
                                        const MallCartAddition &a, bool buyNow)
{
    // The product and its shop name are looked up before the cart is opened for change. An unknown
    // product refuses the whole addition.
    std::optional<MallCartLine> product = mallCartProduct(server, a.productId);
    if (!product)
        return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
    product->shopName = store.shopName(product->shopId);
    product->addDate = mallCartNow(server);
    product->giftId = a.giftId;
    return store.update(key, [&](QList<MallCartLine> &cart, qint64 &nextId) -> std::optional<json::object> {
        // A line of the same product and shop takes the addition. Buy now sets the count to the
        // one requested, and otherwise the counts add: a line at 2 plus 3 becomes 5, but with buy
        // now it becomes 3. A line stock of 0 is not checked against.
        for (MallCartLine &l : cart) {
            if (l.productId != a.productId || l.shopId != product->shopId)
                continue;
            const qint64 count = buyNow ? a.count : l.count + a.count;
            if (auto refused = mallProductPageRefusal(server, a.productId, count))
                return refused;
            if (l.stock > 0 && count > l.stock)
                return MallServer::errorAnswer(2, QStringLiteral("超过库存"));
            l.count = count;
            // The line is re-checked according to buyable(), and its add date moves to now.
            l.checked = l.buyable();
            l.addDate = product->addDate;
            return std::nullopt;
        }
        if (auto refused = mallProductPageRefusal(server, a.productId, a.count))
            return refused;
        if (product->stock > 0 && a.count > product->stock)
            return MallServer::errorAnswer(2, QStringLiteral("超过库存"));
        product->count = a.count;
        // The new line takes the store's running id. The counter is passed by reference, so the
        // increment stays in the store.
        product->itemId = nextId++;
        cart.append(*product);
        return std::nullopt;
    });
}

// The older answer groups lines by shop in QMap key order, which is ascending shop id text. Its
// totals cover every line, checked or not, at count times unitCents.
json::object mallCartOldShape(const QList<MallCartLine> &cart)
{
    QMap<QString, json::array> byShop;
    QMap<QString, QString> names;
    qint64 count = 0, cents = 0;
    for (const MallCartLine &l : cart) {
        byShop[l.shopId].push_back(json::object{{"product_id", jstr(l.productId)}, {"product_name", jstr(l.name)},
                                                {"product_count", jstr(QString::number(l.count))},
                                                {"sale_price", jstr(mallMoneyText(l.unitCents()))},
                                                {"image_url", jstr(l.image)}, {"shop_id", jstr(l.shopId)}});
        names[l.shopId] = l.shopName;
        count += l.count;
        cents += l.count * l.unitCents();
    }
    json::array info;
    for (auto it = byShop.cbegin(); it != byShop.cend(); ++it)
        info.push_back(json::object{{"shop_id", jstr(it.key())}, {"shop_name", jstr(names.value(it.key()))},
                                    {"shop_type", "1"}, {"shop_url", ""}, {"status", "1"}, {"promo_msg", ""},
                                    {"show_shop_id", jstr(it.key())}, {"products", it.value()}});
    return json::object{{"total_product_count", jstr(QString::number(count))},
                        {"total_product_price", jstr(mallMoneyText(cents))},
                        {"cartinfo", info}, {"change_num", "0"}, {"statusCode", "0"}};
}

// The older list's offers of a line: its first gift or exchange promotion, each offer in the
// list's own shape (gifts by g_p_*, exchange items by gift_*).
void mallCartListOffers(const MallCartLine &line, json::object &entry)
{
    // Works on a copy because mallCartEachOffer needs a mutable line. Offers are gathered from
    // every promotion sharing the first visited promotion's type, while promotion_id comes from
    // that first promotion. Type 3 gets the g_p_* fields and any other type gets the gift_*
    // fields. The empty gift_list set by mallCartListShape stays when nothing is found.
    MallCartLine copy = line;
    bool found = false;
    json::array offers;
    QString type;
    mallCartEachOffer(copy, [&](json::object &promotion, json::object &offer) {
        const QString promotionType = QString::number(mallCartNumber(promotion.if_contains("promotion_type")));
        if (found && promotionType != type)
            return;
        if (!found) {
            found = true;
            type = promotionType;
            entry["promotion_type"] = jstr(type);
            entry["promotion_id"] = jstr(mallCartField(promotion, "promotion_id"));
        }
        const json::value *price = offer.if_contains("price");
        const json::object prices = price && price->is_object() ? price->as_object() : json::object();
        const QString selected = mallCartField(offer, "is_selected");
        if (type == QLatin1String("3"))
            offers.push_back(json::object{{"g_p_id", jstr(mallCartField(offer, "gift_id"))}, {"g_p_name", jstr(mallCartField(offer, "gift_name"))},
                                          {"g_o_price", jstr(mallCartField(prices, "original_price"))}, {"selected", jstr(selected)},
                                          {"gift_stock", jstr(mallCartField(offer, "stock"))}, {"image_url", jstr(mallCartField(offer, "gift_image"))}});
        else
            offers.push_back(json::object{{"gift_id", jstr(mallCartField(offer, "gift_id"))}, {"gift_name", jstr(mallCartField(offer, "gift_name"))},
                                          {"gift_original_price", jstr(mallCartField(prices, "original_price"))},
                                          {"gift_exchange_price", jstr(mallCartField(prices, "pelora_price"))}, {"selected", jstr(selected)},
                                          {"gift_stock", jstr(mallCartField(offer, "stock"))}, {"image_url", jstr(mallCartField(offer, "gift_image"))}});
    });
    if (found)
        entry["gift_list"] = std::move(offers);
}

// The "list_cart" shape: shops and lines with "checkable" and the gift offers.
json::object mallCartListShape(const QList<MallCartLine> &cart)
{
    // Shops are listed in the order they first appear in the cart. product_points is unitCents
    // divided by 100 with the remainder dropped, so 1990 gives 19. A zero VIP price falls back to
    // the sale price. The totals cover every line.
    json::array shops, products;
    QSet<QString> seen;
    qint64 count = 0, cents = 0;
    for (const MallCartLine &l : cart) {
        if (!seen.contains(l.shopId)) {
            seen.insert(l.shopId);
            shops.push_back(json::object{{"shop_id", jstr(l.shopId)}, {"shop_name", jstr(l.shopName)},
                                         {"shop_type", "1"}, {"shop_url", ""}, {"status", "1"}});
        }
        json::object p{{"product_id", jstr(l.productId)}, {"product_name", jstr(l.name)}, {"shop_id", jstr(l.shopId)},
                       {"product_count", jstr(QString::number(l.count))},
                       {"sale_price", jstr(mallMoneyText(l.peloraCents))},
                       {"vip_price", jstr(mallMoneyText(l.vipCents ? l.vipCents : l.peloraCents))},
                       {"mobile_exclusive_price", jstr(mallMoneyText(l.mobileCents))},
                       {"product_points", jstr(QString::number(l.unitCents() / 100))},
                       {"checkable", l.allowCheck ? "1" : "0"}, {"is_checked", l.checked ? "1" : "0"},
                       {"is_ebook", l.ebook ? "1" : "0"}, {"promotion_type", "0"}, {"promotion_id", ""},
                       {"image_url", jstr(l.image)}, {"gift_list", json::array()}};
        mallCartListOffers(l, p);
        products.push_back(std::move(p));
        count += l.count;
        cents += l.count * l.unitCents();
    }
    return json::object{{"total_product_count", jstr(QString::number(count))},
                        {"total_product_price", jstr(mallMoneyText(cents))}, {"yb_order", "0"},
                        {"cartinfo", json::object{{"promo", json::object()}, {"shop", shops}, {"products", products}}}};
}

// The product list holds every line, but the total counts only lines that are checked and
// orderable. Two checked lines of 2 × 1000 and one unchecked line of 1 × 500 total "20.00".
json::object mallCartListProduct(const QList<MallCartLine> &cart)
{
    json::array products;
    qint64 total = 0;
    for (const MallCartLine &l : cart) {
        products.push_back(mallCartLineJson(l));
        if (l.checked && l.orderable())
            total += l.count * l.unitCents();
    }
    return json::object{{"price", json::object{{"total", jstr(mallMoneyText(total))}}},
                        {"page_head", json::object{{"title", "购物车"}}},
                        {"page_tail", json::object{{"bg_color", "#FFFFFF"}}},
                        {"show_head_tail", false},
                        {"products", products}};
}

// The count limit of a line in a package (collect promotions 225 and 226): its promotion's
// "max_limit_buy"; 0 when the line is in none or the package has no limit.
qint64 mallCartPackageLimit(const MallCartLine &line)
{
    // Lines outside a package, or in a collect promotion of another type, have no limit. A missing
    // max_limit_buy also reads as 0.
    const json::object *collect = line.collect.if_object();
    if (!collect)
        return 0;
    const qint64 type = mallCartNumber(collect->if_contains("promotion_type"));
    return type == 225 || type == 226 ? mallCartNumber(collect->if_contains("max_limit_buy")) : 0;
}

void registerCartChange(MallServer &server, MallCartStore *store, const char *action,
                        std::function<void(QList<MallCartLine> &, const MallRequest &)> change)
{
    // Every change registered this way answers an empty object. The change itself runs inside
    // store->update on the cart of the request's key.
    server.registerAction(QString::fromLatin1(action), true, [store, change](const MallRequest &r) -> json::value {
        store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) { change(cart, r); });
        return json::object{};
    });
}

// Lines named by "product_ids"/"product_id" ("1001,1002" or "1001.2,1002.1").
QSet<QString> mallCartProductIds(const MallRequest &r, const char *key)
{
    // Any ".count" part is cut off, so "1001.2,1002.1" gives {"1001", "1002"}.
    QSet<QString> ids;
    for (const QString &part : r.param(QString::fromLatin1(key)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(part.section(QLatin1Char('.'), 0, 0).trimmed());
    return ids;
}

// The goods of the sample promotion: the home page's products, then product pages 2001-2013, 23
// in all, so a list of 10 a page has a third, short page.
constexpr std::size_t kMallPromoProductPages = 13;

// The products.json items come first, followed by pages "2001" to "2013". A page without
// product_info_new is skipped, and its first entry of "images" is the picture, or empty text when
// it has none.
json::array mallCartPromoProducts(MallServer &server)
{
    const json::value list = server.dataFile(QStringLiteral("products.json"));
    json::array all = list.is_array() ? list.as_array() : json::array();
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const json::object *byId = pages.if_object();
    for (std::size_t n = 1; byId && n <= kMallPromoProductPages; ++n) {
        const std::string pid = std::to_string(2000 + n);
        const json::value *page = byId->if_contains(pid);
        const json::value *info = page && page->is_object() ? page->as_object().if_contains("product_info_new") : nullptr;
        if (!info || !info->is_object())
            continue;
        const json::object &i = info->as_object();
        const json::value *images = i.if_contains("images");
        const json::value picture = images && images->is_array() && !images->as_array().empty() ? images->as_array()[0]
                                                                                                 : json::value("");
        all.push_back(json::object{{"product_id", pid}, {"product_name", i.at("product_name")}, {"img_url", picture},
                                   {"original_price", i.at("original_price")}, {"sale_price", i.at("sale_price")}});
    }
    return all;
}

json::object mallCartPromoAnswer(MallServer &server, const MallRequest &r)
{
    // Page and page size are at least 1. With 23 products and a size of 10, page 3 runs over
    // indices 20 to 22 (3 items) and pages is (23 + 9) / 10 = 3. A page past the end gives an
    // empty list but the same counts.
    const qint64 page = qMax<qint64>(1, r.param(QStringLiteral("page")).toLongLong());
    const qint64 size = qMax<qint64>(1, r.param(QStringLiteral("pagesize")).toLongLong());
    const json::array all = mallCartPromoProducts(server);
    json::array products;
    for (qint64 i = (page - 1) * size; i < qint64(all.size()) && i < page * size; ++i) {
        const json::object &p = all[size_t(i)].as_object();
        products.push_back(json::object{{"product_id", p.at("product_id")}, {"product_name", p.at("product_name")},
                                        {"image_url", p.at("img_url")}, {"is_catalog_product", "0"},
                                        {"original_price", p.at("original_price")}, {"sale_price", p.at("sale_price")},
                                        {"sale_price2", p.at("sale_price")},
                                        {"range_price", json::object{{"min_price", p.at("sale_price")}, {"max_price", p.at("sale_price")}}}});
    }
    const qint64 pages = (qint64(all.size()) + size - 1) / size;
    // The promotion detail is fixed, except that promotion_id echoes the request's pm_id.
    return json::object{
        {"detail", json::object{{"promotion_id", jstr(r.param(QStringLiteral("pm_id")))}, {"promotion_name", "茶器文具组合套装"},
                                {"promotion_type", "225"}, {"promo_type_name", "套装"}, {"promotion_status", "1"},
                                {"start_date", "2026-12-01 00:00:00"}, {"end_date", "2027-01-31 23:59:59"},
                                {"time_span", "2026.12.01-2027.01.31"}}},
        {"page_info", json::object{{"total_num", jstr(QString::number(all.size()))}, {"pages_num", jstr(QString::number(pages))},
                                   {"page", jstr(QString::number(page))}, {"pagesize", jstr(QString::number(size))}}},
        {"products", products}};
}

} // namespace

namespace {

// The recommendation and best-seller lists the empty cart shows: the sample products,
// page by page.
json::object mallCartProductLists(MallServer &server, const MallRequest &r, bool reco)
{
    // The two lists differ in the name of the size parameter and in the shape of each product.
    // Paging works as in mallCartPromoAnswer. Entries that are not objects are skipped but still
    // take a slot on their page and count in total_num.
    const qint64 page = qMax<qint64>(1, r.param(QStringLiteral("page")).toLongLong());
    const qint64 size = qMax<qint64>(1, r.param(reco ? QStringLiteral("pagesize") : QStringLiteral("page_size")).toLongLong());
    const json::value list = server.dataFile(QStringLiteral("products.json"));
    const json::array all = list.is_array() ? list.as_array() : json::array();
    json::array products;
    for (qint64 i = (page - 1) * size; i < qint64(all.size()) && i < page * size; ++i) {
        const json::object *p = all[size_t(i)].if_object();
        if (!p)
            continue;
        if (reco)
            products.push_back(json::object{{"product_id", p->at("product_id")}, {"product_name", p->at("product_name")},
                                            {"image_url", p->at("img_url")}, {"price", p->at("sale_price")},
                                            {"original_price", p->at("original_price")}});
        else
            products.push_back(json::object{{"product_id", p->at("product_id")}, {"product_name", p->at("product_name")},
                                            {"img_path", p->at("img_url")}, {"pxprice", p->at("sale_price")},
                                            {"stock", "1"}, {"score", "5"}, {"totalreview", "0"}});
    }
    if (!reco)
        return json::object{{"product_list", products}};
    return json::object{{"page", json::object{{"page", jstr(QString::number(page))}, {"pagesize", jstr(QString::number(size))},
                                              {"total_num", jstr(QString::number(all.size()))}}},
                        {"products", products}};
}

// The line choices: gift and exchange offers, counts and the variants' answers.
void registerCartChoiceActions(MallServer &server, MallCartStore *store)
{
    MallServer *s = &server;
    server.registerAction(QStringLiteral("list_reco"), true,
                          [s](const MallRequest &r) -> json::value { return mallCartProductLists(*s, r, true); });
    server.registerAction(QStringLiteral("list_product_bestsell"), true,
                          [s](const MallRequest &r) -> json::value { return mallCartProductLists(*s, r, false); });
    server.registerAction(QStringLiteral("get_color_size"), true, [s](const MallRequest &r) -> json::value {
        if (auto answer = mallCartColorSizeAnswer(*s, r.param(QStringLiteral("pid"))))
            return *answer;
        return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
    });
    server.registerAction(QStringLiteral("cart_update_gift"), true, [store](const MallRequest &r) -> json::value {
        // An offer refusal from mallCartChooseOffer is the answer, and success is an empty object.
        // An item id not in the cart gives error 1.
        const qint64 itemId = r.param(QStringLiteral("cart_product_item_id")).toLongLong();
        return store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) -> json::value {
            for (MallCartLine &l : cart)
                if (l.itemId == itemId)
                    return mallCartChooseOffer(l, r.param(QStringLiteral("promotion_id")), r.param(QStringLiteral("gift_id")))
                        .value_or(json::object{});
            return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
        });
    });
    server.registerAction(QStringLiteral("cart_remove_gift"), true, [store](const MallRequest &r) -> json::value {
        // Clears the selection of every offer with this cart_gift_item_id, across all lines. The
        // answer is empty even when nothing matched.
        const QString offerId = r.param(QStringLiteral("cart_gift_item_id"));
        store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) {
            for (MallCartLine &l : cart)
                mallCartEachOffer(l, [&](json::object &, json::object &offer) {
                    if (mallCartField(offer, "cart_gift_item_id") == offerId)
                        offer["is_selected"] = "0";
                });
        });
        return json::object{};
    });
    // The older chooser: product and offer; offer 0 drops the line's choices.
    server.registerAction(QStringLiteral("add_gift_cart"), true, [store](const MallRequest &r) -> json::value {
        // Acts on the first line of the product. A gift id that is not a non-zero number (empty,
        // "0" or text) deselects every offer of that line.
        const QString productId = r.param(QStringLiteral("product_id"));
        const QString giftId = r.param(QStringLiteral("gift_id"));
        return store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) -> json::value {
            for (MallCartLine &l : cart) {
                if (l.productId != productId)
                    continue;
                if (giftId.toLongLong() != 0)
                    return mallCartChooseOffer(l, QString(), giftId).value_or(json::object{{"result", "1"}});
                mallCartEachOffer(l, [](json::object &, json::object &offer) { offer["is_selected"] = "0"; });
                return json::object{{"result", "1"}};
            }
            return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
        });
    });
    // "item_ids": "<line>.<count>," for each line; a count of 0 or less, beyond the stock or
    // beyond a package's limit is refused whole.
    server.registerAction(QStringLiteral("cart_update_item_count"), true, [store](const MallRequest &r) -> json::value {
        // "11.2,12.5," becomes {11: 2, 12: 5}. An item without a count reads 0 and is refused, and
        // when an id appears twice the later count wins.
        QMap<qint64, qint64> counts;
        for (const QString &item : r.param(QStringLiteral("item_ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            counts.insert(item.section(QLatin1Char('.'), 0, 0).toLongLong(), item.section(QLatin1Char('.'), 1).toLongLong());
        return store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) -> json::value {
            // Every named line is checked before any count changes, so a refusal leaves the whole
            // cart as it was. Ids that match no line are ignored.
            for (const MallCartLine &l : cart) {
                if (!counts.contains(l.itemId))
                    continue;
                const qint64 count = counts.value(l.itemId);
                if (count <= 0)
                    return MallServer::errorAnswer(2, QStringLiteral("数量错误"));
                if (l.stock > 0 && count > l.stock)
                    return MallServer::errorAnswer(2, QStringLiteral("超过库存"));
                const qint64 limit = mallCartPackageLimit(l);
                if (limit > 0 && count > limit)
                    return MallServer::errorAnswer(3, QStringLiteral("超过限购数量"));
            }
            for (MallCartLine &l : cart)
                if (counts.contains(l.itemId))
                    l.count = counts.value(l.itemId);
            return json::object{};
        });
    });
}

// The wish list and the checkout's balance check.
void registerCartCheckoutActions(MallServer &server, MallCartStore *store)
{
    MallServer *s = &server;
    // "item_ids" and "product_ids" of the same lines: the products join the shopper's wish list
    // (newest first, as the personal centre lists it) and the lines leave the cart.
    server.registerAction(QStringLiteral("add_wishlist_multi_new"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        // Needs a signed-in session, because the wish list belongs to a custid.
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const QSet<qint64> ids = mallCartItemIds(r);
        const QStringList products = r.param(QStringLiteral("product_ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (ids.isEmpty() || products.isEmpty())
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: item_ids"));
        if (MallWishlistStore *wishes = MallWishlistStore::of(s)) {
            // Products are added last to first, so with a newest-first wish list the first product
            // named ends up on top. Without a wish list store the lines still leave the cart.
            for (auto it = products.crbegin(); it != products.crend(); ++it)
                wishes->add(custid, *it);
        }
        store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) {
            cart.removeIf([&](const MallCartLine &l) { return ids.contains(l.itemId); });
        });
        return json::object{};
    });
    // The checked lines that can be bought here must exist and be in stock; a line at count 0
    // is refused (it never goes into an order).
    server.registerAction(QStringLiteral("cart_balance_cart"), true, [store](const MallRequest &r) -> json::value {
        // Reads a copy of the cart. The error names the first checked, orderable line whose count
        // is over its non-zero stock.
        const QList<MallCartLine> cart = store->lines(store->cartKeyOf(r));
        bool any = false;
        for (const MallCartLine &l : cart) {
            if (!l.checked || !l.orderable())
                continue;
            any = true;
            if (l.stock > 0 && l.count > l.stock)
                return MallServer::errorAnswer(2, QStringLiteral("%1 库存不足").arg(l.name));
        }
        if (!any)
            return MallServer::errorAnswer(1, QStringLiteral("请选择要结算的商品"));
        return json::object{};
    });
}

} // namespace

// A non-zero VIP price always wins. The mobile price is used only when it is non-zero and below
// the sale price. With sale 2000, mobile 1800 and VIP 0 the result is 1800, but with mobile 2200
// it is 2000. The promotion price is never used here.
qint64 MallCartLine::unitCents() const
{
    if (vipCents != 0)
        return vipCents;
    if (mobileCents != 0 && mobileCents < peloraCents)
        return mobileCents;
    return peloraCents;
}

boost::json::object mallCartListAnswer(const QList<MallCartLine> &lines)
{
    return mallCartListProduct(lines);
}

// The sign is written apart from the absolute value, so that -105 gives "-1.05" and not a minus in
// the cents part. 7 gives "0.07" because the cents are padded to two digits.
QString mallMoneyText(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

MallCartStore::MallCartStore(MallServer *server) : QObject(server), m_server(server) {}

MallCartStore *MallCartStore::of(const MallServer *server)
{
    // A null server gives null, and so does a server that has no direct child with the store's
    // object name.
    return server ? server->findChild<MallCartStore *>(QString::fromLatin1(kMallCartStoreProperty), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString MallCartStore::cartKeyOf(const MallRequest &request) const
{
    // A udid with a session maps to the customer's cart, so a signed-in shopper has the same cart
    // on every device, while guests get one cart per device. Requests without a udid all share the
    // key "udid:".
    const QString udid = request.param(QStringLiteral("udid"));
    if (const MallAccountStore *accounts = MallAccountStore::of(m_server)) {
        if (const auto session = accounts->sessionOf(udid))
            return QStringLiteral("cust:") + session->custid;
    }
    return QStringLiteral("udid:") + udid;
}

void MallCartStore::loadSampleLocked() const
{
    if (m_sampleLoaded)
        return;
    // The flag is set before reading, so a missing or malformed file is not read again on every
    // call. Callers hold the lock, as the "Locked" suffix marks.
    m_sampleLoaded = true;
    const json::value data = m_server->dataFile(QStringLiteral("cart/sample_lines.json"));
    const json::object *root = data.if_object();
    if (!root)
        return;
    if (const auto *shops = root->if_contains("shops"); shops && shops->is_object())
        m_shops = shops->as_object();
    m_coupons = root->contains("coupons") ? root->at("coupons") : json::array();
    if (const auto *lines = root->if_contains("lines"); lines && lines->is_array()) {
        for (const json::value &v : lines->as_array()) {
            if (!v.is_object())
                continue;
            MallCartLine line = mallCartLineFromSample(v.as_object(), m_shops);
            if (line.image.isEmpty())
                line.image = m_server->baseUrl() + QStringLiteral("/images/p%1.jpg").arg(line.productId);
            m_sample.append(line);
        }
    }
}

QList<MallCartLine> &MallCartStore::cartLocked(const QString &cartKey) const
{
    // The first access to a key makes its cart a copy of the sample lines with new ids. The
    // returned reference points into m_carts, so changes made through it stay.
    auto it = m_carts.find(cartKey);
    if (it != m_carts.end())
        return it.value();
    loadSampleLocked();
    QList<MallCartLine> lines = m_sample;
    for (MallCartLine &l : lines)
        l.itemId = m_nextItemId++;
    return m_carts.insert(cartKey, lines).value();
}

QList<MallCartLine> MallCartStore::lines(const QString &cartKey) const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy, so later changes to the store do not reach the caller's list.
    return cartLocked(cartKey);
}

void MallCartStore::setLines(const QString &cartKey, const QList<MallCartLine> &lines)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the whole cart as given. Item ids are kept and no new ones are assigned.
    m_carts.insert(cartKey, lines);
}

void MallCartStore::merge(const QString &udid, const QString &custid)
{
    QMutexLocker lock(&m_mutex);
    // The guest cart is copied, while the customer cart is taken by reference so the merge writes
    // straight into it.
    QList<MallCartLine> guest = cartLocked(QStringLiteral("udid:") + udid);
    QList<MallCartLine> &customer = cartLocked(QStringLiteral("cust:") + custid);
    for (const MallCartLine &g : guest) {
        bool found = false;
        for (MallCartLine &c : customer) {
            // A line matching on both product and shop keeps the larger count, not the sum. A
            // guest 3 and a customer 1 give 3. Guest lines with no match are appended with their
            // own item ids.
            if (c.productId == g.productId && c.shopId == g.shopId) {
                c.count = qMax(c.count, g.count);
                found = true;
            }
        }
        if (!found)
            customer.append(g);
    }
    // The guest cart is emptied, not removed. The next cartLocked for this udid therefore finds an
    // empty cart instead of starting again from the sample lines.
    m_carts.insert(QStringLiteral("udid:") + udid, {});
}

QString MallCartStore::shopName(const QString &shopId) const
{
    QMutexLocker lock(&m_mutex);
    loadSampleLocked();
    const QString name = qstr(m_shops.if_contains(shopId.toStdString()));
    // A shop missing from the sample's shops object gets a generated name with its id appended.
    return name.isEmpty() ? QStringLiteral("店铺%1").arg(shopId) : name;
}

json::value MallCartStore::coupons() const
{
    QMutexLocker lock(&m_mutex);
    loadSampleLocked();
    return m_coupons;
}

QList<MallCartLine> MallCartStore::generatedLines(int count) const
{
    QMutexLocker lock(&m_mutex);
    loadSampleLocked();
    // The sample lines with a gift, an exchange offer, several gifts and none, in turn.
    QList<MallCartLine> kinds;
    // Only sample lines outside packages, buyable and not presale are used as patterns.
    for (const MallCartLine &l : std::as_const(m_sample))
        if (l.collect.is_null() && l.buyable() && !l.presale)
            kinds.append(l);
    QList<MallCartLine> lines;
    if (kinds.isEmpty())
        return lines;
    const QDateTime newest(QDate(2026, 12, 1), QTime(12, 0));
    for (int i = 0; i < count; ++i) {
        MallCartLine l = kinds.at(i % kinds.size());
        l.itemId = m_nextItemId++;
        l.name = QStringLiteral("%1 %2号").arg(l.name).arg(i + 1);
        l.shopId = i % 3 == 0 ? QStringLiteral("7") : QStringLiteral("0");
        l.shopName = qstr(m_shops.if_contains(l.shopId.toStdString()));
        l.stock = 99;
        l.addDate = newest.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        lines.append(l);
    }
    return lines;
}

void MallCartStore::reset()
{
    QMutexLocker lock(&m_mutex);
    // Only the carts are cleared. The loaded sample and the id counter stay, so the next access
    // reseeds a cart with new, higher ids.
    m_carts.clear();
}

void registerCartActions(MallServer &server)
{
    // The store has the server as its QObject parent, which is how of() finds it and who deletes
    // it.
    auto *store = new MallCartStore(&server);
    store->setObjectName(QString::fromLatin1(kMallCartStoreProperty));
    MallServer *s = &server;
    const auto cartOf = [store](const MallRequest &r) { return store->lines(store->cartKeyOf(r)); };

    server.registerAction(QStringLiteral("list_cart"), true,
                          [cartOf](const MallRequest &r) -> json::value { return mallCartListShape(cartOf(r)); });
    server.registerAction(QStringLiteral("cart_list_product"), true,
                          [cartOf](const MallRequest &r) -> json::value { return mallCartListProduct(cartOf(r)); });
    server.registerAction(QStringLiteral("cart_product_total"), true, [cartOf](const MallRequest &r) -> json::value {
        // Counts every line, checked or not, so two lines of 2 and 3 give 5.
        qint64 total = 0;
        for (const MallCartLine &l : cartOf(r))
            total += l.count;
        return json::object{{"product_total", total}};
    });
    server.registerAction(QStringLiteral("cart_sync"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        // Merging needs the signed-in customer, because the guest cart of the udid moves into that
        // customer's cart.
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        store->merge(r.param(QStringLiteral("udid")), custid);
        return json::object{};
    });
    server.registerAction(QStringLiteral("get_coupon_list_by_shopid"), true, [store](const MallRequest &r) -> json::value {
        QSet<qint64> wanted;
        // Shop ids are compared as integers, so "7,0" matches entries whose shop_id is 7 or "7" as
        // well as 0.
        for (const QString &id : r.param(QStringLiteral("shopids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            wanted.insert(id.toLongLong());
        json::array coupon;
        const json::value all = store->coupons();
        for (const json::value &entry : all.is_array() ? all.as_array() : json::array()) {
            if (entry.is_object() && wanted.contains(mallCartNumber(entry.as_object().if_contains("shop_id"))))
                coupon.push_back(entry);
        }
        return json::object{{"coupon", coupon}};
    });
    // Unchecking works on any named line, but checking reaches only lines whose allowCheck is set.
    const auto setChecked = [](bool on) {
        return [on](QList<MallCartLine> &cart, const MallRequest &r) {
            const QSet<qint64> ids = mallCartItemIds(r);
            for (MallCartLine &l : cart) {
                // Only checkable lines take a check; a line at count 0 does too, though no order
                // takes it.
                if (ids.contains(l.itemId) && (l.allowCheck || !on))
                    l.checked = on;
            }
        };
    };
    registerCartChange(server, store, "cart_check_item", setChecked(true));
    registerCartChange(server, store, "cart_uncheck_item", setChecked(false));
    registerCartChange(server, store, "cart_remove_item", [](QList<MallCartLine> &cart, const MallRequest &r) {
        const QSet<qint64> ids = mallCartItemIds(r);
        cart.removeIf([&](const MallCartLine &l) { return ids.contains(l.itemId); });
    });
    registerCartChange(server, store, "cart_uncheck_items", [](QList<MallCartLine> &cart, const MallRequest &r) {
        // Matches by product id, so every line of a named product is unchecked whatever its shop.
        const QSet<QString> ids = mallCartProductIds(r, "product_ids");
        for (MallCartLine &l : cart) {
            if (ids.contains(l.productId))
                l.checked = false;
        }
    });
    const auto removeProducts = [](const char *key) {
        return [key](QList<MallCartLine> &cart, const MallRequest &r) {
            const QSet<QString> ids = mallCartProductIds(r, key);
            cart.removeIf([&](const MallCartLine &l) { return ids.contains(l.productId); });
        };
    };
    // The three actions differ only in which parameter names the products. add_wishlist_multi only
    // removes lines from the cart.
    registerCartChange(server, store, "delete_cart", removeProducts("product_id"));
    registerCartChange(server, store, "delete_cart_multi", removeProducts("product_ids"));
    registerCartChange(server, store, "add_wishlist_multi", removeProducts("wish_pids"));

    server.registerAction(QStringLiteral("cart_append_products"), true, [s, store](const MallRequest &r) -> json::value {
        const QString key = store->cartKeyOf(r);
        const QList<MallCartAddition> additions = mallCartAdditions(r.param(QStringLiteral("product_ids")));
        if (additions.isEmpty())
            return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
        // Additions are applied one at a time. A refusal stops the loop, and the additions before
        // it stay in the cart.
        for (const MallCartAddition &a : additions) {
            if (auto refused = mallCartAdd(*s, *store, key, a, false))
                return *refused;
        }
        return mallCartOldShape(store->lines(key));
    });
    server.registerAction(QStringLiteral("one_click_buying_new"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const QString key = store->cartKeyOf(r);
        // The count is at least 1, so a missing or bad count buys one.
        MallCartAddition a{r.param(QStringLiteral("product_id")), qMax<qint64>(1, r.param(QStringLiteral("count")).toLongLong()),
                           r.param(QStringLiteral("gift_id"))};
        // Buy now checks out exactly this product: the other lines are unchecked.
        store->update(key, [](QList<MallCartLine> &cart, qint64 &) {
            for (MallCartLine &l : cart)
                l.checked = false;
        });
        if (auto refused = mallCartAdd(*s, *store, key, a, true))
            return *refused;
        return json::object{};
    });
    server.registerAction(QStringLiteral("multi_update_cart"), true, [store](const MallRequest &r) -> json::value {
        const QString key = store->cartKeyOf(r);
        store->update(key, [&](QList<MallCartLine> &cart, qint64 &) {
            // Reads product_id[0], count[0], product_id[1] and so on, stopping at the first
            // missing index. Counts of 0 or less are ignored. A non-zero stock caps the count, so
            // 10 against a stock of 4 sets 4. Every line of the product is set, whatever its shop.
            for (int i = 0; r.hasParam(QStringLiteral("product_id[%1]").arg(i)); ++i) {
                const QString pid = r.param(QStringLiteral("product_id[%1]").arg(i));
                const qint64 count = r.param(QStringLiteral("count[%1]").arg(i)).toLongLong();
                for (MallCartLine &l : cart) {
                    if (l.productId == pid && count > 0)
                        l.count = l.stock > 0 ? qMin(count, l.stock) : count;
                }
            }
        });
        return mallCartOldShape(store->lines(key));
    });
    server.registerAction(QStringLiteral("get_promo_by_id"), true,
                          [s](const MallRequest &r) -> json::value { return mallCartPromoAnswer(*s, r); });
    // The choice and checkout actions share this store and the server with the actions above.
    registerCartChoiceActions(server, store);
    registerCartCheckoutActions(server, store);
}
