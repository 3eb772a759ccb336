#pragma once

// The push server and the message actions.
//
// The push server lives on the same server under its own prefix, "<base>/push/index.php" (the
// client's "PUSH_PREFIX"): "get_timestamp" (unsigned) gives its clock, "send_token" (signed like
// an API request: time_code of "send_token,<timestamp>,<salt>,<udid>") records a device token
// for a customer. The mall API gains "get_cms_message_count" (unread counts per link of the
// sample messages), "read_message" (marks messages read), "app_arouse" (records a partner's
// union id) and "get_config" (the start-up switches).

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class MallServer;

class MallPushStore : public QObject
{
public:
    struct Token {
        QString appId;
        QString userId;
        QString deviceToken;
        QString udid;
        QString timestamp;
    };
    struct Message {
        QString msgId;
        QString messageTypeId;
        QString relationId;
        QString linkUrl;
        bool read = false;
    };

    // The store of `server` (created by registerPushActions).
    static MallPushStore *of(const MallServer *server);

    QList<Token> tokens() const;
    // Union ids reported with "app_arouse", in order of arrival.
    QStringList unionIds() const;
    QList<Message> messages() const;
    // Replaces the messages (tests); the server starts with data/push_messages.json.
    void setMessages(const QList<Message> &messages);
    void clear();

    void addToken(const Token &token);
    void addUnionId(const QString &unionId);
    // Marks the unread messages of the type (and of the id / relation id unless "0") read;
    // returns how many changed.
    int markRead(const QString &typeId, const QString &msgId, const QString &relationId);

private:
    explicit MallPushStore(QObject *parent);
    friend void registerPushActions(MallServer &server);

    mutable QMutex m_mutex;
    QList<Token> m_tokens;
    QStringList m_unionIds;
    QList<Message> m_messages;
};

// The push server's prefix on `server`: baseUrl() + "/push/index.php".
QString mallPushPrefix(const MallServer &server);

void registerPushActions(MallServer &server);
