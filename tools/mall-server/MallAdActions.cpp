/*
 * Answers the mall's advertisement actions from the recommendation catalogue and keeps the
 * advertising network's conversion pings. adCatalogue tags each catalogue product with its index,
 * and that place decides the product's "ad_id" in adProduct however the list is later filtered.
 * adSlotAnswer filters, reorders and pages that list for "ad_cpc"; the also-buy action drops the
 * asked product and takes every third one for its advertisement list. registerAdActions creates
 * the conversion store as a child of the server, and of() finds it again by name; "/dz.zb" appends
 * to it and the "dz-zb" control command lists or clears it.
 */
#include "MallAdActions.h"

#include "MallJsonText.h"
#include "MallRecommendActions.h"
#include "MallServer.h"

#include <algorithm>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// The book slot: it answers "isbook" 1, and on the product page it also answers the two side
// lists.
constexpr int kAdBookPosition = 206;
constexpr int kAdDefaultPageSize = 4;
constexpr int kAdMaxPageSize = 20;
constexpr qsizetype kAdSideCount = 2;
constexpr qsizetype kAdAlsoBuyCount = 6;
const QString kConversionStoreName = QStringLiteral("MallConversionStore");

// A catalogue product with its advertisement id by its place in the catalogue.
struct AdItem {
    json::object product;
    qsizetype place = 0;
};

// The ad id follows the catalogue place, not the place in the answer: place 0 with product id "15"
// gives "715", place 1 gives "0", and place 2 gets no "ad_id" at all.
json::object adProduct(const AdItem &item)
{
    json::object o = mallRecommendProduct(item.product);
    if (item.place % 3 == 0)
        o["ad_id"] = jstr(QStringLiteral("7") + qstr(item.product.if_contains("product_id")));
    else if (item.place % 3 == 1)
        o["ad_id"] = "0";
    return o;
}

QList<AdItem> adCatalogue(const MallServer *s)
{
    QList<AdItem> items;
    const QList<json::object> products = mallRecommendCatalogue(s);
    for (qsizetype i = 0; i < products.size(); ++i)
        items.append({products[i], i});
    return items;
}

// A negative start is clamped to 0, and the slice stops at `count` products or at the end of the
// list, so a page past the end comes back empty.
json::array adProducts(const QList<AdItem> &items, qsizetype from, qsizetype count)
{
    json::array out;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < items.size() && qsizetype(out.size()) < count; ++i)
        out.push_back(adProduct(items[i]));
    return out;
}

// A missing, non-numeric, zero or negative parameter gives `fallback`, and a larger one is capped
// at `most`: pagesize=50 gives 20, and pagesize=0 gives 4.
int adNumber(const MallRequest &r, const char *key, int fallback, int most)
{
    bool ok = false;
    const int n = r.param(QString::fromLatin1(key)).toInt(&ok);
    return ok && n > 0 ? std::min(n, most) : fallback;
}

QString adField(const json::object &product, const char *key)
{
    return qstr(product.if_contains(key));
}

