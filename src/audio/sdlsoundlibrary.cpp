#include "audio/sdlsoundlibrary.h"

#include "audio/audiodevice.h"
#include "audio/mixermusic.h"
#include "audio/sdlaudio.h"

namespace kalvon {

SdlSoundLibrary::SdlSoundLibrary(const AudioDevice& device)
    : m_device(device)
{
}

SdlSoundLibrary::~SdlSoundLibrary()
{
    while (!m_loaded.empty())
        free(m_loaded.begin()->first);
}

bool SdlSoundLibrary::Started() const
{
    return m_device.isOpen();
}

void SdlSoundLibrary::fail(SoundError error)
{
    m_error = static_cast<int32_t>(error);
}

int32_t SdlSoundLibrary::load(const RegularFile& file, const std::filesystem::path& name)
{
    if (!Started()) {
        fail(SoundError::Uninitialized);
        return 0;
    }
    MusicLoad load = loadMixerMusic(*m_device.sdl(), file, name);
    if (!load.music) {
        // The mixer refused what passed the checks: of a format it cannot read after all.
        fail(soundErrorOf(load.failure.value_or(MusicFailure::Damaged), name));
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

void SdlSoundLibrary::pause(int32_t handle, bool paused)
{
    if (handle == 0 || handle != m_playing || !Started())
        return;
    if (paused)
        m_device.sdl()->PauseMusic();
    else
        m_device.sdl()->ResumeMusic();
}

void SdlSoundLibrary::stop(int32_t handle)
{
    if (handle == 0 || handle != m_playing)
        return;
    if (Started())
        m_device.sdl()->HaltMusic();
    m_playing = 0;
}

void SdlSoundLibrary::free(int32_t handle)
{
    const auto loaded = m_loaded.find(handle);
    if (loaded == m_loaded.end())
        return;
    stop(handle);
    m_loaded.erase(loaded);
}

} // namespace kalvon
