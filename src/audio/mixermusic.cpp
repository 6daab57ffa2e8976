#include "audio/mixermusic.h"

#include "audio/sdlaudio.h"

namespace kalvon {

namespace {

Mix_MusicType mixerType(MusicKind kind)
{
    switch (kind) {
    case MusicKind::Wave: return MUS_WAV;
    case MusicKind::Midi: return MUS_MID;
    case MusicKind::Ogg: return MUS_OGG;
    case MusicKind::Opus: return MUS_OPUS;
    case MusicKind::Flac: return MUS_FLAC;
    case MusicKind::Mp3: return MUS_MP3;
    case MusicKind::Module: return MUS_MOD;
    case MusicKind::ByContent: return MUS_NONE;
    }
    return MUS_NONE;
}

} // namespace

MixerMusic::MixerMusic(const SdlAudio& sdl, MusicFile file)
    : m_sdl(sdl)
    , m_bytes(std::move(file.bytes))
{
    // The mixer closes the reader (not the bytes) with the music, or at once when it refuses it.
    if (SDL_RWops* reader = sdl.RWFromConstMem(m_bytes.data(), int(m_bytes.size())))
        m_music = sdl.LoadMUSType_RW(reader, mixerType(file.kind), SDL_TRUE);
}

MixerMusic::~MixerMusic()
{
    // The music first: it reads the bytes until it is freed.
    if (m_music)
        m_sdl.FreeMusic(m_music);
}

} // namespace kalvon
