#include "Classes/Main/PXMessageCenter.h"

PXMessageCenter *PXMessageCenter::sharedCenter()
{
    static PXMessageCenter center;
    return &center;
}

qint64 PXMessageCenter::exceptionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_exceptionCount;
}

void PXMessageCenter::setExceptionCount(qint64 count)
{
    QMutexLocker lock(&m_mutex);
    m_exceptionCount = count;
}

QString PXMessageCenter::variableUDID() const
{
    QMutexLocker lock(&m_mutex);
    return m_variableUDID;
}

void PXMessageCenter::setVariableUDID(const QString &udid)
{
    QMutexLocker lock(&m_mutex);
    m_variableUDID = udid;
}
