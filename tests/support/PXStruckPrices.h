#pragma once

#include "support/PXHostileAmounts.h"

#include <QString>

#include <functional>

#include <gtest/gtest.h>

// A screen that crosses out a list price: `show` puts a list price, as the mall sends it, on the
// screen's view; `struck` says whether a line now crosses the list price out. Main thread only.
struct PXStruckPriceScreen {
    const char *name;
    std::function<void(const QString &listPrice)> show;
    std::function<bool()> struck;
};

// A readable list price is crossed out; what is no price (each hostile amount) shows the
// unavailable wording or nothing, with no line through it, also on a view that crossed out a
// price before (a reused row); a text that starts with an amount is that amount, crossed out.
inline void pxExpectStrikesOnlyPrices(const PXStruckPriceScreen &screen)
{
    SCOPED_TRACE(screen.name);
    for (const char *form : kPXHostileAmounts) {
        screen.show(QStringLiteral("59.00"));
        ASSERT_TRUE(screen.struck()) << "a readable list price is not crossed out";
        screen.show(QString::fromUtf8(form));
        EXPECT_FALSE(screen.struck()) << "crossed out: \"" << form << "\"";
    }
    for (const PXLeadingAmount &c : kPXLeadingAmounts) {
        screen.show(QString::fromUtf8(c.text));
        EXPECT_TRUE(screen.struck()) << "not crossed out: \"" << c.text << "\"";
    }
}
