// The wave and AIFF check: every format chunk must name 1 to 8 channels and a rate the mixer
// converts without huge buffers (a file of no channels ended the program, one of 1 Hz took
// gigabytes); the first format chunk and the first data chunk tell how long the sound is.

#include "common/music/wavefile.h"
#include "support/musicfiles.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;
using musicfiles::patched;

namespace {

const std::vector<int16_t> kSamples = squareWave(4410, 100, 8000);

// A second format chunk, of `channels` channels, put after the data chunk.
std::string withSecondFormat(int channels)
{
    std::string wave = waveFile(kSamples);
    const std::string format = wave.substr(12, 24);
    wave += patched(format, 10, uint32_t(channels), 2);
    return patched(wave, 4, uint32_t(wave.size() - 8), 4);
}

} // namespace

TEST(WaveFile, FormatsAndTheirFaults)
{
    const std::string wave = waveFile(kSamples);
    const std::string aiff = aiffFile(kSamples);
    struct Case {
        const char* what;
        std::string bytes;
        WaveFault fault;
    };
    const Case cases[] = {
        { "our wave", wave, WaveFault::None },
        { "our AIFF", aiff, WaveFault::None },
        { "a wave of 8 channels at 768 kHz", patched(patched(wave, 22, 8, 2), 24, kMaxWaveRate, 4),
            WaveFault::None },
        { "a wave at 1 kHz", patched(wave, 24, kMinWaveRate, 4), WaveFault::None },
        { "a good second format chunk", withSecondFormat(2), WaveFault::None },
        { "an AIFF at 1 kHz", aiffFile(kSamples, 1000), WaveFault::None },

        { "nothing", "", WaveFault::NotWave },
        { "RIFF of another kind", patched(wave, 8, 0x41564920, 4, true), WaveFault::NotWave },
        { "FORM of another kind", patched(aiff, 8, 0x38535658, 4, true), WaveFault::NotWave },
        { "only the header", wave.substr(0, 12), WaveFault::NoFormat },
        { "a format chunk cut short", wave.substr(0, 30), WaveFault::NoFormat },
        { "no format chunk", patched(wave, 12, 0x666D7478, 4, true), WaveFault::NoFormat },
        { "no channels", patched(wave, 22, 0, 2), WaveFault::Channels },
        { "nine channels", patched(wave, 22, 9, 2), WaveFault::Channels },
        { "a bad second format chunk", withSecondFormat(0), WaveFault::Channels },
        { "1 Hz", patched(wave, 24, 1, 4), WaveFault::Rate },
        { "just under 1 kHz", patched(wave, 24, kMinWaveRate - 1, 4), WaveFault::Rate },
        { "far too fast", patched(wave, 24, 0xFFFFFFFF, 4), WaveFault::Rate },
        { "an AIFF of no channels", patched(aiff, 20, 0, 2, true), WaveFault::Channels },
        { "an AIFF of negative channels", patched(aiff, 20, 0xFFFF, 2, true), WaveFault::Channels },
        { "an AIFF at 0 Hz", patched(patched(aiff, 28, 0, 4), 32, 0, 4), WaveFault::Rate },
        { "an AIFF at 1 Hz", aiffFile(kSamples, 1), WaveFault::Rate },
        { "an AIFF at a negative rate", patched(aiff, 28, 0xC00E, 2, true), WaveFault::Rate },
        { "an AIFF rate that is not a number", patched(aiff, 28, 0x7FFF, 2, true), WaveFault::Rate },
        { "an AIFF rate beyond 32 bits", patched(aiff, 28, 0x4020, 2, true), WaveFault::Rate },
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkWaveFile(c.bytes).fault, c.fault) << c.what;
}

TEST(WaveFile, TheFirstFormatAndDataTellHowLongTheSoundIs)
{
    const WaveCheck wave = checkWaveFile(waveFile(kSamples));
    ASSERT_EQ(wave.fault, WaveFault::None);
    EXPECT_FALSE(wave.format.aiff);
    EXPECT_EQ(wave.format.channels, 1);
    EXPECT_EQ(wave.format.rate, 44100u);
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.dataBytes, kSamples.size() * 2);
    EXPECT_DOUBLE_EQ(longestWaveSeconds(wave.format), 0.1);

    // Data cut short counts as far as it reaches; 4-bit coding holds the most samples a byte.
    const std::string full = waveFile(kSamples);
    const WaveCheck cut = checkWaveFile(full.substr(0, 44 + 1000));
    EXPECT_EQ(cut.format.dataBytes, 1000u);
    WaveFormat adpcm = wave.format;
    adpcm.bitsPerSample = 4;
    EXPECT_DOUBLE_EQ(longestWaveSeconds(adpcm), 0.4);
    adpcm.bitsPerSample = 0;
    EXPECT_DOUBLE_EQ(longestWaveSeconds(adpcm), 0.4);

    const WaveCheck aiff = checkWaveFile(aiffFile(kSamples, 22050));
    ASSERT_EQ(aiff.fault, WaveFault::None);
    EXPECT_TRUE(aiff.format.aiff);
    EXPECT_EQ(aiff.format.rate, 22050u);
}
