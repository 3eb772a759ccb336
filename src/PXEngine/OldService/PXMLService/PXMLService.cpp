#include "PXEngine/OldService/PXMLService/PXMLService.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/PXClock.h"

#include <QUrl>

#include <iterator>
#include <utility>

PXMLService::PXMLService() : PXOldService(static_cast<QObject *>(nullptr), PXServiceAction()) {}

std::shared_ptr<PXMLService> &PXMLService::sharedSlot()
{
    static std::shared_ptr<PXMLService> slot;
    return slot;
}

std::shared_ptr<PXMLService> PXMLService::share()
{
    return shareAs<PXMLService>();
}

QString PXMLService::translateDictParams(const QVariantMap &dict)
{
    QString text;
    for (auto it = dict.cbegin(); it != dict.cend(); ++it)
        text += param(it.key(), pxDescription(it.value()));
    return text;
}

void PXMLService::addRequestWithAction(const QString &action, const QVariantMap &params, PXMLResponder responder)
{
    std::shared_ptr<PXMLService> gateway = share();
    addRequest(gateway->assembledUrl(action, translateDictParams(params)), std::move(responder));
}

void PXMLService::addRequestWithAction(const QString &action, const QList<QPair<QString, QString>> &params,
                                       PXMLResponder responder)
{
    std::shared_ptr<PXMLService> gateway = share();
    addRequest(gateway->assembledUrl(action, PXOldService::params(params)), std::move(responder));
}

void PXMLService::addRequest(const QString &url, PXMLResponder responder)
{
    share()->startRequestWithUrl(url, std::move(responder));
}

void PXMLService::startRequestWithUrl(const QString &url, PXMLResponder responder)
{
    if (!m_service) {
        m_service = std::make_shared<PXOldService>(this, [this](const PXModelPtr &model) { dataParse(model); });
        m_service->setEndedWithoutAnswer([this](const QString &url) { requestEndedWithoutAnswer(url); });
        m_service->setSentAgain([this](const QString &url, const QString &again) { requestSentAgain(url, again); });
    }
    pruneEnded();
    if (m_responderDict.contains(url))
        return;
    m_responderDict.insert(url, Registration{std::move(responder), PXClock::nowSecs(), false});
    // The inner service sends envelopes built elsewhere. Recorded with each request, the action
    // of a signed one lets it send the request again after a time-stamp error, signed anew; a URL
    // without a signature or an action is not sent again (its request ends without an answer).
    const bool signedUrl = !PXFunction::valueForKey(QStringLiteral("time_code"), url).isNull();
    const QString action = signedUrl ? PXFunction::valueForKey(QStringLiteral("action"), url) : QString();
    m_service->setAction_name(action.isEmpty() ? QString() : QUrl::fromPercentEncoding(action.toUtf8()));
    m_service->asynGet(url);
}

void PXMLService::pruneEnded()
{
    const qint64 now = PXClock::nowSecs();
    for (auto it = m_responderDict.begin(); it != m_responderDict.end();)
        it = it->ended && it->second < now ? m_responderDict.erase(it) : std::next(it);
}

void PXMLService::requestEndedWithoutAnswer(const QString &url)
{
    auto it = m_responderDict.find(url);
    if (it == m_responderDict.end() || it->ended)
        return;
    it->ended = true;
    // Called after the registration is marked, and let go with this frame: what the responder
    // captured may be the last hold on objects whose destructors come back to the gateway.
    const PXMLResponder responder = std::exchange(it->responder, nullptr);
    if (responder)
        responder(PXJson());
}

void PXMLService::requestSentAgain(const QString &url, const QString &again)
{
    // Within the same second the new request carries the same URL: the registration stands.
    if (url == again)
        return;
    auto it = m_responderDict.find(url);
    if (it == m_responderDict.end() || it->ended)
        return;
    it->ended = true;
    PXMLResponder responder = std::exchange(it->responder, nullptr);
    auto target = m_responderDict.find(again);
    if (target == m_responderDict.end() || target->ended) {
        m_responderDict.insert(again, Registration{std::move(responder), PXClock::nowSecs(), false});
        return;
    }
    // A request with the very same URL is out already: its answer is the answer to both.
    target->responder = [first = std::move(target->responder), second = std::move(responder)](const PXJson &dic) {
        if (first)
            first(dic);
        if (second)
            second(dic);
    };
}

void PXMLService::dataParse(const PXModelPtr &model)
{
    if (!model)
        return;
    auto it = m_responderDict.find(model->originalURL());
    if (it == m_responderDict.end() || it->ended)
        return;
    // The registration stays until its second has passed (a URL recurs only within it); the
    // responder, and whatever it captured, goes once it has run.
    it->ended = true;
    const PXMLResponder responder = std::exchange(it->responder, nullptr);
    if (responder)
        responder(model->dictOriginalData());
}
