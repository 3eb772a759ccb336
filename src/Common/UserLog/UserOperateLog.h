#pragma once

#include <QByteArray>
#include <QString>

// The usage-event log: what the shopper does (pages opened, buttons pressed, links followed),
// one line per event in "log.data" in the documents folder. The file is a form body with the
// one field log_data: "log_data=" followed by the lines. PXUserLogUploader sends it with
// "parse_client_log" and removes what the server took.
//
// A line is thirteen bracketed fields:
//   [time][udid][customer id][code][event][ipad][client version][device][page id][duration]
//   [channel][addition][others]
// Class operations only; call them on the main thread. An event's line is written to the file on
// a pool thread (a synced write waits for the disk); the readers and the clearing calls below
// write the waiting lines first, so they see every event added before them, and the last lines
// are written when the application object goes.
class UserOperateLog
{
public:
    // Appends one event (see above for when it reaches the file). `eventNum` -1 leaves the event field empty; null or empty texts leave
    // their fields empty.
    static void addUserOperate(int code, int eventNum, const QString &special, float duration,
                               const QString &withAddition, const QString &withOthers);
    static void AddUserOperate(int code, int eventnum);
    static void AddUserOperate(int code, int eventnum, const QString &withPageID, const QString &withAddition);
    static void AddUserOperate(int code, int eventnum, const QString &withPageID, const QString &withAddition,
                               const QString &withOthers);
    static void AddUserOperate(int code, int eventnum, const QString &withOthers);

    // The bytes of the log file; a null QByteArray when there is no file.
    static QByteArray getUserLogData();
    // The log file as UTF-8 text (null when there is no file).
    static QString GetLogData();
    // Empties the log file.
    static void ClearData();
    // Removes what an upload sent: when the file still starts with `uploaded`, only the events
    // appended since then are kept (under a fresh "log_data="); otherwise nothing changes.
    static void clearUploadedData(const QByteArray &uploaded);

    // The "others" text of an in-app link: "path=m,<tid>" or "path=m,<tid>-<log type>,<first value>".
    static QString assumbleMsgUserLogOthers(const QString &link);
    // The log type of a scheme prefix such as "product://" from the bundle's "cms_map" list, or "".
    static QString getTypeFromCMSMap(const QString &prefix);

    // "<documents>/log.data".
    static QString logFilePath();
    // One line exactly as it is appended (without touching the file).
    static QString formatLine(int code, int eventNum, const QString &special, float duration,
                              const QString &addition, const QString &others);
};
