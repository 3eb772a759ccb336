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
// Ruzuzur area (data/ruzuzur.json): "get_cust_yb" (the shopper's totals) and
// "get_signon_status" want a signed-in shopper (96 otherwise); "list_yb_coupon"
// (coupon_category_id, "0" for all; page; page_size) answers "curr_cate" with "page_count",
// "category_list" and the page's "coupon_list"; "get_coupon_products" (apply_id, page) answers
// "coupon_info", "pagedata" and eight products a page; an unknown coupon is errorCode 1.
// The points pages are CMS pages "-1002" (banners, points products, reward entries) and
// "-1003" (the paged points products).

class MallServer;

void registerRankActions(MallServer &server);
