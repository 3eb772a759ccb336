/*
 * Serves reward points: balances, the daily sign-on, the exchange of points for coupons, trade
 * history, tasks and reward categories, all read from the ruzuzur samples on each call. The first
 * request that touches a shopper copies their balance, sign-on flag and trades from the sample
 * account into an in-memory wallet; after that only the wallet changes, and the samples are never
 * written. The wallets sit behind one mutex shared by every handler. Reads take a copy under the
 * lock, while the sign-on and the exchange check and change the wallet while holding it. Actions
 * that need a shopper go through ruzuzurSignedIn, which turns a failed sign-in into the order
 * module's sign-in error.
 */
#include "MallRuzuzurActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallRankActions.h"
#include "MallServer.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

const QString kRuzuzurFile = QStringLiteral("ruzuzur.json");
const QString kRuzuzurProductsFile = QStringLiteral("products.json");
const QString kRuzuzurSignonTask = QStringLiteral("1");
constexpr qint64 kRuzuzurTradePageSize = 10;

// One shopper's points as this server run has changed them.
struct RuzuzurWallet {
    // Parsed from the sample's yb_total text; a missing or non-numeric text starts the wallet at
    // 0.
    qint64 total = 0;
    // Starts from the sample's is_signon_today being "1" and is set by do_signon; while it is set,
    // a sign-on is refused.
    bool signedOnToday = false;
    json::array trades;   // newest first
};

// The wallets, made from the samples on a shopper's first request.
struct RuzuzurWallets {
    QMutex mutex;
    // Keyed by custid. An entry appears the first time any handler asks for that shopper.
    QMap<QString, RuzuzurWallet> byShopper;
};

json::array ruzuzurArray(const json::value *v)
{
    return v && v->is_array() ? v->as_array() : json::array();
}

json::object ruzuzurObject(const json::value *v)
{
    return v && v->is_object() ? v->as_object() : json::object();
}

json::object ruzuzurShopper(const MallServer &server, const QString &custid)
{
    const json::value data = server.dataFile(kRuzuzurFile);
    // A missing "accounts" object or shopper gives an empty object, so every field read from it
    // comes out empty rather than failing.
    const json::object accounts = ruzuzurObject(ruzuzurObject(&data).if_contains("accounts"));
    return ruzuzurObject(accounts.if_contains(custid.toStdString()));
}

json::array ruzuzurSamples(const MallServer &server, const char *key)
{
    const json::value data = server.dataFile(kRuzuzurFile);
    return data.is_object() ? ruzuzurArray(data.as_object().if_contains(key)) : json::array();
}

// The shopper's wallet; called with the lock held.
RuzuzurWallet &ruzuzurWallet(const MallServer &server, RuzuzurWallets &wallets, const QString &custid)
{
    // Once a wallet exists, the samples are no longer consulted for its balance, flag or trades.
    auto it = wallets.byShopper.find(custid);
    if (it != wallets.byShopper.end())
        return *it;
    const json::object mine = ruzuzurShopper(server, custid);
    const json::object signon = ruzuzurObject(mine.if_contains("signon"));
    RuzuzurWallet wallet;
    wallet.total = qstr(mine.if_contains("yb_total")).toLongLong();
    wallet.signedOnToday = qstr(signon.if_contains("is_signon_today")) == QLatin1String("1");
    wallet.trades = ruzuzurArray(mine.if_contains("trades"));
    // QMap::insert returns an iterator to the stored wallet, so the caller gets a reference into
    // the map. That reference must only be used while the lock is held.
    return *wallets.byShopper.insert(custid, std::move(wallet));
}

