/*
 * Turns a filtered-list query into the parameter text of one list request. fromListQuery reads the
 * query's keys into a Merchandise record and keeps a missing key apart from one present with no
 * text. listParameters then writes that record out for a given action, in a fixed order that
 * shifts slightly with the action. Null texts and false flags are left out, and a flag that is on
 * goes out as "1".
 */
#include "Classes/Filter/Merchandise.h"

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {

const QString kMerchandiseFlagOn = QStringLiteral("1");

// A query text as it stands; a null QString when the key is missing.
QString merchandiseQueryText(const PXListQuery &query, const char *key)
{
    // A present key whose value gives no text, such as a null string or an invalid variant,
    // becomes an empty but non-null text, so it is still sent as "key=" rather than dropped.
    const auto it = query.constFind(QLatin1String(key));
    if (it == query.constEnd())
        return QString();
    const QString text = it->toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool merchandiseQueryFlag(const PXListQuery &query, const char *key)
{
    // A missing key reads as an empty text, so the flag is off; values such as "true" or "2" are
    // off too.
    return query.value(QLatin1String(key)).toString() == kMerchandiseFlagOn;
}

void merchandiseAppend(QString &out, const char *key, const QString &value)
{
    if (!value.isNull())
        out += PXOldService::param(QLatin1String(key), value);
}

void merchandiseAppendFlag(QString &out, const char *key, bool on)
{
    if (on)
        out += PXOldService::param(QLatin1String(key), kMerchandiseFlagOn);
}

} // namespace

Merchandise Merchandise::fromListQuery(const PXListQuery &query)
{
    Merchandise m;
    m.cid = merchandiseQueryText(query, "cid");
    m.page = merchandiseQueryText(query, "page");
    m.pagesize = merchandiseQueryText(query, "pagesize");
    m.sorttype = merchandiseQueryText(query, "sort_type");
    m.highp = merchandiseQueryText(query, "highp");
    m.lowp = merchandiseQueryText(query, "lowp");
    m.shop_type = merchandiseQueryText(query, "shop_type");
    m.brandid = merchandiseQueryText(query, "brandid");
    m.is_promo = merchandiseQueryFlag(query, "is_promo");
    m.is_stock = merchandiseQueryFlag(query, "is_stock");
    m.is_bestsell = merchandiseQueryFlag(query, "is_bestsell");
    m.is_new = merchandiseQueryFlag(query, "is_new");
    m.is_out = merchandiseQueryFlag(query, "is_outlets");
    // Both lists or neither: with only one of the two keys present, both optionals stay empty and
    // no attribute pairs are sent.
    if (query.contains(QStringLiteral("superIds")) && query.contains(QStringLiteral("arrIds"))) {
        m.superIds = query.value(QStringLiteral("superIds")).toStringList();
        m.arrIds = query.value(QStringLiteral("arrIds")).toStringList();
    }
    return m;
}

QString Merchandise::listParameters(const QString &action, const QString &keyword) const
{
    // Only the two search actions carry the keyword; the category and filter actions leave it out
    // whatever is passed.
    const bool searchAction = action == kListActionAllSearch || action == kListActionListSearchFilter;
    QString out;
    if (searchAction && !keyword.isNull())
        out += PXOldService::param(QStringLiteral("keyword"), keyword);
    merchandiseAppend(out, "cid", cid);
    merchandiseAppend(out, "pagesize", pagesize);
    // Every action except list_search_filter sends the page size twice, under "pagesize" and
    // "page_size", with the same value.
    if (action != kListActionListSearchFilter)
        merchandiseAppend(out, "page_size", pagesize);
    merchandiseAppend(out, "page", page);
    merchandiseAppend(out, "sort_type", sorttype);
    merchandiseAppend(out, "brandid", brandid);
    merchandiseAppend(out, "lowp", lowp);
    merchandiseAppend(out, "highp", highp);
    if (superIds && arrIds) {
        // Only complete pairs: a group id without its value (or the reverse) would narrow the
        // list by a half-made choice.
        const qsizetype pairs = std::min(superIds->size(), arrIds->size());
        // With superIds ["3","5"] and arrIds ["10"], one pair is written, "&att[]=3:10", with each
        // id percent-encoded and the key left as it is.
        for (qsizetype i = 0; i < pairs; ++i)
            out += QStringLiteral("&att[]=") + PXOldService::percentEncoded(superIds->at(i)) + QLatin1Char(':') +
                   PXOldService::percentEncoded(arrIds->at(i));
    }
    merchandiseAppendFlag(out, "is_promo", is_promo);
    merchandiseAppendFlag(out, "is_stock", is_stock);
    merchandiseAppendFlag(out, "is_bestsell", is_bestsell);
    merchandiseAppendFlag(out, "is_new", is_new);
    // list_filter writes is_outlets before shop_type, and the other actions write them the other
    // way round.
    if (action == kListActionListFilter) {
        merchandiseAppendFlag(out, "is_outlets", is_out);
        merchandiseAppend(out, "shop_type", shop_type);
    } else {
        merchandiseAppend(out, "shop_type", shop_type);
        merchandiseAppendFlag(out, "is_outlets", is_out);
    }
    // Only all_search and list_category add an image size, taken from Utilities::chooseImageSize.
    if (action == kListActionAllSearch || action == kListActionListCategory)
        out += PXOldService::param(QStringLiteral("img_size"), Utilities::chooseImageSize());
    return out;
}
