#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariantMap>

#include <functional>
#include <memory>

// Gets the answer dictionary (absent for array answers, unreadable answers and transport
// failures) on the main thread.
using PXMLResponder = std::function<void(const PXJson &dic)>;

// The block gateway: one call sends an API request and hands the answer to a block, with no
// service object or delegate of the caller's own. It owns, by URL, the registrations of the
// requests it sent: the responder until the request has ended, and the URL until its signed
// second has passed (a URL sent again within the same second is dropped, not sent twice; a later
// one carries another time stamp). Every responder is called once: with the answer, or with an
// absent value when the request ends without one. A request the mall answers with a time-stamp
// error is sent again by the inner service, signed anew, like any service's; its registration
// follows it to the new URL, so the answer to the new request reaches the first responder (and
// the error itself does once the engine stops sending again). Screens and the cart queue call it
// through the shared gateway; main thread only.
class PXMLService : public PXOldService
{
public:
    PXMLService();

    // The one shared gateway of the process (of the class first asked: see PXDownloader).
    static std::shared_ptr<PXMLService> share();

    // Builds the signed envelope of the action with the parameters and sends it.
    static void addRequestWithAction(const QString &action, const QVariantMap &params, PXMLResponder responder);
    static void addRequestWithAction(const QString &action, const QList<QPair<QString, QString>> &params,
                                     PXMLResponder responder);
    static void addRequest(const QString &url, PXMLResponder responder);
    // "&key=value" per entry in the dictionary's order, each value percent-encoded by the
    // shared parameter builder.
    static QString translateDictParams(const QVariantMap &dict);

    // Registers the responder under the URL and sends it; a URL already registered is not sent
    // again and the new responder is dropped. Ended registrations of past seconds go first.
    void startRequestWithUrl(const QString &url, PXMLResponder responder);
    // The inner service's callback.
    void dataParse(const PXModelPtr &model);

    // Whether a request with this URL was already registered (a new one would be dropped).
    bool hasRequestWithUrl(const QString &url) const { return m_responderDict.contains(url); }

    // For tests: how many URLs are registered.
    int registeredCount() const { return int(m_responderDict.size()); }

protected:
    template <class T>
    static std::shared_ptr<PXMLService> shareAs()
    {
        std::shared_ptr<PXMLService> &slot = sharedSlot();
        if (!slot)
            slot = std::make_shared<T>();
        return slot;
    }

private:
    static std::shared_ptr<PXMLService> &sharedSlot();

    // One sent URL: its responder until the request has ended, and the clock's second when it
    // was registered (a signed URL carries that second or the one before).
    struct Registration {
        PXMLResponder responder;
        qint64 second = 0;
        bool ended = false;
    };
    // Drops ended registrations whose second has passed: no URL assembled from now on carries
    // their time stamp.
    void pruneEnded();
    // The inner service ended the URL's request without an answer (one it cannot send again):
    // the responder gets an absent value; the URL stays through its second.
    void requestEndedWithoutAnswer(const QString &url);
    // The inner service sent the URL's request again as `again`: the responder waits for the
    // answer under the new URL; the old URL stays through its second.
    void requestSentAgain(const QString &url, const QString &again);

    QHash<QString, Registration> m_responderDict;
    std::shared_ptr<PXOldService> m_service;
};

// The same gateway under another class name, for the web shop page.
class PXDownloader : public PXMLService
{
public:
    static std::shared_ptr<PXMLService> share() { return shareAs<PXDownloader>(); }
};
