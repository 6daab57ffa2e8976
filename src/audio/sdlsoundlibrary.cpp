#include "audio/sdlsoundlibrary.h"

#include "audio/audiodevice.h"
#include "audio/mixermusic.h"
#include "audio/sdlaudio.h"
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
    const std::optional<std::filesystem::path> stored = paths::resolve(file, m_baseFolder);
    return openFile(stored ? paths::findCaseInsensitive(*stored) : std::filesystem::path());
}

int32_t SdlSoundLibrary::openFile(const std::filesystem::path& file)
{
    if (!Started()) {
        fail(SoundError::Uninitialized);
        return 0;
    }
    MusicLoad load = loadMixerMusic(*m_device.sdl(), file);
    if (!load.music) {
        // The mixer refused what passed the checks: of a format it cannot read after all.
        fail(soundErrorOf(load.failure.value_or(MusicFailure::Damaged), file));
        return 0;
    }
    const int32_t handle = m_nextHandle++;
    m_loaded.emplace(handle, std::move(load.music));
    return handle;
}

bool SdlSoundLibrary::play(int32_t handle, int loops)
{
    const auto loaded = m_loaded.find(handle);
    if (loaded == m_loaded.end() || !Started()
        || m_device.sdl()->PlayMusic(loaded->second->music(), loops) != 0) {
        fail(SoundError::PlayFailed);
        return false;
    }
    m_playing = handle;
    return true;
}

int32_t SdlSoundLibrary::StreamPlay(int32_t stream)
{
    if (!play(stream, kLoopForever))
        return 0;
    m_channel = m_nextChannel++;
    return m_channel;
}

bool SdlSoundLibrary::SongPlay(int32_t song)
{
    m_channel = 0;
    return play(song, kLoopForever);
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
    if (song == 0 || song != m_playing || !Started())
        return;
    if (paused)
        m_device.sdl()->PauseMusic();
    else
        m_device.sdl()->ResumeMusic();
}

void SdlSoundLibrary::halt(int32_t handle)
{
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
