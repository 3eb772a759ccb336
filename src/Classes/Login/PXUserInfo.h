#pragma once

#include <QMutex>
#include <QString>

// The signed-in user's state. What the request engine needs of it: the shared instance, the
// re-reading of the stored state file, the server switch that decides whether requests carry
// the sign-in token, the token, the customer id and the promotion picture of the refresh
// header. Every request envelope re-reads the file, also from the parsing pool, so the fields
// are guarded by a lock.
class PXUserInfo
{
public:
    // The process-wide instance, created once (thread-safe) and loaded from the state file.
    static PXUserInfo *sharedUserInfo();

    // Re-reads "<documents>/PXUserInfo.plist", applying each key only when it is present;
    // a missing file changes nothing.
    void loadUserInfo();

    // The server switch "h5_login_status": 1 makes every request carry the token. Kept in
    // memory only (never in the state file).
    quint64 h5LoginStatus() const;
    void setH5LoginStatus(quint64 status);
    // The server switch "umtrace" of the start-up configuration, as text ("1" is on). Kept in
    // memory only.
    QString umtraceSwitch() const;
    void setUmtraceSwitch(const QString &value);

    QString tokenId() const;
    void setTokenId(const QString &token);
    QString custId() const;
    void setCustId(const QString &custId);
    // 1 while a shopper is signed in ("LOGIN_STATE" in the state file).
    qint64 loginState() const;
    void setLoginState(qint64 state);
    // "" after construction; not stored in the state file.
    QString refreshImageUrl() const;
    void setRefreshImageUrl(const QString &url);

    // Path of the state file.
    static QString stateFilePath();

    PXUserInfo();

private:
    // What the last read saw of the state file: an unchanged file read again would change
    // nothing, as long as no field was set in memory since (setters clear this).
    struct FileStamp {
        QString path;
        qint64 inode = -1;
        qint64 size = -1;
        qint64 mtimeNs = -1;
        bool operator==(const FileStamp &) const = default;
    };
    mutable QMutex m_mutex;
    FileStamp m_lastRead;
    quint64 m_h5LoginStatus = 0;
    QString m_umtraceSwitch;
    QString m_tokenId;
    QString m_custId;
    qint64 m_loginState = 0;
    QString m_refreshImageUrl;
};
