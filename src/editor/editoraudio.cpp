#include "editor/editoraudio.h"

#include "common/dialogs.h"
#include "editor/model/editorpaths.h"

#include <system_error>

namespace kalvon::editor {

namespace {

// A path text as a file of this system, relative ones from the working folder, found without
// regard to case; nothing when it names no file here.
std::optional<std::filesystem::path> existingFile(BytesView text)
{
    const std::optional<std::filesystem::path> found = findLocalFile(text);
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return std::nullopt;
    return found;
}

} // namespace

EditorAudio::EditorAudio(Dialogs& dialogs, const Clock& clock, std::filesystem::path audioProgram)
    : m_dialogs(dialogs)
    , m_process(std::move(audioProgram), clock, dialogs)
{
    m_process.client().setMusicListener(this);
}

EditorAudio::~EditorAudio()
{
    CloseSound();
}

void EditorAudio::InitSound(const SoundMixer& mixer)
{
    client().start(mixer.frequency, mixer.numchannels);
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

void EditorAudio::LoadMusic(BytesView file)
{
    if (!musicStarted())
        return;
    StopMusic();
    FreeMusic();
    const std::optional<std::filesystem::path> found = findLocalFile(file);
    m_music = client().loadMusic(found.value_or(std::filesystem::path()));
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

void EditorAudio::PlayWave(BytesView file)
{
    const std::optional<std::filesystem::path> found = existingFile(file);
    if (!found)
        return;
    // A file replaced on disk since the last play is read again.
    client().flush();
    client().play(*found);
}

} // namespace kalvon::editor
