#pragma once

class MallServer;

// The cart actions the shell needs: "list_cart" (the sample cart of data/cart.json) and
// "cart_product_total" (the number of items in it: the sum of the lines' product_count).
void registerCartActions(MallServer &server);
