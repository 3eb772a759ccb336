#pragma once

#include <QList>

#include <boost/json.hpp>

class MallServer;

// A catalogue product (data/products.json) as the recommendation and advertisement answers list
// it: product_id, name, price, original_price, img_url, total_review_count and stars.
boost::json::object mallRecommendProduct(const boost::json::object &product);
// The catalogue's products in their order.
QList<boost::json::object> mallRecommendCatalogue(const MallServer *server);

// The recommendation side actions, answered from data/products.json:
// - "get_see_and_see_or_sale_ranking_of_shop" ("product_id", "pagesize", "act_v", "img_size"):
//   with act_v "v2" the see-and-see shape {"products": {"ad_list": [...], "reco_list": [...]}}
//   (two promoted products, then the others but the asked one, at most "pagesize"); without it
//   the shop's best sellers {"products": [...]};
// - "browsing_history_shopping_cart_recommend" ("page", "page_size", "img_size",
//   "browsing_pids"): {"browsing_history": {"items": [...]}, "shopping_cart": {"items": [...]}},
//   the browsed ids' products first;
// - "mobile_prodoct_recommend" ("page_no", "page_size", "pids"): {"products": [...]};
// - "weather" ("address"): {"weather": {"address", "text", "temperature"}};
// - "firenze_get_app_tips", "firenze_purchase" ("product_id"), "firenze_submit_product_url"
//   ("url"): small answers of their own; an unknown product or an address that is no http(s)
//   address answers errorCode 1.
void registerRecommendActions(MallServer &server);
