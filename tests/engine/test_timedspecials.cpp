// Tremor, Flash Screen and Holy Shield: when the tick ends them, and what a second start does.

#include "specialsrig.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

// Tremor is on at 6999 ms and off at 7000, while Flash Screen and Holy Shield are still on at 7000
// and end at 7001. When a special is started again 3000 ms in, only the shield takes the new
// start, so it runs to 10000 ms; the others keep the end of their first start.
TEST(TimedSpecials, EndAtTheirBoundariesAndASecondStartOnlyRenewsTheShield)
{
    using Start = void (GameSpecials::*)(int);
    struct Case {
        const char* name;
        Start start;
        // Returns a pointer to player 2's flag for the case's special, so one loop can check all
        // three.
        bool* (*flag)(EngineState&);
        bool secondStart; // started again 3000 ms in
        int64_t lastOn, firstOff; // milliseconds after the first start
    };
    const auto tremor = [](EngineState& s) { return &s.Players[2].TremorActive; };
    const auto flash = [](EngineState& s) { return &s.Players[2].FlashActive; };
    const auto shield = [](EngineState& s) { return &s.Players[2].ShieldActive; };
    const Case cases[] = {
        { "Tremor ends at 7000 ms", &GameSpecials::StartTremor, tremor, false, 6999, 7000 },
        { "Flash Screen ends after 7000 ms", &GameSpecials::FlashScreen, flash, false, 7000, 7001 },
        { "Holy Shield ends after 7000 ms", &GameSpecials::HolyShield, shield, false, 7000, 7001 },
        { "a second Tremor is ignored", &GameSpecials::StartTremor, tremor, true, 6999, 7000 },
        { "a second Flash Screen ends with the first", &GameSpecials::FlashScreen, flash, true, 7000, 7001 },
        { "a second Holy Shield lasts 7000 ms from itself", &GameSpecials::HolyShield, shield, true, 10000,
            10001 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialsRig rig;
        const int64_t start = 20'000;
        // The specials read their start time from this clock.
        rig.clock.set(start);
        (rig.specials.*c.start)(2);
        if (c.secondStart) {
            rig.clock.set(start + 3000);
            // The tick runs once at 3000 ms, while the effect is still on, before the second
            // start, as it would in play.
            rig.engine.endTimedEffects(2, rig.clock.nowMs());
            (rig.specials.*c.start)(2);
        }
        // A reference, so each later check reads the live flag.
        bool& on = *c.flag(rig.state());
        rig.engine.endTimedEffects(2, start + c.lastOn);
        EXPECT_TRUE(on);
        rig.engine.endTimedEffects(2, start + c.firstOff);
        EXPECT_FALSE(on);
    }
}

// Flash on player 1 and Tremor on player 2 start at 0, and the shield on player 2 starts at 5000.
// At 7001 ms the first two have ended, while the shield, only 2001 ms old, stays on. No special
// touches the other player's flags.
TEST(TimedSpecials, EachPlayerHasHisOwn)
{
    SpecialsRig rig;
    rig.specials.FlashScreen(1);
    rig.specials.StartTremor(2);
    rig.clock.advance(5000);
    rig.specials.HolyShield(2);
    rig.engine.endTimedEffects(1, rig.clock.nowMs() + 2001);
    rig.engine.endTimedEffects(2, rig.clock.nowMs() + 2001);
    EXPECT_FALSE(rig.state().Players[1].FlashActive);
    EXPECT_FALSE(rig.state().Players[2].TremorActive);
    EXPECT_TRUE(rig.state().Players[2].ShieldActive);
    EXPECT_FALSE(rig.state().Players[2].FlashActive);
    EXPECT_FALSE(rig.state().Players[1].ShieldActive);
}
