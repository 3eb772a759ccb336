#pragma once

#include <QString>

// Prices stay the server's decimal texts. Comparisons between them ("above 0", "the range ends
// differ") are made on the exact decimal value, never through floating point: "39.00" and
// "39.0" are equal, "0.001" is above 0. A text is read by its numeric prefix, as the rest of the
// client reads numbers in texts ("12元" is 12, "abc" is 0).

// The canonical form of the decimal value of a text: sign, integer digits without leading
// zeros, and a fraction without trailing zeros ("-1.5", "39", "0").
QString productPriceCanonical(const QString &text);
// The value is greater than 0.
bool productPriceAboveZero(const QString &text);
// The two values differ.
bool productPricesDiffer(const QString &a, const QString &b);
