// Frame cursors: the frames a set steps through on a fake time line under the game's and the
// theme editor's pacing (delay boundary, wrap, starting frame, counts of 0 and 1, the editor's
// wrapping tick count), and the frame a set shows: forward, reversed, still, restarted.

#include "common/themefile/framecursor.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace kalvon::themefile;

TEST(FrameCursor, StepsThroughItsSetAtItsPace)
{
    // Ticks from 2^32 on lie past the 32-bit tick count the editor measures with, so the wrap
    // cases below use times on both sides of it.
    constexpr int64_t kWrap = int64_t{ 1 } << 32;
    // With a frame count far past this limit, a step from the limit leaves the frame at the limit.
    constexpr int32_t kMaxFrame = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        FrameTiming timing; // frame count, starting frame, delay
        FramePacing pacing;
        // The first value is the frame and the second the time of the last step, as the cases read
        // cursor.frame and cursor.lastStep.
        FrameCursor cursor; // before the first step
        std::vector<int64_t> times; // a step is asked at each
        std::vector<int> frames; // the frame after each
    };
    // Trace of the first case: from frame 1 at time 0 with a delay of 10, the ask at 9 is too
    // early; 10 steps to 2; 19 waits; 20 steps to 3; past the count of 3, 30 goes to frame 1 and
    // 40 to 2.
    const Case cases[] = {
        { "game: due once the delay has passed, then frame 1 again after the last", { 3, 2, 10 }, kGamePacing,
            { 1, 0 }, { 9, 10, 19, 20, 30, 40 }, { 1, 2, 2, 3, 1, 2 } },
        { "editor: due once more than the delay has passed, then the starting frame again", { 3, 2, 10 },
            kEditorPacing, { 2, 0 }, { 10, 11, 21, 22, 33 }, { 2, 3, 3, 2, 3 } },
        { "game: a still frame past the count goes on at frame 1", { 4, 1, 10 }, kGamePacing, { 7, 0 },
            { 10 }, { 1 } },
        { "game: no delay steps at every ask, at the same time too", { 3, 1, 0 }, kGamePacing, { 1, 100 },
            { 100, 100, 100 }, { 2, 3, 1 } },
        { "game: a count of 0 shows frame 1", { 0, 1, 0 }, kGamePacing, { 5, 0 }, { 0, 1, 2 }, { 1, 1, 1 } },
        { "game: a count of 1 shows frame 1", { 1, 1, 5 }, kGamePacing, { 1, 0 }, { 5, 10 }, { 1, 1 } },
        { "editor: a count of 0 shows the starting frame", { 0, 3, 0 }, kEditorPacing, { 3, 0 }, { 1, 2 },
            { 3, 3 } },
        { "editor: the delay is counted across the wrap of the 32-bit tick count", { 3, 1, 10 },
            kEditorPacing, { 1, kWrap - 5 }, { kWrap + 5, kWrap + 6 }, { 1, 2 } },
        { "game: the 64-bit clock does not wrap", { 3, 1, 10 }, kGamePacing, { 1, kWrap + 6 },
            { 20, kWrap + 16 }, { 1, 2 } },
        { "editor: the frame stays at the 32-bit limit under a huge count",
            { std::numeric_limits<int64_t>::max(), 1, 0 }, kEditorPacing, { kMaxFrame - 1, 0 }, { 1, 2 },
            { kMaxFrame, kMaxFrame } },
    };
    // Each case starts from its own copy of the cursor, so no case sees another's steps.
    for (const Case& c : cases) {
        FrameCursor cursor = c.cursor;
        std::vector<int> frames;
        for (const int64_t now : c.times) {
            const int32_t before = cursor.frame;
            const int64_t lastBefore = cursor.lastStep;
            const bool stepped = cursor.step(now, c.timing, c.pacing);
            // A step that is taken records its time, even when the frame cannot change, as with
            // counts of 0 and 1; a step that is refused keeps the old time.
            EXPECT_EQ(cursor.lastStep, stepped ? now : lastBefore) << c.what << " at " << now;
            // Only a refused step is checked to leave the frame alone; a taken step is judged by
            // the frame list alone.
            if (!stepped) {
                EXPECT_EQ(cursor.frame, before) << c.what << " at " << now;
            }
            frames.push_back(cursor.frame);
        }
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

TEST(FrameCursor, ShowsItsFrameForwardReversedStillOrFromTheStart)
{
    struct Case {
        const char* what;
        FrameSet set;
        void (*place)(FrameCursor&, const FrameSet&); // nothing: the cursor steps from frame 1
        std::vector<int> shown; // at each frame from the place, stepping by the set's delay
    };
    // Every set has a delay of 5, so the steps at 5, 10, 15 and on each come exactly one delay
    // after the last.
    const auto setOf = [](int16_t count, int16_t start, int16_t still, bool reverse) {
        FrameSet set;
        set.framecount = count;
        set.startingframe = start;
        set.stillframe = still;
        set.reverseanimation = reverse;
        set.delaybetweenframes = 5;
        return set;
    };
    const auto restart = [](FrameCursor& cursor, const FrameSet& set) { cursor.restart(set); };
    const auto still = [](FrameCursor& cursor, const FrameSet& set) { cursor.showStill(set); };
    // A reversed set shows count + 1 − frame: with 4 frames, frame 1 shows 4 and frame 3 shows 2.
    const Case cases[] = {
        { "forward", setOf(4, 1, 1, false), nullptr, { 1, 2, 3, 4, 1 } },
        { "reversed: frame 1 shows the last", setOf(4, 1, 1, true), nullptr, { 4, 3, 2, 1, 4 } },
        { "from the starting frame", setOf(4, 3, 1, false), restart, { 3, 4, 1, 2 } },
        { "reversed from the starting frame", setOf(4, 3, 1, true), restart, { 2, 1, 4, 3 } },
        { "from the still frame", setOf(3, 1, 2, false), still, { 2, 3, 1 } },
        { "a still frame of 0 (a theme that names none)", setOf(3, 1, 0, false), still, { 0, 1, 2 } },
        { "reversed, a count of 1", setOf(1, 1, 1, true), nullptr, { 1, 1 } },
    };
    for (const Case& c : cases) {
        // Each case starts at frame 1 at time 0, unless its place function moves the cursor first.
        FrameCursor cursor{ 1, 0 };
        if (c.place)
            c.place(cursor, c.set);
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // The frame is read before each step, so the first entry is the frame the place
            // function left.
            shown.push_back(cursor.shownFrame(c.set));
            // Each step must be taken; a refused one would repeat a frame and break the expected
            // list.
            EXPECT_TRUE(cursor.step(int64_t(i + 1) * c.set.delaybetweenframes, c.set)) << c.what;
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}
