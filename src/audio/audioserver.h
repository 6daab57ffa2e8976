#pragma once
// The audio program's work, one request at a time: the device, the music under the handles the
// game chose (SdlSoundLibrary), the sound effects (SdlSoundEffects), and what the time brings,
// told back as replies: an effect first mixed, music that ended, music mixed too slowly. It owns
// no socket; the program's loop (audioprogram.h) feeds it and sends what it tells.

#include "audio/audiodevice.h"
#include "audio/lagmeter.h"
#include "audio/sdlsoundeffects.h"
#include "audio/sdlsoundlibrary.h"
#include "audio/wire/audiomessages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kalvon {

class MixWatch;

class AudioServer {
public:
    // Music is mixed too slowly once it falls this far behind real time.
    static constexpr int64_t kMaxLagMicroseconds = 1000000;

    using Reply = std::function<void(const audiowire::FromAudio&)>;
    explicit AudioServer(Reply reply);
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Carries out a request; false for Quit, after which nothing more is done. `file` is the
    // music file that came with a LoadMusic, open (nothing: none came, or one that is no regular
    // file); other requests take none.
    bool handle(const audiowire::ToAudio& request, std::optional<RegularFile> file = std::nullopt);
    // Tells what happened since the last call; the milliseconds until it wants to be called
    // again.
    int look();

private:
    void openDevice(const audiowire::OpenDevice& request);
    void loadMusic(const audiowire::LoadMusic& request, const std::optional<RegularFile>& file);
    void playMusic(const audiowire::PlayMusic& request);
    void playEffect(const audiowire::PlayEffect& request);
    // The library's handle of the game's; 0 for one not loaded.
    int32_t loaded(int32_t handle) const;
    MixLook mixLook() const;

    struct Effect {
        uint32_t serial = 0;
        uint64_t block = 0; // the first block mixed with it
    };

    Reply m_reply;
    AudioDevice m_device;
    SdlSoundLibrary m_library{ m_device };
    SdlSoundEffects m_effects{ m_device };
    std::unique_ptr<MixWatch> m_watch;
    std::map<int32_t, int32_t> m_handles; // the game's handle, the library's
    std::vector<Effect> m_effectsWaiting;
    int32_t m_playing = 0; // the game's handle of the music playing
    bool m_told = false; // the music playing was told to fall behind
    uint64_t m_musicEndsAtPlay = 0;
    LagMeter m_lag;
};

} // namespace kalvon
