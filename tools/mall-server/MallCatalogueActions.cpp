/*
 * Answers the mall server's catalogue actions (category lists, product lists and searches,
 * filters, suggestions, voice search, shops and favourite shops) and one shop web page, all from a
 * single JSON data file. registerCatalogueActions hooks each action name to a handler; most go
 * through withData, which fetches catalogue/catalogue.json from the server on each request and
 * hands the parsed value to a plain answer function. Product lists follow one pipeline:
 * catalogueQueryOf reads the request into a CatalogueQuery, catalogueSelect filters the products
 * array with catalogueMatches, and sorting, paging and facet counts then work on the resulting
 * pointers, which borrow from the data value and must not outlive it. The only state kept between
 * requests is the per-shop refused-page set and the favourite shops, each behind its own mutex.
 */
#include "MallCatalogueActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Path below the data folder that every handler hands to MallServer::dataFile.
const QString kCatalogueFile = QStringLiteral("catalogue/catalogue.json");
// Page size used when the request gives none or a non-positive one, and the cap on a requested
// size; both are applied in cataloguePageOf.
constexpr qint64 kCatalogueDefaultPageSize = 20;
constexpr qint64 kCatalogueMaxPageSize = 100;

// ---------------------------------------------------------------- reading the data file

QString catalogueText(const json::object &o, const char *key)
{
    // Every field comparison in this file goes through this text form, so ids, flags and prices
    // are compared as the strings qstr makes of them.
    return qstr(o.if_contains(key));
}

// Only a JSON true counts; a string "1", the number 1 or a missing key all read as false.
bool catalogueFlag(const json::object &o, const char *key)
{
    const json::value *v = o.if_contains(key);
    return v && v->is_bool() && v->as_bool();
}

// Returns a function-level static empty array when the root is not an object or the key is missing
// or not an array. Callers can loop without checks, and the returned reference stays valid.
const json::array &catalogueArray(const json::value &root, const char *key)
{
    static const json::array empty;
    const json::object *o = root.if_object();
    const json::value *v = o ? o->if_contains(key) : nullptr;
    return v && v->is_array() ? v->as_array() : empty;
}

// Linear scan that returns the first object whose field, as text, equals value. Entries that are
// not objects are skipped, and nullptr means no match.
const json::object *catalogueFind(const json::array &list, const char *key, const QString &value)
{
    for (const json::value &entry : list) {
        const json::object *o = entry.if_object();
        if (o && catalogueText(*o, key) == value)
            return o;
    }
    return nullptr;
}

// The field is read as text and then as a double; text that is not a number gives 0, so a product
// without a usable price is dropped by any positive lowp but kept by any highp.
double catalogueNumber(const json::object &o, const char *key)
{
    return catalogueText(o, key).toDouble();
}

// ---------------------------------------------------------------- the list query

// The att[] pairs of the query as sent: the server's parameter map keeps one value per key.
QList<QPair<QString, QString>> catalogueAttributePairs(const MallRequest &r)
{
    QList<QPair<QString, QString>> pairs;
    // Splits the raw query because repeated att[] keys would collapse in r.param. Key and value
    // are percent-decoded separately, so "att%5B%5D=color%3Ared" gives ("color", "red"). A part
    // without '=' is dropped, as is a value whose first ':' is missing or at position 0; any later
    // ':' stays in the value.
    for (const QString &part : r.query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = QUrl::fromPercentEncoding(part.left(eq).toUtf8());
        if (key != QLatin1String("att[]"))
            continue;
        const QString value = QUrl::fromPercentEncoding(part.mid(eq + 1).toUtf8());
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        if (colon > 0)
            pairs.append({value.left(colon), value.mid(colon + 1)});
    }
    return pairs;
}

// Every filter a product list applies; an empty string or false leaves that filter off.
// catalogueQueryOf fills the parts taken from the request, while shopId and ignoreBrand are set
// only by the handlers that need them.
struct CatalogueQuery {
    // Category id or book path, turned into a path prefix by cataloguePathOf.
    QString cid;
    QString keyword;
    QString brandid;
    double lowp = 0;    // 0: open
    double highp = 0;   // 0: open
    // Attribute group and value pairs from att[]; a product must carry all of them.
    QList<QPair<QString, QString>> att;
    bool promo = false, stock = false, bestsell = false, isNew = false, outlets = false;
    // "1" keeps only products of shop "0", "2" keeps only the others, and any other value keeps
    // both.
    QString shopType;
    // Exact shop_id a product must carry; empty means every shop.
    QString shopId;
    bool ignoreBrand = false;   // brand facet counts ignore the chosen brand
};

CatalogueQuery catalogueQueryOf(const MallRequest &r)
{
    CatalogueQuery q;
    q.cid = r.param(QStringLiteral("cid"));
    q.keyword = r.param(QStringLiteral("keyword")).trimmed();
    q.brandid = r.param(QStringLiteral("brandid"));
    q.lowp = r.param(QStringLiteral("lowp")).toDouble();
    q.highp = r.param(QStringLiteral("highp")).toDouble();
    q.att = catalogueAttributePairs(r);
    const auto on = [&r](const char *key) { return r.param(QLatin1String(key)) == QLatin1String("1"); };
    q.promo = on("is_promo");
    q.stock = on("is_stock");
    q.bestsell = on("is_bestsell");
    q.isNew = on("is_new");
    q.outlets = on("is_outlets");
    q.shopType = r.param(QStringLiteral("shop_type"));
    return q;
}

// The category path a cid names: a category id, or (for books) a path such as "01.41".
QString cataloguePathOf(const json::value &data, const QString &cid)
{
    // "0" is the whole catalogue (the search screens send it when no category narrows them).
    if (cid.isEmpty() || cid == QLatin1String("0"))
        return QString();
    // A known category id wins, and its own path field becomes the prefix.
    if (const json::object *c = catalogueFind(catalogueArray(data, "categories"), "cid", cid))
        return catalogueText(*c, "path");
    // Otherwise a cid that starts with "01" and is itself a listed path, such as "01.41", is used
    // as given.
    if (cid.startsWith(QLatin1String("01")) && catalogueFind(catalogueArray(data, "categories"), "path", cid))
        return cid;
    // With the prefix "-", catalogueUnderPath accepts only paths equal to "-" or starting with
    // "-.", so an unknown cid gives an empty list rather than an unfiltered one.
    return QStringLiteral("-");   // names nothing
}

bool catalogueUnderPath(const QString &path, const QString &prefix)
{
    // Prefix match on whole path segments. With prefix "01", both "01" and "01.41" pass but "011"
    // does not, because the next character must be '.'. An empty prefix accepts every path.
    return prefix.isEmpty() || path == prefix || path.startsWith(prefix + QLatin1Char('.'));
}

// Brand name for a brand id, empty when the id is unknown; it lets a keyword match a product's
// brand name.
QString catalogueBrandName(const json::value &data, const QString &brandId)
{
    const json::object *b = catalogueFind(catalogueArray(data, "brands"), "id", brandId);
    return b ? catalogueText(*b, "name") : QString();
}

