/*
 * Implements the read, append, upload and trim cycle of the log files. Every name passes through
 * getFilePathForLogFileWithFileName, which accepts only names from the table, so the public
 * operations do nothing for any other name. A write reads the whole file, appends the entry and
 * replaces the file atomically through writeWholeLog. An upload reads the text and keeps its
 * service in m_services; when the answer arrives, finishUpload removes only the prefix that was
 * sent. The shared instance is a raw static pointer, and destroy() marks it so that
 * sharedInstance() never recreates it.
 */
#include "PXEngine/Utilities/PXloger/PXLogger.h"

#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "PXEngine/OldService/PXLogService/PXLogService.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPropertyList.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// The log files, by type.
const std::array<QString, 7> kPXLoggerFileNames = {
    QStringLiteral("Log_dic_literal_crash"),
    QStringLiteral("Log_string_withNilString_crash"),
    QStringLiteral("Log_init_With_stringNil_crash"),
    QStringLiteral("Log_mutableDic_setValueForNilKey"),
    QStringLiteral("LOG_VCFLOW"),
    QStringLiteral("LOG_ARRAYOUTOFRANGE"),
    QStringLiteral("LOG_ADDSELFASSUBVIEW"),
};

// A linear search over the seven names; its result gates every path lookup.
bool pxLoggerKnowsName(const QString &fileName)
{
    return std::find(kPXLoggerFileNames.begin(), kPXLoggerFileNames.end(), fileName) != kPXLoggerFileNames.end();
}

} // namespace

PXLogger *PXLogger::s_sharedLogger = nullptr;
bool PXLogger::s_sharedLoggerDestroyed = false;

PXLogger *PXLogger::sharedInstance()
{
    // After destroy() this returns nullptr for the rest of the process, so callers must check the
    // result.
    if (!s_sharedLogger && !s_sharedLoggerDestroyed)
        s_sharedLogger = new PXLogger();
    return s_sharedLogger;
}

void PXLogger::destroy()
{
    delete s_sharedLogger;
    s_sharedLogger = nullptr;
    s_sharedLoggerDestroyed = true;
}

PXLogger::PXLogger(QObject *parent)
    : QObject(parent)
{
    m_services.reserve(kPXLogServiceCapacity);
}

PXLogger::~PXLogger()
{
    // Each service is cancelled and released before m_services drops its shared pointers.
    for (const std::shared_ptr<PXLogService> &service : std::as_const(m_services)) {
        service->cancelService();
        service->releaseService();
    }
}

QString PXLogger::getFileNameForLogType(PXLogType type)
{
    // Types index the table directly. A type of 7 or more yields an empty, non-null string, which
    // then fails the name check in every caller.
    return type < kPXLoggerFileNames.size() ? kPXLoggerFileNames[type] : QString(QLatin1String(""));
}

QString PXLogger::getFilePathForLogFileWithFileName(const QString &fileName)
{
    if (!pxLoggerKnowsName(fileName))
        return QString(QLatin1String(""));
    const QString path = FilePath::getTempPathWithFileName(fileName);
    // A null path from the file helper becomes an empty one, so callers only need to test isEmpty.
    return path.isNull() ? QString(QLatin1String("")) : path;
}

QString PXLogger::readLogAtPath(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return QString();
    }
    const QByteArray bytes = file.readAll();
    // A read error after a successful open also yields null rather than partial text.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return QString();
    }
    return QString::fromUtf8(bytes);
}

QString PXLogger::readLogWithFileName(const QString &fileName, QString *error) const
{
    const QString path = getFilePathForLogFileWithFileName(fileName);
    return path.isEmpty() ? QString() : readLogAtPath(path, error);
}

QString PXLogger::readLogWithLogType(PXLogType type, QString *error) const
{
    return readLogWithFileName(getFileNameForLogType(type), error);
}

