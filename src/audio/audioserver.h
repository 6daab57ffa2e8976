#pragma once
// The audio program's work, one request at a time: the device, the music under the handles the
// game chose (SdlSoundLibrary, which alone knows which plays), the sound effects
// (SdlSoundEffects), and what the time brings, told back as replies: the device's first block,
// an effect or a music first mixed, music that ended, music mixed too slowly. It owns no socket;
// the program's loop (audioprogram.h) feeds it and sends what it tells.

#include "audio/audiodevice.h"
#include "audio/lagmeter.h"
#include "audio/sdlsoundeffects.h"
#include "audio/sdlsoundlibrary.h"
#include "audio/wire/audiomessages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kalvon {

class MixWatch;

class AudioServer {
public:
    // Music is mixed too slowly once it falls this far behind real time.
    static constexpr int64_t kMaxLagMicroseconds = int64_t(audiowire::kFallBehindMs) * 1000;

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
    MixLook mixLook() const;
    // Tells what of the music playing is due: its first block, its end, its lag.
    void lookAtMusic();

    struct Effect {
        uint32_t serial = 0;
        uint64_t block = 0; // the first block mixed with it
    };

    Reply m_reply;
    AudioDevice m_device;
    SdlSoundLibrary m_library{ m_device };
    SdlSoundEffects m_effects{ m_device };
    std::unique_ptr<MixWatch> m_watch;
    std::vector<Effect> m_effectsWaiting;
    bool m_firstBlockTold = false;
    // Of the music playing, since it was played: the block that first holds it, until it is told;
    // whether its lag was told; the ends counted before it played.
    std::optional<uint64_t> m_musicFirstBlock;
    bool m_lagTold = false;
    uint64_t m_musicEndsAtPlay = 0;
    LagMeter m_lag;
};

} // namespace kalvon