// Applies the filters in turn and stops at the first one that fails. The caller works out path
// from q.cid once, so it is not looked up again for each product.
bool catalogueMatches(const json::value &data, const json::object &p, const CatalogueQuery &q, const QString &path)
{
    if (!catalogueUnderPath(catalogueText(p, "category_path"), path))
        return false;
    if (!q.shopId.isEmpty() && catalogueText(p, "shop_id") != q.shopId)
        return false;
    if (!q.keyword.isEmpty()) {
        // The searchable text joins name, author, ISBN, publisher and brand name with spaces.
        // Words are split on spaces, so no word can match across two fields.
        const QString haystack = catalogueText(p, "product_name") + QLatin1Char(' ') + catalogueText(p, "author") +
                                 QLatin1Char(' ') + catalogueText(p, "isbn") + QLatin1Char(' ') +
                                 catalogueText(p, "publisher") + QLatin1Char(' ') +
                                 catalogueBrandName(data, catalogueText(p, "brand_id"));
        // Every word must appear somewhere, case-insensitive and in any order: "red shoe" matches
        // "Shoes, Red" because both substrings occur.
        const QStringList words = q.keyword.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (!haystack.contains(word, Qt::CaseInsensitive))
                return false;
        }
    }
    // ignoreBrand skips only this test, so the brand facets can count every brand the other
    // filters allow.
    if (!q.ignoreBrand && !q.brandid.isEmpty() && catalogueText(p, "brand_id") != q.brandid)
        return false;
    const double price = catalogueNumber(p, "price");
    if (q.lowp > 0 && price < q.lowp)
        return false;
    if (q.highp > 0 && price > q.highp)
        return false;
    // Each att pair needs an "attrs" object whose value for that group, as text, equals the pair's
    // value. A product without attrs fails as soon as any pair is asked for.
    const json::value *attrs = p.if_contains("attrs");
    for (const auto &[group, value] : q.att) {
        const json::object *a = attrs ? attrs->if_object() : nullptr;
        if (!a || qstr(a->if_contains(group.toStdString())) != value)
            return false;
    }
    if ((q.promo && !catalogueFlag(p, "is_promo")) || (q.bestsell && !catalogueFlag(p, "is_bestsell")) ||
        (q.isNew && !catalogueFlag(p, "is_new")) || (q.outlets && !catalogueFlag(p, "is_outlets")))
        return false;
    // Stock is read as an integer; missing or non-numeric stock counts as 0, so is_stock=1 drops
    // the product.
    if (q.stock && catalogueText(p, "stock").toInt() <= 0)
        return false;
    // Shop "0" marks the mall's own goods, and shop_type 1 and 2 split own goods from outside
    // shops.
    const bool own = catalogueText(p, "shop_id") == QLatin1String("0");
    if ((q.shopType == QLatin1String("1") && !own) || (q.shopType == QLatin1String("2") && own))
        return false;
    return true;
}

// Returns pointers in catalogue order. They point into data and are valid only while that value
// lives.
QList<const json::object *> catalogueSelect(const json::value &data, const CatalogueQuery &q)
{
    const QString path = cataloguePathOf(data, q.cid);
    QList<const json::object *> out;
    for (const json::value &entry : catalogueArray(data, "products")) {
        const json::object *p = entry.if_object();
        if (p && catalogueMatches(data, *p, q, path))
            out.append(p);
    }
    return out;
}

// Sort keys: "<field>_1" descending, "<field>_0" ascending (time_1: newest first); anything else
// (default_0, the screens' first-load "defalut_0") the catalogue's order.
void catalogueSort(QList<const json::object *> &list, const QString &sortType)
{
    // The key is split at the last '_'. With no '_', left(-1) and mid(0) both give the whole key,
    // so nothing moves unless the whole key is one of the four field names; such a key then sorts
    // ascending.
    const qsizetype cut = sortType.lastIndexOf(QLatin1Char('_'));
    const QString field = sortType.left(cut);
    const bool descending = sortType.mid(cut + 1) == QLatin1String("1");
    const char *key = field == QLatin1String("sales") ? "sales"
                      : field == QLatin1String("score") ? "score"
                      : field == QLatin1String("time")  ? "time"
                      : field == QLatin1String("price") ? "price"
                                                        : nullptr;
    // An unknown field leaves the list as selected, which is the data file's order.
    if (!key)
        return;
    const bool newestFirst = field == QLatin1String("time");
    // stable_sort keeps catalogue order among equal values. For time_1, descending and newestFirst
    // are both true, so the test is x < y and 3 days sorts before 10 days. time_0 turns this into
    // oldest first, and sales_1 is simply largest first.
    std::stable_sort(list.begin(), list.end(), [&](const json::object *a, const json::object *b) {
        const double x = catalogueNumber(*a, key), y = catalogueNumber(*b, key);
        // "time" counts days since listing: newest first is the smallest count.
        return (descending != newestFirst) ? x > y : x < y;
    });
}

// ---------------------------------------------------------------- answers

// A product as the list answers carry it (the catalogue's own bookkeeping left out).
json::object catalogueWireProduct(const json::object &p)
{
    // Keys used only for filtering and sorting; they are left out of the copy.
    static const QSet<QString> internal = {QStringLiteral("sales"), QStringLiteral("time"), QStringLiteral("attrs"),
                                           QStringLiteral("is_promo"), QStringLiteral("is_bestsell"),
                                           QStringLiteral("is_new"), QStringLiteral("is_outlets")};
    json::object out;
    for (const auto &kv : p) {
        // The key is turned into a QString only to look it up in the set.
        const QString key = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        if (!internal.contains(key))
            out[kv.key()] = kv.value();
    }
    // is_promo is filtered out above and put back from the boolean in the data as "1" or "0", the
    // string form the answers use.
    out["is_promo"] = catalogueFlag(p, "is_promo") ? "1" : "0";
    return out;
}

// Paging state; page counts from 1.
struct CataloguePage {
    qint64 page = 1;
    qint64 size = kCatalogueDefaultPageSize;
    qint64 total = 0;
    // Ceiling of total over size, never below 1: 45 products at 20 a page give (45+19)/20 = 3
    // pages, and 0 products still give 1 page. size must be positive, which cataloguePageOf
    // ensures.
    qint64 pages() const { return std::max<qint64>(1, (total + size - 1) / size); }
};

CataloguePage cataloguePageOf(const MallRequest &r, const char *pageKey, const char *sizeKey, qint64 total)
{
    CataloguePage p;
    // A missing, non-numeric or non-positive page becomes page 1.
    p.page = std::max<qint64>(1, r.param(QLatin1String(pageKey)).toLongLong());
    const qint64 size = r.param(QLatin1String(sizeKey)).toLongLong();
    // A missing or non-positive size gives 20, and anything over 100 is cut to 100, so asking for
    // 500 gives 100 a page.
    p.size = size > 0 ? std::min(size, kCatalogueMaxPageSize) : kCatalogueDefaultPageSize;
    p.total = total;
    return p;
}

json::array catalogueSlice(const QList<const json::object *> &list, const CataloguePage &page)
{
    json::array out;
    // Page 3 at size 20 starts at index 40. A page past the end gives an empty array, not an
    // error.
    const qint64 first = (page.page - 1) * page.size;
    for (qint64 i = first; i < list.size() && i < first + page.size; ++i)
        out.push_back(catalogueWireProduct(*list[i]));
    return out;
}

