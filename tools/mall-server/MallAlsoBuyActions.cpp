/*
 * Registers list_buytogether, which answers every request with the same products from
 * products.json whatever the request carries. It renames product_name, sale_price and img_url to
 * name, price and image_url.
 */
#include "MallAlsoBuyActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

#include <boost/json.hpp>

namespace json = boost::json;
using malljson::qstr;

void registerAlsoBuyActions(MallServer &server)
{
    const MallServer *s = &server;
    server.registerAction(QStringLiteral("list_buytogether"), true, [s](const MallRequest &) -> json::value {
        const json::value list = s->dataFile(QStringLiteral("products.json"));
        json::array products;
        for (const json::value &item : list.is_array() ? list.as_array() : json::array()) {
            const auto *p = item.if_object();
            // The cut is a text comparison of product ids, so "1004" is left out while "1005" and
            // later ids are kept; non-object entries are skipped too.
            if (!p || qstr(p->if_contains("product_id")) < QLatin1String("1005"))
                continue;
            products.push_back(json::object{{"product_id", p->at("product_id")},
                                            {"name", p->at("product_name")},
                                            {"price", p->at("sale_price")},
                                            {"image_url", p->at("img_url")}});
        }
        return json::object{{"products", std::move(products)}};
    });
}
