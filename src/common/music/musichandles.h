#pragma once
// Music by handles, as the programs' audio program plays it: a music file loaded under a handle
// (never 0; 0 when it failed, GetError then telling why), played a number of times or for ever,
// paused, stopped and freed by it. The audio program's client (platform/audioclient.h) offers
// it; the music module reaches it through its stream and song calls (handlesoundlibrary.h).

#include <cstdint>
#include <filesystem>

namespace kalvon {

class MusicHandles {
public:
    virtual ~MusicHandles() = default;

    // Music can be loaded (the device is open, or may still open).
    virtual bool Started() const = 0;
    // The SoundError of the last failure.
    virtual int32_t GetError() const = 0;
    // A file of this system.
    virtual int32_t loadMusic(const std::filesystem::path& file) = 0;
    // Plays `handle` `loops` times (-1 for ever), ending the music playing; false when it cannot.
    virtual bool playMusic(int32_t handle, int loops) = 0;
    // The music playing, by its handle; nothing for another.
    virtual void pauseMusic(int32_t handle, bool paused) = 0;
    virtual void stopMusic(int32_t handle) = 0;
    // Forgets a music, stopped first when it plays.
    virtual void freeMusic(int32_t handle) = 0;
    // The music played last plays still (paused or not): its end was not told.
    virtual bool musicPlaying(int32_t handle) const = 0;
};

} // namespace kalvon
