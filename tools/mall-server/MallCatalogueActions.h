#pragma once

class MallServer;

// The catalogue of the local mall (data/catalogue/catalogue.json): the category tree
// ("list_category_1st", "list_category_2st", "list_category_3st"), filtered product lists with
// their facets ("list_category", "all_search", "list_filter", "list_search_filter"),
// suggestions, the ISBN and voice lookups, the outside shops ("shop_main", "shop_search",
// "shop_scroll", "get_mixshop_show_type") and the favourite shops ("shop_collect",
// "shop_collect_list").
void registerCatalogueActions(MallServer &server);
