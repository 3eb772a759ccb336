#include "Classes/Login/PXUserInfo.h"

#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QFile>
#include <QVariantMap>

#include <mutex>

#include <sys/stat.h>

PXUserInfo::PXUserInfo() : m_tokenId(QLatin1String("")), m_refreshImageUrl(QLatin1String("")) {}

PXUserInfo *PXUserInfo::sharedUserInfo()
{
    static PXUserInfo *instance = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        instance = new PXUserInfo;
        instance->loadUserInfo();
    });
    return instance;
}

QString PXUserInfo::stateFilePath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/PXUserInfo.plist");
}

void PXUserInfo::loadUserInfo()
{
    // Every request envelope calls this: one stat decides whether the file needs reading.
    const QString path = PXPaths::dataRoot() + QStringLiteral("/Documents/PXUserInfo.plist");
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return;
    const FileStamp stamp{path, qint64(st.st_ino), qint64(st.st_size),
                          qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    {
        QMutexLocker lock(&m_mutex);
        if (stamp == m_lastRead)
            return;
    }
    const QVariant root = PXPropertyList::readFile(path);
    if (root.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap state = root.toMap();
    QMutexLocker lock(&m_mutex);
    m_lastRead = stamp;
    if (state.contains(QStringLiteral("CUST_ID")))
        m_custId = state.value(QStringLiteral("CUST_ID")).toString();
    if (state.contains(QStringLiteral("TOKEN_ID")))
        m_tokenId = state.value(QStringLiteral("TOKEN_ID")).toString();
    if (state.contains(QStringLiteral("LOGIN_STATE")))
        m_loginState = state.value(QStringLiteral("LOGIN_STATE")).toLongLong();
}

qint64 PXUserInfo::loginState() const
{
    QMutexLocker lock(&m_mutex);
    return m_loginState;
}

void PXUserInfo::setLoginState(qint64 state)
{
    QMutexLocker lock(&m_mutex);
    m_loginState = state;
    m_lastRead = FileStamp();
}

quint64 PXUserInfo::h5LoginStatus() const
{
    QMutexLocker lock(&m_mutex);
    return m_h5LoginStatus;
}

void PXUserInfo::setH5LoginStatus(quint64 status)
{
    QMutexLocker lock(&m_mutex);
    m_h5LoginStatus = status;
}

QString PXUserInfo::umtraceSwitch() const
{
    QMutexLocker lock(&m_mutex);
    return m_umtraceSwitch;
}

void PXUserInfo::setUmtraceSwitch(const QString &value)
{
    QMutexLocker lock(&m_mutex);
    m_umtraceSwitch = value;
}

QString PXUserInfo::tokenId() const
{
    QMutexLocker lock(&m_mutex);
    return m_tokenId;
}

void PXUserInfo::setTokenId(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    m_tokenId = token;
    m_lastRead = FileStamp();
}

QString PXUserInfo::custId() const
{
    QMutexLocker lock(&m_mutex);
    return m_custId;
}

void PXUserInfo::setCustId(const QString &custId)
{
    QMutexLocker lock(&m_mutex);
    m_custId = custId;
    m_lastRead = FileStamp();
}

QString PXUserInfo::refreshImageUrl() const
{
    QMutexLocker lock(&m_mutex);
    return m_refreshImageUrl;
}

void PXUserInfo::setRefreshImageUrl(const QString &url)
{
    QMutexLocker lock(&m_mutex);
    m_refreshImageUrl = url;
}
