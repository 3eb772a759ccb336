#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLockedValue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

// Consecutive time-stamp errors (94, 95) resent before the engine gives up; the answer that
// finds the cap reached is delivered as an ordinary error model (its code and message).
inline constexpr int kPXTimeStampErrorResendCap = 10;

// The delegate's callback: called on the main thread with the answer's model.
using PXServiceAction = std::function<void(const PXModelPtr &)>;
// Called on the main thread with a request's URL when the request ends without its answer
// reaching the callback and without being cancelled: an answer the engine keeps to itself (a
// time-stamp error it cannot send again, a forced upgrade).
using PXServiceEndedWithoutAnswer = std::function<void(const QString &url)>;
// Called on the main thread when a request is sent again after a time-stamp error, with the URL
// it was sent with and the URL it goes with now (signed anew: the same text within one second),
// before the new request starts; the answer then comes under the new URL.
using PXServiceSentAgain = std::function<void(const QString &url, const QString &again)>;

// Base of every request service. A service belongs to one owner (usually a screen), which
// gives it a delegate and a callback; it builds signed request URLs, sends them on its own
// queue through the shared HTTP client, parses the answers on the global pool and calls the
// callback on the main thread.
//
// Services are shared objects: create them with std::make_shared, so that a request in flight
// can keep its service alive until the answer has been handled. Owners call releaseService()
// before letting a service go; after it no callback arrives, also for answers being parsed.
//
// Threads: construct, send, cancel and release on the main thread. The parsing hooks
// (assembledModel and friends) run on the global pool.
class PXOldService : public QObject, public std::enable_shared_from_this<PXOldService>
{
public:
    // The designated constructor (initWithDelegate:action:). `delegate` is not owned; the
    // callback is called only while it is alive.
    PXOldService(QObject *delegate, PXServiceAction action);
    // Convenience: a member function of the delegate as the callback.
    template <class D>
    PXOldService(D *delegate, void (D::*method)(const PXModelPtr &))
        : PXOldService(delegate, method ? PXServiceAction([delegate, method](const PXModelPtr &m) {
              (delegate->*method)(m);
          })
                                        : PXServiceAction())
    {
    }
    ~PXOldService() override;

    PXOldService(const PXOldService &) = delete;
    PXOldService &operator=(const PXOldService &) = delete;

    // ---- fields ----
    bool needCache() const { return m_needCache.load(); }
    void setNeedCache(bool v) { m_needCache.store(v); }
    QObject *delegate() const { return m_delegate.data(); }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    PXServiceAction action() const { return m_action; }
    void setAction(PXServiceAction action) { m_action = std::move(action); }
    // Main thread. Like the callback, called only while the delegate is alive. A request sent
    // again after a time-stamp error goes on as the new request, not as an ended one.
    void setEndedWithoutAnswer(PXServiceEndedWithoutAnswer hook) { m_endedWithoutAnswer = std::move(hook); }
    // Main thread; called only while the delegate is alive.
    void setSentAgain(PXServiceSentAgain hook) { m_sentAgain = std::move(hook); }
    QString filePath() const;
    void setFilePath(const QString &v);
    QString action_name() const;
    void setAction_name(const QString &v);
    QString action_param() const;
    void setAction_param(const QString &v);
    PXOperationQueue *serviceQueue() const { return m_queue; }
    // The kind of the next request: recorded with each request when it is sent, so every
    // answer is parsed with the kind of its own request.
    int type() const { return m_type.load(); }
    void setType(int type) { m_type.store(type); }

    // ---- the request envelope ----
    // The signed envelope on the current "API_PREFIX" value; "" for an absent (null) action.
    QString assembledUrl(const QString &action, const QString &params);
    QString assembledUrlByApiPredix(const QString &action, const QString &params, const QString &apiPredix);
    // "udid=%@&time_code=%@&timestamp=%ld" for the action.
    QString getSyncTimestamp(const QString &action);
    // "&permanent_id=%@" when a stored permanent id has two or more characters, else "".
    static QString getPermanentID();
    // "udid=%@&time_code=%@&timestamp=%ld" for the action, signed with the salt of the
    // "user_client" value and the clock's current second.
    static QString signaturePart(const QString &action, const QString &userClient);
    // The envelope's client parameters on a web page base (the H5 form).
    QString assembledh5Url(const QString &pageBase, const QString &params);

