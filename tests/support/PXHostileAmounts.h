#pragma once

// Amount texts a hostile or broken answer may hold where money belongs: none is a price, so a
// screen shows each as unavailable, never as 0.00, a negative price or a wrapped number.
inline constexpr const char *kPXHostileAmounts[] = {
    "abc", "", "(null)", "12abc", "-0.01", "-158.00", "92233720368547758.08", "1e30",
};

#include "PXEngine/Common/PXMoney.h"

// Whether a price label holding `shown` for the hostile form `form` shows no wrong amount: the
// unavailable wording alone (blanks around it aside), or nothing where the screen leaves an
// absent (empty) price out.
inline bool pxShowsNoAmount(const QString &shown, const char *form)
{
    return shown.trimmed() == pxPriceUnavailableText() || (*form == '\0' && shown.isEmpty());
}
