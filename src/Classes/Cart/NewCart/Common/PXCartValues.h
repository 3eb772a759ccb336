#pragma once

#include "platform/foundation/PXJson.h"

#include <QDateTime>
#include <QString>

#include <string_view>

// Reading the cart answers: wire texts, flags, money and dates, shared by the cart records,
// groups and the storage.

// The text form of a wire value as the model filler writes it: texts as they are, numbers in
// decimal, null as ""; absent keys, arrays and objects give a null text.
inline QString cartText(const PXJson &dic, std::string_view key)
{
    const PXJson value = dic[key];
    if (value.isAbsent() || value.isArray() || value.isObject())
        return QString();
    return value.description();
}

// A text read as a flag the way the server writes them ("1", "true", 1, true).
inline bool cartFlag(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    return t.toLongLong() != 0 || (t.toDouble() != 0.0);
}

// Money travels as the server's texts ("59.00"); inside the cart it is integer cents, so sums
// and comparisons are exact. "%.2f" is for display only (cartMoneyText).
inline qint64 cartCents(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("(null)"))
        return 0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return 0;
    return qint64(value * 100.0 + (value < 0 ? -0.5 : 0.5));
}

inline QString cartMoneyText(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 a = cents < 0 ? -cents : cents;
    return sign + QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// A text that carries a value: neither empty nor "(null)".
inline bool cartValidText(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("(null)");
}

// "yyyy-MM-dd HH:mm:ss" in the device's time zone; invalid when the text does not parse. Read
// digit by digit: every line of every reload has one, and the general date parser is slow.
inline QDateTime cartDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 19 || t.at(4) != u'-' || t.at(7) != u'-' || t.at(10) != u' ' || t.at(13) != u':' || t.at(16) != u':')
        return QDateTime();
    const auto number = [&t](int from, int count, bool *ok) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const QChar c = t.at(i);
            if (c < u'0' || c > u'9')
                *ok = false;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    bool ok = true;
    const QDate date(number(0, 4, &ok), number(5, 2, &ok), number(8, 2, &ok));
    const QTime time(number(11, 2, &ok), number(14, 2, &ok), number(17, 2, &ok));
    if (!ok || !date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}
