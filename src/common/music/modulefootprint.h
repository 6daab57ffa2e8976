#pragma once
// What a tracker module asks the mixer's module reader to allocate, read from its headers before
// the reader sees it. The reader (libmodplug) allocates each sample at the length its header
// states (up to 16 million frames, four bytes each for 16-bit stereo), whatever the file holds
// after the sample's offset: headers that name one block, or lengths far past the end of the
// file, each cost the memory they claim, and IT's compressed samples decode to far more than
// their bytes. Patterns cost their rows times the channels.
//
// The reader's formats are tried in its own order: packed files first, then XM, S3M, IT, a
// dozen formats this program does not play, and MOD last. A module of ours goes to the reader
// of the first of them that would take it, and the estimate follows that reader's own
// arithmetic (32-bit positions that wrap included). A file that a reader we do not follow would
// take, that is packed, or whose reader would read past its end, gets no estimate: it is not a
// module this program plays.

#include <cstdint>
#include <string_view>

namespace kalvon {

enum class ModuleReader { None, Xm, S3m, It, Mod };

struct ModuleFootprint {
    ModuleReader reader = ModuleReader::None; // None: not a module this program plays
    uint64_t bytes = 0; // the most its reader allocates for it, bookkeeping included
};

ModuleFootprint moduleFootprint(std::string_view bytes);

// The most a module may ask its reader to allocate. A module stores each sample once, so one of
// the largest music file (kMaxMusicBytes, 256 MiB) needs about its size; twice that leaves room
// for compressed samples and patterns. A module that asks for more is refused as too large.
inline constexpr uint64_t kMaxModuleFootprintBytes = uint64_t(512) * 1024 * 1024;

} // namespace kalvon
