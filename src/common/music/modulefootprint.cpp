#include "common/music/modulefootprint.h"

#include "common/bytereader.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kalvon {

namespace {

// The reader's limits and the sizes of what it allocates.
constexpr uint32_t kMaxSampleFrames = 16000000;
constexpr uint32_t kMaxSamples = 239; // sample and instrument slots 1 to 239
constexpr uint32_t kMaxPatterns = 240;
constexpr uint64_t kMaxChannels = 64;
constexpr uint64_t kCellBytes = 6; // one channel of one row
constexpr uint64_t kInstrumentBytes = 632;
constexpr uint32_t kMidiSetup = 4896;
// What one allocation may take beyond its size: the page that rounds a large one up.
constexpr uint64_t kAllocationBytes = 4096;
// The reader's small allocations (song message, pattern and channel names, its own state).
constexpr uint64_t kReaderBytes = 1024 * 1024;

// How the reader stores a sample: bit 0x04 for 16-bit, 0x08 for stereo.
constexpr uint32_t kSixteenBit = 0x04;
constexpr uint32_t kStereo = 0x08;
constexpr uint32_t kAdpcm4 = 3;

// What the reader allocates for a sample of `frames` frames read as `how`: the frames it is
// told, not those the file holds, six more, and padding. Nothing under four frames.
uint64_t sampleBytes(uint64_t frames, uint32_t how)
{
    if (frames < 4)
        return 0;
    const uint64_t frameBytes = ((how & kSixteenBit) ? 2 : 1) * ((how & kStereo) ? 2 : 1);
    frames = std::min<uint64_t>(frames, kMaxSampleFrames);
    return (((frames + 6) * frameBytes + 39) & ~uint64_t(7)) + kAllocationBytes;
}

uint64_t patternBytes(uint64_t rows, uint64_t channels)
{
    return rows * channels * kCellBytes + kAllocationBytes;
}

uint64_t instrumentBytes(uint64_t count)
{
    return std::min<uint64_t>(count, kMaxSamples) * (kInstrumentBytes + kAllocationBytes);
}

// The data of the mixing plug-in chunks from `at` ("FX00" to "FX07", each its own copy) as the
// reader walks them.
uint64_t mixPluginBytes(ByteReader& file, uint32_t at)
{
    constexpr uint32_t kPluginInfo = 128;
    const uint32_t size = uint32_t(file.size());
    if (at >= size)
        return 0;
    const uint32_t length = size - at;
    uint64_t total = 0;
    for (uint32_t chunk = 0; chunk + 8 < length;) {
        const uint32_t chunkSize = file.littleEndianAt(at + chunk + 4, 4);
        if (chunkSize > length - chunk - 8)
            break;
        if (!file.hasAt(at + chunk, "CHFX")) {
            const uint8_t tens = file.byteAt(at + chunk + 2);
            const uint8_t units = file.byteAt(at + chunk + 3);
            if (!file.hasAt(at + chunk, "FX") || tens < '0' || units < '0')
                break;
            if ((tens - '0') * 10 + (units - '0') < 8 && chunkSize >= kPluginInfo + 4) {
                const uint32_t extra = file.littleEndianAt(at + chunk + 8 + kPluginInfo, 4);
                if (extra != 0 && extra <= chunkSize - kPluginInfo - 4)
                    total += extra + kAllocationBytes;
            }
        }
        chunk += chunkSize + 8;
    }
    return total;
}

// The size of a named chunk ("PNAM") at `at` when there is one, or nothing.
std::optional<uint32_t> chunkAt(ByteReader& file, uint32_t at, std::string_view name)
{
    if (at + 8 >= file.size() || !file.hasAt(at, name))
        return std::nullopt;
    return file.littleEndianAt(at + 4, 4);
}

// Past the pattern names ("PNAM") and the channel names ("CNAM") at `at`, where the reader
// takes them.
uint32_t pastNames(ByteReader& file, uint32_t at)
{
    const uint32_t size = uint32_t(file.size());
    if (const std::optional<uint32_t> names = chunkAt(file, at, "PNAM")) {
        at += 8;
        if (at + *names <= size && *names <= kMaxPatterns * 32 && *names >= 32)
            at += *names;
    }
    if (const std::optional<uint32_t> names = chunkAt(file, at, "CNAM")) {
        at += 8;
        if (at + *names <= size && *names <= kMaxChannels * 20)
            at += *names;
    }
    return at;
}

bool hasAnyAt(const ByteReader& file, size_t at, std::initializer_list<std::string_view> signatures)
{
    return std::any_of(signatures.begin(), signatures.end(),
        [&file, at](std::string_view signature) { return file.hasAt(at, signature); });
}

// ---- XM: read in order, its positions 32-bit and wrapping as the reader's do.

constexpr uint32_t kXmInstrumentHeader = 29;
constexpr uint32_t kXmSampleHeader = 234;
constexpr uint32_t kXmSample = 40;

bool xmTakes(ByteReader file)
{
    const size_t size = file.size();
    if (size < 0x200 || !file.hasAt(0, "Extended Module:"))
        return false;
    const uint32_t headerSize = file.littleEndianAt(60, 4);
    const uint32_t orders = file.littleEndianAt(64, 2);
    const uint32_t channels = file.littleEndianAt(68, 2);
    return headerSize != 0 && headerSize <= size - 60 && orders >= 1 && orders <= 256 && channels >= 1
        && channels <= 64;
}

struct XmSample {
    uint64_t frames = 0;
    uint32_t how = 0;
    uint32_t stored = 0; // the bytes the reader moves on by
};

// How the reader leaves the instruments: at their end, or before (so it reads nothing after
// them); Unknown where the estimate cannot follow it.
enum class XmEnd { Read, Stopped, Unknown };

// The instruments and their samples from `at`.
XmEnd xmInstruments(ByteReader& file, uint32_t& at, uint64_t& total)
{
    const uint32_t size = uint32_t(file.size());
    const uint32_t instruments = std::min<uint32_t>(file.littleEndianAt(72, 2), kMaxSamples);
    uint32_t slots = 0; // sample slots taken
    for (uint32_t instrument = 1; instrument <= instruments; ++instrument) {
        if (at + kXmInstrumentHeader >= size)
            return XmEnd::Stopped;
        const uint32_t headerSize = file.littleEndianAt(at, 4);
        if (at + headerSize > size)
            return XmEnd::Stopped;
        total += instrumentBytes(1);
        const uint32_t count = file.byteAt(at + 27);
        if (count == 0) {
            at += headerSize != 0 ? headerSize : kXmInstrumentHeader;
            continue;
        }
        if (at + kXmSampleHeader > size)
            return XmEnd::Stopped;
        // The reader copies the whole sample header, wherever the file ends.
        file.spanAt(at + kXmInstrumentHeader, kXmSampleHeader);
        const uint32_t sampleHeaderSize = file.littleEndianAt(at + kXmInstrumentHeader, 4);
        at += headerSize;
        if (count > 32)
            return XmEnd::Stopped;
        std::array<XmSample, 32> samples{};
        for (uint32_t i = 0; i < count; ++i) {
            if (at + kXmSample > size || at + sampleHeaderSize > size)
                return XmEnd::Stopped;
            const uint32_t length = file.littleEndianAt(at, 4);
            const uint8_t type = file.byteAt(at + 14);
            const uint8_t packing = file.byteAt(at + 17);
            at += sampleHeaderSize;
            XmSample& sample = samples[i];
            sample.how = ((type & 0x10) ? kSixteenBit : 0) | ((type & 0x20) ? kStereo : 0);
            sample.frames = length >> ((type & 0x10) ? 1 : 0) >> ((type & 0x20) ? 1 : 0);
            sample.stored = length;
            // Past its sample slots the reader reuses slots, and a sample may be read at the
            // length of another header: the longest.
            const bool pastSlots = slots + i + 1 > kMaxSamples;
            if (pastSlots)
                sample.frames = kMaxSampleFrames;
            if (packing == 0xAD && !(type & 0x30)) {
                // A packed sample's size there depends on the slot it is given.
                if (pastSlots)
                    return XmEnd::Unknown;
                sample.how = kAdpcm4;
                sample.stored = (length + 1) / 2 + 16;
            }
        }
        slots = std::min(slots + count, kMaxSamples);
        for (uint32_t i = 0; i < count; ++i) {
            if (samples[i].stored != 0 && at < size)
                total += sampleBytes(samples[i].frames, samples[i].how);
            at += samples[i].stored;
            if (at >= size)
                break;
        }
    }
    return XmEnd::Read;
}

std::optional<uint64_t> xmFootprint(ByteReader file)
{
    const uint32_t size = uint32_t(file.size());
    const uint32_t channels = file.littleEndianAt(68, 2);
    const uint32_t patterns = std::min<uint32_t>(file.littleEndianAt(70, 2), 256);
    uint64_t total = kReaderBytes;
    uint32_t at = file.littleEndianAt(60, 4) + 60;
    if (at + 8 >= size)
        return total;
    for (uint32_t pattern = 0; pattern < patterns; ++pattern) {
        uint32_t headerSize = file.littleEndianAt(at, 4);
        while (at + headerSize >= size || (headerSize & 0xFFFFFF00)) {
            if (at + 4 >= size)
                break;
            headerSize = file.littleEndianAt(++at, 4);
        }
        if (at + 9 > size)
            return file.ok() ? std::optional(total) : std::nullopt;
        uint32_t rows = file.littleEndianAt(at + 5, 2);
        if (rows == 0 || rows > 256)
            rows = 64;
        const uint32_t packed = file.littleEndianAt(at + 7, 2);
        if (at + headerSize + 4 > size)
            return file.ok() ? std::optional(total) : std::nullopt;
        at += headerSize;
        if (at + packed + 4 > size)
            return file.ok() ? std::optional(total) : std::nullopt;
        total += patternBytes(rows, channels);
        at += packed;
    }
    // The reader steps over bytes that cannot start an instrument.
    while (at + 4 < size && file.littleEndianAt(at, 4) >= 0x300)
        ++at;
    const XmEnd end = xmInstruments(file, at, total);
    if (end == XmEnd::Unknown)
        return std::nullopt;
    if (end == XmEnd::Read) {
        // The song's text, its MIDI set-up, pattern and channel names, then the plug-ins.
        if (const std::optional<uint32_t> text = chunkAt(file, at, "text")) {
            at += 8;
            if (at + *text <= size && *text < 16384)
                at += *text;
        }
        if (chunkAt(file, at, "MIDI"))
            at += 8;
        at = pastNames(file, at);
        total += mixPluginBytes(file, at);
    }
    return file.ok() ? std::optional(total) : std::nullopt;
}

// ---- S3M: samples and patterns by their paragraph offsets.

bool s3mTakes(ByteReader file)
{
    return file.size() > 96 + 80 + 64 && file.hasAt(44, "SCRM")
        && file.littleEndianAt(34, 2) + file.littleEndianAt(36, 2) <= 256;
}

std::optional<uint64_t> s3mFootprint(ByteReader file)
{
    const size_t size = file.size();
    const uint32_t instruments = file.littleEndianAt(34, 2);
    const uint32_t patterns = file.littleEndianAt(36, 2);
    const uint32_t version = file.littleEndianAt(42, 2);
    uint64_t channels = 4;
    for (uint32_t channel = 0; channel < 32; ++channel) {
        if (file.byteAt(64 + channel) != 0xFF)
            channels = std::max<uint64_t>(channels, channel + 1);
    }
    const uint32_t orders = std::clamp<uint32_t>(file.littleEndianAt(32, 2), 1, 256);
    file.spanAt(96, orders);
    size_t at = 96 + orders;
    if ((orders & 1) && file.byteAt(at) == 0xFF)
        ++at;
    // The offsets of the instruments, then of the patterns, in 16-byte paragraphs, then the
    // channels' panning.
    const auto offset
        = [&file, at](uint32_t index) { return size_t(file.littleEndianAt(at + 2 * index, 2)) * 16; };
    if (instruments + patterns > 0) {
        file.spanAt(at, 2 * size_t(instruments + patterns));
        if (file.byteAt(53) == 252)
            file.spanAt(at + 2 * size_t(instruments + patterns), 32);
    }

    uint64_t total = kReaderBytes;
    const uint32_t samples = std::min(instruments, kMaxSamples);
    std::array<uint32_t, kMaxSamples + 1> data{}; // where each sample's data starts; 0 for none
    std::array<uint64_t, kMaxSamples + 1> frames{};
    std::array<uint32_t, kMaxSamples + 1> how{};
    for (uint32_t sample = 1; sample <= samples; ++sample) {
        const size_t header = offset(sample - 1);
        if (header == 0 || header + 80 > size)
            continue;
        const uint8_t flags = file.byteAt(header + 31);
        how[sample] = (version == 1 ? 0 : 1) + ((flags & 4) ? 5 : 0);
        how[sample] |= (flags & 2) ? kStereo : 0;
        if (file.byteAt(header + 30) == 4)
            how[sample] = kAdpcm4;
        if (file.byteAt(header) != 1 || !file.hasAt(header + 78, "RS"))
            continue;
        const uint32_t length = file.littleEndianAt(header + 16, 4);
        frames[sample] = length < 4 ? 0 : std::min(length, kMaxSampleFrames);
        const uint32_t from
            = (uint32_t(file.byteAt(header + 13)) << 20) + (file.littleEndianAt(header + 14, 2) << 4);
        // The reader skips a sample whose data starts where an earlier one's does.
        if (from <= size && std::find(data.begin(), data.begin() + sample, from) == data.begin() + sample)
            data[sample] = from;
    }
    for (uint32_t sample = 1; sample <= samples; ++sample) {
        if (frames[sample] != 0 && data[sample] != 0 && data[sample] < size)
            total += sampleBytes(frames[sample], how[sample]);
    }
    for (uint32_t pattern = 0; pattern < std::min(patterns, kMaxPatterns); ++pattern) {
        const size_t header = offset(instruments + pattern);
        if (header + 0x40 > size)
            continue;
        const uint32_t packed = file.littleEndianAt(header, 2);
        if (packed != 0 && header + 2 + packed <= size - 6)
            total += patternBytes(64, channels);
    }
    return file.ok() ? std::optional(total) : std::nullopt;
}

// ---- IT: samples and patterns by their offsets.

bool itTakes(ByteReader file)
{
    const uint32_t orders = file.littleEndianAt(32, 2);
    const uint32_t instruments = file.littleEndianAt(34, 2);
    const uint32_t samples = file.littleEndianAt(36, 2);
    const uint32_t patterns = file.littleEndianAt(38, 2);
    return file.size() >= 192 && file.hasAt(0, "IMPM") && instruments <= kMaxSamples && samples >= 1
        && samples <= kMaxSamples && orders >= 1
        && 192 + orders + uint64_t(instruments + samples + patterns) * 4 <= file.size();
}

// How the reader stores an IT sample of these header flags and conversion byte.
uint32_t itSampleHow(uint8_t flags, uint8_t conversion, bool compressed215)
{
    uint32_t how = (conversion & 1) ? 0 : 1;
    if (flags & 2) {
        how += 5;
        if (flags & 4)
            how |= kStereo;
        if (flags & 8)
            how = (compressed215 && (conversion & 4)) ? 0x16 : 0x14;
    } else {
        if (flags & 4)
            how |= kStereo;
        if (conversion == 0xFF)
            how = kAdpcm4;
        else if (flags & 8)
            how = (compressed215 && (conversion & 4)) ? 0x12 : 0x10;
    }
    return how;
}

std::optional<uint64_t> itFootprint(ByteReader file)
{
    const size_t size = file.size();
    const uint32_t orders = file.littleEndianAt(32, 2);
    const uint32_t instruments = file.littleEndianAt(34, 2);
    const uint32_t samples = file.littleEndianAt(36, 2);
    const uint32_t patterns = file.littleEndianAt(38, 2);
    const bool compressed215 = file.littleEndianAt(42, 2) >= 0x215;
    const size_t sampleOffsets = 192 + size_t(orders) + 4 * size_t(instruments);
    const size_t patternOffsets = sampleOffsets + 4 * size_t(samples);

    uint64_t total = kReaderBytes + instrumentBytes(instruments);
    // After the offsets: the filters, the MIDI set-up, pattern and channel names, the plug-ins.
    uint32_t at = uint32_t(patternOffsets + 4 * size_t(patterns));
    if (at + 2 < size) {
        const uint32_t filters = file.littleEndianAt(at, 2);
        at += 2;
        if (at + filters * 8 < size)
            at += filters * 8;
    }
    if ((file.littleEndianAt(44, 2) & 0x80) && at + kMidiSetup < size)
        at += kMidiSetup;
    at = pastNames(file, at);
    total += mixPluginBytes(file, at);
    for (uint32_t sample = 0; sample < samples; ++sample) {
        const size_t header = file.littleEndianAt(sampleOffsets + 4 * size_t(sample), 4);
        if (header == 0 || header > size - 80 || !file.hasAt(header, "IMPS"))
            continue;
        const uint32_t length = file.littleEndianAt(header + 48, 4);
        const uint32_t data = file.littleEndianAt(header + 72, 4);
        if (data != 0 && data < size && length != 0) {
            total += sampleBytes(std::min(length, kMaxSampleFrames),
                itSampleHow(file.byteAt(header + 18), file.byteAt(header + 46), compressed215));
        }
    }
    for (uint32_t pattern = 0; pattern < std::min(patterns, kMaxPatterns); ++pattern) {
        const size_t header = file.littleEndianAt(patternOffsets + 4 * size_t(pattern), 4);
        if (header == 0 || header >= size - 4) {
            total += patternBytes(64, kMaxChannels);
            continue;
        }
        const uint32_t packed = file.littleEndianAt(header, 2);
        const uint32_t rows = file.littleEndianAt(header + 2, 2);
        if (rows >= 4 && rows <= 256 && 8 + packed <= size && header <= size - (8 + packed))
            total += patternBytes(rows, kMaxChannels);
    }
    return file.ok() ? std::optional(total) : std::nullopt;
}

// ---- MOD: at most 31 samples of 128 KiB (15 in the old modules without a signature, which
// the same reader takes), at most 240 patterns of 32 channels.

uint64_t modFootprint(ByteReader file)
{
    uint64_t total = kReaderBytes + kMaxPatterns * patternBytes(64, 32);
    for (size_t sample = 0; sample < 31; ++sample)
        total += sampleBytes(uint64_t(file.bigEndianAt(20 + 30 * sample + 22, 2)) * 2, 0);
    return total;
}

// ---- The readers tried between IT and MOD, which this program does not play.

bool isAbcLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAbcSpace(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isAbcStart(int c)
{
    return isAbcLetter(c) || (c >= '0' && c <= '9') || isAbcSpace(c) || c == '%' || c == ':';
}

// The ABC reader's test, as it makes it: lines of at most 127 bytes, the first two of each a
// letter, digit, blank, '%' or ':', until a "K:" line; a blank line near the start is binary.
bool abcTakes(std::string_view bytes)
{
    bool tagged = false;
    size_t at = 0;
    while (at < bytes.size()) {
        std::array<int, 128> line{};
        size_t length = 0;
        while (length < 127 && at < bytes.size()) {
            int c = static_cast<signed char>(bytes[at++]);
            if (c == '\r' && at < bytes.size() && bytes[at] == '\n') {
                c = '\n';
                ++at;
            }
            if (c == -1 || c == '\n')
                break;
            line[length++] = c;
        }
        if (line[0] == 0) {
            if (!tagged && at < 120)
                return false;
            continue;
        }
        if (!isAbcStart(line[0]) || !isAbcStart(line[1]))
            return false;
        const bool tag = line[1] == ':' && (isAbcLetter(line[2]) || isAbcSpace(line[2]));
        if (tag && line[0] == 'K')
            return true;
        tagged = tagged || (tag && line[0] >= 'A' && line[0] <= 'Z');
    }
    return false;
}

// The 669 reader's test: its signature, 1 to 64 samples, 1 to 128 patterns, a restart order
// under 128 (its sizes it checks too, which this leaves to it).
bool composer669Takes(ByteReader file)
{
    const uint8_t samples = file.byteAt(110);
    const uint8_t patterns = file.byteAt(111);
    return hasAnyAt(file, 0, { "if", "JN" }) && samples >= 1 && samples <= 64 && patterns >= 1
        && patterns <= 128 && file.byteAt(112) < 128;
}

bool anotherReaderMayTake(const ByteReader& file)
{
    return hasAnyAt(file, 0,
               { "RIFF", "MThd", "GF1PATCH", "MMD", "MTM", "DMDL", "DBM0", "FAR\xFE", "Extreme", "AMShdr",
                   "OKTASONG", "MAS_UTrack_V00", "DDMF", "\xC1\x83\x2A\x9E", "AMF", "ASYLUM", "PSM", "MT20" })
        || file.hasAt(44, "PTMF") || (file.hasAt(28, "\x1A") && file.hasAt(29, std::string_view("\x02", 1)))
        || composer669Takes(file) || abcTakes(file.bytes());
}

} // namespace

ModuleFootprint moduleFootprint(std::string_view bytes)
{
    const ByteReader file(bytes);
    // Packed files are unpacked before any reader sees them.
    if (file.hasAt(0, "PP20") || file.hasAt(0, "ziRCONia"))
        return {};
    std::optional<uint64_t> total;
    ModuleReader reader = ModuleReader::None;
    if (xmTakes(file)) {
        reader = ModuleReader::Xm;
        total = xmFootprint(file);
    } else if (s3mTakes(file)) {
        reader = ModuleReader::S3m;
        total = s3mFootprint(file);
    } else if (itTakes(file)) {
        reader = ModuleReader::It;
        total = itFootprint(file);
    } else if (!anotherReaderMayTake(file)) {
        reader = ModuleReader::Mod;
        total = modFootprint(file);
    }
    if (!total)
        return {};
    return { reader, *total };
}

} // namespace kalvon
