#pragma once
// The format chunks of a wave (RIFF WAVE) or AIFF file, checked before the mixer sees them.
// SDL2_mixer's music reader divides by the channel count (a file of none ends the program) and
// converts a sample rate of a few hertz with buffers of gigabytes; its sound-effect reader
// decodes a file whole, so a long sound fills the memory. Every format chunk of the file must
// name 1 to 8 channels and a rate of kMinWaveRate to kMaxWaveRate; a file of several is judged
// by all of them, whichever one the reader takes.

#include <cstdint>
#include <string_view>

namespace kalvon {

inline constexpr uint32_t kMinWaveRate = 1000;
inline constexpr uint32_t kMaxWaveRate = 768000;

enum class WaveFault {
    None,
    NotWave, // neither "RIFF" ... "WAVE" nor "FORM" ... "AIFF"/"AIFC"
    NoFormat, // no format chunk ("fmt " or "COMM") inside the file
    Channels, // a format chunk of no channels or more than 8
    Rate, // a format chunk whose rate is out of range
};

struct WaveFormat {
    bool aiff = false; // FORM AIFF or AIFC; otherwise RIFF WAVE
    int channels = 0;
    uint32_t rate = 0; // samples a second
    int bitsPerSample = 0;
    uint64_t dataBytes = 0; // of the first sound data chunk, as far as it lies inside the file
};

struct WaveCheck {
    WaveFault fault = WaveFault::None;
    WaveFormat format; // the first format chunk's, meaningful when there is no fault
};

WaveCheck checkWaveFile(std::string_view bytes);

// The most seconds of sound the data can hold: at least four bits a sample, however it is coded.
double longestWaveSeconds(const WaveFormat& format);

} // namespace kalvon
