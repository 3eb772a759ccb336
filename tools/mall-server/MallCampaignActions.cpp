/*
 * Serves the campaign actions: the daily flash list and magazines, lottery orders, the shake draw
 * with coupon binding, phone top-up prices and orders, and topic posts with pictures. Static
 * content comes from campaigns.json, which campaignData rereads on every request. Everything a
 * shopper changes lives in a MallCampaignStore, a child of the server; its State is changed
 * through locked() and read by methods that take m_mutex. Lottery and top-up orders are seeded
 * lazily from the same file on first read and kept newest first. One nextId counter in that State
 * numbers lottery orders, coupon apply ids, top-up orders and topic posts alike.
 */
#include "MallCampaignActions.h"

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

const QString kCampaignDataFile = QStringLiteral("campaigns.json");
constexpr int kCampaignDefaultPageSize = 10;
constexpr int kCampaignMaxPageSize = 50;
// The largest MultiNum a lottery submission accepts; 0, negative or non-numeric values are refused
// too.
constexpr int kCampaignLotteryMaxMultiple = 99;

// What the campaign actions answer when a request is wrong.
enum CampaignError {
    // Codes are grouped by area: 1002 for missing or malformed parameters, 31xx for the lottery,
    // 32xx for the shake draw, 40xx for top-ups and 50xx for topic posts.
    kCampaignBadParam = 1002,
    kCampaignLotteryIdCard = 3101,
    kCampaignLotteryMobile = 3102,
    kCampaignLotteryAmount = 3103,
    kCampaignLotteryAgreement = 3104,
    kCampaignLotteryClass = 3105,
    kCampaignLotteryNoOrder = 3106,
    kCampaignDrawsUsedUp = 3201,
    kCampaignNoPrize = 3202,
    kCampaignPrizeBound = 3203,
    kCampaignWrongCaptcha = 3204,
    kCampaignPhoneFormat = 4001,
    kCampaignNoSupplier = 4002,
    kCampaignNoArea = 4003,
    kCampaignNoAmount = 4004,
    kCampaignNoSegment = 4005,
    kCampaignWrongSupplier = 4006,
    kCampaignOutOfStock = 4007,
    kCampaignProductChanged = 4008,
    kCampaignPriceChanged = 4009,
    kCampaignNoCash = 4010,
    kCampaignPictureTooLarge = 5001,
    kCampaignEmptyPost = 5002,
    kCampaignPictureFormat = 5003,
};

using CampaignAnswer = std::optional<json::object>;

// Every refusal in this file goes through MallServer::errorAnswer with one of the codes above.
json::object campaignRefuse(int code, const QString &message)
{
    return MallServer::errorAnswer(code, message);
}

// Reread on every call. A file that is not an object reads as empty, so the lookups below yield
// empty lists and objects instead of failing.
json::object campaignData(const MallServer *s)
{
    const json::value data = s->dataFile(kCampaignDataFile);
    return data.is_object() ? data.as_object() : json::object{};
}

// A copy, so that it may be read off a temporary object.
json::array campaignArray(const json::object &o, const char *key)
{
    const json::value *v = o.if_contains(key);
    return v && v->is_array() ? v->as_array() : json::array{};
}

// Copies like campaignArray; a missing or non-object key gives an empty object, which callers test
// with empty().
json::object campaignObject(const json::object &o, const char *key)
{
    const json::value *v = o.if_contains(key);
    return v && v->is_object() ? v->as_object() : json::object{};
}

QString campaignField(const json::object &o, const char *key)
{
    return qstr(o.if_contains(key));
}

// The first of `keys` the request lacks or sends empty, as the refusal to send back.
CampaignAnswer campaignMissing(const MallRequest &r, std::initializer_list<const char *> keys)
{
    // Keys are checked in the given order, so the message names the first one missing; a key sent
    // empty counts as missing.
    for (const char *key : keys)
        if (r.param(QLatin1String(key)).isEmpty())
            return campaignRefuse(kCampaignBadParam, QStringLiteral("缺少参数: %1").arg(QLatin1String(key)));
    return std::nullopt;
}

