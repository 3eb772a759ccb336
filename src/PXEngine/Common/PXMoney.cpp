#include "PXEngine/Common/PXMoney.h"

#include <boost/json/value.hpp>

#include <QVarLengthArray>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exponents beyond this only matter for zero mantissas or out-of-range amounts.
constexpr int kMoneyExponentCap = 100000;
constexpr int kMoneyMaxDigits = 19; // digits of kPXMoneyMaxCents

bool moneyIsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number split into its significant digits (no leading zeros) and the power of ten
// of the last one, counted in cents.
struct MoneyDecimal
{
    QVarLengthArray<char, 32> digits;
    qint64 centsExponent = 2;
    bool negative = false;
};

// Reads the number at the start of `t` into `d`. The whole text must be that number, unless
// `leading`: then the number ends where the numeric-prefix reading of texts ends it ("59元" is
// 59, an "e" without exponent digits is no exponent) and the rest is ignored. False without a
// digit.
bool moneyDecimalOf(QStringView t, MoneyDecimal *d, bool leading)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        d->negative = t[i++] == u'-';
    bool any = false;
    for (; i < t.size() && moneyIsDigit(t[i]); ++i) {
        any = true;
        if (!d->digits.isEmpty() || t[i] != u'0')
            d->digits.append(char(t[i].unicode() - u'0'));
    }
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && moneyIsDigit(t[i]); ++i) {
            any = true;
            --d->centsExponent;
            if (!d->digits.isEmpty() || t[i] != u'0')
                d->digits.append(char(t[i].unicode() - u'0'));
        }
    }
    if (!any)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            negativeExponent = t[j++] == u'-';
        if (j == t.size() || !moneyIsDigit(t[j]))
            return leading;
        qint64 exponent = 0;
        for (; j < t.size() && moneyIsDigit(t[j]); ++j)
            exponent = std::min<qint64>(exponent * 10 + (t[j].unicode() - u'0'), kMoneyExponentCap);
        d->centsExponent += negativeExponent ? -exponent : exponent;
        i = j;
    }
    return leading || i == t.size();
}

// The number a text starts with, after any leading white space ("59元" is 59).
bool moneyLeadingDecimalOf(QStringView text, MoneyDecimal *d)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return moneyDecimalOf(text.mid(start), d, true);
}

// The cents of a read number, within the range.
PXMoneyRead moneyCentsOf(const MoneyDecimal &d, qint64 *cents, PXMoneyRounding rounding)
{
    const qsizetype count = d.digits.size();
    if (count == 0)
        return PXMoneyRead::Amount;
    // Digits that make whole cents, and the first one below a cent (for rounding).
    const qint64 whole = count + d.centsExponent;
    if (whole > kMoneyMaxDigits)
        return PXMoneyRead::OutOfRange;
    quint64 value = 0;
    for (qint64 k = 0; k < whole; ++k)
        value = value * 10 + quint64(k < count ? d.digits[k] : 0);
    const bool roundUp = rounding == PXMoneyRounding::HalfAwayFromZero && whole >= 0 && whole < count
                         && d.digits[whole] >= 5;
    if (roundUp)
        ++value;
    if (value > quint64(kPXMoneyMaxCents))
        return PXMoneyRead::OutOfRange;
    *cents = d.negative ? -qint64(value) : qint64(value);
    return PXMoneyRead::Amount;
}

} // namespace

PXMoneyRead pxMoneyCents(QStringView text, qint64 *cents, PXMoneyRounding rounding)
{
    *cents = 0;
    const QStringView t = text.trimmed();
    MoneyDecimal d;
    if (t.isEmpty() || !moneyDecimalOf(t, &d, false))
        return PXMoneyRead::NoAmount;
    return moneyCentsOf(d, cents, rounding);
}

PXMoneyRead pxMoneyLeadingCents(QStringView text, qint64 *cents, PXMoneyRounding rounding)
{
    *cents = 0;
    MoneyDecimal d;
    if (!moneyLeadingDecimalOf(text, &d))
        return PXMoneyRead::NoAmount;
    return moneyCentsOf(d, cents, rounding);
}

bool pxMoneyAdd(qint64 a, qint64 b, qint64 *result)
{
    qint64 sum = 0;
    const bool fits = !__builtin_add_overflow(a, b, &sum) && sum >= -kPXMoneyMaxCents;
    *result = fits ? sum : 0;
    return fits;
}

namespace {

constexpr qint64 kMoneySumFractionUnit = 1'000'000'000; // 10^kSubCentDigits

// The first PXMoneySum::kSubCentDigits digits below a cent of a read number.
qint64 moneySubCentDigits(const MoneyDecimal &d)
{
    const qint64 whole = d.digits.size() + d.centsExponent;
    qint64 fraction = 0;
    for (qint64 k = whole; k < whole + PXMoneySum::kSubCentDigits; ++k)
        fraction = fraction * 10 + ((k >= 0 && k < d.digits.size()) ? d.digits[k] : 0);
    return fraction;
}

} // namespace

