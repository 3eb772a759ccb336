#pragma once

// "parse_client_log": the usage-log upload. The server keeps every upload it receives so tests
// can read it back: the decoded log_data text and its event lines.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class MallServer;

class MallClientLogStore : public QObject
{
public:
    struct Upload {
        QString udid;       // the envelope's udid
        QString logData;    // the decoded log_data value
        QStringList lines;  // its event lines, without line feeds
    };

    // The store of `server` (created by registerClientLogActions).
    static MallClientLogStore *of(const MallServer *server);

    QList<Upload> uploads() const;
    // Every event line received, in the order of arrival.
    QStringList lines() const;
    void clear();
    void add(const Upload &upload);

private:
    explicit MallClientLogStore(QObject *parent);
    friend void registerClientLogActions(MallServer &server);

    mutable QMutex m_mutex;
    QList<Upload> m_uploads;
};

// Registers "parse_client_log" (signed). A body without log_data answers 1002.
void registerClientLogActions(MallServer &server);
