#include "PXEngine/OldService/PXMLService/PXMLService.h"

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
    }
    if (m_responderDict.contains(url))
        return;
    m_responderDict.insert(url, std::move(responder));
    m_service->asynGet(url);
}

void PXMLService::dataParse(const PXModelPtr &model)
{
    if (!model)
        return;
    auto it = m_responderDict.constFind(model->originalURL());
    if (it == m_responderDict.constEnd() || !it.value())
        return;
    // Registrations stay: a URL recurs only within the same second.
    const PXMLResponder responder = it.value();
    responder(model->dictOriginalData());
}
