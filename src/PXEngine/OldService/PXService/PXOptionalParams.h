#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// Parameters that a request carries only when the caller supplied them, built with the shared
// parameter builder (values percent-encoded). "Given" means not null (an empty text is still
// sent); "not empty" also leaves out the empty text.
inline QString pxParamIfGiven(const char *key, const QString &value)
{
    return value.isNull() ? QString() : PXOldService::param(QLatin1String(key), value);
}

inline QString pxParamIfNotEmpty(const char *key, const QString &value)
{
    return value.isEmpty() ? QString() : PXOldService::param(QLatin1String(key), value);
}
