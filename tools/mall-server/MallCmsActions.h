#pragma once

// CMS pages with paged product lists. "list_cms_info" and "list_cms" answer
// data/cms/page_<pageid>.json as before; when the request carries "page_no" (and optionally
// "page_size", default 10), every product-list component (12 and 22) of the page answers only
// that page of its products and its "page_count" is the number of pages its whole list makes.
// A page number past the end gives an empty list.

class MallServer;

void registerCmsActions(MallServer &server);
