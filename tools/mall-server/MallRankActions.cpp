/*
 * Answers the rank-list and reward-coupon actions from sample JSON files. registerRankActions
 * binds the two bang actions and the two coupon actions to helpers that read bang.json,
 * ruzuzur.json and products.json through MallServer::dataFile. It maps the other rankings straight
 * to rank/<action>.json. The sample products are matched by "product_id" and reshaped into each
 * answer's field names. rankPage and rankPositive handle paging for both coupon actions, and
 * rankCouponPrice strips the points unit.
 */
#include "MallRankActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

// The page count is a ceiling division with a floor of 1. For example, 17 entries of size 8 give 3
// pages, and page 3 holds only entry 16. An empty list still reports 1 page.
json::array rankPage(const json::array &all, qint64 page, qint64 size, qint64 *pages)
{
    *pages = qMax<qint64>(1, (qint64(all.size()) + size - 1) / size);
    json::array slice;
    // The i >= 0 test makes page 0 or a negative page give an empty slice, and a page past the end
    // is empty too.
    for (qint64 i = (page - 1) * size; i >= 0 && i < qint64(all.size()) && i < page * size; ++i)
        slice.push_back(all[size_t(i)]);
    return slice;
}

qint64 rankPositive(const MallRequest &r, const char *key, qint64 fallback)
{
    bool ok = false;
    const qint64 v = r.param(QString::fromLatin1(key)).toLongLong(&ok);
    // "abc", "0" and "-3" all give the fallback.
    return ok && v > 0 ? v : fallback;
}

QString rankCouponPrice(const json::object &coupon)
{
    // Removes the unit and trims, so "100元宝" and " 100 元宝" both give "100".
    return qstr(coupon.if_contains("coupon_yb_cost")).remove(QStringLiteral("元宝")).trimmed();
}

