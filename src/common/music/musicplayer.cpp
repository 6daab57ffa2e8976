/*
 * Implements the music module on the stream and song libraries. LoadMusic picks the kind by file
 * extension and keeps the handle, PlayMusic turns it into a channel, and Stop, Free, pause and the
 * loop check act only while those are non-zero. A load failure, or a later loss that the library
 * reports through musicLost, clears both handle and channel and shows a box naming m_file.
 */
#include "common/music/musicplayer.h"

#include "common/dialogs.h"
#include "common/music/soundlibrary.h"

#include <array>

namespace kalvon {

bool IsStreamFile(BytesView name)
{
    const size_t dot = name.rfind('.');
    // For example, "a.xm" has four characters and the extension "xm", so it is a song; "song" has
    // no dot, so it is a stream.
    if (name.size() < 4 || dot == BytesView::npos)
        return true;
    const Bytes extension = toLower(name.substr(dot + 1));
    static constexpr std::array<std::string_view, 6> kModules{ "midi", "mid", "mod", "s3m", "xm", "it" };
    for (std::string_view module : kModules) {
        if (extension == module)
            return false;
    }
    return true;
}

MusicPlayer::MusicPlayer(SoundLibrary& library, StreamLibrary& streams, SongLibrary& songs, Dialogs& dialogs)
    : m_library(library)
    , m_streams(streams)
    , m_songs(songs)
    , m_dialogs(dialogs)
{
}

MusicPlayer::~MusicPlayer()
{
    StopMusic();
    FreeMusic();
}

void MusicPlayer::LoadMusic(const std::filesystem::path& file)
{
    const BytesView name = file.native();
    // The "[none]" check runs before stopping and freeing, so that name leaves the current music
    // playing.
    if (toLower(name) == "[none]")
        return;
    StopMusic();
    FreeMusic();
    // A library that did not start was reported once, at start-up.
    if (!m_library.Started())
        return;
    m_isStream = IsStreamFile(name);
    m_handle = m_isStream ? m_streams.StreamOpen(file) : m_songs.SongLoad(file);
    // m_file is set even when the open fails, so the error box and any later musicLost name the
    // file that was asked for.
    m_file = file;
    if (m_handle == 0) {
        tellFailure(file, m_library.GetError());
        m_channel = 0;
    }
}

void MusicPlayer::tellFailure(const std::filesystem::path& file, int32_t error)
{
    m_dialogs.messageBox("Error while opening music file! \r\nFilename: "
            + (m_naming ? m_naming(file) : TextWithNames::name(file))
            + "\r\nError: " + TextWithNames::words(GetSoundErrorText(error)),
        "Error", MessageIcon::Critical);
}

void MusicPlayer::musicLost(int32_t handle, SoundError error)
{
    // A loss reported for handle 0, or for a handle already replaced by a newer load, must not
    // clear the current music.
    if (handle == 0 || handle != m_handle)
        return;
    m_handle = 0;
    m_channel = 0;
    if (error != SoundError::None)
        tellFailure(m_file, int32_t(error));
}

void MusicPlayer::PlayMusic()
{
    if (m_handle == 0)
        return;
    if (m_isStream)
        m_channel = m_streams.StreamPlay(m_handle);
    else
        m_channel = m_songs.SongPlay(m_handle) ? 1 : 0;
}

void MusicPlayer::StopMusic()
{
    // A loaded music that is not playing keeps its handle here; only FreeMusic drops it.
    if (m_channel == 0)
        return;
    if (m_isStream)
        m_streams.StreamStop(m_handle);
    else
        m_songs.SongStop(m_handle);
    m_channel = 0;
}

void MusicPlayer::FreeMusic()
{
    if (m_handle != 0) {
        if (m_isStream)
            m_streams.StreamClose(m_handle);
        else
            m_songs.SongFree(m_handle);
    }
    m_handle = 0;
    m_channel = 0;
}

void MusicPlayer::PauseMusic()
{
    setPaused(true);
}

void MusicPlayer::ResumeMusic()
{
    setPaused(false);
}

void MusicPlayer::setPaused(bool paused)
{
    if (m_channel == 0)
        return;
    if (m_isStream)
        m_streams.SetPaused(m_channel, paused);
    else
        m_songs.SongSetPaused(m_handle, paused);
}

void MusicPlayer::CheckMusicLoop()
{
    // Only a stream is restarted, through PlayMusic, which gets a new channel. A song loops by
    // itself.
    if (m_channel != 0 && m_isStream && !m_streams.IsPlaying(m_channel))
        PlayMusic();
}

} // namespace kalvon
