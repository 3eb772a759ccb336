/*
 * Serves the checkout service's product actions: the product answer, its HTML detail page, and the
 * signed-in shopper's wish list. A product answer is a sample page from data/product_pages.json
 * when one exists; otherwise it is built from the products.json list and the catalogue's books.
 * get_product then personalises it with the asker's wish-list mark and a clearance end time
 * counted from the server clock. Wish lists live in a MallWishlistStore, a direct child of the
 * server found by object name. Each shopper's list is seeded from data/wishlists.json on first use
 * and afterwards changes only in memory.
 */
#include "MallProductActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QDateTime>
#include <QMutexLocker>

#include <boost/json.hpp>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// How long the sample clearance sale still runs, from the server clock.
constexpr qint64 kClearanceSecondsLeft = 3 * 24 * 3600 + 5 * 3600 + 20 * 60;
// The sample without an HTML description.
const char *const kProductWithoutHtml = "2010";

// The sample of data/product_pages.json, or a plain merchandise record built from the
// catalogue's product list; null when neither knows the id.
json::value productAnswerFor(const MallServer &server, const QString &pid)
{
    // Sample pages win over the lists and are returned whole; only get_product personalises them
    // afterwards.
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    if (const auto *o = pages.if_object())
        if (const auto *page = o->if_contains(json::string_view(pid.toStdString())); page && page->is_object())
            return *page;
    // The product list first, then the catalogue's books (their price is "price").
    const json::value products = server.dataFile(QStringLiteral("products.json"));
    const json::value catalogue = server.dataFile(QStringLiteral("catalogue/catalogue.json"));
    // A copy of the product list with the books appended, so an id in both files is answered from
    // products.json.
    json::array list = products.is_array() ? products.as_array() : json::array();
    if (const auto *books = catalogue.is_object() ? catalogue.as_object().if_contains("products") : nullptr; books && books->is_array())
        list.insert(list.end(), books->as_array().begin(), books->as_array().end());
    for (const json::value &item : list) {
        const auto *p = item.if_object();
        if (!p || qstr(p->if_contains("product_id")) != pid)
            continue;
        const QString img = qstr(p->if_contains("img_url"));
        // Products carry "sale_price" and books carry "price"; a book with only "price": 59 gets
        // sale_price 59 here.
        const char *priceKey = p->contains("sale_price") ? "sale_price" : "price";
        json::object info{{"product_id", jstr(pid)},
                          {"product_name", p->contains("product_name") ? p->at("product_name") : json::value("")},
                          {"category_id", p->contains("category_id") ? p->at("category_id") : json::value("")},
                          {"shop_id", "0"},
                          {"sale_price", p->contains(priceKey) ? p->at(priceKey) : json::value("")},
                          {"original_price", p->contains("original_price") ? p->at("original_price") : json::value("")},
                          {"show_price_name", "sale_price"},
                          {"is_support_mobile_buying", 1},
                          {"in_wishlist", "0"},
                          {"images", json::array{jstr(img)}},
                          {"images_big", json::array{jstr(img)}},
                          {"category_info", json::object{{"category_path", "58.01.00.00.00.00"}}},
                          {"stock_info", json::object{{"stock_status", "1"}}},
                          {"comm_info", json::object{{"total_review_count", 0}}},
                          {"promo_model", json::array()}};
        // Built answers have no "outlets" object, so personalising them only sets in_wishlist.
        return json::object{{"product_info_new", std::move(info)}, {"shop_info", json::object{{"shop_id", "0"}}}};
    }
    // Callers treat any non-object answer as an unknown product.
    return nullptr;
}

