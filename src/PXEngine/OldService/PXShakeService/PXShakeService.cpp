/*
 * Builds the three shake requests, sends each through its own child channel, and passes each
 * channel's answer dictionary to the delegate operation of that kind. The constructor makes one
 * channel per kind, and that channel's completion callback calls gotOriginData with its kind.
 * sendKind records the URL, cancels that channel's request still under way, sets the action and
 * parameters the channel signs its resends with, and then sends. The urlFor methods assemble their
 * URLs from the same request descriptions the send path uses, and the destructor releases every
 * channel.
 */
#include "PXEngine/OldService/PXShakeService/PXShakeService.h"

namespace {

const QString kShakeConfigAction = QStringLiteral("waggle_get_config");
const QString kShakeDrawAction = QStringLiteral("waggle_draw");
const QString kShakeBindAction = QStringLiteral("waggle_bind_coupon");

} // namespace

// The base is built with no delegate and an empty action; in this class only the channels send
// requests.
PXShakeService::PXShakeService(PXShakeServiceDelegate *subDelegate, QObject *lifetime)
    : PXOldService(nullptr, PXServiceAction()), m_subDelegate(subDelegate), m_lifetime(lifetime)
{
    // Each lambda captures the kind by value, so channel n always reports kind n; it also captures
    // this, which is why the destructor releases the channels.
    for (int kind = 0; kind < kKindCount; ++kind)
        m_channels[std::size_t(kind)] = std::make_shared<PXOldService>(
            this, [this, kind](const PXModelPtr &model) { gotOriginData(kind, model); });
}

PXShakeService::~PXShakeService()
{
    for (const auto &channel : m_channels)
        channel->releaseService();
}

void PXShakeService::cancelShakeRequests()
{
    for (const auto &channel : m_channels)
        channel->cancelService();
}

PXShakeService::ShakeRequest PXShakeService::configRequest()
{
    return {kShakeConfigAction, QString(QLatin1String(""))};
}

PXShakeService::ShakeRequest PXShakeService::drawRequest()
{
    return {kShakeDrawAction, param(QStringLiteral("img_size"), kShakeImageSize)};
}

PXShakeService::ShakeRequest PXShakeService::bindRequest(const QString &applyId, const QString &captcha)
{
    return {kShakeBindAction, param(QStringLiteral("apply_id"), applyId) + param(QStringLiteral("captcha"), captcha)};
}

QString PXShakeService::urlForShakeConfig()
{
    // configRequest is called twice here, and both calls give the same fixed action and empty
    // parameters.
    return assembledUrl(configRequest().action, configRequest().params);
}

QString PXShakeService::urlForShakeRequest()
{
    return assembledUrl(drawRequest().action, drawRequest().params);
}

QString PXShakeService::urlForBindGift(const QString &applyId, const QString &andCaptcha)
{
    const ShakeRequest request = bindRequest(applyId, andCaptcha);
    return assembledUrl(request.action, request.params);
}

void PXShakeService::sendKind(int kind, const ShakeRequest &request)
{
    const QString url = assembledUrl(request.action, request.params);
    m_lastUrls[std::size_t(kind)] = url;
    const auto &channel = m_channels[std::size_t(kind)];
    // Cancelling first drops the answer of an older request of this kind still under way, so only
    // the newest request's answer reaches the delegate.
    channel->cancelService();
    // The channel signs its own resends with the action and parameters of this request.
    channel->setAction_name(request.action);
    channel->setAction_param(request.params);
    channel->asynGet(url);
}

void PXShakeService::getShakeConfig()
{
    sendKind(ConfigKind, configRequest());
}

void PXShakeService::shakeRequest()
{
    sendKind(DrawKind, drawRequest());
}

void PXShakeService::bindGift(const QString &applyId, const QString &andCaptcha)
{
    sendKind(BindKind, bindRequest(applyId, andCaptcha));
}

void PXShakeService::gotOriginData(int kind, const PXModelPtr &model)
{
    PXShakeServiceDelegate *delegate = subDelegate();
    // Once the lifetime object is gone, subDelegate gives null and the answer is dropped.
    if (!delegate || !model)
        return;
    // A request that failed before the mall answered carries no dictionary: the delegate gets
    // an empty one, so it can read keys without checking first.
    const PXJson dic = model->dictOriginalData().isObject() ? model->dictOriginalData() : PXJson::parse("{}");
    // A kind outside the three known ones is ignored.
    switch (kind) {
    case ConfigKind: delegate->gotShakeConfig(dic); break;
    case DrawKind: delegate->gotShakeResult(dic); break;
    case BindKind: delegate->gotBindGiftResult(dic); break;
    default: break;
    }
}
