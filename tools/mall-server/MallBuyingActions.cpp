/*
 * Answers the product page's buying actions and lets the cart turn a product page into a cart
 * line. Every lookup reads product_pages.json through buyingFind, which finds an id either as a
 * page key or as a variant's itemid inside some page's product_attr.product list. get_send_time
 * derives a stock status from the page, the request and the shopper's city, then dates the arrival
 * one or two days after the server clock. mallProductPageLine and mallProductPageRefusal use the
 * same lookup, one to build a cart line and the other to refuse a quantity. The shop freight lines
 * and ratings are fixed answers that depend only on the shop id.
 */
#include "MallBuyingActions.h"

#include "MallCartActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QDateTime>
#include <QStringList>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Days from the order to the arrival for the mall's own store and for outside shops.
constexpr qint64 kBuyingOwnStoreDays = 1;
constexpr qint64 kBuyingShopDays = 2;
// Seconds per day; arrival times are the server's now() plus whole days.
constexpr qint64 kBuyingDaySeconds = 86400;
// The stock a page's item goes into the cart with: the pages give a status, not a figure, and a
// cart line's stock of 0 would read as sold out to the app (no "+" past the first piece).
constexpr qint64 kBuyingPageStock = 99;
// The shop whose rating answer has an empty "dsrdata".
const char *const kBuyingUnratedShop = "8802";

// The page of a product id, or of the product that has the variant item id, with that variant.
struct BuyingPageItem {
    // Points into the parsed pages value given to buyingFind, so it is valid only while that value
    // lives; each caller keeps the value in a local.
    const json::object *page = nullptr;
    // Null when the id found was a product id rather than a variant item id.
    const json::object *variant = nullptr;
    // The key of the page found, which is the product id even when a variant item id was searched.
    QString productId;
};

const json::object *buyingInfo(const json::object &page)
{
    const json::value *info = page.if_contains("product_info_new");
    return info ? info->if_object() : nullptr;
}

// A page key equal to the id wins over any variant. Otherwise the pages are scanned in object
// order and the first variant whose itemid matches is taken. An empty id or a non-object pages
// value gives an empty result.
BuyingPageItem buyingFind(const json::value &pages, const QString &itemId)
{
    const json::object *all = pages.if_object();
    if (!all || itemId.isEmpty())
        return {};
    if (const json::value *p = all->if_contains(json::string_view(itemId.toStdString())); p && p->is_object())
        return {&p->as_object(), nullptr, itemId};
    for (const auto &kv : *all) {
        const json::object *page = kv.value().if_object();
        const json::value *attr = page ? page->if_contains("product_attr") : nullptr;
        const json::value *variants = attr && attr->is_object() ? attr->as_object().if_contains("product") : nullptr;
        if (!variants || !variants->is_array())
            continue;
        for (const json::value &v : variants->as_array())
            if (const json::object *variant = v.if_object(); variant && qstr(variant->if_contains("itemid")) == itemId)
                return {page, variant, QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()))};
    }
    return {};
}

// A null object reads as empty, which lets callers chain lookups that may have failed.
QString buyingField(const json::object *o, const char *key)
{
    return o ? qstr(o->if_contains(key)) : QString();
}

// "110101" -> "110000": the province of a region id of the sample table.
QString buyingProvinceOf(const QString &cityId)
{
    // Any id that is not exactly six characters gives an empty province, and an empty province
    // matches no province name.
    return cityId.size() == 6 ? cityId.left(2) + QStringLiteral("0000") : QString();
}

// Searches only the "rows" of address_updates.json by "id", not regions.txt; no match gives an
// empty name.
QString buyingProvinceName(const MallServer &server, const QString &provinceId)
{
    const json::value updates = server.dataFile(QStringLiteral("address_updates.json"));
    const json::value *rows = updates.is_object() ? updates.as_object().if_contains("rows") : nullptr;
    for (const json::value &row : rows && rows->is_array() ? rows->as_array() : json::array())
        if (const json::object *o = row.if_object(); o && qstr(o->if_contains("id")) == provinceId)
            return qstr(o->if_contains("name"));
    return {};
}

