#include "common/themefile/framecursor.h"

#include <limits>

namespace kalvon::themefile {

bool FrameCursor::step(int64_t now, const FrameTiming& timing, FramePacing pacing)
{
    const int64_t elapsed = pacing.tickCountWraps
        ? int64_t(static_cast<uint32_t>(now) - static_cast<uint32_t>(lastStep))
        : now - lastStep;
    if (pacing.pastDelay ? elapsed <= timing.delay : elapsed < timing.delay)
        return false;
    lastStep = now;
    // The frame stays below the 32-bit limit however large a count the editor's box holds.
    const int32_t next = frame < std::numeric_limits<int32_t>::max() ? frame + 1 : frame;
    if (next <= timing.framecount)
        frame = next;
    else
        frame = pacing.restartAtStartingFrame ? timing.startingframe : 1;
    return true;
}

} // namespace kalvon::themefile
