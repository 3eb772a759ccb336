#pragma once

#include "PXEngine/Service/PXService.h"

// Holds the service of an asynchronous start on behalf of its target (kept on the target, one
// per handler operation). When the runner goes (the target went away, or a newer start for the
// same target and handler replaced it) and nobody subscribed to the service's type, the work
// is no longer wanted: the service is marked for cancel, and the next start in its tree stops
// it. A handler already running is not interrupted.
//
// Destroyed on whatever thread lets it go (the target's, or the starting caller's).
class PXServiceRunner
{
public:
    explicit PXServiceRunner(PXServicePtr service);
    ~PXServiceRunner();

    PXServicePtr service() const { return m_service; }

private:
    PXServicePtr m_service;
};
