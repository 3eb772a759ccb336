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

#include "MallKeptList.h"

class MallServer;

struct MallErrorLogUpload {
    QString udid; // the envelope's udid
    QString url;  // the form field "url" as it arrived
};

class MallErrorLogStore : public MallKeptList<MallErrorLogUpload>
{
public:
    using Upload = MallErrorLogUpload;
    static MallErrorLogStore *of(const MallServer *server);
    QList<Upload> uploads() const { return items(); }

private:
    explicit MallErrorLogStore(QObject *parent);
    friend void registerErrorLogActions(MallServer &server);
};

void registerErrorLogActions(MallServer &server);