json::value buyingSendTime(const MallServer &server, const MallRequest &r)
{
    const QString pid = r.param(QStringLiteral("pid"));
    const QString cityId = r.param(QStringLiteral("city_id"));
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const BuyingPageItem item = buyingFind(pages, pid);
    const json::object *info = item.page ? buyingInfo(*item.page) : nullptr;
    const json::value *stockInfo = info ? info->if_contains("stock_info") : nullptr;
    const json::object *stock = stockInfo ? stockInfo->if_object() : nullptr;
    QString status = QStringLiteral("有货");
    // The status is chosen in order: presale by request or by page wins, then stock_status "0"
    // means sold out, then "2" means in stock only for provinces listed by name in provincies_str.
    // For example, city 110101 maps to province 110000, whose name is looked up; if that name is
    // not in the comma list, the answer is sold out. Any other status stays in stock.
    if (r.param(QStringLiteral("is_presale")) == QLatin1String("1") || buyingField(info, "pre_sale") == QLatin1String("1")) {
        status = QStringLiteral("预订");
    } else if (buyingField(stock, "stock_status") == QLatin1String("0")) {
        status = QStringLiteral("无货");
    } else if (buyingField(stock, "stock_status") == QLatin1String("2")) {
        const QStringList provinces = buyingField(stock, "provincies_str").split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!provinces.contains(buyingProvinceName(server, buyingProvinceOf(cityId))))
            status = QStringLiteral("无货");
    }
    // An empty or "0" shop_id means the mall's own store, with one day and the 6.00 freight text;
    // any other shop gets two days and 10.00.
    const bool ownStore = buyingField(info, "shop_id").isEmpty() || buyingField(info, "shop_id") == QLatin1String("0");
    const qint64 arrival = server.now() + (ownStore ? kBuyingOwnStoreDays : kBuyingShopDays) * kBuyingDaySeconds;
    // Formatted in the host's local time from the server clock, so a fixed now() gives fixed
    // answers.
    const QString date = QDateTime::fromSecsSinceEpoch(arrival).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    json::array arrivals;
    // Only an in-stock status gets an arrival entry; presale and sold-out answers carry an empty
    // array.
    if (status == QStringLiteral("有货"))
        arrivals.push_back(json::object{{"dateTime", jstr(date)}, {"overOrderTime", "16:00"}, {"shipType", "1"},
                                        {"shipName", ownStore ? "朗阅快递" : "商家配送"}, {"shipword", "当日16:00前下单"}});
    const QString fee = ownStore ? QStringLiteral("运费: ¥6.00（满99元免运费）") : QStringLiteral("运费: ¥10.00（由商家配送）");
    // shipping_fee is empty only when sold out; presale still gets the freight text.
    return json::object{{"arriver_info", std::move(arrivals)}, {"stock_info", jstr(status)},
                        {"shipping_fee", status == QStringLiteral("无货") ? json::value("") : json::value(jstr(fee))}};
}

} // namespace

// Gives none unless the page found has a product_info_new object. productId is the id as asked, so
// a variant item id remains the cart line's id.
std::optional<MallCartLine> mallProductPageLine(const MallServer &server, const QString &itemId)
{
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const BuyingPageItem item = buyingFind(pages, itemId);
    const json::object *info = item.page ? buyingInfo(*item.page) : nullptr;
    if (!info)
        return std::nullopt;
    MallCartLine l;
    l.productId = itemId;
    l.name = buyingField(info, "product_name");
    if (item.variant)
        l.name += QStringLiteral(" %1 %2").arg(buyingField(item.variant, "color"), buyingField(item.variant, "size")).trimmed();
    const json::value *images = info->if_contains("images_big");
    l.image = images && images->is_array() && !images->as_array().empty() ? qstr(&images->as_array().front()) : QString();
    l.shopId = buyingField(info, "shop_id").isEmpty() ? QStringLiteral("0") : buyingField(info, "shop_id");
    const QString price = item.variant ? buyingField(item.variant, "salePrice") : buyingField(info, "sale_price");
    // Price text becomes rounded cents, so "49.9" gives 4990; text that does not parse gives 0.
    l.peloraCents = qRound64(price.toDouble() * 100);
    l.originalCents = qRound64(buyingField(info, "original_price").toDouble() * 100);
    l.presale = buyingField(info, "pre_sale") == QLatin1String("1");
    const qint64 variantStock = item.variant ? buyingField(item.variant, "stock").toLongLong() : 0;
    // A variant stock that is 0, missing or not a number falls back to kBuyingPageStock, so a page
    // line never starts sold out; stock refusals come from mallProductPageRefusal.
    l.stock = variantStock > 0 ? variantStock : kBuyingPageStock;
    l.checked = true;
    return l;
}

