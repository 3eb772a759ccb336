#pragma once

// Amount texts a hostile or broken answer may hold where money belongs: none is a price, so a
// screen shows each as unavailable, never as 0.00, a negative price or a wrapped number.
inline constexpr const char *kPXHostileAmounts[] = {
    "abc", "", "(null)", "¥12", "-0.01", "-158.00", "92233720368547758.08", "1e30", "-5元",
};

// Price texts that carry more than their amount: each is read as the amount it starts with,
// the way the mall's texts are read as numbers (`amount` as "%.2f" prints it).
struct PXLeadingAmount
{
    const char *text;
    const char *amount;
};
inline constexpr PXLeadingAmount kPXLeadingAmounts[] = {
    {"59元", "59.00"}, {"12abc", "12.00"}, {" 9.9 起", "9.90"}, {"1e2x", "100.00"},
};

#include "PXEngine/Common/PXMoney.h"

// Whether a price label holding `shown` for the hostile form `form` shows no wrong amount: the
// unavailable wording alone (blanks around it aside), or nothing where the screen leaves an
// absent (empty) price out.
inline bool pxShowsNoAmount(const QString &shown, const char *form)
{
    return shown.trimmed() == pxPriceUnavailableText() || (*form == '\0' && shown.isEmpty());
}
