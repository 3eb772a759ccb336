#pragma once

#include "platform/foundation/PXJson.h"

#include <QString>

// The value transformer of the MIX engine's "plugin." values, found in a fixed table by its
// exact name, so data never chooses an operation. Nothing in the engine evaluates plug-in
// values yet. Stateless; main thread.
class MIXPlugin
{
public:
    // Runs the transformer named `name` ("getValue_Y:"); absent for any other name.
    PXJson transform(const QString &name, const PXJson &input) const;
    // The value at "is_display" of the data.
    PXJson getValue_Y(const PXJson &data) const;
};