json::object catalogueListPage(const CataloguePage &page)
{
    // All four numbers are sent as strings.
    return json::object{{"total_num", jstr(QString::number(page.total))},
                        {"page_total", jstr(QString::number(page.pages()))},
                        {"current_page", jstr(QString::number(page.page))},
                        {"pagesize", jstr(QString::number(page.size))}};
}

// The categories one level below the listed one (the first level when none is listed), with
// the number of matching products in each.
QList<QPair<const json::object *, qint64>> catalogueChildCounts(const json::value &data, const QString &path,
                                                                const QList<const json::object *> &products)
{
    QList<QPair<const json::object *, qint64>> out;
    for (const json::value &entry : catalogueArray(data, "categories")) {
        const json::object *c = entry.if_object();
        const QString cpath = c ? catalogueText(*c, "path") : QString();
        // With no path, a child is a category whose path has no '.'. Otherwise its path must start
        // with path plus '.' and hold no further '.', so under "01" the path "01.41" is a child
        // and "01.41.2" is not.
        const bool child = path.isEmpty() ? !cpath.contains(QLatin1Char('.'))
                                          : cpath.startsWith(path + QLatin1Char('.')) &&
                                                !cpath.mid(path.size() + 1).contains(QLatin1Char('.'));
        if (!child)
            continue;
        // Products are counted with the same segment-prefix rule as selection, so a grandchild's
        // products count towards its child. Categories with no matching product are left out.
        qint64 count = 0;
        for (const json::object *p : products)
            count += catalogueUnderPath(catalogueText(*p, "category_path"), cpath) ? 1 : 0;
        if (count > 0)
            out.append({c, count});
    }
    return out;
}

// One entry for each brand, in the data file's order, that has at least one of the given products.
// Count is a JSON number, and Priority runs 1, 2, 3 over the brands kept, not over all brands.
json::array catalogueBrandFacets(const json::value &data, const QList<const json::object *> &products)
{
    json::array out;
    int priority = 0;
    for (const json::value &entry : catalogueArray(data, "brands")) {
        const json::object &b = entry.as_object();
        qint64 count = 0;
        for (const json::object *p : products)
            count += catalogueText(*p, "brand_id") == catalogueText(b, "id") ? 1 : 0;
        if (count > 0)
            out.push_back(json::object{{"Name", b.at("name")}, {"id", b.at("id")},
                                       {"Count", count}, {"Priority", ++priority}});
    }
    return out;
}

// The same category under the several key names the answers read: name twice, cid three times and
// path once.
json::object catalogueCategoryRecord(const json::object &c)
{
    return json::object{{"ClassName", c.at("name")}, {"Name", c.at("name")}, {"category_id", c.at("cid")},
                        {"CatID", c.at("cid")}, {"CatPath", c.at("path")}, {"id", c.at("cid")}};
}

// The ancestors of a path, the top first, and the category itself.
json::array catalogueParents(const json::value &data, const QString &path)
{
    // Only proper ancestors are looked up: for "01.41.2" the loop tries "01" and "01.41" but never
    // the full path. A prefix with no category is skipped, and a one-segment or empty path gives
    // an empty array.
    json::array out;
    const QStringList parts = path.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (qsizetype n = 1; n < parts.size(); ++n) {
        if (const json::object *c = catalogueFind(catalogueArray(data, "categories"), "path",
                                                  QStringList(parts.mid(0, n)).join(QLatin1Char('.'))))
            out.push_back(catalogueCategoryRecord(*c));
    }
    return out;
}

json::array catalogueSortTypes(bool withTime)
{
    // Sort choices offered to the screen. Each value is a key catalogueSort understands, except
    // default_0, which leaves the order alone.
    json::array out{json::object{{"name", "默认排序"}, {"value", "default_0"}},
                    json::object{{"name", "销量"}, {"value", "sales_1"}},
                    json::object{{"name", "评分"}, {"value", "score_1"}},
                    json::object{{"name", "价格"}, {"value", "price_0"}}};
    // Only the category list offers time; search answers pass withTime false.
    if (withTime)
        out.push_back(json::object{{"name", "时间"}, {"value", "time_1"}});
    return out;
}

json::array catalogueHotKeywords(const json::value &data, const QString &path)
{
    json::array out;
    // Hot keywords belong to a first-level category. The first path segment, such as "01" for
    // "01.41", is looked up as a path, and that category's cid is the key into the hot_keywords
    // object.
    const QString top = path.section(QLatin1Char('.'), 0, 0);
    const json::object *topCat = top.isEmpty() ? nullptr : catalogueFind(catalogueArray(data, "categories"), "path", top);
    const json::object *hot = data.as_object().at("hot_keywords").if_object();
    const json::value *words = topCat && hot ? hot->if_contains(catalogueText(*topCat, "cid").toStdString()) : nullptr;
    // The answer is an empty array when there is no path, the top category is unknown, or its cid
    // has no array. Each word is sent with a count of "1".
    if (words && words->is_array()) {
        for (const json::value &w : words->as_array())
            out.push_back(json::object{{"keywords", w}, {"count", "1"}});
    }
    return out;
}

// The did-you-mean words of a keyword, or nothing.
const json::value *catalogueRelatedWords(const json::value &data, const QString &keyword)
{
    // did_you_mean is an object keyed by the exact, already trimmed keyword. A missing or
    // non-object table, or an empty keyword, gives nullptr.
    const json::value *table = data.as_object().if_contains("did_you_mean");
    const json::object *words = table ? table->if_object() : nullptr;
    return words && !keyword.isEmpty() ? words->if_contains(keyword.toStdString()) : nullptr;
}

// A misspelt keyword finds nothing as typed: a search engine answers with the products of the
// first corrected word (the answer's did-you-mean words still name what was searched instead).
void catalogueCorrectMisspelling(const json::value &data, CatalogueQuery &q)
{
    const json::value *related = catalogueRelatedWords(data, q.keyword);
    const json::array *words = related ? related->if_array() : nullptr;
    // Nothing changes when the keyword has no did-you-mean array, the array is empty, or the
    // keyword as typed already finds products. The check costs one extra full selection.
    if (!words || words->empty() || !catalogueSelect(data, q).isEmpty())
        return;
    // Only the keyword changes; cid, brand and the other filters stay, so the corrected search is
    // still narrowed by them.
    q.keyword = qstr(&words->front());
}