bool PXMoneySum::addPrice(QStringView text)
{
    MoneyDecimal d;
    qint64 cents = 0;
    qint64 sum = 0;
    const bool read = reads_ && moneyLeadingDecimalOf(text, &d)
                      && moneyCentsOf(d, &cents, PXMoneyRounding::Truncate) == PXMoneyRead::Amount;
    const qint64 fraction = read ? moneySubCentDigits(d) : 0;
    // A negative zero ("-0.00") is 0; any other negative amount is no price.
    reads_ = read && !(d.negative && (cents != 0 || fraction != 0)) && pxMoneyAdd(cents_, cents, &sum);
    if (!reads_)
        return false;
    fraction_ += fraction;
    reads_ = pxMoneyAdd(sum, fraction_ / kMoneySumFractionUnit, &cents_);
    fraction_ %= kMoneySumFractionUnit;
    return reads_;
}

std::optional<qint64> PXMoneySum::cents() const
{
    qint64 rounded = 0;
    if (!reads_ || !pxMoneyAdd(cents_, fraction_ * 2 >= kMoneySumFractionUnit ? 1 : 0, &rounded))
        return std::nullopt;
    return rounded;
}

bool pxMoneyTimes(qint64 cents, qint64 count, qint64 *result)
{
    qint64 product = 0;
    const bool fits = !__builtin_mul_overflow(cents, count, &product) && product >= -kPXMoneyMaxCents;
    *result = fits ? product : 0;
    return fits;
}

QString pxMoneyText(qint64 cents)
{
    const quint64 a = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> pxPriceCents(QStringView text)
{
    qint64 cents = 0;
    if (pxMoneyLeadingCents(text, &cents) != PXMoneyRead::Amount || cents < 0)
        return std::nullopt;
    return cents;
}

QString pxPriceUnavailableText()
{
    return QStringLiteral("暂无报价");
}

bool pxShownIsPrice(QStringView shown)
{
    return !shown.contains(pxPriceUnavailableText());
}

QString pxPriceText(QStringView text)
{
    const std::optional<qint64> cents = pxPriceCents(text);
    return cents ? pxMoneyText(*cents) : pxPriceUnavailableText();
}

QString pxPriceAsSent(const QString &text, QStringView sign)
{
    return pxPriceCents(text) ? sign.toString() + text : pxPriceUnavailableText();
}

QString pxPriceAsSentPadded(const QString &text, QStringView sign)
{
    return pxPriceCents(text) ? sign.toString() + text + QLatin1Char(' ') : pxPriceUnavailableText();
}

QString pxPriceRangeAsSent(const QString &text, QStringView sign)
{
    const QStringList ends = text.split(QLatin1Char('~'));
    if (ends.size() == 1)
        return pxPriceAsSent(text, sign);
    // A range is two prices; a range with an end that is no price is none.
    if (ends.size() == 2 && pxPriceCents(ends.at(0)) && pxPriceCents(ends.at(1)))
        return sign.toString() + text;
    return pxPriceUnavailableText();
}

QString pxPriceShown(QStringView text, QStringView sign)
{
    const std::optional<qint64> cents = pxPriceCents(text);
    return cents ? sign.toString() + pxMoneyText(*cents) : pxPriceUnavailableText();
}

namespace {

// Whether a member holds money: its key names money, or it lies inside a money member (the
// members of "price": {"total": ...}); ids, names, texts and counts never do. Every answer's
// every key passes here, so the key is read in place, without a Qt text.
bool moneyMember(boost::json::string_view key, bool insideMoney)
{
    std::string k(key.data(), key.size());
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string_view name(k);
    static constexpr std::string_view kNotMoney[] = {"id", "_name", "_desc", "count", "num"};
    for (std::string_view end : kNotMoney)
        if (name.size() >= end.size() && name.substr(name.size() - end.size()) == end)
            return false;
    if (insideMoney)
        return true;
    static constexpr std::string_view kMoneyWords[] = {"price", "money", "amount", "payable", "balance",
                                                       "cash",  "fee",   "remain_value", "face_value"};
    return std::any_of(std::begin(kMoneyWords), std::end(kMoneyWords),
                       [name](std::string_view w) { return name.find(w) != std::string_view::npos; });
}

bool moneyValueFits(const boost::json::value &v)
{
    qint64 cents = 0;
    if (v.is_string()) {
        const boost::json::string &s = v.get_string();
        return pxMoneyCents(QString::fromUtf8(s.data(), qsizetype(s.size())), &cents) != PXMoneyRead::OutOfRange;
    }
    if (v.is_int64())
        return pxMoneyCents(QString::number(v.get_int64()), &cents) != PXMoneyRead::OutOfRange;
    if (v.is_uint64())
        return pxMoneyCents(QString::number(v.get_uint64()), &cents) != PXMoneyRead::OutOfRange;
    if (v.is_double())
        return pxMoneyCents(QString::number(v.get_double(), 'g', 17), &cents) != PXMoneyRead::OutOfRange;
    return true;
}

} // namespace

bool pxMoneyAnswerFits(const boost::json::value &answer)
{
    // (value, inside a money member)
    std::vector<std::pair<const boost::json::value *, bool>> pending{{&answer, false}};
    while (!pending.empty()) {
        const auto [v, money] = pending.back();
        pending.pop_back();
        if (v->is_object()) {
            for (const auto &member : v->get_object())
                pending.emplace_back(&member.value(), moneyMember(member.key(), money));
        } else if (v->is_array()) {
            for (const auto &element : v->get_array())
                pending.emplace_back(&element, money);
        } else if (money && !moneyValueFits(*v)) {
            return false;
        }
    }
    return true;
}
