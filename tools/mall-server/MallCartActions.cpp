#include "MallCartActions.h"

#include "MallBuyingActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QDateTime>
#include <QSet>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

const char *const kMallCartStoreProperty = "mallCartStore";

qint64 mallCartCents(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? qint64(v * 100.0 + (v < 0 ? -0.5 : 0.5)) : 0;
}

qint64 mallCartNumber(const json::value *v)
{
    if (!v)
        return 0;
    if (v->is_bool())
        return v->as_bool() ? 1 : 0;
    return qstr(v).toLongLong();
}

QString mallCartField(const json::object &o, const char *key)
{
    return qstr(o.if_contains(key));
}

MallCartLine mallCartLineFromSample(const json::object &o, const json::object &shops)
{
    MallCartLine l;
    l.productId = mallCartField(o, "product_id");
    l.name = mallCartField(o, "product_name");
    l.shopId = mallCartField(o, "shop_id");
    l.shopName = qstr(shops.if_contains(l.shopId.toStdString()));
    l.image = mallCartField(o, "product_image");
    l.count = mallCartNumber(o.if_contains("product_count"));
    l.stock = mallCartNumber(o.if_contains("stock"));
    if (const auto *price = o.if_contains("price"); price && price->is_object()) {
        const json::object &p = price->as_object();
        l.originalCents = mallCartCents(mallCartField(p, "original_price"));
        l.peloraCents = mallCartCents(mallCartField(p, "pelora_price"));
        l.promotionCents = mallCartCents(mallCartField(p, "promotion_price"));
        l.mobileCents = mallCartCents(mallCartField(p, "mobile_exclusive_price"));
        l.vipCents = mallCartCents(mallCartField(p, "vip_price"));
    }
    l.haveMobilePrice = mallCartNumber(o.if_contains("have_mobile_price")) != 0;
    l.checked = mallCartNumber(o.if_contains("is_checked")) != 0;
    l.allowCheck = mallCartNumber(o.if_contains("allow_check")) != 0;
    l.ebook = mallCartNumber(o.if_contains("is_ebook")) != 0;
    l.presale = mallCartNumber(o.if_contains("is_presale")) != 0;
    l.addDate = mallCartField(o, "add_cart_date");
    l.singlePromotions = o.contains("single_promotions") ? o.at("single_promotions") : json::value();
    l.catalog = o.contains("catalog") ? o.at("catalog") : json::value();
    l.collect = o.contains("collect_promotion") ? o.at("collect_promotion") : json::value();
    return l;
}