json::object adSlotAnswer(const MallServer &s, const MallRequest &r, int position, const QString &refer)
{
    QList<AdItem> items = adCatalogue(&s);
    const QString asked = r.param(QStringLiteral("product_id"));
    // The asked product is dropped only when one was asked, so an empty "product_id" removes
    // nothing.
    items.removeIf([&](const AdItem &i) { return !asked.isEmpty() && adField(i.product, "product_id") == asked; });
    const QString keyword = r.param(QStringLiteral("keyword"));
    if (!keyword.isEmpty())
        items.removeIf([&](const AdItem &i) { return !adField(i.product, "product_name").contains(keyword); });
    const QString category = r.param(QStringLiteral("extra"));
    // stable_partition moves the "extra" category's products to the front and keeps catalogue
    // order inside both groups.
    std::stable_partition(items.begin(), items.end(),
                          [&](const AdItem &i) { return adField(i.product, "category_id") == category; });

    // The page is capped so that (page - 1) * size stays a modest offset; any page past the
    // catalogue simply answers no products.
    const int page = adNumber(r, "page", 1, 1 << 20);
    const int size = adNumber(r, "pagesize", kAdDefaultPageSize, kAdMaxPageSize);
    json::object o{{"isbook", position == kAdBookPosition ? 1 : 0},
                   {"ad_style", jstr(QString::number(position))},
                   {"logUrl", jstr(s.baseUrl() + QStringLiteral("/adlog?position=%1&refer=%2").arg(position).arg(refer))}};
    if (refer == QLatin1String("appBanner_Home"))
        o["products"] = items.isEmpty() ? json::array() : adProducts(items, (page - 1) % items.size(), 1);
    else
        o["products"] = adProducts(items, qsizetype(page - 1) * size, size);
    if (position == kAdBookPosition && refer == QLatin1String("appProduct")) {
        // Both side lists are taken from the start of the filtered list, so they can repeat
        // products already in "products".
        o["products_t"] = adProducts(items, 0, kAdSideCount);
        o["products_b"] = adProducts(items, kAdSideCount, kAdSideCount);
    }
    return o;
}

} // namespace

MallConversionStore::MallConversionStore(QObject *parent)
    : MallKeptList(kConversionStoreName, parent)
{
}

MallConversionStore *MallConversionStore::of(const MallServer *server)
{
    return childOf<MallConversionStore>(server, kConversionStoreName);
}

void registerAdActions(MallServer &server)
{
    const MallServer *s = &server;
    server.registerAction(QStringLiteral("ad_cpc"), true, [s](const MallRequest &r) -> json::value {
        for (const QString &key : {QStringLiteral("position"), QStringLiteral("refer")})
            if (r.param(key).isEmpty())
                return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: %1").arg(key));
        // A non-numeric position becomes 0 through toInt, which is never the book slot.
        return adSlotAnswer(*s, r, r.param(QStringLiteral("position")).toInt(), r.param(QStringLiteral("refer")));
    });
    server.registerAction(QStringLiteral("get_product_alsobuy_and_adlist"), true, [s](const MallRequest &r) -> json::value {
        const QString asked = r.param(QStringLiteral("product_id"));
        if (asked.isEmpty())
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: product_id"));
        QList<AdItem> items = adCatalogue(s);
        items.removeIf([&](const AdItem &i) { return adField(i.product, "product_id") == asked; });
        QList<AdItem> ads = items;
        // Only places divisible by three stay, which are the products adProduct gives a "7<id>" ad
        // id.
        ads.removeIf([](const AdItem &i) { return i.place % 3 != 0; });
        return json::object{{"isbook", 0},
                            {"ad_style", "alsobuy"},
                            {"logUrl", jstr(s->baseUrl() + QStringLiteral("/adlog?product_id=") + asked)},
                            {"products", adProducts(items, 0, kAdAlsoBuyCount)},
                            {"products_b", adProducts(ads, 0, kAdSideCount)}};
    });
    // The store is parented to the server under kConversionStoreName, which is the name
    // MallConversionStore::of looks up.
    auto *store = new MallConversionStore(&server);
    server.registerPath(QStringLiteral("/dz.zb"), [store](const MallRequest &r) {
        store->add(r.query);
        return MallServer::jsonResponse(json::object{{"status", 0}});
    });
    server.registerControlCommand(QStringLiteral("dz-zb"), [store](const MallRequest &r) {
        // With clear=1 the list is emptied before it is read, so that answer is always an empty
        // "queries" array.
        if (r.param(QStringLiteral("clear")) == QLatin1String("1"))
            store->clear();
        json::array queries;
        for (const QString &q : store->queries())
            queries.push_back(jstr(q));
        return MallServer::jsonResponse(json::object{{"queries", queries}});
    });
}
