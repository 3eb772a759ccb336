#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class PXLogService;

// The kinds of problem a local log file records (the index into the file-name table).
using PXLogType = unsigned;

// Keeps the local log files: one UTF-8 text file per kind of problem (crashes caught around
// dictionary and string creation, array index errors, view-controller flow, a view added to
// itself), named from a fixed table and kept in the application's temporary folder. Each entry
// is the caller's text and one line feed, nothing added. A file's whole text is uploaded to the
// mall with PXLogService ("parse_error_log") and removed once the server has accepted it; a
// failed upload leaves it for the next one.
//
// Only names of the table are files of the logger: any other name (or a type outside the table)
// reads, writes, uploads and removes nothing, so no outside text chooses a path.
//
// The logger owns the upload services it starts (arr_services) until it is destroyed; destroying
// it cancels them, so a pending upload reports nothing and its file stays. Nothing in the app
// writes or uploads a log yet. Main thread only.
class PXLogger : public QObject
{
public:
    // A write that would make a file longer than this (in UTF-16 units, as text lengths count)
    // is refused until the file is uploaded or removed.
    static constexpr qsizetype kPXLogMaxLength = 100000;
    // Services reserved for at first.
    static constexpr qsizetype kPXLogServiceCapacity = 5;

    // The one logger, created on first use; after destroy() there is none (nullptr): the
    // logger is created once per process.
    static PXLogger *sharedInstance();
    static void destroy();

    // A logger of its own (tests; the shared one is made the same way).
    explicit PXLogger(QObject *parent = nullptr);
    ~PXLogger() override;

    // Appends the text and "\n" to the file. False (nothing written) for an empty name or text,
    // a name outside the table, a file that exists but cannot be read, a result longer than
    // kPXLogMaxLength, or a failed write. The file is replaced atomically.
    bool writeLogWithFileName(const QString &fileName, const QString &logInfo);
    bool writeLogWithLogType(PXLogType type, const QString &logInfo);

    // The file's text; a null QString for a name outside the table, and for a missing or
    // unreadable file, whose reason then goes to *error.
    QString readLogWithFileName(const QString &fileName, QString *error = nullptr) const;
    QString readLogWithLogType(PXLogType type, QString *error = nullptr) const;

    // Uploads "<file name> <text>"; a missing or empty file sends nothing.
    void uploadLogForFile(const QString &fileName);
    void uploadLogForLogType(PXLogType type);

    // Deletes the file when it exists; true in every case.
    bool removeLogForFile(const QString &fileName);
    bool removeLogForLogType(PXLogType type);

    // The table's name of the type; "" outside it.
    static QString getFileNameForLogType(PXLogType type);
    // The file's path in the temporary folder; "" for a name outside the table.
    static QString getFilePathForLogFileWithFileName(const QString &fileName);

    // The upload service's answer: a good answer deletes the file named by the model; an error
    // leaves it.
    void didFinishUploadLog(const PXModelPtr &model);

    const QList<std::shared_ptr<PXLogService>> &arr_services() const { return m_services; }

private:
    // The answer of an upload that sent `uploaded`: on success exactly that text leaves the
    // file, so entries written while the upload was on its way stay for the next one.
    void finishUpload(const PXModelPtr &model, const QString &uploaded);
    bool writeWholeLog(const QString &fileName, const QString &path, const QString &text);
    // The file's text as UTF-8; null (and the reason in *error) when it cannot be read.
    static QString readLogAtPath(const QString &path, QString *error = nullptr);

    QList<std::shared_ptr<PXLogService>> m_services;

    static PXLogger *s_sharedLogger;
    static bool s_sharedLoggerDestroyed;
};
