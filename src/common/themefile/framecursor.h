#pragma once
// Where an animated frame set stands while it plays: the frame it is at and when it last
// stepped. The theme file says what a set is (FrameSet); whoever shows the set keeps its
// cursor: the game's drawing one per set of each theme it draws, the theme editor one per
// preview.

#include "common/themefile/frameset.h"

#include <cstdint>

namespace kalvon::themefile {

// How a cursor paces its set. The game and its theme page step a set once its delay has passed
// and start it again at frame 1 after the last. The theme editor's preview keeps the pacing it
// has always had, so that a set looks there as it did while it was made: it steps only once
// more than the delay has passed, counts time in the 32-bit tick count its timers read (so a
// step is due across the count's wrap too), and starts again at the set's starting frame.
struct FramePacing {
    bool pastDelay = false; // step once more than the delay has passed, not once it has
    bool tickCountWraps = false; // time differences taken in a 32-bit count
    bool restartAtStartingFrame = false; // after the last frame, not frame 1
};
inline constexpr FramePacing kGamePacing{};
inline constexpr FramePacing kEditorPacing{
    .pastDelay = true, .tickCountWraps = true, .restartAtStartingFrame = true
};

// What a step reads of a set, wide enough for the editor's boxes as they are typed: the last
// frame, the frame to start again at, and the delay in ms.
struct FrameTiming {
    int64_t framecount = 0;
    int32_t startingframe = 1;
    int64_t delay = 0;

    static constexpr FrameTiming of(const FrameSet& set)
    {
        return { set.framecount, set.startingframe, set.delaybetweenframes };
    }
};

struct FrameCursor {
    int32_t frame = 0; // from 1
    int64_t lastStep = 0; // clock time (ms) of the last step

    // Back to the set's starting frame, or to its still frame.
    void restart(const FrameSet& set) { frame = set.startingframe; }
    void showStill(const FrameSet& set) { frame = set.stillframe; }

    // At `now`, the next frame when the delay has passed since the last step, past the last
    // frame the first again (at the game's pace, or at `pacing`); true when the cursor stepped.
    bool step(int64_t now, const FrameSet& set) { return step(now, FrameTiming::of(set), kGamePacing); }
    bool step(int64_t now, const FrameTiming& timing, FramePacing pacing);

    // The frame the set shows at the cursor (see playedFrame).
    int shownFrame(const FrameSet& set) const { return playedFrame(frame, set); }
};

} // namespace kalvon::themefile
