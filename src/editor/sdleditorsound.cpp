#include "editor/sdleditorsound.h"

#include "common/dialogs.h"
#include "common/music/mixermusic.h"
#include "common/music/sdlaudio.h"
#include "common/music/soundlibrary.h"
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

SdlEditorSound::SdlEditorSound(Dialogs& dialogs)
    : m_dialogs(dialogs)
{
}

SdlEditorSound::~SdlEditorSound()
{
    CloseSound();
}

void SdlEditorSound::InitSound(const SoundMixer& mixer)
{
    if (!m_device.open(AudioFormat{ mixer.frequency, mixer.numchannels })) {
        m_dialogs.messageBox("Could not initialize sound/music subsystem!", "ERROR", MessageIcon::Critical);
        return;
    }
    m_musicStarted = mixer.output != 0;
}

void SdlEditorSound::CloseSound()
{
    if (m_musicStarted) {
        StopMusic();
        FreeMusic();
    }
    m_musicStarted = false;
    m_effects.flush();
    m_device.close();
}

void SdlEditorSound::LoadMusic(BytesView file)
{
    if (!m_musicStarted)
        return;
    StopMusic();
    FreeMusic();
    const std::optional<std::filesystem::path> found = findLocalFile(file);
    MusicLoad load = loadMixerMusic(*m_device.sdl(), found.value_or(std::filesystem::path()));
    m_music = std::move(load.music);
    if (!m_music) {
        const SoundError error
            = soundErrorOf(load.failure.value_or(MusicFailure::Damaged), found.value_or(""));
        m_dialogs.messageBox("Error while opening sound\r\n" + GetSoundErrorText(int32_t(error)), "Error",
            MessageIcon::Critical);
    }
}

void SdlEditorSound::PlayMusic()
{
    if (m_music)
        m_device.sdl()->PlayMusic(m_music->music(), 1);
}

void SdlEditorSound::StopMusic()
{
    if (m_musicStarted && m_device.sdl()->PlayingMusic())
        m_device.sdl()->HaltMusic();
}

void SdlEditorSound::FreeMusic()
{
    if (!m_music)
        return;
    // Music was loaded, so the libraries were.
    m_device.sdl()->HaltMusic();
    m_music.reset();
}

void SdlEditorSound::PlayWave(BytesView file)
{
    const std::optional<std::filesystem::path> found = existingFile(file);
    if (!found)
        return;
    // A file replaced on disk since the last play is read again.
    m_effects.flush();
    m_effects.play(*found);
}

} // namespace kalvon::editor
