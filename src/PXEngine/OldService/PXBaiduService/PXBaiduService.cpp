/*
 * Sends one GET ping to the host named in settings and keeps its JSON answer. sendBaiduData builds
 * the URL from pingQuery, creates the network manager once, aborts any earlier reply and connects
 * the new reply's signals to didReceiveResponse, didReceiveData and didFinishLoading. Each handler
 * runs only while its reply is still m_connection, so a replaced reply cannot touch m_receiveData.
 * The buffer is cleared on new metadata, grows on each read and is parsed when the transfer ends
 * without error.
 */
#include "PXEngine/OldService/PXBaiduService/PXBaiduService.h"

#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/services/ASIdentifierManager.h"
#include "platform/uikit/UIScreen.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

PXBaiduService::PXBaiduService(PXBaiduServiceDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_delegate(delegate)
{
}

PXBaiduService::~PXBaiduService()
{
    // The guarded pointer reads null once the reply has been deleted, so only a reply that still
    // exists is aborted here.
    if (m_connection)
        m_connection->abort();
}

QString PXBaiduService::macaddress()
{
    return QString();
}

QString PXBaiduService::pingQuery(double systemVersion)
{
    // Example: at version 7.0 the identifier part is empty, so the join gives
    // "type=12&pk=<id>&&mac=", where the empty part still holds its place between separators.
    const QString identifier = systemVersion > kPXBaiduIdentifierSinceVersion
                                   ? QStringLiteral("idfa=") + ASIdentifierManager::sharedManager()->advertisingIdentifierText()
                                   : QString(QLatin1String(""));
    const QString address = QStringLiteral("mac=") + macaddress();
    const QString package = QStringLiteral("pk=") + QString::fromLatin1(QUrl::toPercentEncoding(
                                                         PXSettings::text(kPXBaiduPackageSetting)));
    return QStringList{QStringLiteral("type=12"), package, identifier, address}.join(QLatin1Char('&'));
}

void PXBaiduService::sendBaiduData()
{
    const QString host = PXSettings::text(kPXBaiduHostSetting);
    if (host.isEmpty())
        return;
    m_url = host + kPXBaiduPath + QLatin1Char('?') + pingQuery(UIDevice::currentDevice()->systemVersionNumber());
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    m_getRequest = QNetworkRequest(QUrl(m_url, QUrl::StrictMode));
    m_getRequest.setTransferTimeout(kPXBaiduTimeoutMs);
    if (m_connection)
        m_connection->abort();
    // This comes after the abort, so a finish reported for the old reply while it is still
    // m_connection cannot leave the new ping marked as ended.
    m_finished = false;
    QNetworkReply *reply = m_network->get(m_getRequest);
    m_connection = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_connection)
            didReceiveResponse();
    });
    connect(reply, &QIODevice::readyRead, this, [this, reply] {
        if (reply == m_connection)
            didReceiveData();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Every reply, current or replaced, is released here; the QPointer then reads null.
        reply->deleteLater();
        if (reply == m_connection)
            didFinishLoading();
    });
    PXLOG(QStringLiteral("baidu url:%1").arg(m_url));
}

void PXBaiduService::didReceiveResponse()
{
    m_receiveData.clear();
}

void PXBaiduService::didReceiveData()
{
    m_receiveData += m_connection->readAll();
}

void PXBaiduService::didFinishLoading()
{
    m_receiveData += m_connection->readAll();
    m_finished = true;
    // On a failed transfer m_data keeps the previous answer.
    if (m_connection->error() != QNetworkReply::NoError)
        return;
    const PXJson parsed = PXJson::parse(m_receiveData);
    if (parsed.isAbsent())
        return;
    m_data = parsed;
    PXLOG(QStringLiteral("baidu data:%1").arg(parsed.description()));
}
