/*
 * Keeps loaded music by handle, each a MixerMusic, and the handle playing, and stores the
 * SoundError code of each failure for GetError. A music is read (checked) and loaded (handed to
 * the mixer) before it can play; pause and stop act only on the handle playing, and free stops it
 * before its MixerMusic goes.
 */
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
    // free erases the entry, so the loop ends; the music playing is halted before its MixerMusic
    // is destroyed.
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

std::optional<MusicFile> SdlSoundLibrary::read(const RegularFile& file, const std::filesystem::path& name)
{
    if (!Started()) {
        fail(SoundError::Uninitialized);
        return std::nullopt;
    }
    std::variant<MusicFile, MusicFailure> read = readMusicFile(file, name);
    if (const MusicFailure* failure = std::get_if<MusicFailure>(&read)) {
        fail(soundErrorOf(*failure, name));
        return std::nullopt;
    }
    return std::move(std::get<MusicFile>(read));
}

bool SdlSoundLibrary::load(int32_t handle, MusicFile music, const std::filesystem::path& name)
{
    if (!Started()) {
        fail(SoundError::Uninitialized);
        return false;
    }
    // Handle 0 means none, and a handle already held is refused rather than replacing the music
    // under it.
    if (handle == 0 || holds(handle)) {
        fail(SoundError::LoadFailed);
        return false;
    }
    auto mixed = std::make_unique<MixerMusic>(*m_device.sdl(), std::move(music));
    if (!mixed->music()) {
        // The mixer refused what passed the checks: of a format it cannot read after all.
        fail(soundErrorOf(MusicFailure::Damaged, name));
        return false;
    }
    m_loaded.emplace(handle, std::move(mixed));
    return true;
}

bool SdlSoundLibrary::play(int32_t handle, int loops)
{
    const auto loaded = m_loaded.find(handle);
    if (loaded == m_loaded.end() || !Started()
        || m_device.sdl()->PlayMusic(loaded->second->music(), loops) != 0) {
        fail(SoundError::PlayFailed);
        return false;
    }
    // The mixer ends any music playing before, so only this handle is recorded.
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
    // The mixer is halted only while the device is open, but the handle is cleared either way.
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
    // stop does nothing unless this handle plays; the mixer is halted before the music it reads is
    // freed.
    stop(handle);
    m_loaded.erase(loaded);
}

} // namespace kalvon
