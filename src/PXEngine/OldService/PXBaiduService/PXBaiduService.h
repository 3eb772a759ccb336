#pragma once

#include "platform/foundation/PXJson.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Declared for the owner of a conversion ping; the service calls nothing of it.
class PXBaiduServiceDelegate
{
public:
    virtual ~PXBaiduServiceDelegate() = default;
};

// The advertising network's conversion ping: one GET of "<host>/dz.zb?type=12&pk=<package>&
// idfa=<identifier>&mac=<address>" that reports an install or activation to the network. Its
// answer is read as JSON (a bare value allowed) into data() and otherwise ignored, as are
// failures.
//
// The host ("baidu_conversion_host") and the package id ("baidu_package_id") are settings. This
// desktop sends neither an advertising identifier (the platform has none) nor a hardware
// address (macaddress() gives nothing): both parts of the query stay, empty, so the network
// reads the ping it expects without anything that identifies the machine.
//
// Nothing in the app sends the ping yet. Main thread only.
class PXBaiduService : public QObject
{
public:
    static constexpr int kPXBaiduTimeoutMs = 4000;
    static inline const QString kPXBaiduPath = QStringLiteral("/dz.zb");
    static inline const QString kPXBaiduHostSetting = QStringLiteral("baidu_conversion_host");
    static inline const QString kPXBaiduPackageSetting = QStringLiteral("baidu_package_id");
    // The system version above which the identifier is asked for.
    static constexpr double kPXBaiduIdentifierSinceVersion = 7.0;

    // initWithDelegate: the delegate is kept, not owned.
    explicit PXBaiduService(PXBaiduServiceDelegate *delegate = nullptr, QObject *parent = nullptr);
    ~PXBaiduService() override;

    // Builds and sends the ping; nothing without a host setting.
    void sendBaiduData();
    // The link-level address of the network interface: nothing on this desktop.
    static QString macaddress();
    // The ping's query for a system version: the identifier part is empty ("", leaving two "&"
    // side by side) up to version 7.0.
    static QString pingQuery(double systemVersion);

    // ---- fields ----
    QString httpMethod() const { return m_httpMethod; }
    QString url() const { return m_url; }
    PXBaiduServiceDelegate *delegate() const { return m_delegate; }
    QByteArray receiveData() const { return m_receiveData; }
    QNetworkRequest getRequest() const { return m_getRequest; }
    QNetworkReply *connection() const { return m_connection.data(); }
    // The parsed answer (absent until a readable one came).
    PXJson data() const { return m_data; }
    QString message() const { return m_message; }
    // Whether the last ping has ended (answered or failed).
    bool isFinished() const { return m_finished; }

private:
    void didReceiveResponse();
    void didReceiveData();
    void didFinishLoading();

    QString m_httpMethod;
    QString m_url;
    PXBaiduServiceDelegate *m_delegate = nullptr;
    QByteArray m_receiveData;
    QNetworkRequest m_getRequest;
    QPointer<QNetworkReply> m_connection;
    PXJson m_data;
    QString m_message;
    bool m_finished = false;
    QNetworkAccessManager *m_network = nullptr;
};