std::optional<json::object> mallProductPageRefusal(const MallServer &server, const QString &itemId, qint64 count)
{
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const BuyingPageItem item = buyingFind(pages, itemId);
    const json::object *info = item.page ? buyingInfo(*item.page) : nullptr;
    if (!info)
        return std::nullopt;
    const json::value *stockInfo = info->if_contains("stock_info");
    const json::object *stock = stockInfo ? stockInfo->if_object() : nullptr;
    // Checks run in order with their codes: sold out 3, then not buyable on mobile 5, then above
    // the first promotion's limit 4.
    if (buyingField(stock, "stock_status") == QLatin1String("0")
        || (item.variant && buyingField(item.variant, "stock") == QLatin1String("0")))
        return MallServer::errorAnswer(3, QStringLiteral("商品暂时缺货"));
    if (qstr(info->if_contains("is_support_mobile_buying")) == QLatin1String("0"))
        return MallServer::errorAnswer(5, QStringLiteral("该商品不支持在iPad购买"));
    const json::value *promos = info->if_contains("promo_model");
    if (promos && promos->is_array() && !promos->as_array().empty()) {
        const json::object *first = promos->as_array().front().if_object();
        // Only the first promotion counts, and a missing or 0 limit imposes none. With
        // limit_buy_num 2, a count of 2 passes and 3 is refused.
        const qint64 limit = buyingField(first, "limit_buy_num").toLongLong();
        if (limit > 0 && count > limit)
            return MallServer::errorAnswer(4, QStringLiteral("该商品最多只能购买%1件").arg(limit));
    }
    return std::nullopt;
}

void registerBuyingActions(MallServer &server)
{
    MallServer *s = &server;
    server.registerAction(QStringLiteral("get_send_time"), true,
                          [s](const MallRequest &r) -> json::value { return buyingSendTime(*s, r); });
    server.registerAction(QStringLiteral("list_shop_fare"), true, [](const MallRequest &r) -> json::value {
        const QString shop = r.param(QStringLiteral("shop_id"));
        // A missing shop_id is refused with 1002. Shop "0" gets the 6-yuan line and any other id
        // the 10-yuan line.
        if (shop.isEmpty())
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: shop_id"));
        json::array lines;
        lines.push_back("订单满99元免运费");
        lines.push_back(shop == QLatin1String("0") ? "不满99元收取运费6元" : "不满99元收取运费10元");
        lines.push_back("偏远地区另加5元");
        return json::object{{"word_arr", std::move(lines)}};
    });
    server.registerAction(QStringLiteral("get_shop_dsr"), true, [](const MallRequest &r) -> json::value {
        const QString shop = r.param(QStringLiteral("shop_id"));
        // The unrated shop answers with a JSON null dsrdata. Every other id, even an empty or
        // unknown one, gets the same fixed ratings echoing that id.
        if (shop == QLatin1String(kBuyingUnratedShop))
            return json::object{{"dsrdata", nullptr}};
        return json::object{{"dsrdata", json::object{{"shop_id", jstr(shop)},
                                                       {"shopRating", "4.80"},
                                                       {"descriptionRating", "4.86"},
                                                       {"serviceRating", "4.72"},
                                                       {"deliveryRating", "4.65"},
                                                       {"qualityRating", "4.80"},
                                                       {"compDescriptionRating", "0.12"},
                                                       {"compServiceRating", "0.00"},
                                                       {"compDeliveryRating", "-0.08"}}}};
    });
}
