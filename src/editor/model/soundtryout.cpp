#include "editor/model/soundtryout.h"

#include "editor/model/browsing.h"
#include "editor/model/editorpaths.h"
#include "editor/model/editorstate.h"

namespace kalvon::editor {

SoundTryout::SoundTryout(EditorState& state, EditorSound& sound)
    : m_state(state)
    , m_sound(sound)
{
}

void SoundTryout::toggleMusic()
{
    if (m_caption != kPlayMusicCaption) {
        m_caption = kPlayMusicCaption;
        m_sound.StopMusic();
        m_sound.FreeMusic();
        return;
    }
    m_caption = kStopMusicCaption;
    // The box's stored name is found where the music is opened: a name that names no file here
    // (a drive letter) loads nothing, and the music module says so.
    const EditorFiles& files = m_state.files();
    const std::filesystem::path& folder = files.MusicPath.empty() ? files.ResourceDir : files.MusicPath;
    m_sound.LoadMusic(boxFile(folder, m_state.fileName(TextBox::Music)));
    m_sound.PlayMusic();
}

void SoundTryout::playSound(int index)
{
    const auto boxes = soundBoxes();
    if (index < 0 || index >= static_cast<int>(boxes.size()))
        return;
    m_sound.PlayWave(
        boxFile(m_state.files().ResourceDir, m_state.fileName(boxes[static_cast<size_t>(index)])));
}

} // namespace kalvon::editor
