/*
 * Serves a signed-in shopper's coupons and gift cards. Each list is that shopper's entry in the
 * rewards samples, followed by whatever this server run has activated for them. Activation matches
 * a number and password against the activation samples and appends the entry's card and coupon
 * objects to per-shopper lists. Those lists live in one RewardsActivated, held by a shared pointer
 * that all three handlers capture. Its mutex guards the lists for the activation and for both
 * reads.
 */
#include "MallRewardsActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallServer.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QUrlQuery>

#include <memory>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

const QString kRewardsFile = QStringLiteral("rewards.json");
const QString kRewardsActivationFile = QStringLiteral("paycenter/cards.json");

// What shoppers activated, in order: the card or coupon objects added to their lists.
struct RewardsActivated {
    // Guards all three maps; the readers hold it while they join the activated items onto the
    // sample lists.
    QMutex mutex;
    QMap<QString, QStringList> numbers;            // custid -> activated numbers
    QMap<QString, json::array> cards;              // custid -> gift cards
    QMap<QString, json::array> coupons;            // custid -> coupons
};

json::object rewardsError(int code, const QString &message)
{
    return json::object{{"errorCode", code}, {"errorMsg", jstr(message)}};
}

// The shopper's list under `key` in the samples (empty when none).
json::array rewardsListOf(const MallServer &server, const QString &custid, const char *key)
{
    // The samples file is read on every call. A missing shopper, a missing key or a non-array
    // value yields an empty list rather than an error.
    const json::value all = server.dataFile(kRewardsFile);
    const json::object *o = all.if_object();
    const json::value *mine = o ? o->if_contains(custid.toStdString()) : nullptr;
    const json::value *list = mine && mine->is_object() ? mine->as_object().if_contains(key) : nullptr;
    return list && list->is_array() ? list->as_array() : json::array();
}

// Sums "remain_value" texts ("62.50", "￥62.50", a bare "￥" for nothing) in integer cents, so
// "62.50" + "0" is "62.50" exactly.
QString rewardsSumRemain(const json::array &cards)
{
    qint64 cents = 0;
    for (const json::value &card : cards) {
        QString text = card.is_object() ? qstr(card.as_object().if_contains("remain_value")) : QString();
        if (text.startsWith(QStringLiteral("￥")))
            text.remove(0, 1);
        const QStringList parts = text.split(QLatin1Char('.'));
        // This is the whole part times 100 plus the first two fraction digits, padded with zeros.
        // "62.5" gives 6200 + 50 = 6250, and a bare "￥" leaves an empty text that counts 0.
        cents += parts.value(0).toLongLong() * 100 + parts.value(1).leftJustified(2, QLatin1Char('0')).left(2).toLongLong();
    }
    // 6250 cents prints as "62.50". The remainder is zero-padded, so 605 cents prints as "6.05".
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

json::array rewardsJoined(json::array list, const json::array &more)
{
    for (const json::value &v : more)
        list.push_back(v);
    return list;
}

json::value rewardsActivate(MallServer &server, RewardsActivated &activated, const MallRequest &r)
{
    QString custid;
    if (auto refused = mallRequireSignIn(server, r, &custid))
        return *refused;
    // This is checked before the number is looked up, so a password in the query is refused even
    // when it is right.
    if (QUrlQuery(r.query).hasQueryItem(QStringLiteral("pwd")))
        return rewardsError(kMallRewardsPasswordInQueryCode, QStringLiteral("请使用POST提交密码"));
    const QString number = r.param(QStringLiteral("number")).trimmed();
    const json::value samples = server.dataFile(kRewardsActivationFile);
    const json::value *listed = samples.is_object() ? samples.as_object().if_contains("cards") : nullptr;
    const json::array *list = listed ? listed->if_array() : nullptr;
    for (const json::value &entry : list ? *list : json::array()) {
        if (!entry.is_object())
            continue;
        const json::object &c = entry.as_object();
        // An empty number never matches. The password param is compared as sent, without trimming,
        // while the number is trimmed.
        if (number.isEmpty() || qstr(c.if_contains("number")) != number || qstr(c.if_contains("pwd")) != r.param(QStringLiteral("pwd")))
            continue;
        // The lock is taken only once a sample matches. It covers the duplicate check and the
        // appends together, so two concurrent activations of one number by one shopper can't both
        // pass.
        QMutexLocker lock(&activated.mutex);
        // Duplicates are counted per shopper, so the same number activated by another shopper is
        // accepted again.
        if (activated.numbers.value(custid).contains(number))
            return rewardsError(2, QStringLiteral("该卡已激活"));
        activated.numbers[custid].append(number);
        // One entry may carry a card, a coupon or both, and each goes to its own list.
        if (const json::value *card = c.if_contains("card"); card && card->is_object())
            activated.cards[custid].push_back(*card);
        if (const json::value *coupon = c.if_contains("coupon"); coupon && coupon->is_object())
            activated.coupons[custid].push_back(*coupon);
        return json::object{{"errorCode", 0}, {"errorMsg", jstr(qstr(c.if_contains("message")))}};
    }
    return rewardsError(1, QStringLiteral("卡号或密码错误"));
}

} // namespace

void registerRewardsActions(MallServer &server)
{
    MallServer *s = &server;
    // Shared by the three handlers and kept alive by their captures after this function returns.
    auto activated = std::make_shared<RewardsActivated>();
    server.registerAction(QStringLiteral("get_cust_coupon"), true, [s, activated](const MallRequest &r) -> json::value {
        QString custid;
        // The refusal from mallRequireSignIn is replaced by the order module's sign-in code.
        if (mallRequireSignIn(*s, r, &custid))
            return rewardsError(kMallOrderSignInCode, QStringLiteral("请先登录"));
        QMutexLocker lock(&activated->mutex);
        return json::object{{"errorCode", 0},
                            {"coupon_list", rewardsJoined(rewardsListOf(*s, custid, "coupons"), activated->coupons.value(custid))}};
    });
    server.registerAction(QStringLiteral("get_cust_pxmoney"), true, [s, activated](const MallRequest &r) -> json::value {
        QString custid;
        if (mallRequireSignIn(*s, r, &custid))
            return rewardsError(kMallOrderSignInCode, QStringLiteral("请先登录"));
        QMutexLocker lock(&activated->mutex);
        const json::array cards = rewardsJoined(rewardsListOf(*s, custid, "cards"), activated->cards.value(custid));
        // The emptiness check runs after joining, so a shopper without sample cards gets a list
        // once they activate one.
        if (cards.empty())
            return rewardsError(kMallRewardsNoCardCode, QStringLiteral("您还没有礼品卡"));
        return json::object{{"errorCode", 0},
                            {"cust_id", jstr(custid)},
                            {"sum_remain_value", jstr(rewardsSumRemain(cards))},
                            {"pxmoney_list", cards}};
    });
    server.registerAction(QStringLiteral("activate_coupon_pxmoney"), true,
                          [s, activated](const MallRequest &r) { return rewardsActivate(*s, *activated, r); });
}
