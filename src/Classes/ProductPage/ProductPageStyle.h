#pragma once

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QString>

// The product page's shared look and its one way of reading the product answer: grey n is
// n/n/n, red is the colour of prices, badges, marks and buy buttons. Values of the answer are
// read by dotted key path (numbers index lists; null reads as absent).

inline QColor productGrey(int n)
{
    return QColor(n, n, n);
}

inline QColor productRed()
{
    return QColor(255, 70, 60);
}

// The value at a key path of the answer.
inline PXJson productValue(const PXJson &answer, const QString &path)
{
    return PXFunction::valueOfData(answer, path);
}

// A valid text at the path: a text that is neither empty nor "(null)".
inline bool productValidText(const PXJson &answer, const QString &path)
{
    return PXFunction::checkStringValid(productValue(answer, path));
}

// The text of a value (a number as its decimal text); "" for anything else.
inline QString productTextOf(const PXJson &value)
{
    return value.isString() || value.isNumber() ? value.stringValue() : QString();
}

// The text at the path (a number as its decimal text); "" for anything else.
inline QString productText(const PXJson &answer, const QString &path)
{
    return productTextOf(productValue(answer, path));
}

// A badge picture name for a promotion type: only a type of digits names a picture, so a text
// from the server can never pick another file.
inline QString productPromoBadgeName(const QString &type)
{
    if (type.isEmpty() || type.size() > 9)
        return QString();
    for (QChar c : type)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    return QStringLiteral("ipad_Promo_%1").arg(type);
}
