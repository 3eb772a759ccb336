#pragma once

#include <QString>
#include <QStringView>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <limits>
#include <optional>

// Money in the mall's answers is decimal text ("59.00") or a JSON number; the app keeps it as
// integer cents. Every reader of money (cart, product, orders, pay centre, coupons, rewards)
// converts through pxMoneyCents or pxMoneyLeadingCents, so an amount that does not fit in cents is refused instead of
// wrapping or turning into a negative price. The range is symmetric, so a negated amount always
// fits too.

inline constexpr qint64 kPXMoneyMaxCents = std::numeric_limits<qint64>::max();

enum class PXMoneyRead {
    Amount,     // a decimal amount within the range: *cents holds it
    NoAmount,   // empty, "(null)" or not a number: *cents is 0
    OutOfRange, // a number beyond +-kPXMoneyMaxCents cents: *cents is 0
};

// What lies beyond a cent: rounded half away from zero (the cart's prices), or dropped (the
// order list's package sums).
enum class PXMoneyRounding { HalfAwayFromZero, Truncate };

// Reads a text that is one amount and nothing else: "59", "59.5", "-3.50", "+1", ".5", "59.",
// "1e2", " 0.01 " (surrounding white space allowed). Any other text is NoAmount.
PXMoneyRead pxMoneyCents(QStringView text, qint64 *cents,
                         PXMoneyRounding rounding = PXMoneyRounding::HalfAwayFromZero);

// Reads the amount a text starts with, as the numeric-prefix reading of texts finds it: leading
// white space is skipped and whatever follows the number is ignored ("59元" is 59, "1e2abc" is
// 100, "1e" is 1). A text that starts with no number ("abc", "¥12", "(null)", "") is NoAmount.
// This is how prices are read wherever the mall's text is taken as a number.
PXMoneyRead pxMoneyLeadingCents(QStringView text, qint64 *cents,
                                PXMoneyRounding rounding = PXMoneyRounding::HalfAwayFromZero);

// Sums and products of amounts, false when the result leaves the range (*result is then 0).
bool pxMoneyAdd(qint64 a, qint64 b, qint64 *result);
bool pxMoneyTimes(qint64 cents, qint64 count, qint64 *result);

// A sum of prices kept exact below a cent and rounded to cents once, at the end, half away from
// zero: "20.509" + "10.00" is 30.51, as "%.2f" prints the sum of the amounts, where cutting or
// rounding each amount first would lose what lies below a cent. Each price is the amount its text
// starts with (as pxPriceCents reads it), kept to kSubCentDigits digits below a cent;
// integers only, so the sum never drifts. A plain value; any thread.
class PXMoneySum
{
public:
    static constexpr int kSubCentDigits = 9;

    // Adds a price; false, and the sum is none from then on, when the text starts with no amount,
    // the amount is negative or the sum leaves the range.
    bool addPrice(QStringView text);
    // The sum in cents, or none (see addPrice). An empty sum is 0.
    std::optional<qint64> cents() const;

private:
    qint64 cents_ = 0;     // whole cents
    qint64 fraction_ = 0;  // below a cent, in units of 10^-kSubCentDigits cents
    bool reads_ = true;
};

// "1234.50" or "-0.05" for any qint64 (also the one below the range).
QString pxMoneyText(qint64 cents);

// A price as the mall sends it, read the one checked way every screen shares: the amount the
// text starts with (pxMoneyLeadingCents), from zero up and within the range. A text that starts
// with no amount, an amount beyond the range and a negative price are no price: the screen says
// the price is unavailable instead of showing 0.00.
std::optional<qint64> pxPriceCents(QStringView text);

// What a screen shows in place of a price it could not read.
QString pxPriceUnavailableText();

// Whether a price label's text (a caption before the amount aside) shows an amount: false when it
// shows the unavailable wording. A strike line crosses out a former price only; over the
// unavailable wording it would read as a price that was dropped.
bool pxShownIsPrice(QStringView shown);

// "59.00" of a price text, or pxPriceUnavailableText() when it is no price (see pxPriceCents).
QString pxPriceText(QStringView text);

// A price as a label shows it, `sign` before the amount ("￥59.00"); a text that is no price
// shows pxPriceUnavailableText() alone, without the sign.
QString pxPriceShown(QStringView text, QStringView sign);

// The price text as the mall sent it, `sign` before it ("¥ 59.5"), for the screens that show
// the server's own digits; a text that is no price shows pxPriceUnavailableText() alone.
QString pxPriceAsSent(const QString &text, QStringView sign);

// pxPriceAsSent with the blank a tile's price label keeps after the amount (" ¥ 59 "); the
// unavailable wording alone when the text is no price.
QString pxPriceAsSentPadded(const QString &text, QStringView sign);

// pxPriceAsSent that also takes a range of two prices as the mall sends it ("59.00~99.00").
QString pxPriceRangeAsSent(const QString &text, QStringView sign);

// False when a money member of the answer (a key naming a price, money, amount, payable, balance,
// fee or value of a card, or any member of a "price" object) holds a number beyond the range.
// Walks without recursion, so a deeply nested answer cannot exhaust the stack.
bool pxMoneyAnswerFits(const boost::json::value &answer);
