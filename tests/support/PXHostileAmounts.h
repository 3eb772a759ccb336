#pragma once

// Amount texts a hostile or broken answer may hold where money belongs: none is a price, so a
// screen shows each as unavailable, never as 0.00, a negative price or a wrapped number.
inline constexpr const char *kPXHostileAmounts[] = {
    "abc", "", "(null)", "12abc", "-0.01", "-158.00", "92233720368547758.08", "1e30",
};
