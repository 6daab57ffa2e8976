#pragma once
// An EditorSound that records what the editor asks of it: a file as it was handed over, a stored
// name with the folder it is to be found below ("LoadMusic song.ogg below /res/"), and the
// sources themselves.

#include "editor/model/soundtryout.h"

#include <functional>
#include <string>
#include <vector>

namespace kalvon::editor::testing {

class RecordingEditorSound final : public EditorSound {
public:
    std::vector<std::string> calls;
    std::vector<FileSource> files;
    // Runs in the sound's start, as a device that would not open shows its box there.
    std::function<void()> onInitSound;

    void InitSound(const SoundMixer& mixer) override
    {
        calls.push_back("InitSound " + std::to_string(mixer.frequency) + " "
            + std::to_string(mixer.numchannels) + " " + std::to_string(mixer.output));
        if (onInitSound)
            onInitSound();
    }
    void CloseSound() override { calls.push_back("CloseSound"); }
    void LoadMusic(const FileSource& file) override { handed("LoadMusic ", file); }
    void PlayMusic() override { calls.push_back("PlayMusic"); }
    void StopMusic() override { calls.push_back("StopMusic"); }
    void FreeMusic() override { calls.push_back("FreeMusic"); }
    void PlayWave(const FileSource& file) override { handed("PlayWave ", file); }

private:
    void handed(const std::string& call, const FileSource& file)
    {
        calls.push_back(
            call + file.name().native() + (file.folder() ? " below " + file.folder()->native() : ""));
        files.push_back(file);
    }
};

} // namespace kalvon::editor::testing
