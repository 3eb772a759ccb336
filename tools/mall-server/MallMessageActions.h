#pragma once

// The shopper's message notices of the local mall: the notice kinds with their switches
// ("get_message_settings", "switch_message"), the pages of price-drop notices about wish-list
// products ("get_message_discount") and the message centre of both generations
// ("news_notification_check", "news_notification_get", "news_notification_switch" and their
// "_v2" / "fetch" successors). Sample data: data/messages.json. Every action needs a signed-in
// shopper. Changes live in memory for the server's run; tests read and replace them here.
//
// Handlers run on the server thread; the store is locked.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <boost/json.hpp>

class MallServer;

class MallMessageStore : public QObject
{
public:
    struct Setting {
        QString id;
        QString name;
        QString state;   // "1" on, "0" off
    };

    static MallMessageStore *of(const MallServer *server);

    QList<Setting> settings() const;
    void setSettings(const QList<Setting> &settings);
    // The notices of "discount_list" (objects as the answers carry them, "{{base}}" resolved).
    boost::json::array discounts() const;
    void setDiscounts(const boost::json::array &discounts);
    // The message-centre switches: personal and public (system) messages.
    bool personSwitch() const;
    bool publicSwitch() const;
    // Back to the sample data.
    void reset();

    // ---- used by the actions (server thread) ----
    bool switchSetting(const QString &id, const QString &state);
    void setNewsSwitch(bool personal, bool on);
    boost::json::array news(bool personal) const;

private:
    explicit MallMessageStore(MallServer *server);
    friend void registerMessageActions(MallServer &server);

    void loadLocked() const;

    MallServer *m_server;
    mutable QMutex m_mutex;
    mutable bool m_loaded = false;
    mutable QList<Setting> m_settings;
    mutable boost::json::array m_discounts;
    mutable boost::json::array m_system;
    mutable boost::json::array m_personal;
    mutable bool m_person = true;
    mutable bool m_public = true;
};

void registerMessageActions(MallServer &server);
