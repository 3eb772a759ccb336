/*
 * Builds the recommendation-side answers from the products.json catalogue. Each handler calls
 * mallRecommendCatalogue afresh and then filters or reorders that list for its request.
 * recommendProducts cuts a window out of the list and turns each entry into the answer shape with
 * mallRecommendProduct. Requested sizes pass through recommendCount, and failures use the
 * errorCode 1 shape from recommendError.
 */
#include "MallRecommendActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

#include <QUrl>

#include <algorithm>

#include <boost/json.hpp>

namespace json = boost::json;
using malljson::qstr;

// Renames product_name to name and sale_price to price. Any of the other keys read with at() must
// exist, or boost::json throws. original_price falls back to an empty string. The review count and
// stars are fixed values for every product.
json::object mallRecommendProduct(const json::object &p)
{
    return json::object{{"product_id", p.at("product_id")},
                        {"name", p.at("product_name")},
                        {"price", p.at("sale_price")},
                        {"original_price", p.contains("original_price") ? p.at("original_price") : json::value("")},
                        {"img_url", p.at("img_url")},
                        {"total_review_count", "12"},
                        {"stars", json::object{{"full_star", "4"}, {"has_half_star", "1"}}}};
}

QList<json::object> mallRecommendCatalogue(const MallServer *s)
{
    QList<json::object> out;
    const json::value list = s->dataFile(QStringLiteral("products.json"));
    // A missing or non-array file yields an empty list, and non-object entries are skipped, so
    // list positions count products only.
    for (const json::value &item : list.is_array() ? list.as_array() : json::array())
        if (const auto *p = item.if_object())
            out.append(*p);
    return out;
}

namespace {

// Takes at most count products starting at index from; a start past the end gives an empty array.
// Example: with 7 products, from 2 and count 6, it takes indices 2 to 6, which is 5 items.
json::array recommendProducts(const QList<json::object> &products, qsizetype from, qsizetype count)
{
    json::array out;
    for (qsizetype i = from; i < products.size() && qsizetype(out.size()) < count; ++i)
        out.push_back(mallRecommendProduct(products[i]));
    return out;
}

// Example: "80" gives 50, while "0", "-3" or "abc" give the fallback.
int recommendCount(const QString &text, int fallback)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? std::min(n, 50) : fallback;
}

json::value recommendError(const char *message)
{
    return json::object{{"errorCode", 1}, {"errorMsg", message}};
}

} // namespace

void registerRecommendActions(MallServer &server)
{
    // The handlers keep this pointer, so the server must outlive every registered action.
    const MallServer *s = &server;
    server.registerAction(QStringLiteral("get_see_and_see_or_sale_ranking_of_shop"), true,
                          [s](const MallRequest &r) -> json::value {
        QList<json::object> products = mallRecommendCatalogue(s);
        const QString asked = r.param(QStringLiteral("product_id"));
        // Drops the product being viewed so it is not recommended to itself; an id not in the
        // catalogue removes nothing.
        products.removeIf([&](const json::object &p) { return qstr(p.if_contains("product_id")) == asked; });
        if (r.param(QStringLiteral("act_v")) != QLatin1String("v2"))
            return json::object{{"products", recommendProducts(products, 0, 5)}};
        const int size = recommendCount(r.param(QStringLiteral("pagesize")), 6);
        // ad_list takes indices 0 and 1 and reco_list starts at 2, so the two lists never share a
        // product. With pagesize absent, reco_list holds indices 2 to 7.
        return json::object{{"products", json::object{{"ad_list", recommendProducts(products, 0, 2)},
                                                      {"reco_list", recommendProducts(products, 2, size)}}}};
    });
    server.registerAction(QStringLiteral("browsing_history_shopping_cart_recommend"), true,
                          [s](const MallRequest &r) -> json::value {
        QList<json::object> products = mallRecommendCatalogue(s);
        const QStringList browsed = r.param(QStringLiteral("browsing_pids")).split(u',', Qt::SkipEmptyParts);
        // stable_partition moves browsed products to the front and keeps catalogue order within
        // each group. With size 4, history gets indices 0 to 3 and the cart gets 4 to 7, so the
        // cart can still hold browsed products when more than four were browsed.
        std::stable_partition(products.begin(), products.end(), [&](const json::object &p) {
            return browsed.contains(qstr(p.if_contains("product_id")));
        });
        const int size = recommendCount(r.param(QStringLiteral("page_size")), 4);
        return json::object{{"browsing_history", json::object{{"items", recommendProducts(products, 0, size)}}},
                            {"shopping_cart", json::object{{"items", recommendProducts(products, size, size)}}}};
    });
    server.registerAction(QStringLiteral("mobile_prodoct_recommend"), true, [s](const MallRequest &r) -> json::value {
        // page_no and pids are not read; the first page_size catalogue products are always
        // answered.
        const int size = recommendCount(r.param(QStringLiteral("page_size")), 4);
        return json::object{{"products", recommendProducts(mallRecommendCatalogue(s), 0, size)}};
    });
    server.registerAction(QStringLiteral("weather"), true, [](const MallRequest &r) -> json::value {
        return json::object{{"weather", json::object{{"address", r.param(QStringLiteral("address")).toStdString()},
                                                     {"text", "晴"},
                                                     {"temperature", "18"}}}};
    });
    server.registerAction(QStringLiteral("firenze_get_app_tips"), true, [](const MallRequest &) -> json::value {
        return json::object{{"tips", json::array{"粘贴商品链接，比价更省心", "收藏的商品降价时提醒您"}}};
    });
    server.registerAction(QStringLiteral("firenze_purchase"), true, [s](const MallRequest &r) -> json::value {
        const QString id = r.param(QStringLiteral("product_id"));
        // The first catalogue entry whose product_id equals the parameter wins.
        for (const json::object &p : mallRecommendCatalogue(s))
            if (qstr(p.if_contains("product_id")) == id)
                return json::object{{"result", "1"}, {"product_id", p.at("product_id")}, {"link", "product://pid=" + id.toStdString()}};
        return recommendError("商品不存在");
    });
    server.registerAction(QStringLiteral("firenze_submit_product_url"), true, [](const MallRequest &r) -> json::value {
        const QUrl url(r.param(QStringLiteral("url")));
        // Only http and https addresses pass. The accepted answer names the same product id
        // whatever the address is.
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return recommendError("商品地址无效");
        return json::object{{"result", "1"}, {"product_id", "1001"}};
    });
}