// The server's own clock text for new lines.
QString mallCartNow(const MallServer &server)
{
    return QDateTime::fromSecsSinceEpoch(server.now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

json::object mallCartLineJson(const MallCartLine &l)
{
    json::object o;
    o["cart_product_item_id"] = jstr(QString::number(l.itemId));
    o["product_id"] = jstr(l.productId);
    o["main_product_id"] = jstr(l.productId);
    o["product_name"] = jstr(l.name);
    o["product_image"] = jstr(l.image);
    o["product_count"] = jstr(QString::number(l.count));
    o["product_total_money"] = jstr(mallMoneyText(l.count * l.unitCents()));
    o["shop_id"] = jstr(l.shopId);
    o["shop_name"] = jstr(l.shopName);
    o["is_checked"] = jstr(l.checked ? QStringLiteral("1") : QStringLiteral("0"));
    o["allow_check"] = jstr(l.allowCheck ? QStringLiteral("1") : QStringLiteral("0"));
    o["is_presale"] = jstr(l.presale ? QStringLiteral("1") : QStringLiteral("0"));
    o["is_ebook"] = jstr(l.ebook ? QStringLiteral("1") : QStringLiteral("0"));
    o["stock"] = l.stock;
    o["add_cart_date"] = jstr(l.addDate);
    o["low_price"] = jstr(mallMoneyText(l.unitCents()));
    o["have_mobile_price"] = l.haveMobilePrice ? 1 : 0;
    o["price"] = json::object{{"original_price", jstr(mallMoneyText(l.originalCents))},
                              {"pelora_price", jstr(mallMoneyText(l.peloraCents))},
                              {"promotion_price", jstr(l.promotionCents ? mallMoneyText(l.promotionCents) : QString())},
                              {"mobile_exclusive_price", jstr(mallMoneyText(l.mobileCents))},
                              {"vip_price", jstr(l.vipCents ? mallMoneyText(l.vipCents) : QString())}};
    if (!l.singlePromotions.is_null())
        o["single_promotions"] = l.singlePromotions;
    if (!l.catalog.is_null())
        o["catalog"] = l.catalog;
    if (!l.collect.is_null())
        o["collect_promotion"] = l.collect;
    return o;
}

// The ids of an "item_ids" text ("11,12,13," or "11,12,13").
QSet<qint64> mallCartItemIds(const MallRequest &r)
{
    QSet<qint64> ids;
    for (const QString &part : r.param(QStringLiteral("item_ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(part.trimmed().toLongLong());
    return ids;
}

// A product of the sample catalogue: products.json first, then the catalogue's products.
std::optional<MallCartLine> mallCartProduct(const MallServer &server, const QString &productId)
{
    const auto pick = [&](const json::value &list, const char *priceKey) -> std::optional<MallCartLine> {
        if (!list.is_array())
            return std::nullopt;
        for (const json::value &v : list.as_array()) {
            const json::object *p = v.if_object();
            if (!p || mallCartField(*p, "product_id") != productId)
                continue;
            MallCartLine l;
            l.productId = productId;
            l.name = mallCartField(*p, "product_name");
            l.image = mallCartField(*p, "img_url");
            l.shopId = p->contains("shop_id") ? mallCartField(*p, "shop_id") : QStringLiteral("0");
            l.peloraCents = mallCartCents(mallCartField(*p, priceKey));
            l.originalCents = mallCartCents(mallCartField(*p, "original_price"));
            l.stock = p->contains("stock") ? mallCartNumber(p->if_contains("stock")) : 99;
            l.checked = true;
            return l;
        }
        return std::nullopt;
    };
    if (auto l = pick(server.dataFile(QStringLiteral("products.json")), "sale_price"))
        return l;
    const json::value catalogue = server.dataFile(QStringLiteral("catalogue/catalogue.json"));
    const json::object *c = catalogue.if_object();
    if (auto l = c && c->contains("products") ? pick(c->at("products"), "price") : std::nullopt)
        return l;
    // The product pages' samples and their variants.
    return mallProductPageLine(server, productId);
}

struct MallCartAddition {
    QString productId;
    qint64 count = 1;
    QString giftId;
};

// "1234.2-77,1235.1": product id "." count, optionally "-" and a gift id.
QList<MallCartAddition> mallCartAdditions(const QString &text)
{
    QList<MallCartAddition> list;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        MallCartAddition a;
        const QString head = item.section(QLatin1Char('-'), 0, 0);
        a.giftId = item.section(QLatin1Char('-'), 1);
        a.productId = head.section(QLatin1Char('.'), 0, 0).trimmed();
        a.count = head.contains(QLatin1Char('.')) ? head.section(QLatin1Char('.'), 1).toLongLong() : 1;
        if (!a.productId.isEmpty() && a.count > 0)
            list.append(a);
    }
    return list;
}

// Adds (or adds to) a line; an error answer when the product is unknown or out of stock.
std::optional<json::object> mallCartAdd(MallServer &server, MallCartStore &store, const QString &key,
                                        const MallCartAddition &a, bool buyNow)
{
    std::optional<MallCartLine> product = mallCartProduct(server, a.productId);
    if (!product)
        return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
    product->shopName = store.shopName(product->shopId);
    product->addDate = mallCartNow(server);
    product->giftId = a.giftId;
    return store.update(key, [&](QList<MallCartLine> &cart, qint64 &nextId) -> std::optional<json::object> {
        for (MallCartLine &l : cart) {
            if (l.productId != a.productId || l.shopId != product->shopId)
                continue;
            const qint64 count = buyNow ? a.count : l.count + a.count;
            if (auto refused = mallProductPageRefusal(server, a.productId, count))
                return refused;
            if (l.stock > 0 && count > l.stock)
                return MallServer::errorAnswer(2, QStringLiteral("超过库存"));
            l.count = count;
            l.checked = l.buyable();
            l.addDate = product->addDate;
            return std::nullopt;
        }
        if (auto refused = mallProductPageRefusal(server, a.productId, a.count))
            return refused;
        if (product->stock > 0 && a.count > product->stock)
            return MallServer::errorAnswer(2, QStringLiteral("超过库存"));
        product->count = a.count;
        product->itemId = nextId++;
        cart.append(*product);
        return std::nullopt;
    });
}

json::object mallCartOldShape(const QList<MallCartLine> &cart)
{
    QMap<QString, json::array> byShop;
    QMap<QString, QString> names;
    qint64 count = 0, cents = 0;
    for (const MallCartLine &l : cart) {
        byShop[l.shopId].push_back(json::object{{"product_id", jstr(l.productId)}, {"product_name", jstr(l.name)},
                                                {"product_count", jstr(QString::number(l.count))},
                                                {"sale_price", jstr(mallMoneyText(l.unitCents()))},
                                                {"image_url", jstr(l.image)}, {"shop_id", jstr(l.shopId)}});
        names[l.shopId] = l.shopName;
        count += l.count;
        cents += l.count * l.unitCents();
    }
    json::array info;
    for (auto it = byShop.cbegin(); it != byShop.cend(); ++it)
        info.push_back(json::object{{"shop_id", jstr(it.key())}, {"shop_name", jstr(names.value(it.key()))},
                                    {"shop_type", "1"}, {"shop_url", ""}, {"status", "1"}, {"promo_msg", ""},
                                    {"show_shop_id", jstr(it.key())}, {"products", it.value()}});
    return json::object{{"total_product_count", jstr(QString::number(count))},
                        {"total_product_price", jstr(mallMoneyText(cents))},
                        {"cartinfo", info}, {"change_num", "0"}, {"statusCode", "0"}};
}

// The "list_cart" shape: shops and lines with "checkable" and the gift offers.
json::object mallCartListShape(const QList<MallCartLine> &cart)
{
    json::array shops, products;
    QSet<QString> seen;
    qint64 count = 0, cents = 0;
    for (const MallCartLine &l : cart) {
        if (!seen.contains(l.shopId)) {
            seen.insert(l.shopId);
            shops.push_back(json::object{{"shop_id", jstr(l.shopId)}, {"shop_name", jstr(l.shopName)},
                                         {"shop_type", "1"}, {"shop_url", ""}, {"status", "1"}});
        }
        json::object p{{"product_id", jstr(l.productId)}, {"product_name", jstr(l.name)}, {"shop_id", jstr(l.shopId)},
                       {"product_count", jstr(QString::number(l.count))},
                       {"sale_price", jstr(mallMoneyText(l.peloraCents))},
                       {"vip_price", jstr(mallMoneyText(l.vipCents ? l.vipCents : l.peloraCents))},
                       {"mobile_exclusive_price", jstr(mallMoneyText(l.mobileCents))},
                       {"product_points", jstr(QString::number(l.unitCents() / 100))},
                       {"checkable", l.allowCheck ? "1" : "0"}, {"is_checked", l.checked ? "1" : "0"},
                       {"is_ebook", l.ebook ? "1" : "0"}, {"promotion_type", "0"}, {"promotion_id", ""},
                       {"image_url", jstr(l.image)}, {"gift_list", json::array()}};
        products.push_back(std::move(p));
        count += l.count;
        cents += l.count * l.unitCents();
    }
    return json::object{{"total_product_count", jstr(QString::number(count))},
                        {"total_product_price", jstr(mallMoneyText(cents))}, {"yb_order", "0"},
                        {"cartinfo", json::object{{"promo", json::object()}, {"shop", shops}, {"products", products}}}};
}

json::object mallCartListProduct(const QList<MallCartLine> &cart)
{
    json::array products;
    qint64 total = 0;
    for (const MallCartLine &l : cart) {
        products.push_back(mallCartLineJson(l));
        if (l.checked && l.buyable())
            total += l.count * l.unitCents();
    }
    return json::object{{"price", json::object{{"total", jstr(mallMoneyText(total))}}},
                        {"page_head", json::object{{"title", "购物车"}}},
                        {"page_tail", json::object{{"bg_color", "#FFFFFF"}}},
                        {"show_head_tail", false},
                        {"products", products}};
}

void registerCartChange(MallServer &server, MallCartStore *store, const char *action,
                        std::function<void(QList<MallCartLine> &, const MallRequest &)> change)
{
    server.registerAction(QString::fromLatin1(action), true, [store, change](const MallRequest &r) -> json::value {
        store->update(store->cartKeyOf(r), [&](QList<MallCartLine> &cart, qint64 &) { change(cart, r); });
        return json::object{};
    });
}

// Lines named by "product_ids"/"product_id" ("1001,1002" or "1001.2,1002.1").
QSet<QString> mallCartProductIds(const MallRequest &r, const char *key)
{
    QSet<QString> ids;
    for (const QString &part : r.param(QString::fromLatin1(key)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(part.section(QLatin1Char('.'), 0, 0).trimmed());
    return ids;
}

json::object mallCartPromoAnswer(MallServer &server, const MallRequest &r)
{
    const qint64 page = qMax<qint64>(1, r.param(QStringLiteral("page")).toLongLong());
    const qint64 size = qMax<qint64>(1, r.param(QStringLiteral("pagesize")).toLongLong());
    const json::value list = server.dataFile(QStringLiteral("products.json"));
    json::array all = list.is_array() ? list.as_array() : json::array();
    json::array products;
    for (qint64 i = (page - 1) * size; i < qint64(all.size()) && i < page * size; ++i) {
        const json::object &p = all[size_t(i)].as_object();
        products.push_back(json::object{{"product_id", p.at("product_id")}, {"product_name", p.at("product_name")},
                                        {"image_url", p.at("img_url")}, {"is_catalog_product", "0"},
                                        {"original_price", p.at("original_price")}, {"sale_price", p.at("sale_price")},
                                        {"sale_price2", p.at("sale_price")},
                                        {"range_price", json::object{{"min_price", p.at("sale_price")}, {"max_price", p.at("sale_price")}}}});
    }
    const qint64 pages = (qint64(all.size()) + size - 1) / size;
    return json::object{
        {"detail", json::object{{"promotion_id", jstr(r.param(QStringLiteral("pm_id")))}, {"promotion_name", "茶器文具组合套装"},
                                {"promotion_type", "225"}, {"promo_type_name", "套装"}, {"promotion_status", "1"},
                                {"start_date", "2026-12-01 00:00:00"}, {"end_date", "2027-01-31 23:59:59"},
                                {"time_span", "2026.12.01-2027.01.31"}}},
        {"page_info", json::object{{"total_num", jstr(QString::number(all.size()))}, {"pages_num", jstr(QString::number(pages))},
                                   {"page", jstr(QString::number(page))}, {"pagesize", jstr(QString::number(size))}}},
        {"products", products}};
}

} // namespace

qint64 MallCartLine::unitCents() const
{
    if (vipCents != 0)
        return vipCents;
    if (mobileCents != 0 && mobileCents < peloraCents)
        return mobileCents;
    return peloraCents;
}

QString mallMoneyText(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

MallCartStore::MallCartStore(MallServer *server) : QObject(server), m_server(server) {}

MallCartStore *MallCartStore::of(const MallServer *server)
{
    return server ? server->findChild<MallCartStore *>(QString::fromLatin1(kMallCartStoreProperty), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString MallCartStore::cartKeyOf(const MallRequest &request) const
{
    const QString udid = request.param(QStringLiteral("udid"));
    if (const MallAccountStore *accounts = MallAccountStore::of(m_server)) {
        if (const auto session = accounts->sessionOf(udid))
            return QStringLiteral("cust:") + session->custid;
    }
    return QStringLiteral("udid:") + udid;
}

void MallCartStore::loadSampleLocked() const
{
    if (m_sampleLoaded)
        return;
    m_sampleLoaded = true;
    const json::value data = m_server->dataFile(QStringLiteral("cart/sample_lines.json"));
    const json::object *root = data.if_object();
    if (!root)
        return;
    if (const auto *shops = root->if_contains("shops"); shops && shops->is_object())
        m_shops = shops->as_object();
    m_coupons = root->contains("coupons") ? root->at("coupons") : json::array();
    if (const auto *lines = root->if_contains("lines"); lines && lines->is_array()) {
        for (const json::value &v : lines->as_array()) {
            if (!v.is_object())
                continue;
            MallCartLine line = mallCartLineFromSample(v.as_object(), m_shops);
            if (line.image.isEmpty())
                line.image = m_server->baseUrl() + QStringLiteral("/images/p%1.jpg").arg(line.productId);
            m_sample.append(line);
        }
    }
}

QList<MallCartLine> &MallCartStore::cartLocked(const QString &cartKey) const
{
    auto it = m_carts.find(cartKey);
    if (it != m_carts.end())
        return it.value();
    loadSampleLocked();
    QList<MallCartLine> lines = m_sample;
    for (MallCartLine &l : lines)
        l.itemId = m_nextItemId++;
    return m_carts.insert(cartKey, lines).value();
}

QList<MallCartLine> MallCartStore::lines(const QString &cartKey) const
{
    QMutexLocker lock(&m_mutex);
    return cartLocked(cartKey);
}

void MallCartStore::setLines(const QString &cartKey, const QList<MallCartLine> &lines)
{
    QMutexLocker lock(&m_mutex);
    m_carts.insert(cartKey, lines);
}

void MallCartStore::merge(const QString &udid, const QString &custid)
{
    QMutexLocker lock(&m_mutex);
    QList<MallCartLine> guest = cartLocked(QStringLiteral("udid:") + udid);
    QList<MallCartLine> &customer = cartLocked(QStringLiteral("cust:") + custid);
    for (const MallCartLine &g : guest) {
        bool found = false;
        for (MallCartLine &c : customer) {
            if (c.productId == g.productId && c.shopId == g.shopId) {
                c.count = qMax(c.count, g.count);
                found = true;
            }
        }
        if (!found)
            customer.append(g);
    }
    m_carts.insert(QStringLiteral("udid:") + udid, {});
}

QString MallCartStore::shopName(const QString &shopId) const
{
    QMutexLocker lock(&m_mutex);
    loadSampleLocked();
    const QString name = qstr(m_shops.if_contains(shopId.toStdString()));
    return name.isEmpty() ? QStringLiteral("店铺%1").arg(shopId) : name;
}

json::value MallCartStore::coupons() const
{
    QMutexLocker lock(&m_mutex);
    loadSampleLocked();
    return m_coupons;
}

void MallCartStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_carts.clear();
}

void registerCartActions(MallServer &server)
{
    auto *store = new MallCartStore(&server);
    store->setObjectName(QString::fromLatin1(kMallCartStoreProperty));
    MallServer *s = &server;
    const auto cartOf = [store](const MallRequest &r) { return store->lines(store->cartKeyOf(r)); };

    server.registerAction(QStringLiteral("list_cart"), true,
                          [cartOf](const MallRequest &r) -> json::value { return mallCartListShape(cartOf(r)); });
    server.registerAction(QStringLiteral("cart_list_product"), true,
                          [cartOf](const MallRequest &r) -> json::value { return mallCartListProduct(cartOf(r)); });
    server.registerAction(QStringLiteral("cart_product_total"), true, [cartOf](const MallRequest &r) -> json::value {
        qint64 total = 0;
        for (const MallCartLine &l : cartOf(r))
            total += l.count;
        return json::object{{"product_total", total}};
    });
    server.registerAction(QStringLiteral("cart_sync"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        store->merge(r.param(QStringLiteral("udid")), custid);
        return json::object{};
    });
    server.registerAction(QStringLiteral("get_coupon_list_by_shopid"), true, [store](const MallRequest &r) -> json::value {
        QSet<qint64> wanted;
        for (const QString &id : r.param(QStringLiteral("shopids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            wanted.insert(id.toLongLong());
        json::array coupon;
        const json::value all = store->coupons();
        for (const json::value &entry : all.is_array() ? all.as_array() : json::array()) {
            if (entry.is_object() && wanted.contains(mallCartNumber(entry.as_object().if_contains("shop_id"))))
                coupon.push_back(entry);
        }
        return json::object{{"coupon", coupon}};
    });
    const auto setChecked = [](bool on) {
        return [on](QList<MallCartLine> &cart, const MallRequest &r) {
            const QSet<qint64> ids = mallCartItemIds(r);
            for (MallCartLine &l : cart) {
                if (ids.contains(l.itemId) && (l.allowCheck || !on))
                    l.checked = on;
            }
        };
    };
    registerCartChange(server, store, "cart_check_item", setChecked(true));
    registerCartChange(server, store, "cart_uncheck_item", setChecked(false));
    registerCartChange(server, store, "cart_remove_item", [](QList<MallCartLine> &cart, const MallRequest &r) {
        const QSet<qint64> ids = mallCartItemIds(r);
        cart.removeIf([&](const MallCartLine &l) { return ids.contains(l.itemId); });
    });
    registerCartChange(server, store, "cart_uncheck_items", [](QList<MallCartLine> &cart, const MallRequest &r) {
        const QSet<QString> ids = mallCartProductIds(r, "product_ids");
        for (MallCartLine &l : cart) {
            if (ids.contains(l.productId))
                l.checked = false;
        }
    });
    const auto removeProducts = [](const char *key) {
        return [key](QList<MallCartLine> &cart, const MallRequest &r) {
            const QSet<QString> ids = mallCartProductIds(r, key);
            cart.removeIf([&](const MallCartLine &l) { return ids.contains(l.productId); });
        };
    };
    registerCartChange(server, store, "delete_cart", removeProducts("product_id"));
    registerCartChange(server, store, "delete_cart_multi", removeProducts("product_ids"));
    registerCartChange(server, store, "add_wishlist_multi", removeProducts("wish_pids"));

    server.registerAction(QStringLiteral("cart_append_products"), true, [s, store](const MallRequest &r) -> json::value {
        const QString key = store->cartKeyOf(r);
        const QList<MallCartAddition> additions = mallCartAdditions(r.param(QStringLiteral("product_ids")));
        if (additions.isEmpty())
            return MallServer::errorAnswer(1, QStringLiteral("商品不存在"));
        for (const MallCartAddition &a : additions) {
            if (auto refused = mallCartAdd(*s, *store, key, a, false))
                return *refused;
        }
        return mallCartOldShape(store->lines(key));
    });
    server.registerAction(QStringLiteral("one_click_buying_new"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const QString key = store->cartKeyOf(r);
        MallCartAddition a{r.param(QStringLiteral("product_id")), qMax<qint64>(1, r.param(QStringLiteral("count")).toLongLong()),
                           r.param(QStringLiteral("gift_id"))};
        // Buy now checks out exactly this product: the other lines are unchecked.
        store->update(key, [](QList<MallCartLine> &cart, qint64 &) {
            for (MallCartLine &l : cart)
                l.checked = false;
        });
        if (auto refused = mallCartAdd(*s, *store, key, a, true))
            return *refused;
        return json::object{};
    });
    server.registerAction(QStringLiteral("multi_update_cart"), true, [store](const MallRequest &r) -> json::value {
        const QString key = store->cartKeyOf(r);
        store->update(key, [&](QList<MallCartLine> &cart, qint64 &) {
            for (int i = 0; r.hasParam(QStringLiteral("product_id[%1]").arg(i)); ++i) {
                const QString pid = r.param(QStringLiteral("product_id[%1]").arg(i));
                const qint64 count = r.param(QStringLiteral("count[%1]").arg(i)).toLongLong();
                for (MallCartLine &l : cart) {
                    if (l.productId == pid && count > 0)
                        l.count = l.stock > 0 ? qMin(count, l.stock) : count;
                }
            }
        });
        return mallCartOldShape(store->lines(key));
    });
    server.registerAction(QStringLiteral("get_promo_by_id"), true,
                          [s](const MallRequest &r) -> json::value { return mallCartPromoAnswer(*s, r); });
}
