#pragma once

// CMS pages with paged product lists. "list_cms_info" and "list_cms" answer
// data/cms/page_<pageid>.json as before; when the request carries "page_no" (and optionally
// "page_size", default 10), every paged list of the page (product lists 12 and 22, flash-kill
// sections 97, flash-price lists 197) answers only that page of its products and its
// "page_count" is the number of pages its whole list makes. A page number past the end gives an
// empty list. A request with "page_no" and no "pageid" answers the flash-price channel
// (page_flash_price.json). "{{now+N}}" / "{{now-N}}" texts in a page become the server's clock
// plus N seconds.

class MallServer;

void registerCmsActions(MallServer &server);
