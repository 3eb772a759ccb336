#pragma once

// The clearance channel (data/outlets.json): "get_outlets_categories" (the categories),
// "get_outlets_brands" (the brand sales of "category_id", paged by "page" and "page_size",
// default 15; one category has none) and "get_outlets_products" (the products of the sale
// "shop_id" / "active_id" / "brand_id", paged by "page" and "page_size", default 40, with the
// sale's "title"; every seventh product has stock "0"). Brands and products are made from the
// sample catalogue: brand ids are category id * 100 + index, their pictures
// "outlet_brand_<1..8>".

class MallServer;

void registerOutletsActions(MallServer &server);
