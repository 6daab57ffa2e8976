#include "audio/sdlsoundeffects.h"

#include "audio/audiodevice.h"
#include "audio/sdlaudio.h"
#include "common/music/audiofile.h"

namespace kalvon {

SdlSoundEffects::SdlSoundEffects(const AudioDevice& device)
    : m_device(device)
{
}

SdlSoundEffects::~SdlSoundEffects()
{
    flush();
}

void SdlSoundEffects::flush()
{
    if (m_device.isOpen())
        m_device.sdl()->HaltChannel(AudioDevice::kEffectsChannel);
    // A sound was loaded only while the device was open, so the libraries were.
    for (auto& [path, chunk] : m_cache) {
        if (chunk)
            m_device.sdl()->FreeChunk(chunk);
    }
    m_cache.clear();
}

bool SdlSoundEffects::play(const std::filesystem::path& file)
{
    if (!m_device.isOpen() || file.empty())
        return false;
    const SdlAudio& sdl = *m_device.sdl();
    auto found = m_cache.find(file);
    if (found == m_cache.end()) {
        // The mixer decodes the checked bytes whole into the chunk; they are not needed after.
        Mix_Chunk* chunk = nullptr;
        if (const std::optional<std::string> bytes = readSoundFile(file)) {
            if (SDL_RWops* reader = sdl.RWFromConstMem(bytes->data(), int(bytes->size())))
                chunk = sdl.LoadWAV_RW(reader, SDL_TRUE);
        }
        // A file that cannot be read is remembered as silent until the next flush.
        found = m_cache.emplace(file, chunk).first;
    }
    if (!found->second)
        return false;
    sdl.HaltChannel(AudioDevice::kEffectsChannel);
    return sdl.PlayChannelTimed(AudioDevice::kEffectsChannel, found->second, 0, -1) >= 0;
}

} // namespace kalvon
