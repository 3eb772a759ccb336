#pragma once

// What the server keeps of requests that arrived (uploads, pings), in the order of arrival, for
// tests to read back. A store is a child of its server found by its object name. Any thread.

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>

template <class T>
class MallKeptList : public QObject
{
public:
    QList<T> items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
    void add(const T &item)
    {
        QMutexLocker lock(&m_mutex);
        m_items.append(item);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_items.clear();
    }

protected:
    MallKeptList(const QString &name, QObject *parent)
        : QObject(parent)
    {
        setObjectName(name);
    }
    template <class Store>
    static Store *childOf(const QObject *server, const QString &name)
    {
        return server ? server->findChild<Store *>(name, Qt::FindDirectChildrenOnly) : nullptr;
    }

private:
    mutable QMutex m_mutex;
    QList<T> m_items;
};
