#pragma once

#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXJson.h"

#include <QDateTime>
#include <QString>

#include <optional>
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
    return value.isString() ? value.toString() : value.description();
}

// A text read as a flag the way the server writes them ("1", "true", 1, true).
inline bool cartFlag(const QString &text)
{
    // Nearly every flag is "0", "1" or empty: those are read without the number parsers.
    if (text.size() <= 1)
        return text == QLatin1String("1") || (!text.isEmpty() && text.at(0) >= u'2' && text.at(0) <= u'9');
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    return t.toLongLong() != 0 || (t.toDouble() != 0.0);
}

// Money travels as the server's texts ("59.00"); inside the cart it is integer cents, so sums
// and comparisons are exact. "%.2f" is for display only (cartMoneyText). A text reads as the
// amount it starts with, as the cart's prices are read everywhere ("59元" is 59.00); a text
// that starts with no amount reads as 0; an amount that does not fit reads as 0 here too rather
// than wrapping.
inline qint64 cartCents(const QString &text)
{
    qint64 cents = 0;
    pxMoneyLeadingCents(text, &cents);
    return cents;
}

inline QString cartMoneyText(qint64 cents)
{
    return pxMoneyText(cents);
}

// A line's amount times its count; 0 when the product leaves the range of cents.
inline qint64 cartTimes(qint64 cents, qint64 count)
{
    qint64 product = 0;
    pxMoneyTimes(cents, count, &product);
    return product;
}

// A count of the answer: a whole number from 0 up that fits, or nothing ("-1", "2.5", "1e+23",
// "abc" and counts beyond the range are no count).
inline std::optional<qint64> cartCount(const QString &text)
{
    bool ok = false;
    const qint64 count = text.trimmed().toLongLong(&ok);
    if (!ok || count < 0)
        return std::nullopt;
    return count;
}

// What one amount lies above another; 0 when the difference leaves the range of cents.
inline qint64 cartDifference(qint64 cents, qint64 less)
{
    qint64 difference = 0;
    pxMoneyAdd(cents, -less, &difference);
    return difference;
}

// A text that carries a value: neither empty nor "(null)".
inline bool cartValidText(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("(null)");
}

// The date and time of a "yyyy-MM-dd HH:mm:ss" text, read digit by digit (every line of every
// reload has one, and the general date parser is slow); false when the text is not of that form.
inline bool cartDateFields(const QString &text, QDate *date, QTime *time)
{
    const QString t = text.trimmed();
    if (t.size() != 19 || t.at(4) != u'-' || t.at(7) != u'-' || t.at(10) != u' ' || t.at(13) != u':' || t.at(16) != u':')
        return false;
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
    *date = QDate(number(0, 4, &ok), number(5, 2, &ok), number(8, 2, &ok));
    *time = QTime(number(11, 2, &ok), number(14, 2, &ok), number(17, 2, &ok));
    return ok && date->isValid() && time->isValid();
}

// "yyyy-MM-dd HH:mm:ss" in the device's time zone; invalid when the text does not parse. Each
// local time asks the time zone, so callers with many dates compare the texts first.
inline QDateTime cartDate(const QString &text)
{
    QDate date;
    QTime time;
    if (!cartDateFields(text, &date, &time))
        return QDateTime();
    return QDateTime(date, time);
}
