#include "common/music/midifile.h"

#include "common/bytereader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace kalvon {

namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kHeaderLength = 6;
constexpr size_t kFirstTrack = kChunkHeaderBytes + kHeaderLength;
constexpr uint32_t kMaxTicks = uint32_t(std::numeric_limits<int32_t>::max());

// A variable-length number: at most four bytes of seven bits, as the standard allows.
std::optional<uint32_t> variableLength(ByteReader& reader)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t next = reader.byte();
        if (!reader.ok())
            return std::nullopt;
        value = (value << 7) | (next & 0x7F);
        if ((next & 0x80) == 0)
            return value;
    }
    return std::nullopt;
}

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

// A tempo event: from its tick on, a quarter note lasts this long.
struct TempoChange {
    uint32_t tick = 0;
    uint32_t microsPerQuarter = 0;
};

// What the tracks send the synthesiser, gathered as they are read: the tempo changes, and the
// tick of every channel message and sysex, each track's in order after the last track's.
struct SongEvents {
    std::vector<TempoChange> tempos;
    std::vector<uint32_t> ticks;
    std::vector<size_t> trackStarts; // where each track's ticks begin
};

// Reads one track's events up to its end-of-track event or the chunk's end.
TrackResult readTrack(std::string_view chunk, SongEvents& events)
{
    ByteReader reader(chunk);
    TrackResult result;
    events.trackStarts.push_back(events.ticks.size());
    uint32_t tick = 0;
    // The status a data byte continues: set by a channel message, ended by a sysex or a meta
    // event (after which the player would read the byte as another sysex or meta event); each
    // track starts without one.
    uint8_t running = 0; // none
    while (!reader.atEnd()) {
        const std::optional<uint32_t> delta = variableLength(reader);
        if (!delta)
            return { MidiFault::Event, {} };
        if (*delta > kMaxTicks - tick)
            return { MidiFault::TooLong, {} };
        tick += *delta;
        uint8_t status = reader.byte();
        if (!reader.ok())
            return { MidiFault::Event, {} };
        int carried = 0; // data bytes already read with the status
        if (status < 0x80) {
            if (running == 0)
                return { MidiFault::RunningStatus, {} };
            status = running;
            carried = 1;
        }
        if (status < 0xF0) {
            result.lastTick = tick;
            for (int i = carried; i < dataBytes(status); ++i) {
                const uint8_t data = reader.byte();
                if (!reader.ok() || data >= 0x80)
                    return { MidiFault::Event, {} };
            }
            if (carried == 0)
                running = status;
            events.ticks.push_back(tick);
        } else if (status == 0xF0) {
            const std::optional<uint32_t> length = variableLength(reader);
            if (length)
                reader.take(*length);
            if (!length || !reader.ok())
                return { MidiFault::Event, {} };
            running = 0;
            events.ticks.push_back(tick);
        } else if (status == 0xFF) {
            const uint8_t type = reader.byte();
            const std::optional<uint32_t> length
                = reader.ok() && type < 0x80 ? variableLength(reader) : std::nullopt;
            const std::string_view data = length ? reader.take(*length) : std::string_view();
            if (!length || !reader.ok())
                return { MidiFault::Event, {} };
            if (const std::optional<uint32_t> required = metaLength(type); required && *required != *length)
                return { MidiFault::MetaLength, {} };
            if (type == 0x51) {
                // Three bytes, as its length was checked to be.
                const uint32_t tempo = ByteReader(data).bigEndianAt(0, 3);
                if (tempo == 0)
                    return { MidiFault::Tempo, {} };
                events.tempos.push_back({ tick, tempo });
            }
            running = 0;
            if (type == 0x2F) {
                result.lastTick = tick;
                break;
            }
        } else {
            return { MidiFault::SystemMessage, {} };
        }
    }
    return result;
}