// The answer of list_category and all_search; `search` switches to the search spelling of the
// category facets and adds the search-only keys.
json::value catalogueListAnswer(const json::value &data, const MallRequest &r, bool search)
{
    CatalogueQuery q = catalogueQueryOf(r);
    // Only list_category requires a cid; all_search may run over the whole catalogue.
    if (!search && q.cid.isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: cid"));
    // The path comes from the cid as sent. Correction below changes only the keyword, so the path
    // stays valid.
    const QString path = cataloguePathOf(data, q.cid);
    // The related words are taken before correction, so they belong to the keyword the customer
    // typed.
    const json::value *related = search ? catalogueRelatedWords(data, q.keyword) : nullptr;
    if (search)
        catalogueCorrectMisspelling(data, q);
    QList<const json::object *> products = catalogueSelect(data, q);
    catalogueSort(products, r.param(QStringLiteral("sort_type")));
    // The page size is read from pagesize when the request has it, otherwise from page_size. The
    // Latin-1 temporary lives until the end of the statement, which covers the cataloguePageOf
    // call.
    const QString sizeKey = r.hasParam(QStringLiteral("pagesize")) ? QStringLiteral("pagesize") : QStringLiteral("page_size");
    const CataloguePage page = cataloguePageOf(r, "page", sizeKey.toLatin1().constData(), products.size());

    json::object o;
    o["page"] = catalogueListPage(page);
    json::array categories;
    // "-" (an unknown cid) is replaced by the empty path here, so the facets fall back to
    // first-level categories. With no products selected they come out empty anyway.
    for (const auto &[c, count] : catalogueChildCounts(data, path == QLatin1String("-") ? QString() : path, products)) {
        // Search sends counts as numbers with an ID key; the category list sends them as strings
        // with CatPath.
        if (search)
            categories.push_back(json::object{{"Name", c->at("name")}, {"category_id", c->at("cid")}, {"ID", c->at("cid")},
                                              {"Count", count}, {"CountEx", count}, {"Weight", "1"}});
        else
            categories.push_back(json::object{{"Name", c->at("name")}, {"id", c->at("cid")}, {"Count", jstr(QString::number(count))},
                                              {"CatPath", c->at("path")}});
    }
    o["categories"] = std::move(categories);
    // Brand facets are counted over a second selection that ignores the chosen brand, so picking
    // one brand still lists the others with their counts.
    CatalogueQuery brandQuery = q;
    brandQuery.ignoreBrand = true;
    o["brands"] = catalogueBrandFacets(data, catalogueSelect(data, brandQuery));
    o["category_hot_keywords"] = catalogueHotKeywords(data, path);
    // current_cat is present only when the path names a listed category, so it is absent for the
    // whole catalogue and for unknown cids.
    if (const json::object *current = catalogueFind(catalogueArray(data, "categories"), "path", path))
        o["current_cat"] = catalogueCategoryRecord(*current);
    o["parrent_cat"] = catalogueParents(data, path);
    o["products"] = catalogueSlice(products, page);
    o["sort_type"] = catalogueSortTypes(!search);
    o["is_filter"] = "1";
    o["show_quickfilter"] = "0";
    if (search) {
        if (related)
            o["search_relate_keywords"] = *related;
        // The shop card uses the corrected keyword and a case-sensitive substring match on
        // shop_name. When several shops match, each overwrites the last, so the last one in the
        // file is sent.
        for (const json::value &entry : catalogueArray(data, "shops")) {
            const json::object &shop = entry.as_object();
            if (!q.keyword.isEmpty() && catalogueText(shop, "shop_name").contains(q.keyword))
                o["shop"] = json::object{{"img_url", shop.at("logo")}, {"shop_name", shop.at("shop_name")},
                                         {"promotion", shop.at("promotion")}, {"shop_id", shop.at("shop_id")}};
        }
    }
    return o;
}

// Price bands of a filter answer: the matching prices cut into up to four bands.
json::array cataloguePriceBands(const QList<const json::object *> &products)
{
    // The bounds 0, 50, 100, 300 and a closing 0 make four half-open bands, [0,50), [50,100),
    // [100,300) and [300, open); a high of 0 means no upper limit, so the last band is sent with
    // Max "0". A price of 50 falls in the second band. A band without products is left out, so
    // there may be fewer than four.
    static const double bounds[] = {0, 50, 100, 300, 0};
    json::array out;
    for (int i = 0; i + 1 < int(std::size(bounds)); ++i) {
        const double low = bounds[i], high = bounds[i + 1];
        qint64 count = 0;
        for (const json::object *p : products) {
            const double price = catalogueNumber(*p, "price");
            count += (price >= low && (high == 0 || price < high)) ? 1 : 0;
        }
        if (count > 0)
            out.push_back(json::object{{"Count", count}, {"Min", jstr(QString::number(low))},
                                       {"Max", jstr(QString::number(high))}});
    }
    return out;
}

// Groups and values come in the data file's order. Products are already narrowed by any chosen
// att[] pairs, so once a value of a group is chosen, that group's other values count zero and drop
// out. A value's Priority is its place, counting from 1, among the kept values of its group, taken
// before it is pushed. A group's Priority counts only groups that kept a value.
json::array catalogueAttributeFacets(const json::value &data, const QList<const json::object *> &products)
{
    json::array out;
    int priority = 0;
    for (const json::value &entry : catalogueArray(data, "attributes")) {
        const json::object &group = entry.as_object();
        const std::string groupId = catalogueText(group, "id").toStdString();
        json::array values;
        for (const json::value &v : group.at("values").as_array()) {
            const QString id = catalogueText(v.as_object(), "id");
            qint64 count = 0;
            for (const json::object *p : products) {
                const json::object *attrs = p->contains("attrs") ? p->at("attrs").if_object() : nullptr;
                count += attrs && qstr(attrs->if_contains(groupId)) == id ? 1 : 0;
            }
            if (count > 0)
                values.push_back(json::object{{"Name", v.at("name")}, {"id", v.at("id")}, {"Count", count},
                                              {"Priority", values.size() + 1}});
        }
        if (!values.empty())
            out.push_back(json::object{{"Name", group.at("name")}, {"id", group.at("id")}, {"Category", "0"},
                                       {"Priority", ++priority}, {"Values", std::move(values)}});
    }
    return out;
}

json::value catalogueFilterAnswer(const json::value &data, const MallRequest &r)
{
    CatalogueQuery q = catalogueQueryOf(r);
    // Both filter actions correct a misspelt keyword first, so the counts describe the products
    // the search actually lists.
    catalogueCorrectMisspelling(data, q);
    const QString path = cataloguePathOf(data, q.cid);
    const QList<const json::object *> products = catalogueSelect(data, q);
    json::object o;
    // category_path holds the ancestors followed by the current category itself, when the path
    // names one.
    json::array pathRecords = catalogueParents(data, path);
    if (const json::object *current = catalogueFind(catalogueArray(data, "categories"), "path", path))
        pathRecords.push_back(catalogueCategoryRecord(*current));
    o["category_path"] = std::move(pathRecords);
    json::array categories;
    for (const auto &[c, count] : catalogueChildCounts(data, path == QLatin1String("-") ? QString() : path, products))
        categories.push_back(json::object{{"Name", c->at("name")}, {"category_id", c->at("cid")}, {"ID", c->at("cid")},
                                          {"Count", count}, {"CountEx", count}, {"Weight", "1"}});
    o["categories"] = std::move(categories);
    // Unlike the list answer, brands are counted over the brand-filtered products, so a chosen
    // brand leaves only itself in the facet.
    o["brands"] = catalogueBrandFacets(data, products);
    o["att"] = catalogueAttributeFacets(data, products);
    o["priceint"] = cataloguePriceBands(products);
    // The four checkboxes are always offered; is_outlets is added only when some matching product
    // is an outlet item.
    json::array checkbox{"is_promo", "is_stock", "is_bestsell", "is_new"};
    bool outlets = false, outside = false;
    for (const json::object *p : products) {
        outlets = outlets || catalogueFlag(*p, "is_outlets");
        outside = outside || catalogueText(*p, "shop_id") != QLatin1String("0");
    }
    if (outlets)
        checkbox.push_back("is_outlets");
    o["checkbox"] = std::move(checkbox);
    // The shop-type switch is sent only when some matching product comes from a shop other than
    // "0"; otherwise an empty array is sent.
    o["shop_type"] = outside ? json::array{"0", "1", "2"} : json::array{};
    return o;
}

json::value catalogueSuggestAnswer(const json::value &data, const MallRequest &r)
{
    const QString key = r.param(QStringLiteral("key")).trimmed();
    // An empty or blank key gives error 2 at once.
    if (key.isEmpty())
        return MallServer::errorAnswer(2, QStringLiteral("没有相关建议"));
    // Words are product names that hold the typed text.
    QList<const json::object *> products;
    // A default query selects every product, because an empty cid gives the empty path.
    for (const json::object *p : catalogueSelect(data, CatalogueQuery())) {
        if (catalogueText(*p, "product_name").contains(key, Qt::CaseInsensitive))
            products.append(p);
    }
    json::array words;
    QSet<QString> seen;
    // Distinct names in catalogue order, at most ten; after ten the loop still runs but adds
    // nothing.
    for (const json::object *p : products) {
        const QString name = catalogueText(*p, "product_name");
        if (words.size() >= 10 || seen.contains(name))
            continue;
        seen.insert(name);
        // The count is how many products a search for the word would find.
        CatalogueQuery wordQuery;
        // The full name becomes a keyword that is split into words and matched against every
        // searchable field, so the count can exceed the number of products with that exact name.
        wordQuery.keyword = name;
        words.push_back(json::object{{"key", jstr(name)},
                                     {"count", jstr(QString::number(catalogueSelect(data, wordQuery).size()))}});
    }
    // Category hints [cid, name, cid2, flag]: a first-level category searches by its own id
    // (flag "0"); a group under the first of them searches by the group's id (item 2, flag "1").
    json::array category;
    // Only categories holding at least one suggested product appear, in the data file's order.
    const auto tops = catalogueChildCounts(data, QString(), products);
    for (const auto &[c, count] : tops)
        category.push_back(json::array{c->at("cid"), c->at("name"), c->at("cid"), "0"});
    // Second-level groups are listed only for the first of those top categories.
    if (!tops.isEmpty()) {
        const json::object *top = tops.first().first;
        for (const auto &[g, count] : catalogueChildCounts(data, catalogueText(*top, "path"), products))
            category.push_back(json::array{top->at("cid"), g->at("name"), g->at("cid"), "1"});
    }
    return json::object{{"word", std::move(words)}, {"category", std::move(category)}};
}

json::value catalogueVoiceAnswer(const json::value &data, const MallRequest &r)
{
    // Voice search applies only the keyword; it ignores category, price and flags and does not
    // sort.
    CatalogueQuery q;
    q.keyword = r.param(QStringLiteral("voice_content")).trimmed();
    if (q.keyword.isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: voice_content"));
    const QList<const json::object *> products = catalogueSelect(data, q);
    // Paging here reads page and pagesize only, never page_size.
    const CataloguePage page = cataloguePageOf(r, "page", "pagesize", products.size());
    json::array list;
    // The same slice as catalogueSlice, but with the short voice record for each product.
    const qint64 first = (page.page - 1) * page.size;
    for (qint64 i = first; i < products.size() && i < first + page.size; ++i) {
        const json::object &p = *products[i];
        list.push_back(json::object{{"product_id", p.at("product_id")}, {"name", p.at("product_name")},
                                    {"price", p.at("price")}, {"original_price", p.at("original_price")},
                                    {"image_url", p.at("img_url")}});
    }
    return json::object{{"products", std::move(list)}, {"pageinfo", catalogueListPage(page)},
                        {"voice", json::object{{"content", jstr(q.keyword)}}}};
}

// ---------------------------------------------------------------- the category tree

json::value catalogueSubList(const json::value &data, const MallRequest &r, bool third)
{
    const QString cid = r.param(QStringLiteral("cid"));
    // The category is found by cid only. Book paths are not accepted here, and an unknown or empty
    // cid gives error 2002.
    const json::object *cat = catalogueFind(catalogueArray(data, "categories"), "cid", cid);
    if (!cat)
        return MallServer::errorAnswer(2002, QStringLiteral("分类不存在"));
    const QString path = catalogueText(*cat, "path");
    json::array children;
    // Children are found through their parent field, not by path, so the list holds exactly the
    // categories that name this cid as parent.
    for (const json::value &entry : catalogueArray(data, "categories")) {
        const json::object &c = entry.as_object();
        if (catalogueText(c, "parent") == cid)
            children.push_back(catalogueCategoryRecord(c));
    }
    json::object o;
    // One advertisement slot per category, carrying its ad_img and a link that opens the same
    // category.
    o["advertisement"] = json::object{{"value", json::array{json::object{
        {"img_url", cat->at("ad_img")}, {"link_url", jstr(QStringLiteral("category://cid=") + cid)},
        {"link_type", "1"}, {"area_num", "1"}, {"line_num", "1"}, {"model_cid", jstr(cid)}}}}};
    o["categories"] = std::move(children);
    // list_category_2st stops here; list_category_3st adds keywords, brands and products.
    if (!third)
        return o;
    json::array keywords, brands, products;
    // Hot words come from the category's first-level ancestor, each wrapped in a local
    // product-list link.
    for (const json::value &w : catalogueHotKeywords(data, path))
        keywords.push_back(json::object{{"hot_word", w.at("keywords")},
                                        {"link_url", jstr(QStringLiteral("local_productlist://keywords=") + qstr(&w.at("keywords")))}});
    // Products under the category with no other filter, in catalogue order.
    CatalogueQuery q;
    q.cid = cid;
    const QList<const json::object *> list = catalogueSelect(data, q);
    // Every brand with products in the category becomes a hot word, but its link leads to the
    // category, not to the brand.
    for (const json::value &b : catalogueBrandFacets(data, list))
        brands.push_back(json::object{{"hot_word", b.at("Name")}, {"link_url", jstr(QStringLiteral("category://cid=") + cid)}});
    // At most the first ten products, in the list answers' product form.
    for (qsizetype i = 0; i < list.size() && i < 10; ++i)
        products.push_back(catalogueWireProduct(*list[i]));
    o["cms_keywords"] = json::object{{"value", std::move(keywords)}};
    o["hot_brands"] = json::object{{"value", std::move(brands)}};
    o["products"] = std::move(products);
    o["ruzuzurfuli"] = json::array{};
    return o;
}

// ---------------------------------------------------------------- shops

const json::object *catalogueShop(const json::value &data, const MallRequest &r)
{
    // The shop named by the request's shop_id, or nullptr when the id is empty or unknown.
    return catalogueFind(catalogueArray(data, "shops"), "shop_id", r.param(QStringLiteral("shop_id")));
}

json::value catalogueShopMissing(const MallRequest &r)
{
    // Tells a missing shop_id (1002) apart from one that names no shop (3001).
    if (r.param(QStringLiteral("shop_id")).isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: shop_id"));
    return MallServer::errorAnswer(3001, QStringLiteral("店铺不存在"));
}

json::object catalogueStoreProduct(const json::object &p)
{
    // The shop pages' product form: promotype carries is_promo as "1" or "0", and img_url goes out
    // as image_url.
    return json::object{{"product_id", p.at("product_id")}, {"stock", p.at("stock")},
                        {"total_review_count", p.at("total_review_count")}, {"score", p.at("score")},
                        {"product_name", p.at("product_name")}, {"promotype", catalogueFlag(p, "is_promo") ? "1" : "0"},
                        {"shop_id", p.at("shop_id")}, {"price", p.at("price")}, {"image_url", p.at("img_url")}};
}

json::value catalogueShopMain(const json::value &data, const MallRequest &r)
{
    const json::object *shop = catalogueShop(data, r);
    if (!shop)
        return catalogueShopMissing(r);
    // All of the shop's products, neither sorted nor filtered by the request.
    CatalogueQuery q;
    q.shopId = catalogueText(*shop, "shop_id");
    const QList<const json::object *> products = catalogueSelect(data, q);
    json::array list;
    for (const json::object *p : products)
        list.push_back(catalogueStoreProduct(*p));
    // One page holds everything: size is the product count (at least 1), so pages() is 1 and
    // current_page is 1.
    CataloguePage page;
    page.total = products.size();
    page.size = std::max<qint64>(1, products.size());
    json::object o{{"page", catalogueListPage(page)},
                   {"shop_name", shop->at("shop_name")},
                   {"categories", shop->at("categories")},
                   {"coupon", json::object{{"coupon_list", shop->at("coupons")}}},
                   {"products", std::move(list)}};
    // no_shop_info set to true drops shop_info. averagePoint is added only when the shop has a
    // rating.
    if (!catalogueFlag(*shop, "no_shop_info")) {
        json::object info{{"shop_id", shop->at("shop_id")}, {"shop_name", shop->at("shop_name")},
                          {"shop_logo", shop->at("logo")}, {"promotion", shop->at("promotion")}};
        if (const json::value *rating = shop->if_contains("rating"))
            info["averagePoint"] = *rating;
        o["shop_info"] = std::move(info);
    }
    return o;
}

// The shop page's sort keys: "sale" best sellers first, "discount" the deepest cut first,
// "time" newest first, "price_desc" / "price" by price, "rank" best rated first; anything else
// in the catalogue's order.
void catalogueShopSort(QList<const json::object *> &list, const QString &sortType)
{
    // discount sorts by price divided by original_price, smallest first, so 60 of 100 (0.6) comes
    // before 80 of 100 (0.8). A product without a positive original_price counts as 1.0 and goes
    // behind every real cut; equal ratios keep catalogue order.
    if (sortType == QLatin1String("discount")) {
        const auto cut = [](const json::object *p) {
            const double original = catalogueNumber(*p, "original_price");
            return original > 0 ? catalogueNumber(*p, "price") / original : 1.0;
        };
        std::stable_sort(list.begin(), list.end(), [&](const json::object *a, const json::object *b) { return cut(a) < cut(b); });
        return;
    }
    // The other shop keys are mapped to catalogueSort's keys. An unmapped key is passed on
    // unchanged, so a key such as sales_1 also works and an unknown one leaves the order alone.
    static const QMap<QString, QString> generic = {{QStringLiteral("sale"), QStringLiteral("sales_1")},
                                                   {QStringLiteral("time"), QStringLiteral("time_1")},
                                                   {QStringLiteral("price_desc"), QStringLiteral("price_1")},
                                                   {QStringLiteral("price"), QStringLiteral("price_0")},
                                                   {QStringLiteral("rank"), QStringLiteral("score_1")}};
    catalogueSort(list, generic.value(sortType, sortType));
}

// The names from a shop's first-level category down to the asked one ({"categoryName"} each).
json::array catalogueShopCategoryPath(const json::object &shop, const QString &cid)
{
    // Searches the shop's own category tree. Top entries carry Name and Category, and their
    // sub_cat arrays hold the second level. The first match wins: a top-level match gives one
    // name, a match below gives the parent's name and its own, and no match or no tree gives an
    // empty array.
    const json::value *tree = shop.if_contains("categories");
    if (!tree || !tree->is_array())
        return {};
    for (const json::value &entry : tree->as_array()) {
        const json::object &top = entry.as_object();
        const json::object path{{"categoryName", top.at("Name")}};
        if (catalogueText(top, "Category") == cid)
            return json::array{path};
        for (const json::value &sub : catalogueArray(entry, "sub_cat")) {
            if (catalogueText(sub.as_object(), "Category") == cid)
                return json::array{path, json::object{{"categoryName", sub.as_object().at("Name")}}};
        }
    }
    return {};
}

json::value catalogueShopSearch(const json::value &data, const MallRequest &r)
{
    const json::object *shop = catalogueShop(data, r);
    if (!shop)
        return catalogueShopMissing(r);
    CatalogueQuery q;
    q.shopId = catalogueText(*shop, "shop_id");
    q.keyword = r.param(QStringLiteral("keyword")).trimmed();
    // category_path is matched against category_id as sent, suffix included, while the product
    // filter uses the value with "-hot" removed.
    const QString asked = r.param(QStringLiteral("category_id"));
    QString category = asked;
    // A shop's sub-category ("<cid>-hot") lists its category's best sellers.
    category.remove(QStringLiteral("-hot"));
    // The stripped id goes through cataloguePathOf, so an empty id lists the whole shop and an
    // unknown one lists nothing.
    q.cid = category;
    QList<const json::object *> products = catalogueSelect(data, q);
    catalogueShopSort(products, r.param(QStringLiteral("sort_type")));
    // The shop search pages with page_no and page_size.
    const CataloguePage page = cataloguePageOf(r, "page_no", "page_size", products.size());
    json::array list;
    const qint64 first = (page.page - 1) * page.size;
    for (qint64 i = first; i < products.size() && i < first + page.size; ++i)
        list.push_back(catalogueStoreProduct(*products[i]));
    // The page block uses this answer's own key names, pagecount and pageindex, instead of
    // catalogueListPage's.
    json::object o{{"page", json::object{{"pagecount", jstr(QString::number(page.pages()))},
                                         {"pagesize", jstr(QString::number(page.size))},
                                         {"pageindex", jstr(QString::number(page.page))},
                                         {"total_num", jstr(QString::number(page.total))}}},
                   {"products", std::move(list)},
                   {"shop_name", shop->at("shop_name")},
                   {"category_path", catalogueShopCategoryPath(*shop, asked)}};
    // current_category is sent only when the stripped id is a catalogue category.
    if (const json::object *c = catalogueFind(catalogueArray(data, "categories"), "cid", category))
        o["current_category"] = json::object{{"Name", c->at("name")}, {"Category", c->at("cid")}};
    return o;
}

// A shop marked "fail_page_once" answers an error the first time each of its category grids
// asks for that page (per sort and server run); asked again, the page comes.
struct CatalogueFlakyPages {
    // Guards failed, because every call of the shop_search handler shares the set.
    QMutex mutex;
    // Keys already refused once; the set is never cleared while the server runs.
    QSet<QString> failed;
};

std::optional<json::value> catalogueFlakyPage(CatalogueFlakyPages &flaky, const json::object &shop, const MallRequest &r)
{
    // Only a shop with a non-empty fail_page_once, and a request whose page_no equals it exactly,
    // is affected.
    const QString page = catalogueText(shop, "fail_page_once");
    if (page.isEmpty() || r.param(QStringLiteral("page_no")) != page)
        return std::nullopt;
    // The key joins shop, category, sort and keyword with '|', so each grid, and each sort or
    // keyword within it, fails once on its own.
    const QString key = QStringList{catalogueText(shop, "shop_id"), r.param(QStringLiteral("category_id")),
                                    r.param(QStringLiteral("sort_type")), r.param(QStringLiteral("keyword"))}
                            .join(QLatin1Char('|'));
    // The check and the insert happen under one lock, so of two concurrent first requests only one
    // is refused.
    QMutexLocker lock(&flaky.mutex);
    if (flaky.failed.contains(key))
        return std::nullopt;
    // The key is recorded before the answer, so the next identical request succeeds.
    flaky.failed.insert(key);
    return MallServer::errorAnswer(3003, QStringLiteral("商品加载失败，请重试"));
}

QString catalogueHtml(const QString &text)
{
    // Escapes text for use in element content and in double-quoted attributes.
    return text.toHtmlEscaped();
}

// The web shop page "/h5/shop.php?shop_id=": the shop's own links of every kind the app knows
// from such pages, a link wrapped in the production web-page prefix, a link to the same page on
// a host that is not the mall's, and the shop's goods.
MallHttpResponse catalogueShopPage(const json::value &data, const MallRequest &r, const QString &base)
{
    MallHttpResponse out;
    out.contentType = "text/html; charset=utf-8";
    const QString id = r.param(QStringLiteral("shop_id"));
    const json::object *shop = catalogueFind(catalogueArray(data, "shops"), "shop_id", id);
    // A missing or unknown shop_id gives a fixed 404 page in the same charset.
    if (!shop) {
        out.status = 404;
        out.body = QByteArrayLiteral("<html><head><meta charset=\"utf-8\"></head><body><h1>店铺不存在</h1></body></html>");
        return out;
    }
    CatalogueQuery q;
    q.shopId = id;
    const QList<const json::object *> goods = catalogueSelect(data, q);
    // Product links point at the shop's first product, or at id "1001" when the shop has none.
    const QString first = goods.isEmpty() ? QStringLiteral("1001") : catalogueText(*goods.first(), "product_id");
    const json::value *tree = shop->if_contains("categories");
    const bool hasTree = tree && tree->is_array() && !tree->as_array().empty();
    // The category link uses the first top entry of the shop's own tree; with no tree its cid is
    // left empty.
    const QString cid = hasTree ? catalogueText(tree->as_array().front().as_object(), "Category") : QString();
    QString foreign = base;
    foreign.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    // A request whose Host header starts with localhost gets the foreign paragraph, so a page
    // reached through the foreign link can be told apart.
    const bool onForeignHost = QString::fromUtf8(r.header("Host")).startsWith(QLatin1String("localhost"));
    // The order of this list fixes the link ids, link0 to link9, assigned in the loop below.
    const QList<std::pair<QString, QString>> links = {
        {QStringLiteral("product://pid=") + first, QStringLiteral("商品")},
        {QStringLiteral("https://m.vantrel.com/product://pid=") + first, QStringLiteral("活动商品")},
        {QStringLiteral("shop_category://id=%1&cid=%2").arg(id, cid), QStringLiteral("分类商品")},
        {QStringLiteral("shop_activity://id=%1&page_id=77").arg(id), QStringLiteral("店铺活动")},
        {QStringLiteral("shop_search://id=%1&key=%2").arg(id, QStringLiteral("热卖")), QStringLiteral("店内搜索")},
        {QStringLiteral("shop://id=9001"), QStringLiteral("友情店铺")},
        {QStringLiteral("coupon://"), QStringLiteral("领券")},
        {QStringLiteral("login://"), QStringLiteral("登录")},
        {QStringLiteral("pxcart://pid=") + first, QStringLiteral("加入购物车")},
        {foreign + QStringLiteral("/h5/shop.php?shop_id=") + id, QStringLiteral("外站店铺")}};
    // The multi-argument arg fills %1 and %2 in one pass, so a "%2" inside a shop name is not
    // replaced. %1 appears twice, and both places take the escaped name.
    QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>"
        "body{margin:0;font-family:sans-serif;background:#fafafa;color:#323232}"
        "#bar{height:50px;background:#333;color:#fff;display:flex;align-items:center;padding:0 16px}"
        "#bar a{color:#fff;text-decoration:none;font-size:16px}#bar h1{flex:1;font-size:22px;margin:0 16px}"
        "#page{padding:8px 16px;color:#ff463c}#links a{display:inline-block;margin:6px;padding:8px 12px;"
        "background:#fff;border:1px solid #ddd;color:#323232;text-decoration:none}"
        ".goods{display:flex;flex-wrap:wrap}.goods a{width:200px;margin:8px;color:#323232;text-decoration:none;"
        "font-size:14px}.goods img{width:200px;height:200px;background:#eee}</style></head><body>"
        "<div id=\"bar\"><a id=\"back\" href=\"back://\">返回</a><h1>%1</h1>"
        "<a id=\"categories\" href=\"shop_category_list://\">全部分类</a></div>%2"
        "<div id=\"page\"></div><div id=\"links\">")
                       .arg(catalogueHtml(catalogueText(*shop, "shop_name")),
                            onForeignHost ? QStringLiteral("<p id=\"foreign\">外站页面</p>") : QString());
    // Hrefs are escaped, while the labels are fixed strings and go in as they are. .arg(i) fills
    // %1 first, then the pair fills %2 and %3 together.
    for (int i = 0; i < links.size(); ++i)
        html += QStringLiteral("<a id=\"link%1\" href=\"%2\">%3</a>").arg(i).arg(catalogueHtml(links.at(i).first), links.at(i).second);
    html += QStringLiteral("</div><div class=\"goods\">");
    // At most eight goods, with each field escaped separately.
    for (qsizetype i = 0; i < goods.size() && i < 8; ++i) {
        const json::object &p = *goods.at(i);
        html += QStringLiteral("<a href=\"product://pid=%1\"><img src=\"%2\"><br>%3<br><b>¥%4</b></a>")
                    .arg(catalogueHtml(catalogueText(p, "product_id")), catalogueHtml(catalogueText(p, "img_url")),
                         catalogueHtml(catalogueText(p, "product_name")), catalogueHtml(catalogueText(p, "price")));
    }
    // The script takes page_id from the URL fragment and shows the number in the #page element;
    // with no page_id in the fragment the element stays empty.
    html += QStringLiteral("</div><script>var m=/page_id=(\\d+)/.exec(location.hash);"
                           "if(m)document.getElementById('page').textContent='店铺活动页 '+m[1];</script></body></html>");
    out.body = html.toUtf8();
    return out;
}

// ---------------------------------------------------------------- favourite shops

// Favourite shops per signed-in customer, kept while the server runs.
struct CatalogueFavourites {
    // Guards byShopper; both favourite actions share it through one shared_ptr.
    QMutex mutex;
    // Shop ids for each shopper, most recently added first.
    QMap<QString, QStringList> byShopper;
};

} // namespace

void registerCatalogueActions(MallServer &server)
{
    MallServer *s = &server;
    // withData turns a plain answer function into a handler. On each request it asks the server
    // for the catalogue file, answers error 1003 when that is not a JSON object, and otherwise
    // calls the function with it. Captureless lambdas convert to the function pointer it takes.
    const auto withData = [s](json::value (*answer)(const json::value &, const MallRequest &)) {
        return [s, answer](const MallRequest &r) -> json::value {
            // data is local to the request, so the product pointers made from it live exactly as
            // long as the answer is being built.
            const json::value data = s->dataFile(kCatalogueFile);
            if (!data.is_object())
                return MallServer::errorAnswer(1003, QStringLiteral("服务器数据错误"));
            return answer(data, r);
        };
    };
    // The first level is served straight from the file's first_level array.
    server.registerAction(QStringLiteral("list_category_1st"), true, withData([](const json::value &data, const MallRequest &) -> json::value {
        return json::object{{"show_1st", catalogueArray(data, "first_level")}};
    }));
    server.registerAction(QStringLiteral("list_category_2st"), true, withData([](const json::value &d, const MallRequest &r) {
        return catalogueSubList(d, r, false);
    }));
    server.registerAction(QStringLiteral("list_category_3st"), true, withData([](const json::value &d, const MallRequest &r) {
        return catalogueSubList(d, r, true);
    }));
    server.registerAction(QStringLiteral("list_category"), true, withData([](const json::value &d, const MallRequest &r) {
        return catalogueListAnswer(d, r, false);
    }));
    server.registerAction(QStringLiteral("all_search"), true, withData([](const json::value &d, const MallRequest &r) {
        return catalogueListAnswer(d, r, true);
    }));
    server.registerAction(QStringLiteral("list_filter"), true, withData(&catalogueFilterAnswer));
    server.registerAction(QStringLiteral("list_search_filter"), true, withData(&catalogueFilterAnswer));
    server.registerAction(QStringLiteral("suggest"), true, withData(&catalogueSuggestAnswer));
    server.registerAction(QStringLiteral("voice_search"), true, withData(&catalogueVoiceAnswer));
    // Exact ISBN match over all products; an empty isbn gives an empty list.
    server.registerAction(QStringLiteral("list_isbn_product"), true, withData([](const json::value &d, const MallRequest &r) -> json::value {
        json::array list;
        const QString isbn = r.param(QStringLiteral("isbn"));
        for (const json::value &entry : catalogueArray(d, "products")) {
            if (!isbn.isEmpty() && catalogueText(entry.as_object(), "isbn") == isbn)
                list.push_back(catalogueWireProduct(entry.as_object()));
        }
        return json::object{{"product", std::move(list)}};
    }));
    server.registerAction(QStringLiteral("shop_main"), true, withData(&catalogueShopMain));
    // shop_search is not wrapped by withData because it also needs the shared refused-page state.
    auto flaky = std::make_shared<CatalogueFlakyPages>();
    server.registerAction(QStringLiteral("shop_search"), true, [s, flaky](const MallRequest &r) -> json::value {
        const json::value data = s->dataFile(kCatalogueFile);
        if (!data.is_object())
            return MallServer::errorAnswer(1003, QStringLiteral("服务器数据错误"));
        // The one-time failure is checked only for a known shop and before any search work; an
        // unknown shop falls through to catalogueShopSearch's error.
        if (const json::object *shop = catalogueShop(data, r)) {
            if (auto refused = catalogueFlakyPage(*flaky, *shop, r))
                return *refused;
        }
        return catalogueShopSearch(data, r);
    });
    server.registerPath(QStringLiteral("/h5/shop.php"), [s](const MallRequest &r) -> MallHttpResponse {
        // The web page gets the file as it is; a non-object value has no shops array, so the
        // request ends in the 404 page.
        return catalogueShopPage(s->dataFile(kCatalogueFile), r, s->baseUrl());
    });
    server.registerAction(QStringLiteral("shop_scroll"), true, withData([](const json::value &d, const MallRequest &r) -> json::value {
        const json::object *shop = catalogueShop(d, r);
        // scroll_images is the shop's scroll value, unchanged.
        return shop ? json::value(json::object{{"scroll_images", shop->at("scroll")}}) : catalogueShopMissing(r);
    }));
    server.registerAction(QStringLiteral("get_mixshop_show_type"), true, withData([](const json::value &d, const MallRequest &r) -> json::value {
        const json::object *shop = catalogueShop(d, r);
        // A non-empty show_type_error on the shop turns the answer into error 3002 with that text.
        if (shop && !catalogueText(*shop, "show_type_error").isEmpty())
            return MallServer::errorAnswer(3002, catalogueText(*shop, "show_type_error"));
        // show_type is sent as an integer; a missing or non-numeric value gives 0.
        return shop ? json::value(json::object{{"show_type", catalogueText(*shop, "show_type").toInt()}})
                    : catalogueShopMissing(r);
    }));

    auto favourites = std::make_shared<CatalogueFavourites>();
    server.registerAction(QStringLiteral("shop_collect"), true, [s, favourites](const MallRequest &r) -> json::value {
        QString shopper;
        // Both favourite actions need a signed-in customer; mallRequireSignIn either yields a
        // refusal answer or fills shopper.
        if (auto refused = mallRequireSignIn(*s, r, &shopper))
            return *refused;
        const json::value data = s->dataFile(kCatalogueFile);
        // Only shops in the catalogue can be stored, and a bad data file is reported as a missing
        // shop.
        if (!data.is_object() || !catalogueShop(data, r))
            return catalogueShopMissing(r);
        const QString shopId = r.param(QStringLiteral("shop_id"));
        QMutexLocker lock(&favourites->mutex);
        QStringList &list = favourites->byShopper[shopper];
        // Removing first keeps each id at most once: operation 1 moves the shop to the front, and
        // any other operation value just removes it.
        list.removeAll(shopId);
        if (r.param(QStringLiteral("operation")) == QLatin1String("1"))
            list.prepend(shopId);
        return json::object{{"errorMessage", jstr(QStringLiteral("操作成功"))}};
    });
    server.registerAction(QStringLiteral("shop_collect_list"), true, [s, favourites](const MallRequest &r) -> json::value {
        QString shopper;
        if (auto refused = mallRequireSignIn(*s, r, &shopper))
            return *refused;
        const json::value data = s->dataFile(kCatalogueFile);
        QStringList ids;
        {
            // The ids are copied under the lock and looked up after it is released. Ids whose shop
            // is no longer in the data file are skipped.
            QMutexLocker lock(&favourites->mutex);
            ids = favourites->byShopper.value(shopper);
        }
        json::array list;
        for (const QString &id : ids) {
            if (const json::object *shop = catalogueFind(catalogueArray(data, "shops"), "shop_id", id))
                list.push_back(json::object{{"shop_id", shop->at("shop_id")}, {"shop_name", shop->at("shop_name")},
                                            {"shop_logo_url", shop->at("logo")}, {"shop_grade", "5"}});
        }
        return json::object{{"data", std::move(list)}};
    });
}
