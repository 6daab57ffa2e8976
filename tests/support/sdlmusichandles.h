#pragma once
// The audio program's music library (SdlSoundLibrary) as music handles in the test's own
// process, so the music module plays through it as the game plays through its audio program: a
// file is opened by its path as the game opens it, then read and loaded by the library.

#include "audio/audiodevice.h"
#include "audio/sdlaudio.h"
#include "audio/sdlsoundlibrary.h"
#include "common/music/musichandles.h"

namespace kalvon::testing {

class SdlMusicHandles final : public MusicHandles {
public:
    SdlMusicHandles(const AudioDevice& device, SdlSoundLibrary& library)
        : m_device(device)
        , m_library(library)
    {
    }

    bool Started() const override { return m_library.Started(); }
    int32_t GetError() const override { return m_error; }
    int32_t loadMusic(const std::filesystem::path& file) override
    {
        std::variant<RegularFile, MusicFailure> opened = openMusicFile(file);
        if (const MusicFailure* failure = std::get_if<MusicFailure>(&opened)) {
            m_error = int32_t(soundErrorOf(*failure, file));
            return 0;
        }
        std::optional<MusicFile> read = m_library.read(std::get<RegularFile>(opened), file);
        const int32_t handle = read ? m_library.load(std::move(*read), file) : 0;
        m_error = m_library.GetError();
        return handle;
    }
    bool playMusic(int32_t handle, int loops) override
    {
        const bool playing = m_library.play(handle, loops);
        m_error = m_library.GetError();
        m_playing = playing ? handle : m_playing;
        return playing;
    }
    void pauseMusic(int32_t handle, bool paused) override { m_library.pause(handle, paused); }
    void stopMusic(int32_t handle) override { m_library.stop(handle); }
    void freeMusic(int32_t handle) override { m_library.free(handle); }
    bool musicPlaying(int32_t handle) const override
    {
        return handle != 0 && handle == m_playing && m_device.isOpen() && m_device.sdl()->PlayingMusic();
    }

private:
    const AudioDevice& m_device;
    SdlSoundLibrary& m_library;
    int32_t m_error = 0;
    int32_t m_playing = 0;
};

} // namespace kalvon::testing
