/*
 * Tests for PXLockedValue, which holds one value behind a lock so that get, set, exchange and
 * update each act on the whole value. One test has four threads apply read-modify-write steps at
 * the same time. The other checks what exchange and update return.
 */
#include "platform/foundation/PXLockedValue.h"

#include <gtest/gtest.h>

#include <QString>

#include <thread>
#include <vector>

// Read-modify-write steps from several threads at once lose nothing, and whole values are
// never seen half written.
TEST(LockedValueTest, UpdatesFromManyThreadsAreEachAppliedOnce)
{
    struct Pair {
        qint64 count = 0;
        // A reader that finds text and count out of step has seen a half-finished update.
        QString text;   // always the count in digits
    };
    PXLockedValue<Pair> value;
    constexpr int kThreads = 4;
    constexpr int kSteps = 2000;
    std::vector<std::thread> threads;
    bool torn = false;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kSteps; ++i) {
                // update runs the lambda on the stored value. The test relies on no other thread's
                // get or update running between the increment and the text assignment.
                value.update([](Pair &p) {
                    ++p.count;
                    p.text = QString::number(p.count);
                });
                const Pair seen = value.get();
                if (seen.text != QString::number(seen.count))
                    torn = true;
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_FALSE(torn);
    // Four threads times 2000 steps: 8000 increments, none of them lost.
    EXPECT_EQ(value.get().count, kThreads * kSteps);
}

TEST(LockedValueTest, ExchangeHandsBackThePreviousValueAndUpdateItsResult)
{
    PXLockedValue<QString> value(QStringLiteral("first"));
    EXPECT_EQ(value.exchange(QStringLiteral("second")), QStringLiteral("first"));
    EXPECT_EQ(value.get(), QStringLiteral("second"));
    // update passes the lambda's return value through. "second!" has 7 characters.
    const qsizetype length = value.update([](QString &s) {
        s.append(QStringLiteral("!"));
        return s.size();
    });
    EXPECT_EQ(length, 7);
    value.set(QString());
    // Setting a null QString keeps it null rather than turning it into an empty string.
    EXPECT_TRUE(value.get().isNull());
}
