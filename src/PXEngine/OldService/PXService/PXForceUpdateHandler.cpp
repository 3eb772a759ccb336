/*
 * Keeps one process-wide handler pointer: registering replaces it, and a destroyed handler clears
 * it only while it is still the registered one.
 */
#include "PXEngine/OldService/PXService/PXForceUpdateHandler.h"

namespace {
PXForceUpdateHandler *g_handler = nullptr;
}

PXForceUpdateHandler::~PXForceUpdateHandler()
{
    if (g_handler == this)
        g_handler = nullptr;
}

void PXForceUpdateHandler::registerAsForceUpdateHandler()
{
    g_handler = this;
}

PXForceUpdateHandler *PXForceUpdateHandler::registeredHandler()
{
    return g_handler;
}
