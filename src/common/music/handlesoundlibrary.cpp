#include "common/music/handlesoundlibrary.h"

#include "common/paths.h"

#include <utility>

namespace kalvon {

namespace {

// The loop count for "play for ever".
constexpr int kLoopForever = -1;

} // namespace

HandleSoundLibrary::HandleSoundLibrary(MusicHandles& music, std::filesystem::path baseFolder)
    : m_music(music)
    , m_baseFolder(std::move(baseFolder))
{
}

int32_t HandleSoundLibrary::StreamOpen(BytesView file)
{
    const std::optional<std::filesystem::path> stored = paths::resolve(file, m_baseFolder);
    return m_music.loadMusic(stored ? paths::findCaseInsensitive(*stored) : std::filesystem::path());
}

int32_t HandleSoundLibrary::StreamPlay(int32_t stream)
{
    if (!m_music.playMusic(stream, kLoopForever))
        return 0;
    m_playing = stream;
    m_channel = m_nextChannel++;
    return m_channel;
}

bool HandleSoundLibrary::SongPlay(int32_t song)
{
    m_channel = 0;
    if (!m_music.playMusic(song, kLoopForever))
        return false;
    m_playing = song;
    return true;
}

bool HandleSoundLibrary::IsPlaying(int32_t channel)
{
    return channel != 0 && channel == m_channel && m_music.musicPlaying(m_playing);
}

void HandleSoundLibrary::SetPaused(int32_t channel, bool paused)
{
    if (channel != 0 && channel == m_channel)
        m_music.pauseMusic(m_playing, paused);
}

void HandleSoundLibrary::stop(int32_t handle)
{
    m_music.stopMusic(handle);
    if (handle == m_playing) {
        m_playing = 0;
        m_channel = 0;
    }
}

void HandleSoundLibrary::free(int32_t handle)
{
    stop(handle);
    m_music.freeMusic(handle);
}

} // namespace kalvon
