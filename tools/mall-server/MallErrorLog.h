#pragma once

// "parse_error_log": the upload of a local error-log file. The server keeps every upload it
// accepts, so tests read back what arrived: in process through MallErrorLogStore::of(server),
// out of process through the control command "error-log" ({"uploads": [{"udid", "url"}]};
// "error-log?clear=1" empties the store first).
//
// The upload is a multipart POST whose form field "url" holds "<file name> <log text>"; a GET,
// another body or a missing field answers 1002. A failing server is armed with the ordinary
// fault of kind "code" on the action (fault?kind=code&action=parse_error_log&code=1&times=-1):
// its uploads are answered with that error and not kept.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class MallServer;

class MallErrorLogStore : public QObject
{
public:
    struct Upload {
        QString udid; // the envelope's udid
        QString url;  // the form field "url" as it arrived
    };

    static MallErrorLogStore *of(const MallServer *server);

    QList<Upload> uploads() const;
    void clear();
    void add(const Upload &upload);

private:
    explicit MallErrorLogStore(QObject *parent);
    friend void registerErrorLogActions(MallServer &server);

    mutable QMutex m_mutex;
    QList<Upload> m_uploads;
};

void registerErrorLogActions(MallServer &server);