// yb_count carries the sign. Exchanging a 50-point coupon records "-50", and a sign-on records its
// positive reward.
json::object ruzuzurTrade(const MallServer &server, const QString &type, const QString &typeDesc, qint64 count,
                          const QString &desc)
{
    // The time comes from server.now() in seconds and is formatted in local time.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(server.now());
    return json::object{{"creation_date", jstr(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
                        {"trade_type", jstr(type)}, {"trade_type_desc", jstr(typeDesc)},
                        {"yb_count", jstr(QString::number(count))}, {"status", "1"}, {"trade_desc", jstr(desc)}};
}

// The sign-on state answer ("get_signon_status", "do_signon").
json::object ruzuzurSignonAnswer(const MallServer &server, const QString &custid, const RuzuzurWallet &wallet)
{
    const json::object mine = ruzuzurShopper(server, custid);
    json::object signon = ruzuzurObject(mine.if_contains("signon"));
    // Only the flag comes from the wallet. The other sign-on fields, such as the reward counts,
    // come straight from the sample.
    signon["is_signon_today"] = wallet.signedOnToday ? "1" : "0";
    return json::object{{"signon_status", std::move(signon)},
                        {"user_total", json::object{{"nickname", jstr(qstr(mine.if_contains("nickname")))},
                                                    {"yb_total", jstr(QString::number(wallet.total))}}}};
}

json::object ruzuzurTradePage(const json::array &trades, qint64 page, qint64 size)
{
    qint64 pages = 1;
    // rankPage picks the slice and reports the page count through `pages`. "total" counts every
    // trade, not just the slice.
    json::array slice = rankPage(trades, page, size, &pages);
    return json::object{{"pagedata", json::object{{"total", jstr(QString::number(trades.size()))},
                                                  {"pagesize", jstr(QString::number(size))},
                                                  {"page_count", jstr(QString::number(pages))},
                                                  {"page", jstr(QString::number(page))}}},
                        {"trade_list", std::move(slice)}};
}

json::value ruzuzurAccount(const MallServer &server, const QString &custid, const RuzuzurWallet &wallet)
{
    const json::object mine = ruzuzurShopper(server, custid);
    // ongoing_yb falls back to "0" when the sample lacks it. trade_info is always the first page
    // of 10 trades, newest first.
    return json::object{{"nickname", jstr(qstr(mine.if_contains("nickname")))},
                        {"yb_total", jstr(QString::number(wallet.total))},
                        {"ongoing_yb", jstr(qstr(mine.if_contains("ongoing_yb")).isEmpty() ? QStringLiteral("0")
                                                                                          : qstr(mine.if_contains("ongoing_yb")))},
                        {"message_yb", json::object{{"yb_not_arrive_count", jstr(qstr(mine.if_contains("yb_not_arrive_count")))},
                                                    {"yb_not_arrive_msg", jstr(qstr(mine.if_contains("yb_not_arrive_msg")))},
                                                    {"message_type_id", jstr(qstr(mine.if_contains("message_type_id")))}}},
                        {"expire_data", ruzuzurArray(mine.if_contains("expire_data"))},
                        {"trade_info", ruzuzurTradePage(wallet.trades, 1, kRuzuzurTradePageSize)}};
}

// The task list; the sign-on task carries the shopper's state and the reward it refers to.
json::value ruzuzurTasks(const MallServer &server, const QString &custid, const RuzuzurWallet *wallet)
{
    const json::object signon = ruzuzurObject(ruzuzurShopper(server, custid).if_contains("signon"));
    json::array tasks;
    for (const json::value &entry : ruzuzurSamples(server, "tasks")) {
        json::object task = ruzuzurObject(&entry);
        // The long text and navigation fields are left out of the list; get_task_detail keeps
        // them.
        task.erase("task_content");
        task.erase("goto_page");
        // Only task "1" gets per-shopper state; the other tasks pass through as in the samples.
        if (qstr(task.if_contains("task_id")) == kRuzuzurSignonTask) {
            const bool done = wallet && wallet->signedOnToday;
            task["is_signon_today"] = done ? "1" : "0";
            // Before today's sign-on, the task shows last_yb_count, which is the amount do_signon
            // credits; afterwards it shows next_yb_count. With a null wallet the flag is "0".
            task["yb_count"] = jstr(qstr(signon.if_contains(done ? "next_yb_count" : "last_yb_count")));
        }
        tasks.push_back(std::move(task));
    }
    return json::object{{"task_list", std::move(tasks)}};
}

json::value ruzuzurTaskDetail(const MallServer &server, const MallRequest &r)
{
    for (const json::value &entry : ruzuzurSamples(server, "tasks")) {
        json::object task = ruzuzurObject(&entry);
        // task_id is compared as text with the param, and the first match wins.
        if (qstr(task.if_contains("task_id")) != r.param(QStringLiteral("task_id")))
            continue;
        // task_icon is renamed task_img, with an empty text when the sample has no icon.
        task["task_img"] = task.contains("task_icon") ? task["task_icon"] : json::value("");
        task.erase("task_icon");
        return json::object{{"task_detail", std::move(task)}};
    }
    // An unknown or missing task_id answers error 1.
    return MallServer::errorAnswer(1, QStringLiteral("任务不存在"));
}

std::optional<json::object> ruzuzurCoupon(const MallServer &server, const QString &applyId)
{
    // A linear search by coupon_apply_id where the first match wins; nullopt means no sample has
    // that id.
    for (const json::value &entry : ruzuzurSamples(server, "coupons"))
        if (const json::object *c = entry.if_object(); c && qstr(c->if_contains("coupon_apply_id")) == applyId)
            return *c;
    return std::nullopt;
}

// A sample coupon as a YBCouopon record.
json::object ruzuzurCouponRecord(const json::object &c)
{
    // at() throws for a missing key, so every sample coupon must carry all of these fields.
    // consume_yb is the price given by rankCouponPrice, which is the same price yb_exchange
    // charges.
    return json::object{{"apply_id", c.at("coupon_apply_id")}, {"coupon_name", c.at("coupon_type_msg")},
                        {"consume_yb", jstr(rankCouponPrice(c))}, {"shop_name", c.at("coupon_shop_name")},
                        {"begin_date", c.at("coupon_start_time")}, {"end_date", c.at("coupon_end_time")},
                        {"coupon_money", c.at("coupon_amount")}, {"coupon_type", c.at("coupon_type")},
                        {"coupon_type_msg", c.at("coupon_type_msg")}};
}

json::value ruzuzurExchange(MallServer &server, RuzuzurWallets &wallets, const MallRequest &r, const QString &custid)
{
    // The coupon is looked up before the lock is taken, since this step touches only the samples.
    const auto coupon = ruzuzurCoupon(server, r.param(QStringLiteral("apply_id")));
    if (!coupon)
        return MallServer::errorAnswer(1, QStringLiteral("礼券不存在"));
    // A price text that doesn't parse counts as 0.
    const qint64 price = rankCouponPrice(*coupon).toLongLong();
    QMutexLocker lock(&wallets.mutex);
    RuzuzurWallet &wallet = ruzuzurWallet(server, wallets, custid);
    // A balance equal to the price is enough: a total of 50 buys a 50-point coupon and leaves 0.
    // With a total of 49 the answer is kMallRuzuzurShortCode and nothing changes.
    if (wallet.total < price)
        return MallServer::errorAnswer(kMallRuzuzurShortCode, QStringLiteral("元宝不足"));
    wallet.total -= price;
    // Inserted at the front to keep trades newest first, which the trade pages and trade_info rely
    // on.
    wallet.trades.insert(wallet.trades.begin(),
                         ruzuzurTrade(server, QStringLiteral("2"), QStringLiteral("兑换"), -price,
                                      QStringLiteral("兑换%1%2礼券").arg(qstr(coupon->if_contains("coupon_shop_name")),
                                                                         qstr(coupon->if_contains("coupon_type_msg")))));
    // Success carries no data; the new balance shows on the next get_cust_yb.
    return json::object{};
}

json::value ruzuzurSignon(MallServer &server, RuzuzurWallets &wallets, const QString &custid)
{
    // The sample is read before locking. Its last_yb_count is the reward, so "5" credits 5 points.
    const json::object signon = ruzuzurObject(ruzuzurShopper(server, custid).if_contains("signon"));
    QMutexLocker lock(&wallets.mutex);
    RuzuzurWallet &wallet = ruzuzurWallet(server, wallets, custid);
    // The flag is checked and set under one lock, so two concurrent sign-ons credit the reward
    // only once.
    if (wallet.signedOnToday)
        return MallServer::errorAnswer(kMallRuzuzurSignedOnCode, QStringLiteral("今天已经签到过了"));
    const qint64 reward = qstr(signon.if_contains("last_yb_count")).toLongLong();
    wallet.signedOnToday = true;
    wallet.total += reward;
    wallet.trades.insert(wallet.trades.begin(),
                         ruzuzurTrade(server, QStringLiteral("1"), QStringLiteral("签到"), reward, QStringLiteral("每日签到奖励")));
    // Answered from the changed wallet, so is_signon_today comes back "1" along with the new
    // total.
    return ruzuzurSignonAnswer(server, custid, wallet);
}

// The second-level category of an id, searched through every level.
std::optional<json::object> ruzuzurCategory(const json::array &categories, const QString &id)
{
    // The search is depth-first: each category is checked before its "second" children. The first
    // match at any depth is returned together with its products list.
    for (const json::value &entry : categories) {
        const json::object c = ruzuzurObject(&entry);
        if (qstr(c.if_contains("category_id")) == id)
            return c;
        if (auto inner = ruzuzurCategory(ruzuzurArray(c.if_contains("second")), id))
            return inner;
    }
    return std::nullopt;
}

// The categories without their product lists.
json::array ruzuzurCategoriesOut(const json::array &categories)
{
    json::array out;
    for (const json::value &entry : categories) {
        json::object c = ruzuzurObject(&entry);
        // The product id lists stay out of the answer; get_products_by_category reads them from
        // the samples.
        c.erase("products");
        if (c.contains("second"))
            c["second"] = ruzuzurCategoriesOut(ruzuzurArray(c.if_contains("second")));
        out.push_back(std::move(c));
    }
    return out;
}

json::value ruzuzurCategoryProducts(const MallServer &server, const MallRequest &r)
{
    const auto category = ruzuzurCategory(ruzuzurSamples(server, "yb_categories"), r.param(QStringLiteral("cat_id")));
    // img_url is renamed img_path. at() throws if a matched product lacks any of these five
    // fields.
    json::array all;
    const json::value productsFile = server.dataFile(kRuzuzurProductsFile);
    // The output follows the category's id order. An id absent from products.json is skipped, and
    // a repeated id appears twice. An unknown cat_id gives an empty list.
    for (const json::value &id : category ? ruzuzurArray(category->if_contains("products")) : json::array())
        for (const json::value &p : productsFile.is_array() ? productsFile.as_array() : json::array())
            if (const json::object *o = p.if_object(); o && qstr(o->if_contains("product_id")) == qstr(&id))
                all.push_back(json::object{{"product_id", o->at("product_id")}, {"product_name", o->at("product_name")},
                                           {"sale_price", o->at("sale_price")}, {"original_price", o->at("original_price")},
                                           {"img_path", o->at("img_url")}});
    // page_size defaults to 10 and is capped at 100; page defaults to 1.
    const qint64 size = qMin<qint64>(rankPositive(r, "page_size", 10), 100);
    const qint64 page = rankPositive(r, "page", 1);
    qint64 pages = 1;
    json::array slice = rankPage(all, page, size, &pages);
    return json::object{{"pagedata", json::object{{"total", jstr(QString::number(all.size()))},
                                                  {"pagesize", jstr(QString::number(size))},
                                                  {"page_count", jstr(QString::number(pages))},
                                                  {"page", jstr(QString::number(page))}}},
                        {"product_list", std::move(slice)}};
}

json::value ruzuzurProductCoupons(const MallServer &server, const MallRequest &r)
{
    json::array list;
    // A coupon is listed when product_id is among its "products". The break keeps a repeated id
    // from listing the same coupon twice.
    for (const json::value &entry : ruzuzurSamples(server, "coupons")) {
        const json::object c = ruzuzurObject(&entry);
        for (const json::value &id : ruzuzurArray(c.if_contains("products")))
            if (qstr(&id) == r.param(QStringLiteral("product_id"))) {
                list.push_back(ruzuzurCouponRecord(c));
                break;
            }
    }
    return json::object{{"coupon_list", std::move(list)}};
}

// Handler of an action that wants a signed-in shopper: `body` gets the shopper's id.
using RuzuzurShopperHandler = std::function<json::value(const MallRequest &, const QString &)>;

// Registers `action` so that body runs only for a signed-in shopper and receives their custid.
void ruzuzurSignedIn(MallServer &server, const char *action, RuzuzurShopperHandler body)
{
    MallServer *s = &server;
    server.registerAction(QString::fromLatin1(action), true, [s, body](const MallRequest &r) -> json::value {
        QString custid;
        // The refusal from mallRequireSignIn is replaced by the order module's sign-in code.
        if (mallRequireSignIn(*s, r, &custid))
            return MallServer::errorAnswer(kMallOrderSignInCode, QStringLiteral("请先登录"));
        return body(r, custid);
    });
}

} // namespace

void registerRuzuzurActions(MallServer &server)
{
    MallServer *s = &server;
    auto wallets = std::make_shared<RuzuzurWallets>();
    // Reads a copy of the shopper's wallet under the lock.
    auto walletOf = [s, wallets](const QString &custid) {
        QMutexLocker lock(&wallets->mutex);
        // The lambda's deduced return type is a value, so the wallet is copied before the lock is
        // released and callers never read the map unlocked.
        return ruzuzurWallet(*s, *wallets, custid);
    };

    ruzuzurSignedIn(server, "get_cust_yb", [s, walletOf](const MallRequest &, const QString &custid) {
        return ruzuzurAccount(*s, custid, walletOf(custid));
    });
    ruzuzurSignedIn(server, "get_signon_status", [s, walletOf](const MallRequest &, const QString &custid) -> json::value {
        return ruzuzurSignonAnswer(*s, custid, walletOf(custid));
    });
    // Sign-on and exchange get the shared wallets themselves, because each must check and change a
    // wallet under one lock.
    ruzuzurSignedIn(server, "do_signon", [s, wallets](const MallRequest &, const QString &custid) {
        return ruzuzurSignon(*s, *wallets, custid);
    });
    ruzuzurSignedIn(server, "yb_exchange", [s, wallets](const MallRequest &r, const QString &custid) {
        return ruzuzurExchange(*s, *wallets, r, custid);
    });
    ruzuzurSignedIn(server, "get_cust_trade", [walletOf](const MallRequest &r, const QString &custid) -> json::value {
        // page defaults to 1; page_size defaults to 10 and is capped at 100.
        return ruzuzurTradePage(walletOf(custid).trades, rankPositive(r, "page", 1),
                                qMin<qint64>(rankPositive(r, "page_size", kRuzuzurTradePageSize), 100));
    });
    ruzuzurSignedIn(server, "get_cust_account", [s, walletOf](const MallRequest &, const QString &custid) -> json::value {
        // balance comes from the sample as it stands; only yb_total reflects this run's changes.
        const json::object mine = ruzuzurShopper(*s, custid);
        return json::object{{"cust_id", jstr(custid)}, {"balance", jstr(qstr(mine.if_contains("balance")))},
                            {"yb_total", jstr(QString::number(walletOf(custid).total))}};
    });

    server.registerAction(QStringLiteral("list_task"), true, [s, walletOf](const MallRequest &r) -> json::value {
        QString custid;
        // A shopper who isn't signed in is not refused here: they still get the tasks, with the
        // sign-on task showing "0".
        if (mallRequireSignIn(*s, r, &custid))
            return ruzuzurTasks(*s, QString(), nullptr);
        const RuzuzurWallet wallet = walletOf(custid);
        return ruzuzurTasks(*s, custid, &wallet);
    });
    // The task, category and coupon actions from here on need no sign-in and read only the
    // samples.
    server.registerAction(QStringLiteral("get_task_detail"), true, [s](const MallRequest &r) { return ruzuzurTaskDetail(*s, r); });
    server.registerAction(QStringLiteral("get_yb_category"), true, [s](const MallRequest &) -> json::value {
        return json::object{{"categories", ruzuzurCategoriesOut(ruzuzurSamples(*s, "yb_categories"))}};
    });
    server.registerAction(QStringLiteral("get_products_by_category"), true,
                          [s](const MallRequest &r) { return ruzuzurCategoryProducts(*s, r); });
    server.registerAction(QStringLiteral("get_coupon_details"), true, [s](const MallRequest &r) -> json::value {
        const auto coupon = ruzuzurCoupon(*s, r.param(QStringLiteral("apply_id")));
        if (!coupon)
            return MallServer::errorAnswer(1, QStringLiteral("礼券不存在"));
        return json::object{{"coupon_info", ruzuzurCouponRecord(*coupon)}};
    });
    server.registerAction(QStringLiteral("get_coupon_by_product"), true,
                          [s](const MallRequest &r) { return ruzuzurProductCoupons(*s, r); });
}
