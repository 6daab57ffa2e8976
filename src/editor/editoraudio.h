#pragma once
// The editor's sound, played by the audio program (platform/audioprocess.h) as the game's is:
// the music tryout on the music stream (played once, never restarted) and the wave sounds on
// the effects channel of the same device. The device is opened for the waves even when the
// output setting is 0 (no sound): then only music is silent. A music file our checks refuse is
// told at once, one the mixer refuses or that the audio program could not play when that is
// known, in the same box.

#include "editor/model/soundtryout.h"
#include "platform/audioprocess.h"

#include <filesystem>

namespace kalvon::editor {

class EditorAudio final : public EditorSound, private MusicListener {
public:
    EditorAudio(Dialogs& dialogs, const Clock& clock, std::filesystem::path audioProgram);
    ~EditorAudio() override;
    EditorAudio(const EditorAudio&) = delete;
    EditorAudio& operator=(const EditorAudio&) = delete;

    void InitSound(const SoundMixer& mixer) override;
    void CloseSound() override;
    using EditorSound::LoadMusic;
    void LoadMusic(const FileSource& file) override;
    void PlayMusic() override;
    void StopMusic() override;
    void FreeMusic() override;
    using EditorSound::PlayWave;
    void PlayWave(const FileSource& file) override;

    bool musicLoaded() const { return m_music != 0; }
    AudioClient& client() { return m_process.client(); }

private:
    void musicLost(int32_t handle, SoundError error) override;
    void tellFailure(int32_t error);
    bool musicStarted() const;

    Dialogs& m_dialogs;
    AudioProcess m_process;
    bool m_musicStarted = false;
    int32_t m_music = 0;
};

} // namespace kalvon::editor
