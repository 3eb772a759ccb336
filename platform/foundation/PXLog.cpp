/*
 * Writes one debug entry to standard error, trimmed to the source file's base name, and reads once
 * whether the PX_DEBUG_LOG environment setting turns logging on.
 */
#include "platform/foundation/PXLog.h"

#include <QByteArray>
#include <QMutex>

#include <cstdio>
#include <cstring>

bool pxLogEnabledAtRunTime()
{
    // Read on first call only; later changes to the environment are not seen.
    static const bool enabled = qgetenv("PX_DEBUG_LOG") == "1";
    return enabled;
}

void pxLogLine(const char* file, int line, const char* function, const QString& message)
{
    const char* slash = std::strrchr(file, '/');
    const char* name = slash ? slash + 1 : file;
    const QByteArray text = message.toUtf8();
    static QMutex mutex;  // keep the lines of one call together
    QMutexLocker lock(&mutex);
    std::fprintf(stderr, "<%s : %d> %s\n%s\n-------\n", name, line, function, text.constData());
    std::fflush(stderr);
}