    // The shared parameter builder: "&key=value" with the value percent-encoded (unreserved
    // characters kept). Feature services build their parameter texts with it.
    static QString param(const QString &key, const QString &value);
    // The value part of param(): UTF-8 bytes percent-encoded, unreserved characters kept.
    static QString percentEncoded(const QString &value);
    static QString params(const QList<QPair<QString, QString>> &pairs);
    // The envelope's whole-URL escape: characters that may not stand in a URL become %XX of
    // their UTF-8 bytes; URL delimiters and existing %XX escapes stay as they are.
    static QString escapeEnvelope(const QString &text);
    // Some actions are served on other ports of the API host: the URL with its port changed to
    // `port` when it is exactly 82. Another port, no port, and "82" anywhere in the path, query
    // or fragment leave the URL as it is.
    static QString rewritePort(const QString &url, const QString &port);
    // A URL fit for a debug line: the values of token, password and code parameters masked, and
    // the text and contact of a feedback ("add_feedback").
    static QString redactedForLog(const QString &url);
    // The unsigned time request ("get_time" or "get_timestamp") on "API_PREFIX".
    static QString unsignedTimeUrl(const QString &action);

    // ---- sending ----
    void asynGet(const QString &url);
    void asynPost(const QString &url, const QByteArray &postData);
    void asynPost(const QString &url, const QVariantMap &postData, const QByteArray &fileData,
                  const QString &fileName, const QString &fileType, const QString &key);
    void asynPost(const QString &url, const QVariantMap &postData, const QVariantList &appendFileArray);
    // Cancels every queued or running request of this service; no callback follows for them.
    void cancelService();
    // Clears the delegate, then cancels.
    void releaseService();

    // ---- parsing hooks (global pool) ----
    // The model of a good dictionary answer ("originalURL" added). `type` is the kind recorded
    // when the request was sent. The base gives an empty PXModel.
    virtual PXModelPtr assembledModel(const PXJson &dic, int type);
    // The model of an answer whose root is an array.
    virtual PXModelPtr assembledArrayModel(const PXJson &array, int type);
    // The model class of error answers (nullptr: PXModel).
    virtual PXModelClass getModelType() const;
    // The model class of error answers to a request of the given kind (the kind recorded when it
    // was sent); getModelType() unless a service names its class by kind.
    virtual PXModelClass getModelTypeForKind(int type) const;

    // The first query parameter named exactly `key`, undecoded; null QString when none.
    QString valueForKey(const QString &key, const QString &url) const;
    static PXJson getTimestampDic() { return PXJson(); }
    static void setTimestamp(qint64) {}

    // ---- time ----
    // Sends the unsigned "get_time" request by GET (the kind is not changed).
    void getAsyntimestamp();
    // The synchronous time synchronisation after a 95 answer: fetches "get_time" and stores
    // a new permanent id. Blocks the calling thread (never the main thread) until the answer.
    static bool getSyncTimestamp();
    // Stores the answer's "permanent_id" when it is a non-empty text other than the stored one.
    static void setupPermanent_id(const PXJson &dic);

    // The network activity indicator: on with every new request, off with the first answer.
    static bool networkActivityIndicatorVisible();

    // What the answer handling keeps of each request.
    struct RequestContext {
        PXHTTPRequest request;
        int type = 0;
        QString actionName;
        QString actionParam;
        QString filePath;
        bool needCache = false;
    };

protected:
    // Sends a built request with this service's recorded envelope data.
    void send(const PXHTTPRequest &request);
    void send(const RequestContext &context);

private:
    using OperationPtr = std::shared_ptr<PXOperation>;
    void startOnMainThread(const RequestContext &context);
    void handleAnswer(const RequestContext &context, const OperationPtr &op, const QByteArray &body);
    void handleFailure(const RequestContext &context, const OperationPtr &op, const QString &error, int reachability);
    void handleDictionary(const RequestContext &context, const OperationPtr &op, boost::json::value &&root);
    void resend(const RequestContext &context, const OperationPtr &op);
    void deliver(const OperationPtr &op, PXModelPtr model);
    // Ends the operation; one that was not cancelled is reported to the ended-without-answer hook.
    void finishWithoutDelivery(const RequestContext &context, const OperationPtr &op);
    PXModelPtr newErrorModel(int type) const;

    std::atomic<bool> m_needCache{false};
    QPointer<QObject> m_delegate;
    PXServiceAction m_action;
    PXServiceEndedWithoutAnswer m_endedWithoutAnswer;
    PXServiceSentAgain m_sentAgain;
    // The texts of the latest envelope, recorded together (resends write them on the pool).
    struct EnvelopeTexts {
        QString filePath;
        QString actionName;
        QString actionParam;
    };
    PXLockedValue<EnvelopeTexts> m_envelope;
    QPointer<PXOperationQueue> m_queue;
    std::atomic<int> m_type{0};
};
