/*
 * Keeps the music settings boxes and the music player in step. Each handler reacts to one change
 * of playMusic, useThemeMusic or the chosen file, loads through loadGameMusic, and starts playback
 * only while a game is active. The toggles and file edits do nothing while the boxes are hidden;
 * browseForMusic acts whether they are shown or not.
 */
#include "common/music/musicboxes.h"

#include "common/dialogs.h"

namespace kalvon {

MusicBoxes::MusicBoxes(MusicBoxValues values, MusicBoxesContext context)
    : m_values(values)
    , m_context(std::move(context))
{
}

void MusicBoxes::loadGameMusic(const std::filesystem::path& file)
{
    // When a musicOutput check is supplied and reports false, nothing is loaded.
    if (m_context.musicOutput && !m_context.musicOutput())
        return;
    // The theme's music stands in for the name only here, not in the file box.
    std::filesystem::path name = file;
    LoadGameMusic(m_context.music, options(), m_context.themeMusic, name);
}

void MusicBoxes::playGameMusic()
{
    std::filesystem::path name = m_values.file;
    PlayGameMusic(m_context.music, options(), m_context.themeMusic, name);
}

void MusicBoxes::playMusicToggled()
{
    if (!visible())
        return;
    // Only the values 0 and 1 act; any other value of playMusic leaves the music alone.
    if (m_values.playMusic == 0) {
        m_context.music.StopMusic();
        m_context.music.FreeMusic();
    } else if (m_values.playMusic == 1) {
        loadGameMusic(m_values.useThemeMusic == 1 ? m_context.themeMusic : m_values.file);
        if (gameActive())
            playGameMusic();
    }
}

void MusicBoxes::themeMusicToggled()
{
    if (!visible() || m_values.playMusic != 1)
        return;
    if (m_values.useThemeMusic == 1) {
        loadGameMusic(m_context.themeMusic);
        // playGameMusic is not used here, since it passes m_values.file rather than the theme's
        // music.
        if (gameActive())
            m_context.music.PlayMusic();
    } else {
        loadGameMusic(m_values.file);
        if (gameActive())
            playGameMusic();
    }
}

bool MusicBoxes::browseForMusic()
{
    const std::optional<std::filesystem::path> chosen
        = m_context.dialogs.openFile(FileDialogRequest{ {}, kMusicFileFilter, {}, {} });
    if (!chosen)
        return false;
    m_values.file = *chosen;
    // The choice is loaded only when music is on and the theme's music is off; otherwise it is
    // just stored, and true is still returned.
    if (m_values.playMusic == 1 && m_values.useThemeMusic == 0) {
        loadGameMusic(m_values.file);
        if (gameActive())
            m_context.music.PlayMusic();
    }
    return true;
}

void MusicBoxes::musicFileEdited()
{
    if (m_values.playMusic == 1 && visible() && gameActive())
        playGameMusic();
}

} // namespace kalvon
