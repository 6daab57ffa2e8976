/*
 * Forwards stream and song calls to the music handles, both played with the for-ever loop count; a
 * channel is matched only while the start numbered by it is still the one playing.
 */
#include "common/music/handlesoundlibrary.h"

namespace kalvon {

namespace {

// The loop count for "play for ever".
constexpr int kLoopForever = -1;

} // namespace

HandleSoundLibrary::HandleSoundLibrary(MusicHandles& music)
    : m_music(music)
{
}

int32_t HandleSoundLibrary::StreamPlay(int32_t stream)
{
    return m_music.playMusic(stream, kLoopForever);
}

bool HandleSoundLibrary::SongPlay(int32_t song)
{
    return m_music.playMusic(song, kLoopForever) != 0;
}

int32_t HandleSoundLibrary::playingOn(int32_t channel) const
{
    const std::optional<MusicStart> now = m_music.playingNow();
    // Channel 0 never matches, so IsPlaying reports false for it and SetPaused does nothing.
    return channel != 0 && now && now->start == channel ? now->handle : 0;
}

bool HandleSoundLibrary::IsPlaying(int32_t channel)
{
    return playingOn(channel) != 0;
}

void HandleSoundLibrary::SetPaused(int32_t channel, bool paused)
{
    if (const int32_t handle = playingOn(channel))
        m_music.pauseMusic(handle, paused);
}

} // namespace kalvon
