#pragma once
// Opening a music file without waiting for it: finding a stored name (FileSource::locate), the
// open and the checks that cost nothing (openMusicFile: it opens, is a regular file, is within
// the size limit) may wait on a file system for as long as it likes (a share whose server went
// away), so they are done away from the caller, and their result is told later
// (AudioClient::opened). BackgroundOpener does it on threads of its own; tests plug in a
// recording fake.

#include "common/filesource.h"
#include "common/music/audiofile.h"

#include <cstdint>
#include <filesystem>
#include <variant>

namespace kalvon {

// What the open of the music loaded under `handle` gave: the file found (empty when the source
// names none here), and that file, open, or why not.
struct OpenedMusic {
    int32_t handle = 0;
    std::filesystem::path file;
    std::variant<RegularFile, MusicFailure> result = MusicFailure::Missing;
};

// The open, as the opener makes it away from the caller: the file found, then opened.
OpenedMusic openMusic(int32_t handle, const FileSource& source);

class MusicOpener {
public:
    virtual ~MusicOpener() = default;
    // Starts opening `source` for the music of `handle`; its result is told later, never within
    // this call. False when it cannot be started now (too many opens are still under way).
    virtual bool open(int32_t handle, const FileSource& source) = 0;
};

} // namespace kalvon
