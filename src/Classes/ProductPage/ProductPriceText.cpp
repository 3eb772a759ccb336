/*
 * Reduces a price text to a canonical decimal string: an optional sign, ASCII integer digits and
 * an optional dot and fraction, with the zeros trimmed. Both comparisons only compare these
 * strings.
 */
#include "Classes/ProductPage/ProductPriceText.h"

QString productPriceCanonical(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        negative = t.at(i++) == QLatin1Char('-');
    QString whole;
    // Only ASCII digits count, since isDigit alone also accepts digits of other scripts. Scanning
    // stops at the first other character, so "12元" reads as 12.
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        whole.append(t.at(i++));
    QString fraction;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
            fraction.append(t.at(i++));
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    // Zero never keeps a sign, so "-0.00" becomes "0" and compares equal to "0.0".
    if (negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

bool productPriceAboveZero(const QString &text)
{
    const QString value = productPriceCanonical(text);
    return value != QLatin1String("0") && !value.startsWith(QLatin1Char('-'));
}

bool productPricesDiffer(const QString &a, const QString &b)
{
    return productPriceCanonical(a) != productPriceCanonical(b);
}
