#pragma once

#include "platform/foundation/PXJson.h"

#include <QVariant>

// A value of a caller's dictionary read as the original's integerValue / floatValue would:
// numbers as they are, texts by their numeric prefix ("12px" reads 12), anything else 0.
inline qint64 pxVariantIntegerValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return pxIntegerValue(value.toString());
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok ? n : 0;
}

inline float pxVariantFloatValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return pxFloatValue(value.toString());
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? float(d) : 0.f;
}