namespace {

const QString kRankBangFile = QStringLiteral("rank/bang.json");
const QString kRankRuzuzurFile = QStringLiteral("ruzuzur.json");
constexpr qint64 kRankCouponProductsPageSize = 8;

// Returns null when `v` is not an object, lacks `key`, or holds a non-object there.
const json::object *rankObject(const json::value &v, const char *key)
{
    const json::object *o = v.if_object();
    const json::value *inner = o ? o->if_contains(key) : nullptr;
    return inner ? inner->if_object() : nullptr;
}

// Returns a copy of the array, or an empty array when `v` is not an object or `key` is missing or
// not an array.
json::array rankArray(const json::value &v, const char *key)
{
    const json::object *o = v.if_object();
    const json::value *inner = o ? o->if_contains(key) : nullptr;
    return inner && inner->is_array() ? inner->as_array() : json::array();
}

// The sample product of an id, as a rank-list product.
std::optional<json::object> rankProduct(const json::array &products, const QString &id)
{
    // Linear search that returns the first match. "sale_price" is renamed "price" in the result.
    for (const json::value &entry : products) {
        const json::object *p = entry.if_object();
        if (!p || qstr(p->if_contains("product_id")) != id)
            continue;
        return json::object{{"product_id", p->at("product_id")}, {"product_name", p->at("product_name")},
                            {"img_url", p->at("img_url")}, {"price", p->at("sale_price")},
                            {"original_price", p->at("original_price")}};
    }
    return std::nullopt;
}

json::value rankBangSecond(const MallServer &server, const MallRequest &r)
{
    const json::value bang = server.dataFile(kRankBangFile);
    const json::value productsFile = server.dataFile(QStringLiteral("products.json"));
    const json::array products = productsFile.is_array() ? productsFile.as_array() : json::array();
    const json::object *lists = rankObject(bang, "lists");
    // The request's "type" picks a tab under "lists"; an unknown or missing type leaves `tab`
    // null.
    const json::value *tab = lists ? lists->if_contains(r.param(QStringLiteral("type")).toStdString()) : nullptr;
    json::array list;
    json::object out;
    // Ids with no matching sample product are dropped, so "list" can be shorter than the tab's id
    // list.
    if (tab && tab->is_object()) {
        for (const json::value &id : rankArray(*tab, "products"))
            if (auto p = rankProduct(products, qstr(&id)))
                list.push_back(std::move(*p));
        // Missing fields become "". For an unknown tab, "uptime" and "bang_title" are left out
        // entirely, while "list" (empty) and "tab_data" are always present.
        out["uptime"] = tab->as_object().contains("uptime") ? tab->as_object().at("uptime") : json::value("");
        out["bang_title"] = tab->as_object().contains("bang_title") ? tab->as_object().at("bang_title") : json::value("");
    }
    out["list"] = std::move(list);
    out["tab_data"] = rankArray(bang, "tabs");
    return out;
}

json::value rankRewardCoupons(const MallServer &server, const MallRequest &r)
{
    const json::value data = server.dataFile(kRankRuzuzurFile);
    const QString category = r.param(QStringLiteral("coupon_category_id"));
    json::array chosen;
    for (const json::value &entry : rankArray(data, "coupons")) {
        const json::object *c = entry.if_object();
        // A category of "0" or an empty category keeps every coupon; otherwise a coupon's "cate"
        // must equal it.
        if (!c || (category != QLatin1String("0") && !category.isEmpty() && qstr(c->if_contains("cate")) != category))
            continue;
        // The answer's copy drops "cate" and the product id list, which only serve filtering and
        // get_coupon_products.
        json::object coupon = *c;
        coupon.erase("cate");
        coupon.erase("products");
        chosen.push_back(std::move(coupon));
    }
    qint64 pages = 1;
    // page_size defaults to 10 and is capped at 100.
    const json::array page = rankPage(chosen, rankPositive(r, "page", 1), qMin<qint64>(rankPositive(r, "page_size", 10), 100), &pages);
    const json::array categories = rankArray(data, "categories");
    // "category_count" counts all categories in the file, not the coupons shown, and "category_id"
    // echoes the request.
    return json::object{{"curr_cate", json::object{{"category_id", jstr(category)},
                                                   {"category_count", jstr(QString::number(categories.size()))},
                                                   {"page_count", jstr(QString::number(pages))}}},
                        {"category_list", categories},
                        {"coupon_list", page}};
}

json::value rankCouponProducts(const MallServer &server, const MallRequest &r)
{
    const json::value data = server.dataFile(kRankRuzuzurFile);
    const json::value productsFile = server.dataFile(QStringLiteral("products.json"));
    const json::array products = productsFile.is_array() ? productsFile.as_array() : json::array();
    for (const json::value &entry : rankArray(data, "coupons")) {
        const json::object *c = entry.if_object();
        // The first coupon whose "coupon_apply_id" matches is used.
        if (!c || qstr(c->if_contains("coupon_apply_id")) != r.param(QStringLiteral("apply_id")))
            continue;
        json::array all;
        // Products follow the coupon's id order. Every sample product with a matching id is added,
        // and "img_url" is renamed "img_path".
        for (const json::value &id : rankArray(entry, "products"))
            for (const json::value &p : products)
                if (const json::object *o = p.if_object(); o && qstr(o->if_contains("product_id")) == qstr(&id))
                    all.push_back(json::object{{"product_id", o->at("product_id")}, {"product_name", o->at("product_name")},
                                               {"sale_price", o->at("sale_price")}, {"original_price", o->at("original_price")},
                                               {"img_path", o->at("img_url")}});
        qint64 pages = 1;
        const qint64 page = rankPositive(r, "page", 1);
        // The page size is fixed at eight, and "page" echoes the request even when the slice is
        // empty.
        const json::array slice = rankPage(all, page, kRankCouponProductsPageSize, &pages);
        return json::object{
            {"coupon_info", json::object{{"coupon_name", c->at("coupon_type_msg")}, {"coupon_money", c->at("coupon_amount")},
                                         {"coupon_type", c->at("coupon_type")}, {"shop_name", c->at("coupon_shop_name")},
                                         {"coupon_type_msg", c->at("coupon_type_msg")}, {"consume_yb", jstr(rankCouponPrice(*c))},
                                         {"begin_date", c->at("coupon_start_time")}, {"end_date", c->at("coupon_end_time")}}},
            {"pagedata", json::object{{"total", jstr(QString::number(all.size()))},
                                      {"pagesize", jstr(QString::number(kRankCouponProductsPageSize))},
                                      {"page_count", jstr(QString::number(pages))},
                                      {"page", jstr(QString::number(page))}}},
            {"product_list", slice}};
    }
    // Reached only when no coupon matches apply_id.
    return MallServer::errorAnswer(1, QStringLiteral("优惠券不存在"));
}

} // namespace

void registerRankActions(MallServer &server)
{
    MallServer *s = &server;
    // Answers the tabs array itself, not an object.
    server.registerAction(QStringLiteral("list_bang_1st"), true,
                          [s](const MallRequest &) -> json::value { return rankArray(s->dataFile(kRankBangFile), "tabs"); });
    server.registerAction(QStringLiteral("list_bang_2nd"), true, [s](const MallRequest &r) { return rankBangSecond(*s, r); });
    // Each name maps to a file of the same name, for example "list_5s" to rank/list_5s.json.
    for (const char *action : {"list_topsearch", "list_bastsell", "list_5s", "list_newhot", "list_5rmb", "list_rise",
                               "list_bang_new_1st", "list_bang_new", "list_promo", "bang_tab", "bang_tushu", "bang_tongshu"})
        server.registerFileAction(QString::fromLatin1(action), true, QStringLiteral("rank/%1.json").arg(QLatin1String(action)));

    server.registerAction(QStringLiteral("list_yb_coupon"), true, [s](const MallRequest &r) { return rankRewardCoupons(*s, r); });
    server.registerAction(QStringLiteral("get_coupon_products"), true, [s](const MallRequest &r) { return rankCouponProducts(*s, r); });
}
