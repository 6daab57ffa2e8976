/*
 * Gates the music module's load and play on the user's music options, through one shared check
 * that may also put the theme's music path in the caller's file first; stopping ignores the
 * options.
 */
#include "common/music/gamemusic.h"

namespace kalvon {

namespace {

// The shared checks of LoadGameMusic and PlayGameMusic; false when music is off.
bool chooseGameMusic(
    const MusicOptions& options, const std::filesystem::path& themeMusic, std::filesystem::path& file)
{
    if (options.playMusic == 0)
        return false;
    // Only the value 1 turns theme music on; otherwise the caller's path is kept as given.
    if (options.useThemeMusic == 1)
        file = themeMusic;
    return true;
}

} // namespace

void LoadGameMusic(MusicModule& music, const MusicOptions& options, const std::filesystem::path& themeMusic,
    std::filesystem::path& file)
{
    if (chooseGameMusic(options, themeMusic, file))
        music.LoadMusic(file);
}

void PlayGameMusic(MusicModule& music, const MusicOptions& options, const std::filesystem::path& themeMusic,
    std::filesystem::path& file)
{
    if (chooseGameMusic(options, themeMusic, file))
        music.PlayMusic();
}

void StopGameMusic(MusicModule& music)
{
    music.StopMusic();
}

} // namespace kalvon
