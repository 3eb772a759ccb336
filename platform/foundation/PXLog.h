#pragma once

// Debug lines on standard error, in debug builds only:
//     <PXFoo.cpp : 42> doSomething
//     the message
//     -------
// (the source file's name without folders, the line, the function, then the message). With
// NDEBUG defined the macro compiles to nothing unless PX_DEBUG_LOG is defined to 1 at compile
// time or the environment variable PX_DEBUG_LOG=1 is set at run time.
//
// Never pass secrets (tokens, passwords, codes) to it unredacted.

#include <QString>

void pxLogLine(const char* file, int line, const char* function, const QString& message);
bool pxLogEnabledAtRunTime();

#if !defined(NDEBUG) || (defined(PX_DEBUG_LOG) && PX_DEBUG_LOG)
#define PXLOG(message) pxLogLine(__FILE__, __LINE__, __func__, QString(message))
#else
#define PXLOG(message)                                                             \
    do {                                                                           \
        if (pxLogEnabledAtRunTime())                                               \
            pxLogLine(__FILE__, __LINE__, __func__, QString(message));             \
    } while (0)
#endif
