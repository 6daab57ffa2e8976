/*
 * Plays music and sound effects for the editor through the client of a separate audio process, and
 * reports sound failures in a critical Error box. One music handle is held at a time. Loading
 * stops and frees the old one first, and musicLost drops a handle the process reports as gone.
 */
#include "editor/editoraudio.h"

#include "common/dialogs.h"

namespace kalvon::editor {

EditorAudio::EditorAudio(Dialogs& dialogs, const Clock& clock, std::filesystem::path audioProgram)
    : m_dialogs(dialogs)
    , m_process(std::move(audioProgram), clock, dialogs)
{
    // Makes this object the one musicLost is called on.
    m_process.client().setMusicListener(this);
}

EditorAudio::~EditorAudio()
{
    CloseSound();
}

void EditorAudio::InitSound(const SoundMixer& mixer)
{
    client().start(mixer.frequency, mixer.numchannels);
    // Music is allowed only when the mixer's output is nonzero; PlayWave is not gated by this.
    m_musicStarted = mixer.output != 0;
}

void EditorAudio::CloseSound()
{
    if (m_musicStarted) {
        StopMusic();
        FreeMusic();
    }
    m_musicStarted = false;
    client().close();
}

bool EditorAudio::musicStarted() const
{
    // The device's failure comes later than InitSound, and silences music from then on too.
    return m_musicStarted && m_process.client().Started();
}

void EditorAudio::LoadMusic(const FileSource& file)
{
    if (!musicStarted())
        return;
    StopMusic();
    FreeMusic();
    m_music = client().loadMusic(file);
    // A zero handle means the load failed; the client's error code is shown.
    if (m_music == 0)
        tellFailure(client().GetError());
}

void EditorAudio::tellFailure(int32_t error)
{
    m_dialogs.messageBox("Error while opening sound\r\n" + TextWithNames::words(GetSoundErrorText(error)),
        "Error", MessageIcon::Critical);
}

void EditorAudio::musicLost(int32_t handle, SoundError error)
{
    // Zero, or a handle other than the current one, is ignored, so a report about music already
    // freed does nothing.
    if (handle == 0 || handle != m_music)
        return;
    m_music = 0;
    if (error != SoundError::None)
        tellFailure(int32_t(error));
}

void EditorAudio::PlayMusic()
{
    if (m_music != 0)
        client().playMusic(m_music, 1);
}

void EditorAudio::StopMusic()
{
    if (m_music != 0)
        client().stopMusic(m_music);
}

void EditorAudio::FreeMusic()
{
    if (m_music == 0)
        return;
    client().freeMusic(m_music);
    m_music = 0;
}

void EditorAudio::PlayWave(const FileSource& file)
{
    // A file replaced on disk since the last play is read again.
    client().playAfresh(file);
}

} // namespace kalvon::editor
