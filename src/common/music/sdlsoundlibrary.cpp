/*
 * Serves both the stream calls and the song calls with SDL2_mixer music on one AudioDevice.
 * m_loaded maps each handle to its loaded music, m_playing holds the handle of the one music that
 * plays, and m_channel holds the channel that the last StreamPlay gave out. Every failure is
 * stored in m_error for GetError.
 */
#include "common/music/sdlsoundlibrary.h"

#include "common/music/audiodevice.h"
#include "common/music/mixermusic.h"
#include "common/music/sdlaudio.h"
#include "common/paths.h"

namespace kalvon {

namespace {

// The loop count SDL2_mixer takes for "play forever".
constexpr int kLoopForever = -1;

} // namespace

SdlSoundLibrary::SdlSoundLibrary(const AudioDevice& device, std::filesystem::path baseFolder)
    : m_device(device)
    , m_baseFolder(std::move(baseFolder))
{
}

SdlSoundLibrary::~SdlSoundLibrary()
{
    // release erases the entry it is given, so the loop ends; the music that plays is halted
    // before it is dropped.
    while (!m_loaded.empty())
        release(m_loaded.begin()->first);
}

bool SdlSoundLibrary::Started() const
{
    return m_device.isOpen();
}

void SdlSoundLibrary::fail(SoundError error)
{
    m_error = static_cast<int32_t>(error);
}

int32_t SdlSoundLibrary::open(BytesView file)
{
    if (!Started()) {
        fail(SoundError::Uninitialized);
        return 0;
    }
    const std::optional<std::filesystem::path> stored = paths::resolve(file, m_baseFolder);
    const std::filesystem::path found
        = stored ? paths::findCaseInsensitive(*stored) : std::filesystem::path();
    MusicLoad load = loadMixerMusic(*m_device.sdl(), found);
    if (!load.music) {
        // Without a failure of the file, the mixer refused what passed the checks.
        fail(soundErrorOf(load.failure.value_or(MusicFailure::Damaged), found));
        return 0;
    }
    const int32_t handle = m_nextHandle++;
    m_loaded.emplace(handle, std::move(load.music));
    return handle;
}

bool SdlSoundLibrary::play(int32_t handle)
{
    const auto loaded = m_loaded.find(handle);
    if (loaded == m_loaded.end() || !Started()
        || m_device.sdl()->PlayMusic(loaded->second->music(), kLoopForever) != 0) {
        fail(SoundError::PlayFailed);
        return false;
    }
    m_playing = handle;
    return true;
}

int32_t SdlSoundLibrary::StreamPlay(int32_t stream)
{
    if (!play(stream))
        return 0;
    // Each stream start gets a fresh channel number, so IsPlaying and SetPaused on a channel from
    // an earlier start fail their channel check.
    m_channel = m_nextChannel++;
    return m_channel;
}

bool SdlSoundLibrary::SongPlay(int32_t song)
{
    // Clearing the channel means a stream channel handed out before no longer passes the channel
    // checks in IsPlaying or SetPaused.
    m_channel = 0;
    return play(song);
}

bool SdlSoundLibrary::IsPlaying(int32_t channel)
{
    return channel != 0 && channel == m_channel && Started() && m_device.sdl()->PlayingMusic();
}

void SdlSoundLibrary::SetPaused(int32_t channel, bool paused)
{
    if (channel != 0 && channel == m_channel)
        SongSetPaused(m_playing, paused);
}

void SdlSoundLibrary::SongSetPaused(int32_t song, bool paused)
{
    // Only the handle that plays can be paused; a stale or 0 handle does nothing.
    if (song == 0 || song != m_playing || !Started())
        return;
    if (paused)
        m_device.sdl()->PauseMusic();
    else
        m_device.sdl()->ResumeMusic();
}

void SdlSoundLibrary::halt(int32_t handle)
{
    // A handle that is loaded but not playing is not halted; release then only erases it.
    if (handle == 0 || handle != m_playing)
        return;
    if (Started())
        m_device.sdl()->HaltMusic();
    m_playing = 0;
    m_channel = 0;
}

void SdlSoundLibrary::release(int32_t handle)
{
    const auto loaded = m_loaded.find(handle);
    if (loaded == m_loaded.end())
        return;
    halt(handle);
    m_loaded.erase(loaded);
}

} // namespace kalvon
