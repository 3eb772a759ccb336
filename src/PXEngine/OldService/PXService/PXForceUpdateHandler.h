#pragma once

// What the answer handling asks of the application when the server forces an upgrade (a 99
// answer to "get_timestamp"). The application delegate implements it and registers itself;
// registration ends when the handler is destroyed, so the engine never calls a dead object.
class PXForceUpdateHandler
{
public:
    virtual ~PXForceUpdateHandler();
    // Shows the upgrade notice; called on the main thread.
    virtual void forceToUpdate() = 0;

    // Makes this object the one the engine calls (replacing any earlier one).
    void registerAsForceUpdateHandler();
    // The registered handler, or nullptr. Main thread only.
    static PXForceUpdateHandler *registeredHandler();
};