// Decimal money text ("49.75", "50") in cents; nullopt when it is not one.
std::optional<qint64> campaignCents(const QString &text)
{
    // One to nine whole digits and an optional one or two decimals. "49.75" gives 4975; "50" gives
    // 5000; "49.5" pads its fraction to "50" and gives 4950; "-1", "1.234" and ".5" give nullopt.
    static const QRegularExpression money(QStringLiteral("^([0-9]{1,9})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = money.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString fraction = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return m.captured(1).toLongLong() * 100 + fraction.toLongLong();
}

bool campaignIsMobile(const QString &text)
{
    // Eleven digits, the first of them 1.
    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    return mobile.match(text).hasMatch();
}

bool campaignIsIdCard(const QString &text)
{
    // Eighteen characters: seventeen digits, then a digit or an X in either case.
    static const QRegularExpression idCard(QStringLiteral("^[0-9]{17}[0-9Xx]$"));
    return idCard.match(text).hasMatch();
}

// The answers show the first and last digits of identity-card and phone numbers only.
QString campaignMasked(const QString &text, int head, int tail)
{
    // Text no longer than head plus tail is returned unmasked; "ABCDEFGHIJ" with 3 and 4 gives
    // "ABC***GHIJ".
    if (text.size() <= head + tail)
        return text;
    return text.left(head) + QString(text.size() - head - tail, QLatin1Char('*')) + text.right(tail);
}

// Page and page size of a list request: defaults 1 and 10, refused outside 1.. and 1..50.
std::optional<std::pair<int, int>> campaignPaging(const MallRequest &r, const char *pageKey, const char *sizeKey)
{
    // ok stays true when a value is empty and its default is used. Text that is not a whole
    // number, or lies outside its range, refuses the whole request. So ps=51 or pn=0 fails, while
    // an empty pn with ps=20 gives (1, 20).
    bool ok = true;
    const QString pageText = r.param(QLatin1String(pageKey));
    const QString sizeText = r.param(QLatin1String(sizeKey));
    const int page = pageText.isEmpty() ? 1 : pageText.toInt(&ok);
    if (!ok || page < 1)
        return std::nullopt;
    const int size = sizeText.isEmpty() ? kCampaignDefaultPageSize : sizeText.toInt(&ok);
    if (!ok || size < 1 || size > kCampaignMaxPageSize)
        return std::nullopt;
    return std::make_pair(page, size);
}

json::array campaignSlice(const QList<json::object> &all, int page, int size)
{
    json::array out;
    // Page p covers indices (p-1)*size up to p*size-1, and a page past the end gives an empty
    // array. With 12 items of size 10, page 2 holds two and page 3 none.
    for (qsizetype i = qsizetype(page - 1) * size; i < all.size() && i < qsizetype(page) * size; ++i)
        out.push_back(all.at(i));
    return out;
}

json::array campaignSlice(const json::array &all, int page, int size)
{
    // Non-object entries are dropped before paging, so they neither show nor take a place on a
    // page.
    QList<json::object> objects;
    for (const json::value &v : all)
        if (v.is_object())
            objects.append(v.as_object());
    return campaignSlice(objects, page, size);
}

QString campaignPageCount(qsizetype total, int size)
{
    // Rounds up: 21 items of size 10 make 3 pages, and no items make 0.
    return QString::number((total + size - 1) / size);
}

QString campaignDate(const MallServer *s, const char *format = "yyyy-MM-dd HH:mm:ss")
{
    // The server clock shown in the host's local time.
    return QDateTime::fromSecsSinceEpoch(s->now()).toString(QLatin1String(format));
}

// ---------------------------------------------------------------- daily flash and magazine

json::value campaignDailyFlash(const MallServer *s, const MallRequest &r)
{
    const auto paging = campaignPaging(r, "pn", "ps");
    if (!paging)
        return campaignRefuse(kCampaignBadParam, QStringLiteral("参数错误: pn/ps"));
    const json::array all = campaignArray(campaignData(s), "daily_flash");
    const auto [page, size] = *paging;
    // total and page_count count every entry of daily_flash, including any non-object entries that
    // campaignSlice leaves out.
    return json::object{{"pageinfo", json::object{{"total", jstr(QString::number(all.size()))},
                                                  {"page", jstr(QString::number(page))},
                                                  {"pagesize", jstr(QString::number(size))},
                                                  {"page_count", jstr(campaignPageCount(all.size(), size))}}},
                        {"products", campaignSlice(all, page, size)}};
}

json::value campaignMagazines(const MallServer *s)
{
    // Returned whole, without paging.
    return json::object{{"result", campaignArray(campaignData(s), "magazines")}};
}

// ---------------------------------------------------------------- lottery

json::object campaignLotteryForAnswer(json::object order)
{
    // Masks all but the first six and last four characters of the identity number; the phone is
    // left as stored.
    order["id_card"] = jstr(campaignMasked(campaignField(order, "id_card"), 6, 4));
    return order;
}

json::value campaignLotteryOrders(MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    const auto paging = campaignPaging(r, "page", "pagesize");
    if (!paging)
        return campaignRefuse(kCampaignBadParam, QStringLiteral("参数错误: page/pagesize"));
    // The store keeps orders newest first, so page 1 shows the latest orders.
    const QList<json::object> orders = store->lotteryOrders(custid);
    json::array list;
    for (const json::value &v : campaignSlice(orders, paging->first, paging->second))
        list.push_back(campaignLotteryForAnswer(v.as_object()));
    // The total is a number in this answer.
    return json::object{{"pageinfo", json::object{{"total", std::int64_t(orders.size())},
                                                  {"page", jstr(QString::number(paging->first))},
                                                  {"pagesize", jstr(QString::number(paging->second))}}},
                        {"order_list", std::move(list)}};
}

json::value campaignLotteryStatus(MallCampaignStore *store, const QString &custid)
{
    const QList<json::object> orders = store->lotteryOrders(custid);
    // Answers "0" with no details when the shopper has no order. Otherwise the details come from
    // the newest order, which is first because orders are prepended.
    if (orders.isEmpty())
        return json::object{{"user_status", "0"}};
    const json::object &last = orders.first();
    return json::object{{"user_status", "1"},
                        {"cust_name", jstr(campaignField(last, "cust_name"))},
                        {"id_card", jstr(campaignMasked(campaignField(last, "id_card"), 6, 4))},
                        {"win_tel", jstr(campaignMasked(campaignField(last, "win_mobile"), 3, 4))}};
}

json::object campaignLotteryClass(const MallServer *s, const QString &lotid)
{
    // Matched on the request's lotid text. No match gives an empty object, which
    // campaignLotteryCheck refuses with kCampaignLotteryClass.
    for (const json::value &v : campaignArray(campaignObject(campaignData(s), "lottery"), "classes"))
        if (v.is_object() && campaignField(v.as_object(), "lotid") == lotid)
            return v.as_object();
    return {};
}

// The submission's checks, in order; nullopt when it may be placed.
CampaignAnswer campaignLotteryCheck(const MallRequest &r, const json::object &lotteryClass)
{
    if (auto missing = campaignMissing(r, {"lotid", "LotteryNo", "MultiNum", "clisolutionMoney", "cust_name",
                                           "id_card", "win_tel"}))
        return missing;
    if (lotteryClass.empty())
        return campaignRefuse(kCampaignLotteryClass, QStringLiteral("彩种不存在"));
    if (!campaignIsIdCard(r.param(QStringLiteral("id_card"))))
        return campaignRefuse(kCampaignLotteryIdCard, QStringLiteral("身份证号码格式不正确"));
    if (!campaignIsMobile(r.param(QStringLiteral("win_tel"))))
        return campaignRefuse(kCampaignLotteryMobile, QStringLiteral("手机号码格式不正确"));
    if (r.param(QStringLiteral("hidAgreement")) != QLatin1String("1"))
        return campaignRefuse(kCampaignLotteryAgreement, QStringLiteral("请先同意代购协议"));
    const int multiple = r.param(QStringLiteral("MultiNum")).toInt();
    // Bets are the ';'-separated entries of LotteryNo, so "a;b" counts as two; the entries
    // themselves are not otherwise checked.
    const qint64 bets = r.param(QStringLiteral("LotteryNo")).count(QLatin1Char(';')) + 1;
    const auto price = campaignCents(campaignField(lotteryClass, "price"));
    const auto paid = campaignCents(r.param(QStringLiteral("clisolutionMoney")));
    // The paid amount must equal price × bets × multiple exactly, in cents. With price "2", two
    // bets and MultiNum 3: 200×2×3 = 1200 cents, so "12" or "12.00" passes and "12.01" is refused.
    // A class price that is not money text refuses every submission.
    if (multiple < 1 || multiple > kCampaignLotteryMaxMultiple || !price || !paid || *paid != *price * bets * multiple)
        return campaignRefuse(kCampaignLotteryAmount, QStringLiteral("投注金额不符"));
    return std::nullopt;
}

json::value campaignLotterySubmit(const MallServer *s, MallCampaignStore *store, const MallRequest &r,
                                  const QString &custid)
{
    const json::object lotteryClass = campaignLotteryClass(s, r.param(QStringLiteral("lotid")));
    if (auto refused = campaignLotteryCheck(r, lotteryClass))
        return *refused;
    // campaignLotteryCheck already required this amount to parse, so the optional holds a value;
    // it is reformatted as money text.
    const QString total = mallMoneyText(*campaignCents(r.param(QStringLiteral("clisolutionMoney"))));
    const QString orderId = store->locked([&](MallCampaignStore::State &st) {
        // The id is the server date followed by the shared counter padded to three digits, so
        // counter 7 gives the suffix 007; past 999 the suffix simply grows longer.
        return QStringLiteral("L%1%2").arg(campaignDate(s, "yyyyMMdd")).arg(st.nextId++, 3, 10, QLatin1Char('0'));
    });
    // Stored with the full identity number; it is masked only when read back.
    json::object order{{"order_id", jstr(orderId)},
                       {"order_creation_date", jstr(campaignDate(s))},
                       {"lottery_class_name", jstr(campaignField(lotteryClass, "lottery_class_name"))},
                       {"lottery_period", jstr(campaignField(lotteryClass, "lottery_period"))},
                       {"lottery_open_status", "0"},
                       {"order_status_code", "1"},
                       {"order_status_name", "待开奖"},
                       {"order_total", jstr(total)},
                       {"cust_name", jstr(r.param(QStringLiteral("cust_name")))},
                       {"lottery_class_id", jstr(campaignField(lotteryClass, "lottery_class_id"))},
                       {"id_card", jstr(r.param(QStringLiteral("id_card")))},
                       {"win_mobile", jstr(r.param(QStringLiteral("win_tel")))},
                       {"win_amount", ""},
                       {"MultiNum", jstr(r.param(QStringLiteral("MultiNum")))},
                       {"lottery_details", jstr(r.param(QStringLiteral("LotteryNo")))},
                       {"win_lottery_num", ""}};
    // Prepended so the newest order comes first, matching the seeded order. The id and the order
    // are taken in separate locked() calls.
    store->locked([&](MallCampaignStore::State &st) { st.lotteryOrders[custid].prepend(order); });
    return json::object{{"submit_result", "1"}, {"order_id", jstr(orderId)}, {"order_total", jstr(total)}};
}

json::value campaignLotteryDetail(MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    if (auto missing = campaignMissing(r, {"order_id"}))
        return *missing;
    // Only this shopper's orders are searched, so another shopper's order id answers "not found".
    for (const json::object &order : store->lotteryOrders(custid))
        if (campaignField(order, "order_id") == r.param(QStringLiteral("order_id")))
            return json::object{{"order", campaignLotteryForAnswer(order)}};
    return campaignRefuse(kCampaignLotteryNoOrder, QStringLiteral("订单不存在"));
}

// ---------------------------------------------------------------- shake campaign

json::object campaignWaggle(const MallServer *s)
{
    return campaignObject(campaignData(s), "waggle");
}

int campaignDrawsAllowed(const json::object &waggle)
{
    const json::value *v = waggle.if_contains("total_times");
    // Only an integer total_times counts; a missing key or any other JSON type allows no draws.
    return v && v->is_int64() ? int(v->as_int64()) : 0;
}

json::value campaignWaggleConfig(const MallServer *s, MallCampaignStore *store, const MallRequest &r)
{
    const json::object waggle = campaignWaggle(s);
    const int total = campaignDrawsAllowed(waggle);
    QString custid;
    // Signing in is optional here; a signed-out request sees left_times equal to total_times.
    const bool signedIn = !mallRequireSignIn(*s, r, &custid);
    const int used = signedIn ? store->locked([&](MallCampaignStore::State &st) { return st.drawsUsed.value(custid); }) : 0;
    return json::object{{"activity_name", jstr(campaignField(waggle, "activity_name"))},
                        {"begin_time", jstr(campaignField(waggle, "begin_time"))},
                        {"end_time", jstr(campaignField(waggle, "end_time"))},
                        {"rule", jstr(campaignField(waggle, "rule"))},
                        {"total_times", jstr(QString::number(total))},
                        {"left_times", jstr(QString::number(std::max(0, total - used)))}};
}

json::value campaignWaggleDraw(MallServer *s, MallCampaignStore *store, const QString &custid)
{
    const json::object waggle = campaignWaggle(s);
    const json::array prizes = campaignArray(waggle, "prizes");
    const int total = campaignDrawsAllowed(waggle);
    // The count is checked and raised, and the prize chosen, within one locked() call.
    std::optional<json::object> drawn = store->locked([&](MallCampaignStore::State &st) -> std::optional<json::object> {
        const int used = st.drawsUsed.value(custid);
        if (used >= total || prizes.empty())
            return std::nullopt;
        st.drawsUsed[custid] = used + 1;
        // Prizes are handed out in turn by the draw count: with 3 prizes, the fifth draw (used =
        // 4) gets index 1.
        json::object prize = prizes.at(std::size_t(used) % prizes.size()).as_object();
        if (campaignField(prize, "prize_type") == QLatin1String("coupon")) {
            // A coupon prize gets an apply id made of "A", the shopper id and the shared counter
            // padded to four digits. It is recorded unbound, and only waggle_bind_coupon binds it.
            const QString applyId = QStringLiteral("A%1%2").arg(custid).arg(st.nextId++, 4, 10, QLatin1Char('0'));
            st.wonPrizes.insert(applyId, {custid, prize, false});
            prize["apply_id"] = jstr(applyId);
        }
        prize["total_times"] = jstr(QString::number(total));
        // used is the count before this draw, so the last allowed draw reports 0 left.
        prize["left_times"] = jstr(QString::number(total - used - 1));
        return prize;
    });
    if (!drawn)
        return campaignRefuse(kCampaignDrawsUsedUp, QStringLiteral("今天的机会已用完，明天再来吧"));
    // The phone lookup and code sending happen after locked() returns. No phone, or a send that is
    // not CodeSend::Sent, gives captcha_sent "0", but the prize stays drawn; sendCode receives the
    // server time in milliseconds.
    if (drawn->contains("apply_id")) {
        // The code that binds the coupon goes to the shopper's phone.
        MallAccountStore *accounts = MallAccountStore::of(s);
        const auto account = accounts->accountById(custid);
        const QString phone = account ? account->text("phone") : QString();
        const bool sent = !phone.isEmpty() &&
                          accounts->sendCode(phone, s->now() * 1000) == MallAccountStore::CodeSend::Sent;
        (*drawn)["captcha_sent"] = sent ? "1" : "0";
    }
    return *drawn;
}

json::value campaignWaggleBind(MallServer *s, MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    if (auto missing = campaignMissing(r, {"apply_id", "captcha"}))
        return *missing;
    const QString applyId = r.param(QStringLiteral("apply_id"));
    const auto prize = store->locked([&](MallCampaignStore::State &st) -> std::optional<MallCampaignStore::WonPrize> {
        // An apply id won by another shopper is answered as if it did not exist.
        if (!st.wonPrizes.contains(applyId) || st.wonPrizes.value(applyId).custid != custid)
            return std::nullopt;
        return st.wonPrizes.value(applyId);
    });
    if (!prize)
        return campaignRefuse(kCampaignNoPrize, QStringLiteral("奖品不存在"));
    // Refusals come in order: unknown prize, then already bound, then a code that checkCode
    // rejects for the account's phone.
    if (prize->bound)
        return campaignRefuse(kCampaignPrizeBound, QStringLiteral("优惠券已领取"));
    const auto account = MallAccountStore::of(s)->accountById(custid);
    const QString phone = account ? account->text("phone") : QString();
    if (phone.isEmpty() || !MallAccountStore::of(s)->checkCode(phone, r.param(QStringLiteral("captcha")), true))
        return campaignRefuse(kCampaignWrongCaptcha, QStringLiteral("验证码错误"));
    // Marks the coupon bound, so a second bind is refused with kCampaignPrizeBound.
    store->locked([&](MallCampaignStore::State &st) { st.wonPrizes[applyId].bound = true; });
    return json::object{{"bind_result", "1"},
                        {"coupon_name", jstr(campaignField(prize->prize, "coupon_name"))},
                        {"coupon_value", jstr(campaignField(prize->prize, "coupon_value"))}};
}

// ---------------------------------------------------------------- phone top-up

struct CampaignTopUp {
    json::object data;   // "recharge" of the data file

    // The first supplier whose supplier_id matches, or an empty object when none does.
    json::object supplierById(const QString &id) const
    {
        for (const json::value &v : campaignArray(data, "suppliers"))
            if (v.is_object() && campaignField(v.as_object(), "supplier_id") == id)
                return v.as_object();
        return {};
    }
    // The first supplier in file order that has a prefix the phone starts with wins, so a shorter
    // prefix listed earlier hides a longer one listed later.
    json::object supplierOfPhone(const QString &phone) const
    {
        for (const json::value &v : campaignArray(data, "suppliers"))
            for (const json::value &prefix : campaignArray(v.as_object(), "prefixes"))
                if (phone.startsWith(qstr(&prefix)))
                    return v.as_object();
        return {};
    }
    json::object areaById(const QString &id) const
    {
        for (const json::value &v : campaignArray(data, "areas"))
            if (v.is_object() && campaignField(v.as_object(), "location_area_id") == id)
                return v.as_object();
        return {};
    }
    // The area of a number: the sample spreads numbers over its areas by digits 4 to 7.
    json::object areaOfPhone(const QString &phone) const
    {
        const json::array areas = campaignArray(data, "areas");
        // mid(3, 4) takes the fourth to seventh characters. If those are "1234" and there are 3
        // areas, 1234 % 3 = 1 picks the second area; no areas gives an empty object.
        return areas.empty() ? json::object{} : areas.at(std::size_t(phone.mid(3, 4).toInt()) % areas.size()).as_object();
    }
    // Amounts as text in file order; both validation and the answer's '|' list use this text.
    QStringList amounts() const
    {
        QStringList out;
        for (const json::value &v : campaignArray(data, "amounts"))
            out.append(qstr(&v));
        return out;
    }
    // Matched on supplier and amount text only; the area plays no part.
    bool outOfStock(const QString &supplierId, const QString &amount) const
    {
        for (const json::value &v : campaignArray(data, "out_of_stock"))
            if (campaignField(v.as_object(), "supplier_id") == supplierId &&
                campaignField(v.as_object(), "charge_amount") == amount)
                return true;
        return false;
    }
    // The face value at the carrier's rate, in cents (half a cent up).
    static qint64 priceCents(const json::object &supplier, const QString &amount)
    {
        // amount × 100 × per_mille / 1000, rounded half up. Amount 50 at 995 gives 5000 × 995 =
        // 4975000, plus 500, divided by 1000 = 4975 cents, i.e. 49.75. Without an integer
        // per_mille the rate is 1000, the face value.
        const json::value *rate = supplier.if_contains("per_mille");
        const qint64 perMille = rate && rate->is_int64() ? rate->as_int64() : 1000;
        return (amount.toLongLong() * 100 * perMille + 500) / 1000;
    }
    // "lowest-highest" price of the amounts over all carriers.
    QString priceRange(const QStringList &ofAmounts) const
    {
        // -1 means nothing seen yet, so with no suppliers or no amounts the range is an empty
        // string.
        qint64 low = -1, high = -1;
        for (const json::value &v : campaignArray(data, "suppliers"))
            for (const QString &amount : ofAmounts) {
                const qint64 p = priceCents(v.as_object(), amount);
                low = low < 0 ? p : std::min(low, p);
                high = std::max(high, p);
            }
        return low < 0 ? QString() : mallMoneyText(low) + QLatin1Char('-') + mallMoneyText(high);
    }
    static QString productId(const QString &supplierId, const QString &areaId, const QString &amount)
    {
        // Concatenates supplier id, area id and the amount padded to four digits: supplier 1, area
        // 10 and amount 50 give R1100050. recharge_make_order recomputes this and refuses a
        // product_id that differs.
        return QStringLiteral("R%1%2%3").arg(supplierId, areaId).arg(amount.toInt(), 4, 10, QLatin1Char('0'));
    }
};

CampaignTopUp campaignTopUp(const MallServer *s)
{
    return {campaignObject(campaignData(s), "recharge")};
}

// A carrier, area and amount the top-up offers; nullopt when all three are good.
CampaignAnswer campaignTopUpChoice(const CampaignTopUp &t, const QString &supplierId, const QString &areaId,
                                   const QString &amount)
{
    // Checked in this order, each with its own code. The amount must match one listed amount text
    // exactly, so "50.0" is refused when "50" is listed.
    if (t.supplierById(supplierId).empty())
        return campaignRefuse(kCampaignNoSupplier, QStringLiteral("运营商不存在"));
    if (t.areaById(areaId).empty())
        return campaignRefuse(kCampaignNoArea, QStringLiteral("地区不存在"));
    if (!t.amounts().contains(amount))
        return campaignRefuse(kCampaignNoAmount, QStringLiteral("不支持该面额"));
    return std::nullopt;
}

json::value campaignRechargePrice(const MallServer *s, const MallRequest &r)
{
    const CampaignTopUp t = campaignTopUp(s);
    // Without any of the three keys the answer covers all amounts; sending even one of them
    // requires all three.
    const bool asksPrice = r.hasParam(QStringLiteral("supplier_id")) || r.hasParam(QStringLiteral("area_id")) ||
                           r.hasParam(QStringLiteral("charge_amount"));
    if (!asksPrice)
        return json::object{{"is_outofstock", "0"},
                            {"default_charge_amount", jstr(campaignField(t.data, "default_charge_amount"))},
                            {"sale_price_range", jstr(t.priceRange(t.amounts()))},
                            {"charge_amount_list", jstr(t.amounts().join(QLatin1Char('|')))}};
    if (auto missing = campaignMissing(r, {"supplier_id", "area_id", "charge_amount"}))
        return *missing;
    const QString supplierId = r.param(QStringLiteral("supplier_id"));
    const QString areaId = r.param(QStringLiteral("area_id"));
    const QString amount = r.param(QStringLiteral("charge_amount"));
    if (auto refused = campaignTopUpChoice(t, supplierId, areaId, amount))
        return *refused;
    // is_outofstock only reports the state here; the order step is where it refuses.
    return json::object{{"is_outofstock", t.outOfStock(supplierId, amount) ? "1" : "0"},
                        {"sale_price_range", jstr(t.priceRange({amount}))},
                        {"sale_price", jstr(mallMoneyText(CampaignTopUp::priceCents(t.supplierById(supplierId), amount)))},
                        {"product_id", jstr(CampaignTopUp::productId(supplierId, areaId, amount))}};
}

json::value campaignPhoneLocation(const MallServer *s, const MallRequest &r)
{
    if (auto missing = campaignMissing(r, {"phone_number"}))
        return *missing;
    const QString phone = r.param(QStringLiteral("phone_number"));
    if (!campaignIsMobile(phone))
        return campaignRefuse(kCampaignPhoneFormat, QStringLiteral("手机号码格式不正确"));
    const CampaignTopUp t = campaignTopUp(s);
    const json::object supplier = t.supplierOfPhone(phone);
    // A valid number with no matching prefix is refused with kCampaignNoSegment. The area comes
    // from areaOfPhone and is empty only when the file lists no areas.
    if (supplier.empty())
        return campaignRefuse(kCampaignNoSegment, QStringLiteral("暂不支持该号段"));
    const json::object area = t.areaOfPhone(phone);
    return json::object{{"input_phone_num", jstr(phone)},
                        {"location_area_id", jstr(campaignField(area, "location_area_id"))},
                        {"location_area_name", jstr(campaignField(area, "location_area_name"))},
                        {"supplier_id", jstr(campaignField(supplier, "supplier_id"))},
                        {"supplier_name", jstr(campaignField(supplier, "supplier_name"))}};
}

// The balance the shopper still has for top-ups, in cents.
qint64 campaignCashLeft(const MallServer *s, MallCampaignStore *store, const QString &custid)
{
    const auto account = MallAccountStore::of(s)->accountById(custid);
    // Cash text that is not money reads as 0, and the result never goes below 0 even if more has
    // been used than the account now holds.
    const qint64 cash = account ? campaignCents(account->text("cust_cash")).value_or(0) : 0;
    const qint64 used = store->locked([&](MallCampaignStore::State &st) { return st.cashUsedCents.value(custid); });
    return std::max<qint64>(0, cash - used);
}

json::value campaignCustCash(const MallServer *s, MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    if (auto missing = campaignMissing(r, {"sale_price", "phone_number"}))
        return *missing;
    const auto price = campaignCents(r.param(QStringLiteral("sale_price")));
    if (!price || *price <= 0)
        return campaignRefuse(kCampaignBadParam, QStringLiteral("参数错误: sale_price"));
    if (!campaignIsMobile(r.param(QStringLiteral("phone_number"))))
        return campaignRefuse(kCampaignPhoneFormat, QStringLiteral("手机号码格式不正确"));
    // The usable cash is capped by both price and balance. A price of 49.75 with 30.00 left offers
    // 30.00 and the flag "1"; no balance gives "0.00" and "0".
    const qint64 usable = std::min(*price, campaignCashLeft(s, store, custid));
    return json::object{{"cust_cash_amount", jstr(mallMoneyText(usable))},
                        {"if_validate_cust_cash", usable > 0 ? "1" : "0"}};
}

// The order's checks against what the other top-up answers named; nullopt when it may be placed.
CampaignAnswer campaignMakeOrderCheck(const CampaignTopUp &t, const MallRequest &r, qint64 cashLeft, qint64 *usedCents)
{
    // Checks run in this order, each with its own code; *usedCents is written only once every
    // check before the cash step has passed.
    if (auto missing = campaignMissing(r, {"supplier_id", "area_id", "charge_amount", "phone_number", "sale_price",
                                           "product_id"}))
        return missing;
    const QString supplierId = r.param(QStringLiteral("supplier_id"));
    const QString amount = r.param(QStringLiteral("charge_amount"));
    const QString phone = r.param(QStringLiteral("phone_number"));
    if (auto refused = campaignTopUpChoice(t, supplierId, r.param(QStringLiteral("area_id")), amount))
        return refused;
    if (!campaignIsMobile(phone))
        return campaignRefuse(kCampaignPhoneFormat, QStringLiteral("手机号码格式不正确"));
    // The carrier found from the phone's prefix must be the supplier sent; an unknown prefix never
    // matches.
    if (campaignField(t.supplierOfPhone(phone), "supplier_id") != supplierId)
        return campaignRefuse(kCampaignWrongSupplier, QStringLiteral("号码与运营商不符"));
    if (t.outOfStock(supplierId, amount))
        return campaignRefuse(kCampaignOutOfStock, QStringLiteral("该面额暂时缺货"));
    if (r.param(QStringLiteral("product_id")) != CampaignTopUp::productId(supplierId, r.param(QStringLiteral("area_id")), amount))
        return campaignRefuse(kCampaignProductChanged, QStringLiteral("商品已变更，请重新选择"));
    const qint64 price = CampaignTopUp::priceCents(t.supplierById(supplierId), amount);
    // Compares an optional with a number, so an unparsable sale_price never matches and is refused
    // as a changed price.
    if (campaignCents(r.param(QStringLiteral("sale_price"))) != price)
        return campaignRefuse(kCampaignPriceChanged, QStringLiteral("价格已变更，请重新选择"));
    *usedCents = 0;
    // Paying with cash is optional; when it is used, the amount must be positive and no more than
    // the lower of the price and what is left.
    if (r.param(QStringLiteral("if_used_cust_cash")) == QLatin1String("1")) {
        const auto used = campaignCents(r.param(QStringLiteral("used_cust_cash_amount")));
        if (!used || *used <= 0 || *used > std::min(price, cashLeft))
            return campaignRefuse(kCampaignNoCash, QStringLiteral("账户余额不足"));
        *usedCents = *used;
    }
    return std::nullopt;
}

json::value campaignMakeOrder(const MallServer *s, MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    // Only POST may place an order, and this is checked before anything else.
    if (r.method != "POST")
        return campaignRefuse(kCampaignBadParam, QStringLiteral("请使用POST提交订单"));
    const CampaignTopUp t = campaignTopUp(s);
    qint64 used = 0;
    if (auto refused = campaignMakeOrderCheck(t, r, campaignCashLeft(s, store, custid), &used))
        return *refused;
    // Already parsed and matched to the carrier price by campaignMakeOrderCheck.
    const qint64 price = *campaignCents(r.param(QStringLiteral("sale_price")));
    // 49.75 with 30.00 of cash leaves 19.75 to pay. An order covered wholly by cash is marked as
    // recharged at once, with its success date.
    const qint64 payable = price - used;
    const QString orderId = store->locked([&](MallCampaignStore::State &st) {
        return QStringLiteral("R%1%2").arg(campaignDate(s, "yyyyMMdd")).arg(st.nextId++, 3, 10, QLatin1Char('0'));
    });
    json::object order{{"order_id", jstr(orderId)},
                       {"cust_id", jstr(custid)},
                       {"order_creation_date", jstr(campaignDate(s))},
                       {"order_recharge_mobile", jstr(r.param(QStringLiteral("phone_number")))},
                       {"order_status_code", payable > 0 ? "1" : "2"},
                       {"order_status_name", payable > 0 ? "待支付" : "充值成功"},
                       {"face_value", jstr(r.param(QStringLiteral("charge_amount")))},
                       {"order_total", jstr(mallMoneyText(price))},
                       {"recharge_success_date", payable > 0 ? jstr(QString()) : jstr(campaignDate(s))},
                       {"payable_amount", jstr(mallMoneyText(payable))}};
    // The order and the cash use are recorded in one locked() call, so the balance that
    // recharge_cust_cash reports drops by the amount used.
    store->locked([&](MallCampaignStore::State &st) {
        st.rechargeOrders[custid].prepend(order);
        st.cashUsedCents[custid] += used;
    });
    return json::object{{"generate_order_result", "1"}, {"order_id", jstr(orderId)}, {"payable_amount", jstr(mallMoneyText(payable))}};
}

json::value campaignRechargeOrders(MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    const auto paging = campaignPaging(r, "page", "page_size");
    if (!paging)
        return campaignRefuse(kCampaignBadParam, QStringLiteral("参数错误: page/page_size"));
    const QList<json::object> orders = store->rechargeOrders(custid);
    // orders_count is text here, unlike the lottery list's numeric total.
    json::object o{{"orders_count", jstr(QString::number(orders.size()))},
                   {"page_data", json::object{{"page", jstr(QString::number(paging->first))},
                                              {"pagesize", jstr(QString::number(paging->second))},
                                              {"page_count", jstr(campaignPageCount(orders.size(), paging->second))}}}};
    // A page without orders carries no list at all.
    json::array list = campaignSlice(orders, paging->first, paging->second);
    if (!list.empty())
        o["order_list"] = std::move(list);
    return o;
}

// ---------------------------------------------------------------- topic post

CampaignAnswer campaignPictureCheck(const mallhttp::MultipartPart &part)
{
    // A file part must be named image_file[N], be sent as image/jpeg and begin with the JPEG start
    // bytes, or it is refused with kCampaignPictureFormat; the size limit is checked only after
    // the format passes.
    static const QRegularExpression fileKey(QStringLiteral("^image_file\\[[0-9]+\\]$"));
    if (!fileKey.match(QString::fromUtf8(part.name)).hasMatch() || part.contentType != "image/jpeg" ||
        !part.data.startsWith("\xFF\xD8\xFF"))
        return campaignRefuse(kCampaignPictureFormat, QStringLiteral("图片格式不正确"));
    if (part.data.size() > kMallTopicPictureMaxBytes)
        return campaignRefuse(kCampaignPictureTooLarge, QStringLiteral("图片不能超过2M"));
    return std::nullopt;
}

json::value campaignTopicPost(MallCampaignStore *store, const MallRequest &r, const QString &custid)
{
    const QByteArray contentType = r.header("Content-Type");
    // The content type is matched case-insensitively as a prefix, so a boundary parameter after it
    // is allowed.
    if (r.method != "POST" || !contentType.toLower().startsWith("multipart/form-data"))
        return campaignRefuse(kCampaignBadParam, QStringLiteral("请使用multipart/form-data提交"));
    if (auto missing = campaignMissing(r, {"topic_id"}))
        return *missing;
    // Every part of the body is parsed and kept with the post, including fields that are not
    // files.
    MallCampaignStore::TopicPost post{custid, r.param(QStringLiteral("topic_id")), r.param(QStringLiteral("content")),
                                      mallhttp::multipartParts(contentType, r.body)};
    qsizetype pictures = 0;
    for (const mallhttp::MultipartPart &part : post.parts) {
        // Only file parts are checked and counted; the first bad picture refuses the whole post,
        // and nothing is stored.
        if (!part.isFile)
            continue;
        if (auto refused = campaignPictureCheck(part))
            return *refused;
        ++pictures;
    }
    // A post needs at least one picture or content that is not blank.
    if (pictures == 0 && post.content.trimmed().isEmpty())
        return campaignRefuse(kCampaignEmptyPost, QStringLiteral("内容不能为空"));
    // The post is appended and its id is taken from the shared counter in one locked() call.
    const qint64 id = store->locked([&](MallCampaignStore::State &st) {
        st.topicPosts.append(post);
        return st.nextId++;
    });
    return json::object{{"original_id", jstr(QString::number(id))}, {"image_count", jstr(QString::number(pictures))}};
}

// Registers a signed action that needs a signed-in shopper.
void campaignShopperAction(MallServer &server, const char *name,
                           std::function<json::value(const MallRequest &, const QString &custid)> handler)
{
    MallServer *s = &server;
    // mallRequireSignIn's refusal is passed back unchanged, whereas the address actions replace it
    // with their own.
    server.registerAction(QLatin1String(name), true, [s, handler](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        return handler(r, custid);
    });
}

} // namespace

// The object name lets of() find the store among the server's children; it is set in the
// constructor, so the store can be found as soon as it exists.
MallCampaignStore::MallCampaignStore(MallServer *server) : QObject(server), m_server(server)
{
    setObjectName(QStringLiteral("MallCampaignStore"));
}

MallCampaignStore *MallCampaignStore::of(const MallServer *server)
{
    return server ? server->findChild<MallCampaignStore *>(QStringLiteral("MallCampaignStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Runs under m_mutex from the read methods and is const because those reads are const. The seeded
// flag makes it run once per store, and it fills only lottery and recharge orders.
void MallCampaignStore::seedLocked() const
{
    if (m_state.seeded)
        return;
    m_state.seeded = true;
    const json::object data = campaignData(m_server);
    const auto seed = [](const json::object &byShopper, QMap<QString, QList<json::object>> &into) {
        for (const auto &kv : byShopper) {
            const QString custid = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            if (!kv.value().is_array())
                continue;
            // The sample lists them oldest first; the answers show the newest first.
            for (const json::value &order : kv.value().as_array())
                if (order.is_object())
                    into[custid].prepend(order.as_object());
        }
    };
    // The keys under lottery.orders and recharge.orders are shopper ids; values that are not
    // arrays are skipped.
    seed(campaignObject(campaignObject(data, "lottery"), "orders"), m_state.lotteryOrders);
    seed(campaignObject(campaignObject(data, "recharge"), "orders"), m_state.rechargeOrders);
}

// Does not seed, since posts never come from the file.
QList<MallCampaignStore::TopicPost> MallCampaignStore::topicPosts() const
{
    QMutexLocker lock(&m_mutex);
    return m_state.topicPosts;
}

QList<json::object> MallCampaignStore::lotteryOrders(const QString &custid) const
{
    QMutexLocker lock(&m_mutex);
    seedLocked();
    // Returns a copy, newest first; an unknown shopper gives an empty list.
    return m_state.lotteryOrders.value(custid);
}

QList<json::object> MallCampaignStore::rechargeOrders(const QString &custid) const
{
    QMutexLocker lock(&m_mutex);
    seedLocked();
    return m_state.rechargeOrders.value(custid);
}

void registerCampaignActions(MallServer &server)
{
    MallServer *s = &server;
    // Owned by the server through its QObject parent; the handlers below capture the raw pointer.
    auto *store = new MallCampaignStore(s);
    // The flash list, magazines, lottery page link, shake configuration and top-up price and
    // location lookups need no shopper. Every action that reads or changes a shopper's state goes
    // through campaignShopperAction.
    server.registerAction(QStringLiteral("get_daily_flash_price"), true,
                          [s](const MallRequest &r) { return campaignDailyFlash(s, r); });
    server.registerAction(QStringLiteral("list_maz"), true, [s](const MallRequest &) { return campaignMagazines(s); });
    server.registerAction(QStringLiteral("lottery_redirect_to_html5"), true, [s](const MallRequest &) -> json::value {
        // The server's baseUrl followed by the H5 lottery page path.
        return json::object{{"redirect_url", jstr(s->baseUrl() + QStringLiteral("/h5/lottery.html"))}};
    });
    campaignShopperAction(server, "lottery_get_order_list",
                          [store](const MallRequest &r, const QString &c) { return campaignLotteryOrders(store, r, c); });
    campaignShopperAction(server, "lottery_get_user_status",
                          [store](const MallRequest &, const QString &c) { return campaignLotteryStatus(store, c); });
    campaignShopperAction(server, "lottery_submit_order", [s, store](const MallRequest &r, const QString &c) {
        return campaignLotterySubmit(s, store, r, c);
    });
    campaignShopperAction(server, "lottery_get_order_detail",
                          [store](const MallRequest &r, const QString &c) { return campaignLotteryDetail(store, r, c); });
    server.registerAction(QStringLiteral("waggle_get_config"), true,
                          [s, store](const MallRequest &r) { return campaignWaggleConfig(s, store, r); });
    campaignShopperAction(server, "waggle_draw",
                          [s, store](const MallRequest &, const QString &c) { return campaignWaggleDraw(s, store, c); });
    campaignShopperAction(server, "waggle_bind_coupon",
                          [s, store](const MallRequest &r, const QString &c) { return campaignWaggleBind(s, store, r, c); });
    server.registerAction(QStringLiteral("recharge_price"), true, [s](const MallRequest &r) { return campaignRechargePrice(s, r); });
    server.registerAction(QStringLiteral("recharge_phone_location"), true,
                          [s](const MallRequest &r) { return campaignPhoneLocation(s, r); });
    campaignShopperAction(server, "recharge_cust_cash",
                          [s, store](const MallRequest &r, const QString &c) { return campaignCustCash(s, store, r, c); });
    campaignShopperAction(server, "recharge_make_order",
                          [s, store](const MallRequest &r, const QString &c) { return campaignMakeOrder(s, store, r, c); });
    campaignShopperAction(server, "recharge_order_list",
                          [store](const MallRequest &r, const QString &c) { return campaignRechargeOrders(store, r, c); });
    campaignShopperAction(server, "iwant_add_original",
                          [store](const MallRequest &r, const QString &c) { return campaignTopicPost(store, r, c); });
}
