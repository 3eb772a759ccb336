#pragma once

#include <QVariantMap>

// The list query a filtered list screen keeps (its dictionaryParameter), hands to the filter
// panel and receives back on apply: texts under the wire-like keys cid, keyword, page,
// pagesize, img_size, sort_type, brandid, lowp, highp, is_promo, is_stock, is_bestsell, is_new,
// is_outlets ("1" ticked, "0" not), shop_type, and the two lists "superIds" and "arrIds"
// (attribute group ids and the chosen value ids, of equal length, present both or neither).
using PXListQuery = QVariantMap;
