#pragma once

// The cart's shared operations that other screens use: reloading every live cart, and
// refreshing the tool bar's cart badge from the server.
class PXCartStorage
{
public:
    PXCartStorage() = delete;

    static constexpr const char *kCartNeedReloadNotification = "cartNeedReload";

    // On the main queue: posts "cartNeedReload"; every live cart reloads from the server.
    static void cartNeedReload();
    // On the main queue: asks "cart_product_total" and sets the badge from "product_total"
    // (a number: its text; null: "0"). Error answers, text values and no answer leave it.
    static void refreshCartCount();
};
