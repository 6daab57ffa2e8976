#pragma once
// Music by handles, as the programs' audio program plays it: a music file loaded under a handle
// (never 0; 0 when it failed, GetError then telling why), played a number of times or for ever,
// paused, stopped and freed by it. The audio program's client (platform/audioclient.h) offers
// it, and alone keeps which music plays; the music module reaches it through its stream and
// song calls (handlesoundlibrary.h).

#include "common/filesource.h"
#include "common/systempath.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kalvon {

// The music playing (paused or not) and the number of the start that plays it.
struct MusicStart {
    int32_t handle = 0;
    int32_t start = 0;
    bool operator==(const MusicStart&) const = default;
};

class MusicHandles {
public:
    virtual ~MusicHandles() = default;

    // Music can be loaded (the device is open, or may still open).
    virtual bool Started() const = 0;
    // The SoundError of the last failure.
    virtual int32_t GetError() const = 0;
    // A file of this system, or a stored name found below its folder where the file is opened.
    virtual int32_t loadMusic(const FileSource& file) = 0;
    template <HeldInBytes T> int32_t loadMusic(T&&) = delete;
    // Plays `handle` `loops` times (-1 for ever), ending the music playing: the number of this
    // start (a new one at each start, never 0), or 0 when it cannot.
    virtual int32_t playMusic(int32_t handle, int loops) = 0;
    // The music playing, by its handle; nothing for another.
    virtual void pauseMusic(int32_t handle, bool paused) = 0;
    virtual void stopMusic(int32_t handle) = 0;
    // Forgets a music, stopped first when it plays.
    virtual void freeMusic(int32_t handle) = 0;
    // The music started last, while it plays still (paused or not): its end was not told.
    virtual std::optional<MusicStart> playingNow() const = 0;
};

} // namespace kalvon
