#pragma once

// Notifications by name, delivered synchronously on the posting thread.
//
// Observers register with an owner object and are dropped automatically when the owner is
// destroyed. An observer removed while a post is being delivered is not called for the rest of
// that post; observers added during a delivery are called from the next post on. Observers may
// add and remove observers (themselves included) from inside their callback.
//
// Automatic removal happens when QObject's own destructor runs, i.e. after a subclass
// destructor has finished. A class whose destructor can lead to posts it observes (or whose
// notifications arrive on other threads) calls removeObserver(this) first in its destructor.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class NSNotification
{
public:
    NSNotification() = default;
    NSNotification(QString name, QObject* object, QVariantMap userInfo)
        : m_name(std::move(name)), m_object(object), m_userInfo(std::move(userInfo)) {}

    const QString& name() const { return m_name; }
    // The posting object; null when none was given or it has been destroyed since.
    QObject* object() const { return m_object.data(); }
    const QVariantMap& userInfo() const { return m_userInfo; }
    // A post whose object is a value (a text, a number, a flag) rather than a QObject carries
    // that value in its user info under kValueObjectKey; this reads it (invalid when absent).
    static constexpr const char* kValueObjectKey = "object";
    QVariant objectValue() const { return m_userInfo.value(QString::fromLatin1(kValueObjectKey)); }

private:
    QString m_name;
    QPointer<QObject> m_object;
    QVariantMap m_userInfo;
};

class NSNotificationCenter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const NSNotification&)>;
    using Token = quint64;

    static NSNotificationCenter* defaultCenter();

    explicit NSNotificationCenter(QObject* parent = nullptr);
    ~NSNotificationCenter() override;

    // Calls handler for every post of `name` (an empty name: every post) whose object is
    // `senderFilter` (nullptr: any object). The registration ends when `owner` is destroyed (an
    // owner of nullptr keeps it until removeObserver(token)). A sender filter that is destroyed
    // matches nothing afterwards. Returns a token for removeObserver(Token).
    Token addObserver(QObject* owner, const QString& name, Handler handler,
                      const QObject* senderFilter = nullptr);

    void removeObserver(const QObject* owner);
    void removeObserver(const QObject* owner, const QString& name);
    void removeObserver(Token token);

    // Delivers now, on this thread, to the observers registered when the post starts.
    void postNotificationName(const QString& name, QObject* object = nullptr,
                              const QVariantMap& userInfo = {});
    void postNotification(const NSNotification& notification);
    // Queues the post to the main thread (callable from any thread).
    void postOnMainQueue(const QString& name, QObject* object = nullptr,
                         const QVariantMap& userInfo = {});

    // Registered observers (for tests and diagnostics).
    int observerCount() const;
    int observerCount(const QString& name) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
