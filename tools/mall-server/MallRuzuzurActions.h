#pragma once

// The shopper's own Ruzuzur (reward points): totals and account, the daily sign-on, reward
// tasks, the exchange of points for a reward coupon, transactions, and the reward categories
// with their products and coupons. Samples: data/ruzuzur.json ("accounts" per shopper,
// "tasks", "yb_categories", "coupons").
//
// "get_cust_yb" (totals, not-yet-credited notice, expiry lines, the first page of
// transactions), "get_signon_status", "do_signon", "yb_exchange", "get_cust_trade" and
// "get_cust_account" want a signed-in shopper (96 otherwise). The balance, today's sign-on and
// the transactions they add live in memory per server: "do_signon" credits the day's reward
// once (a second one is refused with kMallRuzuzurSignedOnCode); "yb_exchange" (apply_id)
// checks the coupon (1 unknown) and the balance (kMallRuzuzurShortCode) and lowers it.
// "list_task" and "get_task_detail" (task_id; 1 unknown) describe the tasks, the sign-on task
// "1" with the shopper's state when signed in. "get_yb_category", "get_products_by_category"
// (cat_id, page, page_size), "get_coupon_details" (apply_id) and "get_coupon_by_product"
// (product_id) need no sign-in.

class MallServer;

// Today's sign-on has been made already.
inline constexpr int kMallRuzuzurSignedOnCode = 2;
// The balance is below the coupon's price.
inline constexpr int kMallRuzuzurShortCode = 3;

void registerRuzuzurActions(MallServer &server);
