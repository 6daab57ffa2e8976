#include "audio/audioserver.h"

#include "audio/mixwatch.h"
#include "common/overloaded.h"

#include <algorithm>

namespace kalvon {

namespace {

// How often the music's pace is looked at while it plays, and effects waiting for their first
// block are looked for (a block is about 23 ms).
constexpr int kMusicLookMs = 100;
constexpr int kEffectLookMs = 2;
// Without music or effects, only requests wake the program.
constexpr int kIdleMs = -1;

} // namespace

AudioServer::AudioServer(Reply reply)
    : m_reply(std::move(reply))
{
}

AudioServer::~AudioServer()
{
    m_watch.reset();
}

bool AudioServer::handle(const audiowire::ToAudio& request, std::optional<RegularFile> file)
{
    using namespace audiowire;
    bool goOn = true;
    std::visit(Overloaded{
                   [this](const OpenDevice& m) { openDevice(m); },
                   [this, &file](const LoadMusic& m) { loadMusic(m, file); },
                   [this](const PlayMusic& m) { playMusic(m); },
                   [this](const PauseMusic& m) { m_library.pause(m.handle, m.paused); },
                   [this](const StopMusic& m) { m_library.stop(m.handle); },
                   [this](const FreeMusic& m) { m_library.free(m.handle); },
                   [this](const PlayEffect& m) { playEffect(m); },
                   [this](const ForgetEffects&) { m_effects.flush(); },
                   [this](const Ping& m) { m_reply(Pong{ m.serial }); },
                   [&goOn](const Quit&) { goOn = false; },
               },
        request);
    return goOn;
}

void AudioServer::openDevice(const audiowire::OpenDevice& request)
{
    if (m_device.isOpen() || m_device.open(AudioFormat{ request.frequency, request.mixerChannels })) {
        if (!m_watch)
            m_watch = std::make_unique<MixWatch>(m_device);
        m_reply(audiowire::DeviceReady{});
    } else {
        m_reply(audiowire::DeviceFailed{ m_device.lastError() });
    }
}

void AudioServer::loadMusic(const audiowire::LoadMusic& request, const std::optional<RegularFile>& file)
{
    if (m_library.holds(request.handle)) {
        m_reply(audiowire::MusicFailed{ request.handle, int32_t(SoundError::LoadFailed) });
        return;
    }
    if (!file) {
        m_reply(audiowire::MusicFailed{ request.handle, int32_t(SoundError::FileNotFound) });
        return;
    }
    const std::filesystem::path name(request.name);
    std::optional<MusicFile> checked = m_library.read(*file, name);
    if (!checked) {
        m_reply(audiowire::MusicFailed{ request.handle, m_library.GetError() });
        return;
    }
    // What the checks would refuse is known now; the mixer's own reading may take a while.
    m_reply(audiowire::MusicChecked{ request.handle });
    if (!m_library.load(request.handle, std::move(*checked), name)) {
        m_reply(audiowire::MusicFailed{ request.handle, m_library.GetError() });
        return;
    }
    m_reply(audiowire::MusicLoaded{ request.handle });
}

void AudioServer::playMusic(const audiowire::PlayMusic& request)
{
    if (!m_library.play(request.handle, request.loops)) {
        m_reply(audiowire::MusicFailed{ request.handle, m_library.GetError() });
        return;
    }
    m_lagTold = false;
    // Started: an end told from now on is this music's, and the next block is the first to hold it.
    m_musicEndsAtPlay = m_watch ? m_watch->musicEnds() : 0;
    m_musicFirstBlock = m_watch ? std::optional<uint64_t>(m_watch->blocks() + 1) : std::nullopt;
    m_lag.restart(mixLook());
}

void AudioServer::playEffect(const audiowire::PlayEffect& request)
{
    // Taken after the effect started: the next block is the first to hold it.
    if (m_effects.play(std::filesystem::path(request.file)) && m_watch)
        m_effectsWaiting.push_back({ request.serial, m_watch->blocks() + 1 });
}

MixLook AudioServer::mixLook() const
{
    MixLook look;
    look.now = monotonicMicroseconds();
    if (m_watch) {
        look.soundMixed = m_watch->soundMicroseconds();
        look.processorUsed = m_watch->mixingProcessorMicroseconds();
        look.lastBlockAt = m_watch->blockDoneAt(m_watch->blocks());
    }
    return look;
}

int AudioServer::look()
{
    if (m_watch && !m_firstBlockTold && m_watch->blocks() > 0) {
        m_reply(audiowire::FirstBlockMixed{});
        m_firstBlockTold = true;
    }
    if (m_watch) {
        const auto mixed
            = std::remove_if(m_effectsWaiting.begin(), m_effectsWaiting.end(), [this](const Effect& e) {
                  const std::optional<int64_t> at = m_watch->blockDoneAt(e.block);
                  if (at)
                      m_reply(audiowire::EffectMixed{ e.serial, *at });
                  // One so long ago that its block is forgotten is not told.
                  return at || m_watch->blocks() >= e.block;
              });
        m_effectsWaiting.erase(mixed, m_effectsWaiting.end());
    }
    lookAtMusic();
    if (!m_effectsWaiting.empty() || (m_watch && !m_firstBlockTold)
        || (m_library.playing() && m_musicFirstBlock))
        return kEffectLookMs;
    return m_library.playing() != 0 ? kMusicLookMs : kIdleMs;
}

void AudioServer::lookAtMusic()
{
    const int32_t playing = m_library.playing();
    if (playing == 0 || !m_watch)
        return;
    if (m_musicFirstBlock && m_watch->blocks() >= *m_musicFirstBlock) {
        m_reply(audiowire::MusicMixed{ playing });
        m_musicFirstBlock.reset();
    }
    // Nothing here waits for the audio lock: the pace is told even while the mixing is stuck.
    if (!m_lagTold) {
        const int64_t lag = m_lag.lag(mixLook());
        if (lag > kMaxLagMicroseconds) {
            m_reply(audiowire::FellBehind{ playing, int32_t(std::min<int64_t>(lag / 1000, INT32_MAX)) });
            m_lagTold = true;
        }
    }
    if (m_watch->musicEnds() != m_musicEndsAtPlay) {
        m_reply(audiowire::MusicEnded{ playing });
        m_library.ended();
    }
}

} // namespace kalvon
