#pragma once

class MallServer;

// "list_buytogether" ("pid", "img_size"): the products bought together with a product, from
// data/products.json: 1005 to 1010, so the first three repeat what the product samples list
// under "also_buys" and three are new.
void registerAlsoBuyActions(MallServer &server);
