#pragma once
// Sound effects: one at a time on the reserved mixer channel; a new one cuts the last.

#include <filesystem>

namespace kalvon {

class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    // Plays a wave file asynchronously; a missing or unreadable file plays nothing, and so does
    // one that is not a regular file or not a wave file that passes the checks (audiofile.h).
    virtual void play(const std::filesystem::path& file) = 0;
    // Forgets the sounds read before (their files were replaced, after a theme change).
    virtual void flush() = 0;
};

// PlaySoundFile: plays `file` when the sounds option (check box value) is not 0.
void PlaySoundFile(SoundEffects& effects, int soundsOption, const std::filesystem::path& file);

} // namespace kalvon
