#pragma once

#include <QMutex>
#include <QString>

// The process's hub of unread counts and server time. What the request engine needs of it is
// here: the counter of consecutive time-stamp errors and the in-memory cache of the device
// identifier. Both are read and written from the parsing pool as well as the main thread, so
// they sit behind a lock.
class PXMessageCenter
{
public:
    // The one hub of the process, created on first use; never null.
    static PXMessageCenter *sharedCenter();

    qint64 exceptionCount() const;
    void setExceptionCount(qint64 count);

    // The cached device identifier; a null QString until it is first computed.
    QString variableUDID() const;
    void setVariableUDID(const QString &udid);

    PXMessageCenter() = default;

private:
    mutable QMutex m_mutex;
    qint64 m_exceptionCount = 0;
    QString m_variableUDID;
};
