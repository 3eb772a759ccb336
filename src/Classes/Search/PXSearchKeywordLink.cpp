/*
 * Encodes a search keyword for a local_productlist link, and decodes it again on the results side.
 */
#include "Classes/Search/PXSearchKeywordLink.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"

namespace {
const QString kSearchLinkBreakers = QStringLiteral("%&=?#");
}

QString pxSearchKeywordForLink(const QString &keyword)
{
    QString out;
    out.reserve(keyword.size());
    for (const QChar c : keyword) {
        // Each breaker becomes "%25" plus its upper-case two-digit hex code. For example, "&"
        // (0x26) becomes "%2526"; the router's decode turns this into "%26", and
        // pxSearchKeywordFromLink then turns that back into "&".
        if (kSearchLinkBreakers.contains(c))
            out += QStringLiteral("%25") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString pxSearchKeywordFromLink(const QString &linkValue)
{
    if (linkValue.isEmpty())
        return linkValue;
    return PXFunction::URLDecodedString(linkValue);
}
