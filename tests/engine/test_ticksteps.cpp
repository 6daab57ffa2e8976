// What the game tick asks of the rules: gravity with the smooth fall and the held down key.

#include "engine/levels.h"
#include "support/enginefakes.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kalvon;
using namespace kalvon::testing;

// At level 1 the interval is 1000 ms. Once 1000 ms have passed since the last fall, gravity moves
// the square from row 5 to 6, restarts the wait at now and resets the offset; without a piece only
// the wait restarts. While waiting, 500 of the 1000 ms give offset 8 of 16. With the down key
// faster than gravity the offset follows the key: 25 of its 100 ms give 4, and the wait moves back
// to 1500 - 4 / 16 x 1000 = 1250.
TEST(TickSteps, GravityAndTheSmoothFall)
{
    struct Case {
        const char* name;
        int level; // interval (101 - level) x 10 ms
        bool piece;
        int64_t lastFall, now;
        SmoothFall smooth; // fallInterval is filled in
        bool redraw;
        int offset;
        int64_t lastFallAfter;
        bool moved;
    };
    const Case cases[] = {
        { "gravity due", 1, true, 1000, 2000, { .enabled = true }, true, 0, 2000, true },
        { "gravity due without a piece", 1, false, 1000, 2000, { .enabled = true }, false, 0, 2000, false },
        { "not due, smooth fall off", 1, true, 1000, 1500, {}, false, 3, 1000, false },
        { "not due: the offset of the gravity wait", 1, true, 1000, 1500, { .enabled = true }, false, 8, 1000,
            false },
        { "down held and faster than gravity: gravity follows the key", 1, true, 1000, 1500,
            { .enabled = true, .downHeld = true, .downLastFired = 1475, .repeatDelay = 100 }, false, 4, 1250,
            false },
        { "down held but slower than gravity", 91, true, 1450, 1500,
            { .enabled = true, .downHeld = true, .downLastFired = 1425, .repeatDelay = 150 }, false, 8, 1450,
            false },
        { "the offset stops at a row", 1, true, 1000, 1500,
            { .enabled = true, .downHeld = true, .downLastFired = 500, .repeatDelay = 100 }, false, 16, 500,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        EngineState& s = rig.state();
        s.Players[1].Level = c.level;
        s.Players[1].FallSpeed = FallSpeedFor(c.level);
        s.Players[1].LastFallTime = c.lastFall;
        // A starting offset of 3 shows the cases where fallStep leaves the offset untouched.
        s.Players[1].SmoothOffset = 3;
        if (c.piece)
            rig.place(1, PieceType::Square, 1, 4, 5);
        SmoothFall smooth = c.smooth;
        // The interval comes from the engine, so the cases follow its level table.
        smooth.fallInterval = rig.engine.fallInterval(1);

        EXPECT_EQ(rig.engine.fallStep(1, c.now, smooth), c.redraw);
        EXPECT_EQ(s.Players[1].SmoothOffset, c.offset);
        EXPECT_EQ(s.Players[1].LastFallTime, c.lastFallAfter);
        // Moved means the square went down one row, from row 5 to row 6.
        EXPECT_EQ(c.piece && s.Players[1].FallingPiece.Row == 6, c.moved);
    }
}

// The wait restarts at now, 700, only when the repeat delay is strictly shorter than the gravity
// interval; equal values leave it at 50.
TEST(TickSteps, HeldDownKeyRestartsGravityOnlyWhenFasterThanIt)
{
    struct Case {
        int repeatDelay, interval;
        bool restarts;
    };
    for (const Case& c : { Case{ 100, 1000, true }, Case{ 1000, 1000, false }, Case{ 200, 100, false } }) {
        SCOPED_TRACE(c.repeatDelay);
        EngineRig rig;
        rig.state().Players[1].LastFallTime = 50;
        rig.engine.heldDownRestart(1, 700, c.repeatDelay, c.interval);
        EXPECT_EQ(rig.state().Players[1].LastFallTime, c.restarts ? 700 : 50);
    }
}
