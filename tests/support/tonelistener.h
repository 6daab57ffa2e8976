#pragma once
// A music of one known level and what an audio program mixed of it: the music is a stereo square
// wave, which the mixer plays at its music volume, so that every sample of it alone is that level
// or its negative; anything else that sounds is an effect mixed over it (or without it).

#include "audio/audiodevice.h"
#include "support/mixedrecording.h"
#include "support/musicfiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kalvon::testing {

inline constexpr int16_t kToneAmplitude = 6000;
inline constexpr int16_t kToneMusicLevel = kToneAmplitude * AudioDevice::kMusicVolume / 128;
// Heard as the music: this many samples of its level in a row (46 ms of two channels).
inline constexpr int kToneMusicRun = 4096;

// The music: two seconds of the square wave, as a stereo wave file.
inline std::string toneMusic()
{
    std::vector<int16_t> stereo;
    for (const int16_t sample : squareWave(88200, 100, kToneAmplitude)) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    return waveFile(stereo, 44100, 2);
}

// What the recording holds since the last look: the music at its level, an effect, and the level
// of the last run of one level heard alone (the music as loud as it was played).
class ToneListener {
public:
    explicit ToneListener(std::filesystem::path file)
        : m_recording(std::move(file))
    {
    }

    void forget()
    {
        m_recording.fresh();
        m_run = 0;
        m_levelRun = 0;
        level.reset();
        music = false;
        effect = false;
    }
    void listen()
    {
        for (const int16_t sample : m_recording.fresh()) {
            const bool ofMusic = sample == kToneMusicLevel || sample == -kToneMusicLevel;
            m_run = ofMusic ? m_run + 1 : 0;
            music = music || m_run >= kToneMusicRun;
            effect = effect || (!ofMusic && sample != 0);
            const int magnitude = std::abs(int(sample));
            m_levelRun = magnitude != 0 && magnitude == m_runLevel ? m_levelRun + 1 : 1;
            m_runLevel = magnitude;
            if (magnitude != 0 && m_levelRun >= kToneMusicRun)
                level = magnitude;
        }
    }

    bool music = false;
    bool effect = false;
    std::optional<int> level;

private:
    MixedRecording m_recording;
    int m_run = 0;
    int m_runLevel = 0;
    int m_levelRun = 0;
};

} // namespace kalvon::testing
