#pragma once
// The sound library's stream and song calls, which the music module makes, served over music
// handles (musichandles.h): a file of this system is loaded as it is named (nothing here resolves
// a name); both kinds play on the one music stream and loop by themselves, a stream on a channel
// numbered afresh at each start (the number of the start). It keeps nothing of its own: which
// music plays is the handles'.

#include "common/music/musichandles.h"
#include "common/music/soundlibrary.h"

#include <filesystem>

namespace kalvon {

class HandleSoundLibrary final : public SoundLibrary, public StreamLibrary, public SongLibrary {
public:
    explicit HandleSoundLibrary(MusicHandles& music);

    bool Started() const override { return m_music.Started(); }
    int32_t GetError() const override { return m_music.GetError(); }

    using StreamLibrary::StreamOpen;
    int32_t StreamOpen(const std::filesystem::path& file) override { return m_music.loadMusic(file); }
    int32_t StreamPlay(int32_t stream) override;
    void StreamStop(int32_t stream) override { stop(stream); }
    void StreamClose(int32_t stream) override { free(stream); }
    bool IsPlaying(int32_t channel) override;
    void SetPaused(int32_t channel, bool paused) override;

    using SongLibrary::SongLoad;
    int32_t SongLoad(const std::filesystem::path& file) override { return m_music.loadMusic(file); }
    bool SongPlay(int32_t song) override;
    void SongStop(int32_t song) override { stop(song); }
    void SongSetPaused(int32_t song, bool paused) override { m_music.pauseMusic(song, paused); }
    void SongFree(int32_t song) override { free(song); }

private:
    void stop(int32_t handle) { m_music.stopMusic(handle); }
    void free(int32_t handle) { m_music.freeMusic(handle); }
    // The handle playing on `channel` (the number of its start), 0 when none plays there.
    int32_t playingOn(int32_t channel) const;

    MusicHandles& m_music;
};

} // namespace kalvon
