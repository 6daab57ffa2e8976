#pragma once
// The music module: one piece of background music at a time, played through the sound library.
// A tracker module or a MIDI file is a song, any other file a stream (IsStreamFile). Loading
// always stops and frees what was loaded; a file that does not open is reported in a box with
// the library's reason, and so is music the library tells later it could not load or play
// (MusicListener): nothing is loaded then. Pause and resume set the state they name, for both
// kinds, so a resume without a pause leaves the music playing. A stream that has ended is
// started again by the loop check of the game tick; a song loops by itself.

#include "common/music/musicmodule.h"
#include "common/music/soundlibrary.h"
#include "common/textwithnames.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace kalvon {

class Dialogs;

// True for a stream, false for a module (extensions mid, midi, mod, s3m, xm, it in any case).
// A name shorter than four characters or without a "." is a stream.
bool IsStreamFile(BytesView name);

class MusicPlayer final : public MusicModule, public MusicListener {
public:
    MusicPlayer(SoundLibrary& library, StreamLibrary& streams, SongLibrary& songs, Dialogs& dialogs);
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // How a box names a music file: as the system spells it, unless the program says more (a name
    // inside a theme's archive, by that name and the archive).
    using FileNaming = std::function<TextWithNames(const std::filesystem::path& file)>;
    void setFileNaming(FileNaming naming) { m_naming = std::move(naming); }

    using MusicModule::LoadMusic;
    // "[none]" in any case loads nothing and leaves the music as it is.
    void LoadMusic(const std::filesystem::path& file) override;
    void PlayMusic() override;
    void StopMusic() override;
    void FreeMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void CheckMusicLoop() override;
    void musicLost(int32_t handle, SoundError error) override;

    int32_t MusicHandle() const { return m_handle; }
    int32_t MusicChannel() const { return m_channel; }
    bool MusicIsStream() const { return m_isStream; }

private:
    void setPaused(bool paused);
    void tellFailure(const std::filesystem::path& file, int32_t error);

    SoundLibrary& m_library;
    StreamLibrary& m_streams;
    SongLibrary& m_songs;
    Dialogs& m_dialogs;
    int32_t m_handle = 0; // the stream or song loaded; 0 none
    int32_t m_channel = 0; // a stream's channel, 1 for a started song; 0 not playing
    bool m_isStream = false;
    std::filesystem::path m_file; // the file of the music loaded
    FileNaming m_naming;
};

} // namespace kalvon
