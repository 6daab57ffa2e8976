#include "common/music/wavefile.h"

#include "common/bytereader.h"

#include <algorithm>
#include <optional>

namespace kalvon {

namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kRiffFormatBytes = 16;
constexpr size_t kAiffCommonBytes = 18;

// A number of `count` bytes at `at`; 0 for one that does not lie inside `bytes`.
uint32_t number(ByteReader& bytes, size_t at, int count, bool bigEndian)
{
    return bigEndian ? bytes.bigEndianAt(at, count) : bytes.littleEndianAt(at, count);
}

// An AIFF rate, an 80-bit extended float, in whole hertz; 0 for one below 1 Hz, negative or not
// a number, and above any rate for one too large for 32 bits.
uint64_t aiffRate(ByteReader bytes)
{
    const uint32_t signAndExponent = number(bytes, 0, 2, true);
    const uint64_t mantissa = (uint64_t(number(bytes, 2, 4, true)) << 32) | number(bytes, 6, 4, true);
    if ((signAndExponent & 0x8000) != 0 || mantissa == 0)
        return 0;
    const int exponent = int(signAndExponent & 0x7FFF) - 16383;
    if (exponent < 0)
        return 0;
    if (exponent > 31)
        return uint64_t(1) << 32;
    return mantissa >> (63 - exponent);
}

// One format chunk read into `format`; the fault it has.
WaveFault readFormat(std::string_view body, bool aiff, WaveFormat& format)
{
    ByteReader chunk(body);
    format.aiff = aiff;
    uint64_t rate = 0;
    if (aiff) {
        format.channels = int16_t(number(chunk, 0, 2, true));
        format.bitsPerSample = int16_t(number(chunk, 6, 2, true));
        rate = aiffRate(ByteReader(chunk.spanAt(8, 10)));
    } else {
        format.channels = int(number(chunk, 2, 2, false));
        rate = number(chunk, 4, 4, false);
        format.bitsPerSample = int(number(chunk, 14, 2, false));
    }
    format.rate = uint32_t(std::min<uint64_t>(rate, UINT32_MAX));
    if (format.channels < 1 || format.channels > 8)
        return WaveFault::Channels;
    if (rate < kMinWaveRate || rate > kMaxWaveRate)
        return WaveFault::Rate;
    return WaveFault::None;
}

} // namespace

WaveCheck checkWaveFile(std::string_view bytes)
{
    WaveCheck check;
    ByteReader file(bytes);
    const bool riff = file.hasAt(0, "RIFF") && file.hasAt(8, "WAVE");
    const bool aiff = file.hasAt(0, "FORM") && (file.hasAt(8, "AIFF") || file.hasAt(8, "AIFC"));
    if (!riff && !aiff) {
        check.fault = WaveFault::NotWave;
        return check;
    }
    const std::string_view formatId = aiff ? "COMM" : "fmt ";
    const std::string_view dataId = aiff ? "SSND" : "data";
    const size_t formatBytes = aiff ? kAiffCommonBytes : kRiffFormatBytes;
    bool formatSeen = false;
    std::optional<uint64_t> dataBytes; // the first data chunk's
    // Every chunk inside the file, in order; a chunk that runs past the end is the last.
    for (size_t at = 12; file.holds(at, kChunkHeaderBytes);) {
        const uint64_t length = number(file, at + 4, 4, aiff);
        const size_t start = at + kChunkHeaderBytes;
        // A chunk that runs past the end is read up to the end.
        const std::string_view body
            = file.spanAt(start, size_t(std::min<uint64_t>(length, bytes.size() - start)));
        if (file.hasAt(at, formatId) && body.size() >= formatBytes) {
            WaveFormat format;
            const WaveFault fault = readFormat(body, aiff, format);
            if (fault != WaveFault::None) {
                check.fault = fault;
                return check;
            }
            if (!formatSeen)
                check.format = format;
            formatSeen = true;
        } else if (file.hasAt(at, dataId) && !dataBytes) {
            dataBytes = body.size();
        }
        if (length > bytes.size() - start)
            break;
        at = start + size_t(length) + size_t(length % 2);
    }
    if (!formatSeen)
        check.fault = WaveFault::NoFormat;
    check.format.dataBytes = dataBytes.value_or(0);
    return check;
}

double longestWaveSeconds(const WaveFormat& format)
{
    if (format.channels < 1 || format.rate == 0)
        return 0;
    const double frames
        = double(format.dataBytes) * 8 / (double(std::max(format.bitsPerSample, 4)) * format.channels);
    return frames / format.rate;
}

} // namespace kalvon
