#pragma once

#include <QString>

// A keyword travels to the results screen inside "local_productlist://keywords=%@". The router
// decodes a link once before it splits it at "&" and "=", so the characters that would break
// that split ("&", "=", "?", "#") and "%" itself are encoded twice here; the results screen
// decodes its keyword once more, as the router's "search://" branch does. Other characters
// (Chinese text, spaces, letters in either case) stay as typed.
QString pxSearchKeywordForLink(const QString &keyword);
// The keyword as the results screen gets it from the router, decoded once more.
QString pxSearchKeywordFromLink(const QString &linkValue);
