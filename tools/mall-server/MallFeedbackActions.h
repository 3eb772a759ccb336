#pragma once

// The shopper's feedback to the local mall: the plain feedback form ("add_feedback", kept in
// arrival order) and the customer-service conversations ("is_have_unread_feedback",
// "get_user_feedback_list", "get_feedback_type", "get_user_feedback_detail",
// "user_publish_feedback", "user_choose_relation_id"). Shopper 10001 starts with two
// conversations (one unread, one with a picture message "small|large"). The conversation
// actions need a signed-in shopper; the feedback form does not. Changes live in memory for the
// server's run; tests read them here.
//
// Handlers run on the server thread; the store is locked.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

#include <boost/json.hpp>

class MallServer;

class MallFeedbackStore : public QObject
{
public:
    // One form sent through "add_feedback".
    struct FormFeedback {
        QString content;
        QString type;
        QString mobile;
        QString custid;   // empty when nobody was signed in
    };
    struct Message {
        QString role;          // "1" shopper, "2" service staff
        QString contentType;   // "1" text, "2" picture ("small|large")
        QString content;
        qint64 time = 0;
    };
    struct Thread {
        qint64 id = 0;
        QString custid;
        QString typeId;
        QString relationId;
        bool unread = false;
        QList<Message> messages;   // oldest first
    };

    static MallFeedbackStore *of(const MallServer *server);

    QList<FormFeedback> forms() const;
    QList<Thread> threads(const QString &custid) const;

    // ---- used by the actions (server thread) ----
    void addForm(const FormFeedback &form);
    // A new conversation with its first message; returns its id.
    qint64 createThread(const QString &custid, const QString &typeId, const Message &first);
    // Appends a message; false when the conversation is not the shopper's.
    bool appendMessage(const QString &custid, qint64 id, const Message &message);
    bool setRelation(const QString &custid, qint64 id, const QString &relationId);
    // The conversation, marked read; std::nullopt when it is not the shopper's.
    std::optional<Thread> readThread(const QString &custid, qint64 id);

private:
    explicit MallFeedbackStore(MallServer *server);
    friend void registerFeedbackActions(MallServer &server);

    void seedLocked(qint64 now) const;

    MallServer *m_server;
    mutable QMutex m_mutex;
    mutable bool m_seeded = false;
    QList<FormFeedback> m_forms;
    mutable QList<Thread> m_threads;
    qint64 m_nextId = 9100;   // past the sample conversations
};

void registerFeedbackActions(MallServer &server);
