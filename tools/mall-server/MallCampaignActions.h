#pragma once

// The campaign actions of the local mall, from data/campaigns.json: the daily flash prices
// ("get_daily_flash_price"), the lottery ("lottery_get_order_list", "lottery_redirect_to_html5",
// "lottery_get_user_status", "lottery_submit_order", "lottery_get_order_detail"), the
// e-magazine ("list_maz"), the shake campaign ("waggle_get_config", "waggle_draw",
// "waggle_bind_coupon"), the phone top-up ("recharge_price" in its two forms,
// "recharge_phone_location", "recharge_cust_cash", "recharge_make_order" by POST only,
// "recharge_order_list") and the topic post ("iwant_add_original", multipart, every part kept).
//
// The shopper's actions need a signed-in session (mallRequireSignIn). Draws hand out the
// campaign's prizes in turn; a won coupon is bound with the one-time code the draw sent to the
// shopper's phone (MallAccountStore::sentCode). Top-up prices are the face value times the
// carrier's rate, in integer cents; the balance a top-up uses is taken from the account's
// "cust_cash". Changes live in memory for the server's run; tests read them here.
//
// Handlers run on the server thread; the store is locked.

#include "MallHttpUtil.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <boost/json.hpp>

class MallServer;

// The largest picture part a topic post takes.
inline constexpr qsizetype kMallTopicPictureMaxBytes = 2048000;

class MallCampaignStore : public QObject
{
public:
    struct TopicPost {
        QString custid;
        QString topicId;
        QString content;
        QList<mallhttp::MultipartPart> parts;   // every part of the body, in body order
    };
    struct WonPrize {
        QString custid;
        boost::json::object prize;
        bool bound = false;
    };
    // Everything the actions change.
    struct State {
        bool seeded = false;
        QMap<QString, QList<boost::json::object>> lotteryOrders;    // custid -> newest first
        QMap<QString, QList<boost::json::object>> rechargeOrders;   // custid -> newest first
        QMap<QString, qint64> cashUsedCents;                       // custid -> balance spent
        QMap<QString, int> drawsUsed;                               // custid -> draws made
        QMap<QString, WonPrize> wonPrizes;                          // apply id -> prize
        QList<TopicPost> topicPosts;
        qint64 nextId = 1;
    };

    static MallCampaignStore *of(const MallServer *server);

    QList<TopicPost> topicPosts() const;
    QList<boost::json::object> lotteryOrders(const QString &custid) const;
    QList<boost::json::object> rechargeOrders(const QString &custid) const;

    // Runs `f` on the state under the lock (seeded from the data file first).
    template <class F>
    auto locked(F &&f)
    {
        QMutexLocker lock(&m_mutex);
        seedLocked();
        return f(m_state);
    }

private:
    explicit MallCampaignStore(MallServer *server);
    friend void registerCampaignActions(MallServer &server);
    void seedLocked() const;

    MallServer *m_server;
    mutable QMutex m_mutex;
    mutable State m_state;
};

void registerCampaignActions(MallServer &server);
