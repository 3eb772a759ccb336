#pragma once

// The signed-in shopper's own coupons and gift cards: "get_cust_coupon" (the mall's and shops'
// coupons, every state flag) and "get_cust_pxmoney" (every card with the sum of what remains;
// errorCode 100 for a shopper without cards). Samples: data/rewards.json (shopper 10001).
// Both want a signed-in shopper (96 otherwise).

class MallServer;

// The shopper has no gift card.
inline constexpr int kMallRewardsNoCardCode = 100;

void registerRewardsActions(MallServer &server);
