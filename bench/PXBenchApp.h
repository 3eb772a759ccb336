#pragma once

#include "support/PXTestSupport.h"

#include <QApplication>
#include <QtGlobal>

// Creates a bench program's application object once (offscreen unless QT_QPA_PLATFORM says
// otherwise) and prepares the process as the tests do.
inline void pxEnsureBenchApp(const char *programName)
{
    static int argc = 1;
    static char name[64] = {};
    static char *argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    qstrncpy(name, programName, sizeof(name));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    pxInitTestProcess();
}
