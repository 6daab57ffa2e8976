#pragma once
// An animated set of frames as a theme file describes it. Frame n (from 1) is the file
// filename & n & "." & extension; an animated set plays frames 1 to framecount, one every
// delaybetweenframes ms, starting at startingframe, backwards when reverseanimation is set; a
// still one shows stillframe. Members keep the names their keys end in ("bgfilename" fills the
// background's filename); a set whose group has no key for a member leaves it at its default.

#include "common/bytes.h"

#include <cstdint>
#include <filesystem>

namespace kalvon::themefile {

// The front part and the extension are parts of file names: the system's bytes.
struct FrameSet {
    std::filesystem::path filename;
    std::filesystem::path extension;
    int16_t framecount = 0;
    int16_t startingframe = 0;
    int16_t stillframe = 0;
    bool animated = false;
    bool reverseanimation = false;
    // 16 bits in the file for the blocks and the next-block window, 32 for the others.
    int32_t delaybetweenframes = 0;

    friend bool operator==(const FrameSet&, const FrameSet&) = default;
};

// The frame a set shows while it plays at `frame`: that frame, or for a set played in reverse
// the one as far from the last frame as `frame` is from the first.
constexpr int playedFrame(int frame, const FrameSet& set)
{
    return set.reverseanimation ? set.framecount + 1 - frame : frame;
}

} // namespace kalvon::themefile
