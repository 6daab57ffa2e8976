#pragma once
// The audio program's music over SDL2_mixer's music stream, on its device, under the handles the
// game chose (the one handle space of the music, in both processes): loaded from a file opened for it (read
// and checked first, mixermusic.h), played a number of times or for ever, paused, stopped and freed; the
// audio program's server carries out the game's requests with it. SDL2_mixer plays one music at a time, so a
// music that starts ends the one playing. Streams (WAV, OGG, MP3, ...) and songs (MOD, XM, S3M, IT, and MIDI
// through the General MIDI sound font) loop inside the library, so a stream comes round again without a gap.
// Windows Media files (WMA, ASF) cannot be decoded here; they fail with the missing-codec error. A file
// refused by the checks is of an unknown format, one too large does not fit in memory.

#include "common/music/soundlibrary.h"
#include "common/regularfile.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace kalvon {

class AudioDevice;
class MixerMusic;

class SdlSoundLibrary final {
public:
    explicit SdlSoundLibrary(const AudioDevice& device);
    ~SdlSoundLibrary();
    SdlSoundLibrary(const SdlSoundLibrary&) = delete;
    SdlSoundLibrary& operator=(const SdlSoundLibrary&) = delete;

    // The device is open: nothing loads or plays while it is not.
    bool Started() const;
    // The SoundError of the last failure.
    int32_t GetError() const { return m_error; }

    // The music file opened, whose name is `name`, read and checked; nothing when it did not pass
    // (GetError tells why).
    std::optional<MusicFile> read(const RegularFile& file, const std::filesystem::path& name);
    // The music read, handed to the mixer under `handle`; false when the mixer refused it.
    bool load(int32_t handle, MusicFile music, const std::filesystem::path& name);
    // A music is loaded under `handle`.
    bool holds(int32_t handle) const { return m_loaded.contains(handle); }
    // Plays it `loops` times (-1 for ever); false when it did not start.
    bool play(int32_t handle, int loops);
    // The music playing, by its handle; nothing for another.
    void pause(int32_t handle, bool paused);
    void stop(int32_t handle);
    // Forgets a music, stopped first when it plays.
    void free(int32_t handle);
    // The music playing came to its end by itself.
    void ended() { m_playing = 0; }
    // The handle of the music playing (paused or not), 0 for none.
    int32_t playing() const { return m_playing; }

private:
    void fail(SoundError error);

    const AudioDevice& m_device;
    std::map<int32_t, std::unique_ptr<MixerMusic>> m_loaded;
    int32_t m_playing = 0;
    int32_t m_error = 0;
};

} // namespace kalvon
