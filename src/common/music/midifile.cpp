#include "common/music/midifile.h"

#include <limits>
#include <optional>

namespace kalvon {

namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kHeaderLength = 6;
constexpr uint32_t kMaxTicks = uint32_t(std::numeric_limits<int32_t>::max());

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

// The events of one track chunk, read in order; nothing is read past the chunk's end.
class TrackReader {
public:
    explicit TrackReader(std::string_view chunk)
        : m_chunk(chunk)
    {
    }

    bool atEnd() const { return m_at >= m_chunk.size(); }

    std::optional<uint8_t> byte()
    {
        if (atEnd())
            return std::nullopt;
        return uint8_t(m_chunk[m_at++]);
    }

    // A variable-length number: at most four bytes of seven bits, as the standard allows.
    std::optional<uint32_t> number()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<uint8_t> next = byte();
            if (!next)
                return std::nullopt;
            value = (value << 7) | (*next & 0x7F);
            if ((*next & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }

    // The next `count` bytes, or nothing when the chunk ends first.
    std::optional<std::string_view> take(uint32_t count)
    {
        if (count > m_chunk.size() - m_at)
            return std::nullopt;
        const std::string_view taken = m_chunk.substr(m_at, count);
        m_at += count;
        return taken;
    }

private:
    std::string_view m_chunk;
    size_t m_at = 0;
};

// The length a meta event of this type must have; nothing for the types of any length. The
// player stops at one of the wrong length.
std::optional<uint32_t> metaLength(uint8_t type)
{
    switch (type) {
    case 0x2F: return 0; // end of track
    case 0x51: return 3; // tempo
    case 0x54: return 5; // SMPTE offset
    case 0x58: return 4; // time signature
    case 0x59: return 2; // key signature
    default: return std::nullopt;
    }
}

// The data bytes a channel message of this status carries.
int dataBytes(uint8_t status)
{
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

struct TrackResult {
    MidiFault fault = MidiFault::None;
    // The tick of the last event the player keeps in its track, a channel message or the end of
    // track (the others only move the time on); nothing for a track without one.
    std::optional<uint32_t> lastTick;
};

// Reads one track's events up to its end-of-track event or the chunk's end.
TrackResult readTrack(std::string_view chunk)
{
    TrackReader reader(chunk);
    TrackResult result;
    uint32_t tick = 0;
    // The status a data byte continues: set by a channel message, ended by a sysex or a meta
    // event (after which the player would read the byte as another sysex or meta event); each
    // track starts without one.
    std::optional<uint8_t> running;
    while (!reader.atEnd()) {
        const std::optional<uint32_t> delta = reader.number();
        if (!delta)
            return { MidiFault::Event, {} };
        if (*delta > kMaxTicks - tick)
            return { MidiFault::TooLong, {} };
        tick += *delta;
        std::optional<uint8_t> first = reader.byte();
        if (!first)
            return { MidiFault::Event, {} };
        uint8_t status = *first;
        int carried = 0; // data bytes already read with the status
        if (status < 0x80) {
            if (!running)
                return { MidiFault::RunningStatus, {} };
            status = *running;
            carried = 1;
        }
        if (status < 0xF0) {
            result.lastTick = tick;
            for (int i = carried; i < dataBytes(status); ++i) {
                const std::optional<uint8_t> data = reader.byte();
                if (!data || *data >= 0x80)
                    return { MidiFault::Event, {} };
            }
            if (carried == 0)
                running = status;
        } else if (status == 0xF0) {
            const std::optional<uint32_t> length = reader.number();
            if (!length || !reader.take(*length))
                return { MidiFault::Event, {} };
            running.reset();
        } else if (status == 0xFF) {
            const std::optional<uint8_t> type = reader.byte();
            const std::optional<uint32_t> length = type && *type < 0x80 ? reader.number() : std::nullopt;
            const std::optional<std::string_view> data = length ? reader.take(*length) : std::nullopt;
            if (!data)
                return { MidiFault::Event, {} };
            if (const std::optional<uint32_t> required = metaLength(*type); required && *required != *length)
                return { MidiFault::MetaLength, {} };
            if (*type == 0x51 && bigEndian(*data, 0, 3) == 0)
                return { MidiFault::Tempo, {} };
            running.reset();
            if (*type == 0x2F) {
                result.lastTick = tick;
                break;
            }
        } else {
            return { MidiFault::SystemMessage, {} };
        }
    }
    return result;
}

} // namespace

MidiCheck checkMidiFile(std::string_view bytes)
{
    MidiCheck check;
    if (bytes.size() > kMaxMidiBytes) {
        check.fault = MidiFault::TooLarge;
        return check;
    }
    if (bytes.size() < kChunkHeaderBytes + kHeaderLength || bytes.substr(0, 4) != "MThd"
        || bigEndian(bytes, 4, 4) != kHeaderLength) {
        check.fault = MidiFault::Header;
        return check;
    }
    MidiSong& song = check.song;
    song.format = int(bigEndian(bytes, 8, 2));
    song.tracks = int(bigEndian(bytes, 10, 2));
    const uint32_t division = bigEndian(bytes, 12, 2);
    if (song.format > 2)
        check.fault = MidiFault::Format;
    else if (song.tracks < 1 || song.tracks > kMaxMidiTracks)
        check.fault = MidiFault::TrackCount;
    else if (division == 0 || (division & 0x8000) != 0)
        check.fault = MidiFault::Division;
    if (check.fault != MidiFault::None)
        return check;
    song.division = int(division);

    // The tracks follow the header one after another, as the player reads them.
    size_t at = kChunkHeaderBytes + kHeaderLength;
    std::optional<uint32_t> lastTick;
    for (int track = 0; track < song.tracks; ++track) {
        if (bytes.size() - at < kChunkHeaderBytes || bytes.substr(at, 4) != "MTrk"
            || bigEndian(bytes, at + 4, 4) > bytes.size() - at - kChunkHeaderBytes) {
            check.fault = MidiFault::TrackChunk;
            return check;
        }
        const size_t length = bigEndian(bytes, at + 4, 4);
        const TrackResult read = readTrack(bytes.substr(at + kChunkHeaderBytes, length));
        if (read.fault != MidiFault::None) {
            check.fault = read.fault;
            return check;
        }
        if (read.lastTick && (!lastTick || *read.lastTick > *lastTick))
            lastTick = read.lastTick;
        at += kChunkHeaderBytes + length;
    }
    if (!lastTick || *lastTick == 0) {
        check.fault = MidiFault::NoDuration;
        return check;
    }
    song.lengthTicks = *lastTick;
    return check;
}

} // namespace kalvon
