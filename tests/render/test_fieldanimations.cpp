// The animations the drawing keeps over the local fields: the warning's pulse, the bombs'
// frames, and the doors and bombs as the rules ask and tell of them.

#include "render/fieldanimations.h"
#include "support/enginefakes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kalvon;
using namespace kalvon::testing;

// Each pulseWarning call moves WarningAlpha by 10. The 25th call (index 24) reaches 250 and turns
// the pulse, and the 50th (index 49) reaches 0 and turns it back. So 52 calls cover one rise, one
// fall and two steps of the next rise.
TEST(FieldAnimations, WarningPulsesUpAndDownBetweenZeroAnd250)
{
    FieldAnimations fields;
    std::vector<int> levels;
    for (int i = 0; i < 52; ++i) {
        fields[1].pulseWarning();
        levels.push_back(fields[1].WarningAlpha);
    }
    EXPECT_EQ(levels[24], 250);
    EXPECT_EQ(levels[25], 240) << "the top turns the pulse";
    EXPECT_EQ(levels[49], 0);
    EXPECT_EQ(levels[50], 10) << "zero turns it again";
    EXPECT_EQ(levels[51], 20);
    EXPECT_EQ(fields[2].WarningAlpha, 0) << "each player pulses on his own";
}

TEST(FieldAnimations, BombsStepTheirFramesOnceTheDelayHasPassed)
{
    EngineLog log;
    RecordingAnimations drawing{ log };
    FieldAnimations fields;
    auto& bombs = fields[3].Bombs; // the preview field's bombs step alike
    bombs[1] = { .Active = true, .Frame = 2, .LastTick = 100 };
    bombs[2] = { .Active = true, .Frame = 5, .LastTick = 100 };
    bombs[3] = { .Active = true, .Frame = 1, .LastTick = 115 };
    bombs[4] = { .Active = false, .Frame = 1, .LastTick = 0 };

    // With a delay of 20 and a last frame of 5 at time 120, slot 1 has waited exactly 20 since 100
    // and steps from 2 to 3. Slot 2 would step past 5, so it is killed instead. Slot 3 has waited
    // only 5, and inactive slot 4 is passed over. Only the step and the kill reach the drawing's
    // log, in slot order.
    fields[3].stepBombs(3, 120, { 20, 5 }, drawing);

    EXPECT_EQ(log.calls, (std::vector<std::string>{ "BombFrame 3 1 3", "BombKill 3 2" }));
    EXPECT_TRUE(bombs[1].Active);
    EXPECT_EQ(bombs[1].LastTick, 120);
    EXPECT_FALSE(bombs[2].Active) << "one past its last frame it ends";
    EXPECT_EQ(bombs[2].Frame, 5) << "the game's counter stays on the last frame";
    EXPECT_EQ(bombs[3].Frame, 1) << "its delay has not passed";
    EXPECT_FALSE(bombs[4].Active);

    // The preview's test bomb shows the same frames and ends at the same step, its counter one
    // past the last frame.
    bombs = {};
    // Traced: at 120 frame 4 steps to 5 and is drawn, and at 140 it reaches 6, one past the last
    // frame. The slot ends and keeps 6, rather than staying on 5 as the default end does.
    bombs[2] = { .Active = true, .Frame = 4, .LastTick = 100 };
    log.calls.clear();
    for (int64_t now : { 120, 140 })
        fields[3].stepBombs(3, now, { 20, 5, BombEnd::PastLastFrame }, drawing);
    EXPECT_FALSE(bombs[2].Active);
    EXPECT_EQ(bombs[2].Frame, 6);
    EXPECT_EQ(log.calls, (std::vector<std::string>{ "BombFrame 3 2 5", "BombKill 3 2" }));
}