bool PXLogger::writeLogWithFileName(const QString &fileName, const QString &logInfo)
{
    const QString path = getFilePathForLogFileWithFileName(fileName);
    if (path.isEmpty() || logInfo.isEmpty())
        return false;
    // readLogAtPath also returns null for a missing file. That case is allowed here, and the entry
    // then starts a new file.
    QString text = readLogAtPath(path);
    // A file that is there but cannot be read is never replaced by the new entry alone.
    if (text.isNull() && QFileInfo::exists(path))
        return false;
    text += logInfo + QLatin1Char('\n');
    // The limit applies to the whole file after the append. For example, a file of 99,990 units
    // plus a 20-unit entry and its line feed comes to 100,011, so the write is refused.
    if (text.size() > kPXLogMaxLength) {
        PXLOG(QStringLiteral("write log file error, file is too huge"));
        return false;
    }
    return writeWholeLog(fileName, path, text);
}

bool PXLogger::writeLogWithLogType(PXLogType type, const QString &logInfo)
{
    return writeLogWithFileName(getFileNameForLogType(type), logInfo);
}

bool PXLogger::writeWholeLog(const QString &fileName, const QString &path, const QString &text)
{
    QString error;
    const bool written = pxWriteFileAtomically(path, text.toUtf8(), 0, &error);
    if (!written)
        PXLOG(QStringLiteral("write log file error fileName:%1 error:%2").arg(fileName, error));
    return written;
}

void PXLogger::uploadLogForFile(const QString &fileName)
{
    QString error;
    const QString content = readLogWithFileName(fileName, &error);
    // Null text with an error message means the open or the read failed; a missing file also lands
    // here, because opening fails. Empty text with no error means there is nothing to send.
    if (content.isNull() && !error.isEmpty()) {
        PXLOG(QStringLiteral("upload log error fileName:%1 error:%2").arg(fileName, error));
        return;
    }
    if (content.isEmpty())
        return;
    // The callback captures the exact text that was sent, so finishUpload can later remove just
    // that prefix.
    auto service = std::make_shared<PXLogService>(this, [this, content](const PXModelPtr &model) {
        finishUpload(model, content);
    });
    m_services.append(service);
    service->uploadLog(fileName + QLatin1Char(' ') + content, fileName);
}

void PXLogger::uploadLogForLogType(PXLogType type)
{
    uploadLogForFile(getFileNameForLogType(type));
}

bool PXLogger::removeLogForFile(const QString &fileName)
{
    const QString path = getFilePathForLogFileWithFileName(fileName);
    // A missing file or an unknown name is not an error. The result of QFile::remove is not
    // checked, so the function always returns true.
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
    return true;
}

bool PXLogger::removeLogForLogType(PXLogType type)
{
    return removeLogForFile(getFileNameForLogType(type));
}

void PXLogger::didFinishUploadLog(const PXModelPtr &model)
{
    // A null `uploaded` tells finishUpload that the sent text is unknown, which makes it delete
    // the whole file.
    finishUpload(model, QString());
}

void PXLogger::finishUpload(const PXModelPtr &model, const QString &uploaded)
{
    const auto answer = std::dynamic_pointer_cast<PXLogModel>(model);
    // A model that is not a PXLogModel, or one that reports an error, leaves the file untouched.
    if (!answer || answer->hasError())
        return;
    const QString fileName = answer->str_fileName();
    if (uploaded.isNull()) {
        removeLogForFile(fileName);
        return;
    }
    const QString current = readLogWithFileName(fileName);
    // A file that changed other than by growing keeps everything for the next upload.
    if (current.isNull() || !current.startsWith(uploaded))
        return;
    // For example, if "a\n" was sent and the file now holds "a\nb\n", the rest "b\n" is written
    // back. If the file still holds only "a\n", the rest is empty and the file is removed.
    const QString rest = current.mid(uploaded.size());
    if (rest.isEmpty())
        removeLogForFile(fileName);
    else
        writeWholeLog(fileName, getFilePathForLogFileWithFileName(fileName), rest);
}
