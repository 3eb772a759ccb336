#pragma once

// The rank lists and the Ruzuzur (reward points) area.
//
// Rank lists: "list_bang_1st" answers a JSON array of tabs {"k", "v"}; "list_bang_2nd" the
// products of the tab `type` ("list", "uptime", "bang_title", "tab_data"), an unknown type an
// empty "list". Both from data/rank/bang.json and the sample products. The other rankings
// ("list_topsearch", "list_bastsell", "list_5s", "list_newhot", "list_5rmb", "list_rise",
// "list_bang_new_1st", "list_bang_new", "list_promo", "bang_tab", "bang_tushu",
// "bang_tongshu") answer data/rank/<action>.json.
//
// Reward coupons (data/ruzuzur.json; the shopper's own points are MallRuzuzurActions'): "list_yb_coupon"
// (coupon_category_id, "0" for all; page; page_size) answers "curr_cate" with "page_count",
// "category_list" and the page's "coupon_list"; "get_coupon_products" (apply_id, page) answers
// "coupon_info", "pagedata" and eight products a page; an unknown coupon is errorCode 1.
// The points pages are CMS pages "-1002" (banners, points products, reward entries) and
// "-1003" (the paged points products).

#include <QString>
#include <QtGlobal>

#include <boost/json.hpp>

class MallServer;
struct MallRequest;

// Slices `all` into pages of `size`: page `page`'s entries (from 1) and the page count (at
// least 1) in *pages.
boost::json::array rankPage(const boost::json::array &all, qint64 page, qint64 size, qint64 *pages);
// The request's parameter `key` as a positive number; `fallback` when absent or not positive.
qint64 rankPositive(const MallRequest &r, const char *key, qint64 fallback);
// A reward coupon's price in points as a bare number: its "coupon_yb_cost" ("100元宝") without
// the unit.
QString rankCouponPrice(const boost::json::object &coupon);

void registerRankActions(MallServer &server);