// The sample's moving parts: the wish-list mark of the asking shopper and the clearance end time.
void productAnswerPersonalise(json::object &answer, const MallWishlistStore *store, const QString &custid, qint64 now)
{
    // An answer without a product_info_new object is left as it is.
    auto *info = answer.contains("product_info_new") ? answer["product_info_new"].if_object() : nullptr;
    if (!info)
        return;
    // An empty custid (signed out) always gives "0", because the store answers false for it
    // without creating a list.
    const QString pid = qstr(info->if_contains("product_id"));
    (*info)["in_wishlist"] = store && store->contains(custid, pid) ? "1" : "0";
    if (auto *outlets = info->contains("outlets") ? (*info)["outlets"].if_object() : nullptr) {
        // Only the "{{end_time}}" placeholder is replaced, so a sample with a fixed date keeps it.
        // The end is now + 278400 seconds (3 days, 5 h, 20 min), formatted in the server's local
        // time.
        if (qstr(outlets->if_contains("end_time")) == QLatin1String("{{end_time}}")) {
            const QDateTime end = QDateTime::fromSecsSinceEpoch(now + kClearanceSecondsLeft);
            (*outlets)["end_time"] = jstr(end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
    }
}

// The first picture of the product's answer, the large one where it has one ("" without any).
QString productDetailPicture(const json::object &info)
{
    // The large pictures come first, with a fallback to "images"; an empty or non-array entry is
    // skipped.
    for (const char *key : {"images_big", "images"}) {
        const auto *list = info.if_contains(key);
        if (list && list->is_array() && !list->as_array().empty())
            return qstr(&list->as_array().front());
    }
    return QString();
}

// The detail page shows the product's own picture, so every address it asks for is served.
QString productDetailHtml(const QString &name, const QString &pid, const QString &picture)
{
    // Without a picture the image paragraph is left out entirely; the address is escaped before it
    // goes into the attribute.
    const QString image = picture.isEmpty() ? QString()
                                            : QStringLiteral("<p><img src=\"%1\" width=\"400\" height=\"400\"></p>")
                                                  .arg(picture.toHtmlEscaped());
    // Name and id are HTML-escaped here; the image paragraph is already escaped and is inserted as
    // it is.
    return QStringLiteral(
               "<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>"
               "<h2>%1</h2><p>商品编号: %2</p>%3"
               "<p>精选材质，做工考究。图片仅供参考，请以实物为准。</p>"
               "<p><a href=\"https://mall.example.com/product/%2\">在网页上查看</a> · "
               "<a href=\"product://pid=1001\">相关商品</a></p>"
               "</body></html>")
        .arg(name.toHtmlEscaped(), pid.toHtmlEscaped(), image);
}


// The sample wish list of a shopper (data/wishlists.json), newest first.
QStringList wishlistSample(const MallServer &server, const QString &custid)
{
    // An unknown shopper or a malformed file gives an empty list; ids keep the file's order.
    QStringList ids;
    const json::value data = server.dataFile(QStringLiteral("wishlists.json"));
    const auto *lists = data.is_object() ? data.as_object().if_contains("wishlists") : nullptr;
    const auto *mine = lists && lists->is_object() ? lists->as_object().if_contains(json::string_view(custid.toStdString())) : nullptr;
    for (const json::value &id : mine && mine->is_array() ? mine->as_array() : json::array())
        ids.append(qstr(&id));
    return ids;
}

// A missing field becomes "" rather than being dropped, so every row has the same keys.
json::value wishlistField(const json::object &p, const char *key)
{
    return p.contains(key) ? p.at(key) : json::value("");
}

// A wish-list row of a product: the catalogue's record (with its "stars"), else the product
// sample list's (plain); null for an unknown id.
json::value wishlistProduct(const json::value &catalogue, const json::value &plain, const QString &pid)
{
    // The catalogue is searched first, so for an id in both files the row takes the catalogue's
    // "price" and its stars, or {} when it has none.
    const auto *products = catalogue.is_object() ? catalogue.as_object().if_contains("products") : nullptr;
    for (const json::value &item : products && products->is_array() ? products->as_array() : json::array()) {
        const auto *p = item.if_object();
        if (!p || qstr(p->if_contains("product_id")) != pid)
            continue;
        return json::object{{"product_id", jstr(pid)},
                            {"name", wishlistField(*p, "product_name")},
                            {"price", wishlistField(*p, "price")},
                            {"original_price", wishlistField(*p, "original_price")},
                            {"img_url", wishlistField(*p, "img_url")},
                            {"stars", p->contains("stars") ? p->at("stars") : json::object{}}};
    }
    // Rows from the plain list get a fixed five full stars.
    for (const json::value &item : plain.is_array() ? plain.as_array() : json::array()) {
        const auto *p = item.if_object();
        if (!p || qstr(p->if_contains("product_id")) != pid)
            continue;
        return json::object{{"product_id", jstr(pid)},
                            {"name", wishlistField(*p, "product_name")},
                            {"price", wishlistField(*p, "sale_price")},
                            {"original_price", wishlistField(*p, "original_price")},
                            {"img_url", wishlistField(*p, "img_url")},
                            {"stars", json::object{{"full_star", "5"}, {"has_half_star", "0"}}}};
    }
    return nullptr;
}

// One page of a wish list: "page" (default 1) of "pagesize" (default 12, at most 100) rows.
json::value wishlistPage(const MallServer &server, const QStringList &ids, const MallRequest &r)
{
    // ok stays true when a parameter is absent, so the defaults pass the check; "page=abc" fails
    // toLongLong and gives error 1002.
    bool ok = true;
    const qint64 page = r.hasParam(QStringLiteral("page")) ? r.param(QStringLiteral("page")).toLongLong(&ok) : 1;
    if (!ok || page < 1)
        return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page"));
    const qint64 size = r.hasParam(QStringLiteral("pagesize")) ? r.param(QStringLiteral("pagesize")).toLongLong(&ok) : 12;
    if (!ok || size < 1 || size > 100)
        return MallServer::errorAnswer(1002, QStringLiteral("参数错误: pagesize"));
    // Read once per page: the catalogue is large, and a list names up to a hundred products.
    const json::value catalogue = server.dataFile(QStringLiteral("catalogue/catalogue.json"));
    const json::value plain = server.dataFile(QStringLiteral("products.json"));
    json::array rows;
    // Ids that neither file knows are dropped before paging, so "total" counts only rows that can
    // be shown.
    for (const QString &id : ids) {
        json::value row = wishlistProduct(catalogue, plain, id);
        if (row.is_object())
            rows.push_back(std::move(row));
    }
    const qint64 total = qint64(rows.size());
    json::array slice;
    // With 25 rows and size 12, page 3 takes index 24 only. A page past the end gives an empty
    // list rather than an error.
    for (qint64 i = (page - 1) * size; i < total && i < page * size; ++i)
        slice.push_back(rows[size_t(i)]);
    // Rounds up: (25 + 11) / 12 = 3 pages; no rows gives 0 pages.
    const qint64 pages = (total + size - 1) / size;
    return json::object{{"pageinfo", json::object{{"page", jstr(QString::number(page))},
                                                  {"pagesize", jstr(QString::number(size))},
                                                  {"page_count", jstr(QString::number(pages))},
                                                  {"total", jstr(QString::number(total))}}},
                        {"list", std::move(slice)}};
}

} // namespace

// A null server gives null, and only a direct child with this object name is found.
MallWishlistStore *MallWishlistStore::of(const MallServer *server)
{
    return server ? server->findChild<MallWishlistStore *>(QStringLiteral("MallWishlistStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Callers must hold m_mutex. The first lookup of a shopper inserts the seeded list, so the method
// changes the map despite being const. An empty custid gets an empty list without calling the
// seed. The returned reference is only used while the lock is held.
QStringList &MallWishlistStore::listLocked(const QString &custid) const
{
    auto it = m_lists.find(custid);
    if (it == m_lists.end())
        it = m_lists.insert(custid, m_seed && !custid.isEmpty() ? m_seed(custid) : QStringList());
    return *it;
}

// The emptiness test comes first, so asking for an empty custid creates no entry.
bool MallWishlistStore::contains(const QString &custid, const QString &productId) const
{
    QMutexLocker lock(&m_mutex);
    return !custid.isEmpty() && listLocked(custid).contains(productId);
}

// A repeated add changes nothing; new ids go to the front, keeping the list newest first like the
// sample.
void MallWishlistStore::add(const QString &custid, const QString &productId)
{
    QMutexLocker lock(&m_mutex);
    QStringList &list = listLocked(custid);
    if (!list.contains(productId))
        list.prepend(productId);
}

// Every copy of the id is removed; the result tells whether there was any.
bool MallWishlistStore::remove(const QString &custid, const QString &productId)
{
    QMutexLocker lock(&m_mutex);
    return listLocked(custid).removeAll(productId) > 0;
}

// Returns a copy taken under the lock, so callers can use it after the lock is released.
QStringList MallWishlistStore::list(const QString &custid) const
{
    QMutexLocker lock(&m_mutex);
    return listLocked(custid);
}

// The seed is dropped as well, so lists created after clear() start empty instead of coming from
// wishlists.json.
void MallWishlistStore::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lists.clear();
    m_seed = {};
}

void registerProductActions(MallServer &server)
{
    MallServer *s = &server;
    // A store already attached to the server is reused; otherwise a new one is created on the
    // server and seeds lists from this server's sample file.
    MallWishlistStore *store = MallWishlistStore::of(&server);
    if (!store)
        store = new MallWishlistStore(&server, [s](const QString &custid) { return wishlistSample(*s, custid); });

    server.registerAction(QStringLiteral("get_product"), true, [s, store](const MallRequest &r) -> json::value {
        const QString pid = r.param(QStringLiteral("pid"));
        if (pid.isEmpty())
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: pid"));
        // A missing pid is error 1002; a pid neither data source knows is error 3001.
        json::value answer = productAnswerFor(*s, pid);
        if (!answer.is_object())
            return MallServer::errorAnswer(3001, QStringLiteral("商品不存在或已下架"));
        // Signed out, the product is in no wish list.
        QString custid;
        // A non-empty result from mallRequireSignIn is a refusal, meaning not signed in;
        // get_product still answers, just without a shopper.
        if (mallRequireSignIn(*s, r, &custid))
            custid.clear();
        productAnswerPersonalise(answer.as_object(), store, custid, s->now());
        return answer;
    });

    // Shared by both HTML action names. An empty pid is not refused separately: it goes through
    // the same lookup.
    const auto html = [s](const MallRequest &r) -> json::value {
        const QString pid = r.param(QStringLiteral("pid"));
        const json::value answer = productAnswerFor(*s, pid);
        const auto *o = answer.if_object();
        const auto *info = o && o->contains("product_info_new") ? o->at("product_info_new").if_object() : nullptr;
        if (!info)
            return MallServer::errorAnswer(3001, QStringLiteral("商品不存在或已下架"));
        // This id exists as a product but answers an empty html; the existence check still comes
        // first.
        if (pid == QLatin1String(kProductWithoutHtml))
            return json::object{{"html", ""}};
        return json::object{{"html", jstr(productDetailHtml(qstr(info->if_contains("product_name")), pid, productDetailPicture(*info)))}};
    };
    server.registerAction(QStringLiteral("get_product_contenthtml"), true, html);
    server.registerAction(QStringLiteral("get_product_html"), true, html);

    // The wish list belongs to a signed-in shopper.
    const auto wishlist = [s, store](bool add) {
        // The add flag picks the operation. Deleting an id that was not in the list still answers
        // success, since remove's result is ignored.
        return [s, store, add](const MallRequest &r) -> json::value {
            QString custid;
            if (auto refused = mallRequireSignIn(*s, r, &custid))
                return *refused;
            const QString pid = r.param(QStringLiteral("product_id"));
            if (pid.isEmpty())
                return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: product_id"));
            if (add) {
                store->add(custid, pid);
                return json::object{{"errorCode", 0}, {"errorMsg", "收藏成功"}};
            }
            store->remove(custid, pid);
            return json::object{{"errorCode", 0}, {"errorMsg", "删除成功"}};
        };
    };
    server.registerAction(QStringLiteral("add_wishlist"), true, wishlist(true));
    server.registerAction(QStringLiteral("delete_wishlist"), true, wishlist(false));
    // Reading through store->list seeds the shopper's list from the sample on the first call, so
    // an untouched list shows the sample.
    server.registerAction(QStringLiteral("list_wishlist"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        return wishlistPage(*s, store->list(custid), r);
    });
}
