#include "MallRewardsActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallServer.h"

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

const QString kRewardsFile = QStringLiteral("rewards.json");

json::object rewardsError(int code, const QString &message)
{
    return json::object{{"errorCode", code}, {"errorMsg", jstr(message)}};
}

// The shopper's list under `key` in the samples (empty when none).
json::array rewardsListOf(const MallServer &server, const QString &custid, const char *key)
{
    const json::value all = server.dataFile(kRewardsFile);
    const json::object *o = all.if_object();
    const json::value *mine = o ? o->if_contains(custid.toStdString()) : nullptr;
    const json::value *list = mine && mine->is_object() ? mine->as_object().if_contains(key) : nullptr;
    return list && list->is_array() ? list->as_array() : json::array();
}

// Sums "remain_value" texts in integer cents, so "62.50" + "0" is "62.50" exactly.
QString rewardsSumRemain(const json::array &cards)
{
    qint64 cents = 0;
    for (const json::value &card : cards) {
        const QString text = card.is_object() ? qstr(card.as_object().if_contains("remain_value")) : QString();
        const QStringList parts = text.split(QLatin1Char('.'));
        cents += parts.value(0).toLongLong() * 100 + parts.value(1).leftJustified(2, QLatin1Char('0')).left(2).toLongLong();
    }
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

void registerRewardsActions(MallServer &server)
{
    MallServer *s = &server;
    server.registerAction(QStringLiteral("get_cust_coupon"), true, [s](const MallRequest &r) -> json::value {
        QString custid;
        if (mallRequireSignIn(*s, r, &custid))
            return rewardsError(kMallOrderSignInCode, QStringLiteral("请先登录"));
        return json::object{{"errorCode", 0}, {"coupon_list", rewardsListOf(*s, custid, "coupons")}};
    });
    server.registerAction(QStringLiteral("get_cust_pxmoney"), true, [s](const MallRequest &r) -> json::value {
        QString custid;
        if (mallRequireSignIn(*s, r, &custid))
            return rewardsError(kMallOrderSignInCode, QStringLiteral("请先登录"));
        const json::array cards = rewardsListOf(*s, custid, "cards");
        if (cards.empty())
            return rewardsError(kMallRewardsNoCardCode, QStringLiteral("您还没有礼品卡"));
        return json::object{{"errorCode", 0},
                            {"cust_id", jstr(custid)},
                            {"sum_remain_value", jstr(rewardsSumRemain(cards))},
                            {"pxmoney_list", cards}};
    });
}
