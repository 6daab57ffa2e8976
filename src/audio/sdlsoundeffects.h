#pragma once
// Sound effects on SDL2_mixer: one at a time on the device's reserved channel; a new one cuts
// the last. A file is read and checked once (readSoundFile) and decoded whole into the cache.

#include <filesystem>
#include <map>

struct Mix_Chunk;

namespace kalvon {

class AudioDevice;

class SdlSoundEffects {
public:
    explicit SdlSoundEffects(const AudioDevice& device);
    ~SdlSoundEffects();
    SdlSoundEffects(const SdlSoundEffects&) = delete;
    SdlSoundEffects& operator=(const SdlSoundEffects&) = delete;

    // Plays a wave file; a missing or unreadable file plays nothing, and so does one that is
    // not a regular file or not a wave file that passes the checks (audiofile.h). True when it
    // started.
    bool play(const std::filesystem::path& file);
    // Forgets the sounds read before (their files were replaced, after a theme change).
    void flush();

private:
    const AudioDevice& m_device;
    std::map<std::filesystem::path, Mix_Chunk*> m_cache;
};

} // namespace kalvon