TEST(FieldAnimations, DoorsOpenAndCloseOnlyFromTheOtherState)
{
    struct Case {
        const char* name;
        bool open, closing, opening;
        bool closeBegins, openBegins;
    };
    // Columns: the name, the three starting flags, then whether beginClose and beginOpen should
    // succeed. Only fully open doors may close and only fully shut ones may open, so doors already
    // moving refuse both.
    const Case cases[] = {
        { "open", true, false, false, true, false },
        { "closed", false, false, false, false, true },
        { "closing", true, true, false, false, false },
        { "opening", false, false, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool closing : { true, false }) {
            // Each case builds fresh doors for each direction, so the close and open checks never
            // see each other's changes.
            FieldDoors doors{ .Open = c.open, .Closing = c.closing, .Opening = c.opening };
            if (closing) {
                EXPECT_EQ(doors.beginClose(), c.closeBegins);
                EXPECT_EQ(doors.Closing, c.closing || c.closeBegins);
                if (c.closeBegins) {
                    doors.closed();
                    EXPECT_FALSE(doors.Open || doors.Closing);
                }
            } else {
                EXPECT_EQ(doors.beginOpen(), c.openBegins);
                EXPECT_EQ(doors.Opening, c.opening || c.openBegins);
                if (c.openBegins) {
                    doors.opened();
                    EXPECT_TRUE(doors.Open);
                    EXPECT_FALSE(doors.Opening);
                }
            }
        }
    }
    FieldAnimations fields;
    fields[1].Doors.Open = true;
    // Field numbers 0 and 4 lie outside the fields, so these calls answer false even though field
    // 1's doors are open.
    EXPECT_FALSE(fields.beginDoorClose(0) || fields.beginDoorClose(4) || fields.beginDoorOpening(4));
}

TEST(FieldAnimations, TheGamesOpeningCountsAsOpenFromTheStartAndMayStopShut)
{
    FieldAnimations fields;
    // doorsOpen reports the field open as soon as the opening begins, before doorOpeningEnded is
    // called.
    EXPECT_TRUE(fields.beginDoorOpening(2));
    EXPECT_TRUE(fields.doorsOpen(2)) << "open from the first frame";
    EXPECT_TRUE(fields[2].Doors.Opening);
    EXPECT_FALSE(fields.beginDoorOpening(2)) << "not while they open";

    // Closed while the opening waited: the opening stops and the doors stay shut.
    EXPECT_TRUE(fields.beginDoorClose(2));
    // doorClosed ends the close, then doorOpeningEnded with false ends the stalled opening without
    // opening the doors. Passing true, as below, leaves them open with Opening cleared.
    fields.doorClosed(2);
    fields.doorOpeningEnded(2, false);
    EXPECT_TRUE(fields[2].Doors.isClosed());

    EXPECT_TRUE(fields.beginDoorOpening(2));
    fields.doorOpeningEnded(2, true);
    EXPECT_TRUE(fields.doorsOpen(2));
    EXPECT_FALSE(fields[2].Doors.Opening);

    // Without the door option they are open or shut at once, whatever moves.
    fields.setDoorsOpen(1, true);
    EXPECT_TRUE(fields.doorsOpen(1));
    fields.setDoorsOpen(2, false);
    EXPECT_FALSE(fields.doorsOpen(2));
    fields.setDoorsOpen(4, true);
    EXPECT_FALSE(fields.doorsOpen(4)) << "no field 4";
}

TEST(FieldAnimations, ABombStartsAtFrameZeroInTheFirstFreeSlot)
{
    FieldAnimations fields;
    // startBombSlot takes a slot, a column and a row. The row may be negative, as -2 here, and the
    // slot starts at frame 0.
    fields[3].startBombSlot(1, 4, -2);
    const BombAnimation& bomb = fields[3].Bombs[1];
    EXPECT_TRUE(bomb.Active);
    EXPECT_EQ(bomb.Frame, 0);
    EXPECT_EQ(bomb.Column, 4);
    EXPECT_EQ(bomb.Row, -2);
    // Slot -1 and slot kBombSlots lie just outside the array, so both calls must change nothing.
    for (int slot : { -1, kBombSlots })
        fields[3].startBombSlot(slot, 0, 0);
    int active = 0;
    for (const BombAnimation& b : fields[3].Bombs)
        active += b.Active;
    EXPECT_EQ(active, 1) << "slots outside 0..9 are refused";

    // The rules' bombs take the first free slot; an eleventh is skipped.
    EXPECT_EQ(fields.startBomb(3, 2, 2), 0);
    EXPECT_EQ(fields.startBomb(3, 6, 8), 2);
    EXPECT_EQ(fields[3].Bombs[2].Column, 6);
    EXPECT_EQ(fields[3].Bombs[2].Row, 8);
    for (int slot = 3; slot < kBombSlots; ++slot)
        fields.startBomb(3, 0, 0);
    EXPECT_EQ(fields.startBomb(3, 0, 0), std::nullopt);
    EXPECT_EQ(fields.startBomb(0, 0, 0), std::nullopt) << "no field 0";
}
