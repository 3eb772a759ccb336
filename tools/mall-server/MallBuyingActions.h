#pragma once

#include <boost/json.hpp>

#include <QString>

#include <optional>

class MallServer;
struct MallCartLine;

// Buying from the product page: "get_send_time" (the delivery estimate dated from the server
// clock, stock by region and product, the freight text), "list_shop_fare" (a shop's freight
// lines) and "get_shop_dsr" (a shop's ratings; shop 8802 has an empty "dsrdata").
void registerBuyingActions(MallServer &server);

// A product or one of its variants from data/product_pages.json as a new cart line (stock: the
// variant's figure, else 99; the page's rules are checked by mallProductPageRefusal); none for
// another id.
std::optional<MallCartLine> mallProductPageLine(const MallServer &server, const QString &itemId);

// The page's refusal of `count` pieces of an item: sold out (the product's stock status "0",
// or a variant with "stock" "0") or above the first promotion's "limit_buy_num"; none when the
// item is not a page's product or may be bought.
std::optional<boost::json::object> mallProductPageRefusal(const MallServer &server, const QString &itemId, qint64 count);
