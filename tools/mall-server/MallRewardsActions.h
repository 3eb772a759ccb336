#pragma once

// The signed-in shopper's own coupons and gift cards: "get_cust_coupon" (the mall's and shops'
// coupons, every state), "get_cust_pxmoney" (every card with the sum of what remains; errorCode
// 100 for a shopper without cards) and "activate_coupon_pxmoney" (a sample card or coupon by
// number and password, once per shopper; it then shows in that shopper's lists). Samples:
// data/rewards.json (shopper 10001) and data/paycenter/cards.json (what can be activated).
// All want a signed-in shopper (96 otherwise).
//
// Activation takes the number and password from a POST body or, for a card without a
// password, a GET query; a password in the query is refused (1002), so it never sits in an
// address. A wrong number or password is refused with 1, a second activation with 2.

class MallServer;

// The shopper has no gift card.
inline constexpr int kMallRewardsNoCardCode = 100;
// The activation's password came in the address.
inline constexpr int kMallRewardsPasswordInQueryCode = 1002;

void registerRewardsActions(MallServer &server);
