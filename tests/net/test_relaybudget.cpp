// The relay budget on the fake clock: it starts full, refills at its rate up to the burst, lets
// an arrival take it below zero and tells when the sender may be read again.

#include "net/relaybudget.h"
#include "support/fakeclock.h"

#include <gtest/gtest.h>
#include <vector>

namespace kalvon {
namespace {

// 1000 bytes a second (one a millisecond), a burst of 5000.
constexpr RelayLimits kLimits{ 1000, 5000 };

TEST(RelayBudget, SpendingRefillAndTheTimeToReadAgain)
{
    struct Step {
        int64_t advanceMs;
        std::size_t spend;
        bool allows;
        int64_t readyInMs; // from the step's time
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        { "the whole burst at once, then nothing more", { { 0, 5000, true, 0 }, { 0, 1, false, 1 } } },
        { "one arrival far past the burst is handled, then repaid at the rate",
            { { 0, 65536, false, 60536 }, { 60535, 0, false, 1 }, { 1, 0, true, 0 } } },
        { "a steady stream at the rate never pauses",
            { { 0, 5000, true, 0 }, { 10, 10, true, 0 }, { 10, 10, true, 0 }, { 1, 1, true, 0 } } },
        { "a long silence refills the burst and no more",
            { { 0, 5000, true, 0 }, { 3600000, 5000, true, 0 }, { 0, 1, false, 1 } } },
        { "a debt refills partly, then is spent again",
            { { 0, 7000, false, 2000 }, { 1500, 0, false, 500 }, { 0, 100, false, 600 },
                { 600, 0, true, 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeClock clock;
        RelayBudget budget(kLimits, clock.nowMs());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i);
            clock.advance(step.advanceMs);
            budget.spend(step.spend, clock.nowMs());
            EXPECT_EQ(budget.allows(clock.nowMs()), step.allows);
            EXPECT_EQ(budget.readyAt(clock.nowMs()), clock.nowMs() + step.readyInMs);
        }
    }
}

TEST(RelayBudget, NoLimitAndExtremeTimes)
{
    testing::FakeClock clock;
    RelayBudget unlimited(RelayLimits{ 0, 0 }, clock.nowMs());
    unlimited.spend(1u << 30, clock.nowMs());
    EXPECT_TRUE(unlimited.allows(clock.nowMs()));
    EXPECT_EQ(unlimited.readyAt(clock.nowMs()), clock.nowMs());

    // A debt and then a silence of centuries: full again, no overflow on the way.
    RelayBudget budget(kLimits, clock.nowMs());
    budget.spend(1u << 30, clock.nowMs());
    EXPECT_FALSE(budget.allows(clock.nowMs()));
    clock.advance(INT64_C(1) << 50);
    EXPECT_TRUE(budget.allows(clock.nowMs()));
    budget.spend(5000, clock.nowMs());
    EXPECT_TRUE(budget.allows(clock.nowMs()));
    budget.spend(1, clock.nowMs());
    EXPECT_FALSE(budget.allows(clock.nowMs()));
}

} // namespace
} // namespace kalvon
