#include "PXEngine/OldService/PXMLService/PXMLService.h"

#include "platform/foundation/PXClock.h"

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
    }
    pruneEnded();
    if (m_responderDict.contains(url))
        return;
    m_responderDict.insert(url, Registration{std::move(responder), PXClock::nowSecs(), false});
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
    // Let go here, after the registration is marked: what the responder captured may be the
    // last hold on objects whose destructors come back to the gateway.
    const PXMLResponder released = std::exchange(it->responder, nullptr);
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
