#pragma once
// Music loaded into SDL2_mixer from the bytes of a music file that passed its checks
// (audiofile.h), given to the reader the file's kind names. The mixer reads those bytes while it
// plays, so they are kept here as long as the music is. The audio program loads the music of
// the game and of the theme editor's tryout through it, from the files they hand it open.

#include "common/music/audiofile.h"

#include <memory>

struct _Mix_Music;

namespace kalvon {

struct SdlAudio;

class MixerMusic {
public:
    // Hands the checked file to the mixer; music() is null when the mixer refuses it.
    MixerMusic(const SdlAudio& sdl, MusicFile file);
    ~MixerMusic();
    MixerMusic(const MixerMusic&) = delete;
    MixerMusic& operator=(const MixerMusic&) = delete;

    _Mix_Music* music() const { return m_music; }

private:
    const SdlAudio& m_sdl;
    std::string m_bytes; // what m_music reads
    _Mix_Music* m_music = nullptr;
};

} // namespace kalvon
