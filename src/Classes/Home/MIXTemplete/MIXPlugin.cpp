/*
 * Dispatches a plug-in name to its transformer by exact string match; the only known name is
 * "getValue_Y:", which reads the input's "is_display" field.
 */
#include "Classes/Home/MIXTemplete/MIXPlugin.h"

PXJson MIXPlugin::transform(const QString &name, const PXJson &input) const
{
    if (name == QLatin1String("getValue_Y:"))
        return getValue_Y(input);
    return PXJson();
}

PXJson MIXPlugin::getValue_Y(const PXJson &data) const
{
    return data["is_display"];
}