// The song's own time of its ticks, from its tempo changes (in any track, as the player takes
// them) and its ticks per quarter note.
class SongClock {
public:
    SongClock(std::vector<TempoChange> tempos, int division)
        : m_division(division)
    {
        std::stable_sort(tempos.begin(), tempos.end(),
            [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        m_changes.push_back({ 0, kDefaultTempo, 0 });
        for (const TempoChange& change : tempos) {
            const Change& last = m_changes.back();
            m_changes.push_back({ change.tick, change.microsPerQuarter, microseconds(last, change.tick) });
        }
    }

    int64_t microseconds(uint32_t tick) const
    {
        const auto after = std::upper_bound(m_changes.begin(), m_changes.end(), tick,
            [](uint32_t at, const Change& change) { return at < change.tick; });
        return microseconds(*std::prev(after), tick);
    }

private:
    // Until the first tempo change: 120 beats a minute.
    static constexpr uint32_t kDefaultTempo = 500000;
    struct Change {
        uint32_t tick;
        uint32_t microsPerQuarter;
        int64_t at; // its time
    };
    int64_t microseconds(const Change& from, uint32_t tick) const
    {
        return from.at + int64_t(tick - from.tick) * from.microsPerQuarter / m_division;
    }

    int m_division;
    std::vector<Change> m_changes;
};

// Merges the runs of `times` that begin at `starts` (the first at 0), each in order, into one.
void mergeRuns(std::vector<int64_t>& times, std::vector<size_t> starts)
{
    starts.push_back(times.size());
    while (starts.size() > 2) {
        std::vector<size_t> merged{ 0 };
        for (size_t i = 0; i + 1 < starts.size(); i += 2) {
            if (i + 2 < starts.size()) {
                std::inplace_merge(times.begin() + ptrdiff_t(starts[i]),
                    times.begin() + ptrdiff_t(starts[i + 1]), times.begin() + ptrdiff_t(starts[i + 2]));
            }
            merged.push_back(starts[std::min(i + 2, starts.size() - 1)]);
        }
        starts = std::move(merged);
    }
}

// The most events of the song in any kCrowdWindowMicroseconds of its time.
size_t busiestWindow(const SongEvents& events, const SongClock& clock)
{
    std::vector<int64_t> times;
    times.reserve(events.ticks.size());
    for (const uint32_t tick : events.ticks)
        times.push_back(clock.microseconds(tick));
    mergeRuns(times, events.trackStarts);
    size_t busiest = 0;
    for (size_t first = 0, last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= kCrowdWindowMicroseconds)
            ++first;
        busiest = std::max(busiest, last - first + 1);
    }
    return busiest;
}

} // namespace

MidiCheck checkMidiFile(std::string_view bytes)
{
    MidiCheck check;
    if (bytes.size() > kMaxMidiBytes) {
        check.fault = MidiFault::TooLarge;
        return check;
    }
    ByteReader file(bytes);
    const bool header = file.hasAt(0, "MThd") && file.holds(0, kFirstTrack);
    const uint32_t headerLength = file.bigEndianAt(4, 4);
    const uint32_t format = file.bigEndianAt(8, 2);
    const uint32_t tracks = file.bigEndianAt(10, 2);
    const uint32_t division = file.bigEndianAt(12, 2);
    if (!header || !file.ok() || headerLength != kHeaderLength) {
        check.fault = MidiFault::Header;
        return check;
    }
    MidiSong& song = check.song;
    song.format = int(format);
    song.tracks = int(tracks);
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
    size_t at = kFirstTrack;
    std::optional<uint32_t> lastTick;
    SongEvents events;
    for (int track = 0; track < song.tracks; ++track) {
        const uint32_t length = file.bigEndianAt(at + 4, 4);
        const std::string_view chunk = file.spanAt(at + kChunkHeaderBytes, length);
        if (!file.hasAt(at, "MTrk") || !file.ok()) {
            check.fault = MidiFault::TrackChunk;
            return check;
        }
        const TrackResult read = readTrack(chunk, events);
        if (read.fault != MidiFault::None) {
            check.fault = read.fault;
            return check;
        }
        if (read.lastTick && (!lastTick || *read.lastTick > *lastTick))
            lastTick = read.lastTick;
        at += kChunkHeaderBytes + chunk.size();
    }
    if (!lastTick || *lastTick == 0) {
        check.fault = MidiFault::NoDuration;
        return check;
    }
    song.lengthTicks = *lastTick;
    const SongClock clock(std::move(events.tempos), song.division);
    song.lengthMicroseconds = clock.microseconds(song.lengthTicks);
    if (song.lengthMicroseconds < kMinMidiSongMicroseconds)
        check.fault = MidiFault::TooShort;
    else if (busiestWindow(events, clock) > kMaxMidiEventsInWindow)
        check.fault = MidiFault::Crowded;
    return check;
}

} // namespace kalvon
