// The MIDI check: a file passes only when the synthesiser's player reads it whole and its song
// lasts at least a tick; every file the player cannot read (which it would try again for ever
// inside the audio thread) is refused with the reason. A table of small files, each with one
// fault, against our own piano file.

#include "common/music/midifile.h"
#include "support/musicfiles.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;
using musicfiles::bigEndian;
using musicfiles::bytes;

namespace {

// Tests checkMidiFile, which reads a Standard MIDI File into a MidiCheck. The check holds a
// MidiFault and a summary of the song: format, track count, division, and length in ticks and in
// microseconds. The builders here write header chunks, track chunks and events by hand, so each
// table row carries one fault and names the MidiFault it must produce. Further tests cover length
// in real time across tempo changes, the limit on events sent close together, how many data bytes
// each channel message takes, and that no prefix of the valid song passes.
std::string header(int format, int tracks, int division, uint32_t length = 6)
{
    std::string out = "MThd";
    bigEndian(out, length, 4);
    bigEndian(out, uint32_t(format), 2);
    bigEndian(out, uint32_t(tracks), 2);
    bigEndian(out, uint32_t(division), 2);
    return out;
}

// The id is a parameter so that a chunk of another name, or "mtrk", can be built; the length
// always matches the events given.
std::string track(const std::string& events, std::string_view id = "MTrk")
{
    std::string out(id);
    bigEndian(out, uint32_t(events.size()), 4);
    return out + events;
}

// A format 0 file of one track holding `events`.
std::string song(const std::string& events)
{
    // The division is 96 ticks a quarter note. With no tempo event the standard default of 500,000
    // µs a quarter applies, so 96 ticks last 0.5 s.
    return header(0, 1, 96) + track(events);
}

const std::string kEnd = bytes({ 0x00, 0xFF, 0x2F, 0x00 });
// A note on, then its note off 0x60 = 96 ticks later, which is one quarter note at division 96.
const std::string kNote = bytes({ 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64 });
const std::string kLong = bytes({ 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100 }); // after 2^28 - 1 ticks

// Format 1 with `count` identical tracks, each a quarter note and an end of track; used at
// kMaxMidiTracks and at one more.
std::string tracks(int count)
{
    std::string out = header(1, count, 96);
    for (int i = 0; i < count; ++i)
        out += track(kNote + kEnd);
    return out;
}

} // namespace

TEST(MidiFile, OurSongPassesWithWhatItHolds)
{
    // Division 96 makes 3 * 0x60 three quarter notes' worth of ticks.
    const MidiCheck check = checkMidiFile(midiFile());
    ASSERT_EQ(check.fault, MidiFault::None);
    EXPECT_EQ(check.song.format, 0);
    EXPECT_EQ(check.song.tracks, 1);
    EXPECT_EQ(check.song.division, 96);
    EXPECT_EQ(check.song.lengthTicks, 3u * 0x60);
}

TEST(MidiFile, EachFaultIsFound)
{
    const std::string valid = midiFile();
    std::string oversized = valid;
    // Trailing junk alone passes (the first row), so TooLarge here can come only from the size.
    oversized.resize(kMaxMidiBytes + 1, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        MidiFault fault;
    };
    // Delta 0x14 is 20 ticks, which at 500,000 µs over 96 ticks is about 0.104 s and just passes.
    // One tick is about 5.2 ms, which is TooShort. Nine kLong deltas reach 9 × (2^28 − 1) =
    // 2,415,919,095 ticks, past 2^31 = 2,147,483,648, where eight would not. A tempo of 0x0003E8 =
    // 1000 µs a quarter makes the 96-tick note last 1 ms.
    const Case cases[] = {
        { "trailing bytes after the last track", valid + "junk", MidiFault::None },
        { "no end of track", song(kNote), MidiFault::None },
        { "bytes after the end of track", song(kNote + kEnd + bytes({ 0x90, 0xFF })), MidiFault::None },
        { "only an end of track, 0.1 s in", song(bytes({ 0x14, 0xFF, 0x2F, 0x00 })), MidiFault::None },
        { "running status", song(bytes({ 0x00, 0x90, 60, 100, 0x60, 60, 0 }) + kEnd), MidiFault::None },
        { "a sysex, a text of 300 bytes, program and pitch",
            song(bytes({ 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x01, 0x82, 0x2C }) + std::string(300, 'a')
                + bytes({ 0x00, 0xC0, 5, 0x00, 0xE0, 0, 64 }) + kNote + kEnd),
            MidiFault::None },
        { "a tempo of one microsecond", song(bytes({ 0x00, 0xFF, 0x51, 0x03, 0, 0, 1 }) + kLong),
            MidiFault::None },
        { "three formats' worth of tracks", header(2, 2, 0x7FFF) + track(kLong) + track(kEnd),
            MidiFault::None },
        { "the most tracks", tracks(kMaxMidiTracks), MidiFault::None },

        { "too large", oversized, MidiFault::TooLarge },
        { "empty", "", MidiFault::Header },
        { "only the header's name", "MThd", MidiFault::Header },
        { "a header cut short", valid.substr(0, 13), MidiFault::Header },
        { "a RIFF MIDI file", "RIFF" + valid, MidiFault::Header },
        { "a header of 7 bytes", header(0, 1, 96, 7) + "\0" + track(kNote), MidiFault::Header },
        { "a header of 262 bytes", header(0, 1, 96, 0x106) + track(kNote), MidiFault::Header },
        { "format 3", header(3, 1, 96) + track(kNote), MidiFault::Format },
        { "format 256", header(256, 1, 96) + track(kNote), MidiFault::Format },
        { "no track", header(1, 0, 96), MidiFault::TrackCount },
        { "a track too many", tracks(kMaxMidiTracks + 1), MidiFault::TrackCount },
        { "no ticks", header(0, 1, 0) + track(kNote), MidiFault::Division },
        { "SMPTE time", header(0, 1, 0xE728) + track(kNote), MidiFault::Division },
        { "only the header", valid.substr(0, 14), MidiFault::TrackChunk },
        { "a track header cut short", valid.substr(0, 20), MidiFault::TrackChunk },
        { "a track cut short", valid.substr(0, valid.size() - 1), MidiFault::TrackChunk },
        { "a declared track missing", header(1, 2, 96) + track(kNote), MidiFault::TrackChunk },
        { "another chunk first", header(0, 1, 96) + track("abcd", "XFIH") + track(kNote),
            MidiFault::TrackChunk },
        { "a track's name in lower case", header(0, 1, 96) + track(kNote, "mtrk"), MidiFault::TrackChunk },
        { "a track longer than the file", header(0, 1, 96) + "MTrk\xFF\xFF\xFF\xFF" + kNote,
            MidiFault::TrackChunk },
        { "an event across the track's end", song(kNote + bytes({ 0x00, 0x90, 60 })), MidiFault::Event },
        { "a delta of five bytes", song(bytes({ 0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100 })),
            MidiFault::Event },
        { "a delta cut short", song(kNote + bytes({ 0x81 })), MidiFault::Event },
        { "a data byte with its top bit", song(bytes({ 0x00, 0x90, 0xBC, 100 }) + kNote), MidiFault::Event },
        { "a meta type with its top bit", song(bytes({ 0x00, 0xFF, 0x85, 0x01, 0x00 }) + kNote),
            MidiFault::Event },
        { "a sysex longer than the track", song(kNote + bytes({ 0x00, 0xF0, 0x7F, 0x01 })),
            MidiFault::Event },
        { "a text longer than the track", song(kNote + bytes({ 0x00, 0xFF, 0x01, 0x81, 0x00, 'a' })),
            MidiFault::Event },
        { "running status first", song(bytes({ 0x00, 60, 100 }) + kNote), MidiFault::RunningStatus },
        { "running status after a meta event",
            song(bytes({ 0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x01, 'a', 0x60, 60, 0 }) + kEnd),
            MidiFault::RunningStatus },
        { "running status after a sysex",
            song(bytes({ 0x00, 0x90, 60, 100, 0x00, 0xF0, 0x01, 0xF7, 0x60, 60, 0 })),
            MidiFault::RunningStatus },
        { "running status carried into the next track",
            header(1, 2, 96) + track(bytes({ 0x00, 0x90, 60, 100 }) + kEnd)
                + track(bytes({ 0x60, 60, 0 }) + kEnd),
            MidiFault::RunningStatus },
        { "an escaped sysex (F7)", song(bytes({ 0x00, 0xF7, 0x01, 0x01 }) + kNote),
            MidiFault::SystemMessage },
        { "a song position (F2)", song(bytes({ 0x00, 0xF2, 0x00, 0x00 }) + kNote), MidiFault::SystemMessage },
        { "a clock (F8)", song(bytes({ 0x00, 0xF8 }) + kNote), MidiFault::SystemMessage },
        { "an end of track of one byte", song(kNote + bytes({ 0x00, 0xFF, 0x2F, 0x01, 0x00 })),
            MidiFault::MetaLength },
        { "a tempo of two bytes", song(bytes({ 0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1 }) + kNote),
            MidiFault::MetaLength },
        { "an SMPTE offset of four bytes", song(bytes({ 0x00, 0xFF, 0x54, 0x04, 0, 0, 0, 0 }) + kNote),
            MidiFault::MetaLength },
        { "a time signature of three bytes", song(bytes({ 0x00, 0xFF, 0x58, 0x03, 4, 2, 24 }) + kNote),
            MidiFault::MetaLength },
        { "a key signature of one byte", song(bytes({ 0x00, 0xFF, 0x59, 0x01, 0 }) + kNote),
            MidiFault::MetaLength },
        { "a tempo of zero", song(bytes({ 0x00, 0xFF, 0x51, 0x03, 0, 0, 0 }) + kNote), MidiFault::Tempo },
        { "a track beyond 2^31 ticks",
            song(kLong + kLong + kLong + kLong + kLong + kLong + kLong + kLong + kLong), MidiFault::TooLong },
        { "an empty track", song(""), MidiFault::NoDuration },
        { "only an end of track", song(kEnd), MidiFault::NoDuration },
        { "every event at the start", song(bytes({ 0x00, 0x90, 60, 100 }) + kEnd), MidiFault::NoDuration },
        // The player keeps no event for a time signature: its time does not lengthen the song.
        { "only a time signature later",
            song(bytes({ 0x00, 0x90, 60, 100, 0x7F, 0xFF, 0x58, 0x04, 4, 2, 24, 8 })),
            MidiFault::NoDuration },
        { "only an end of track, a tick in", song(bytes({ 0x01, 0xFF, 0x2F, 0x00 })), MidiFault::TooShort },
        { "a note made short by its tempo", song(bytes({ 0x00, 0xFF, 0x51, 0x03, 0, 0x03, 0xE8 }) + kNote),
            MidiFault::TooShort },
    };
    // The header length must be exactly 6, so 7 and 0x106 = 262 are refused. Formats above 2, zero
    // tracks, more than kMaxMidiTracks, and a division of 0 or with its top bit set (0xE728) are
    // refused too. A delta may take at most four bytes, and running status does not survive a meta
    // event, a sysex or the start of a track.
    for (const Case& c : cases)
        EXPECT_EQ(checkMidiFile(c.bytes).fault, c.fault) << c.what;
}

namespace {

// A format 1 file of `tracks`, at a millisecond a tick: 1000 ticks a quarter note of a second.
std::string millisecondSong(const std::vector<std::string>& tracks)
{
    // The first track opens with a tempo of 0x0F4240 = 1,000,000 µs a quarter, so at 1000 ticks a
    // quarter each tick is 1 ms and the deltas below read as milliseconds.
    std::string out = header(1, int(tracks.size()), 1000);
    for (size_t i = 0; i < tracks.size(); ++i)
        out += track((i == 0 ? bytes({ 0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40 }) : "") + tracks[i]);
    return out;
}

// `count` copies of `event` at the track's time, then nothing for `delta` ticks, over and over.
std::string burst(const std::string& event, int count)
{
    // Each copy follows a delta of 0, so all `count` events land on the track's current tick; any
    // spacing comes from the deltas the callers write.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += bytes({ 0x00 }) + event;
    return out;
}

// The end of a track a second (1000 ticks) on.
const std::string kEndASecondOn = bytes({ 0x87, 0x68, 0xFF, 0x2F, 0x00 });
const std::string kNoteOn = bytes({ 0x90, 60, 100 });
// A sysex of length 5 ending in F7. The crowding rows show it counts toward the limit just like a
// note.
const std::string kGmOn = bytes({ 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7 });

} // namespace

TEST(MidiFile, ASongIsLongEnoughOnlyInItsOwnTime)
{
    // At 960 ticks a quarter note of half a second, 192 ticks are 0.1 s.
    const struct {
        int ticks;
        MidiFault fault;
        int64_t microseconds;
    } cases[] = { { 191, MidiFault::TooShort, 99479 }, { 192, MidiFault::None, 100000 } };
    // At division 960 and 500,000 µs a quarter, a tick is about 520.8 µs. 191 ticks are 99,479.17
    // µs, truncated to 99479, which is just under the 0.1 s minimum.
    for (const auto& c : cases) {
        std::string events = bytes({ 0x00, 0x90, 60, 100 });
        // A two-byte delta: the high 7 bits with the continuation bit set, then the low 7. 191
        // gives 0x81 0x3F and 192 gives 0x81 0x40.
        events += bytes({ 0x80 | (c.ticks >> 7), c.ticks & 0x7F, 0x80, 60, 64 });
        const MidiCheck check = checkMidiFile(header(0, 1, 960) + track(events + kEnd));
        EXPECT_EQ(check.fault, c.fault) << c.ticks;
        EXPECT_EQ(check.song.lengthMicroseconds, c.microseconds) << c.ticks;
    }
    // A tempo change takes effect at its tick, whichever track holds it: two quarter notes at
    // 0.5 s, then two at 10 ms.
    const MidiCheck changed = checkMidiFile(header(1, 2, 96)
        + track(bytes({ 0x81, 0x40, 0xFF, 0x51, 0x03, 0, 0x27, 0x10 }) + kEnd)
        + track(bytes({ 0x00, 0x90, 60, 100, 0x83, 0x00, 0x80, 60, 64 }) + kEnd));
    // Track 1 sets the tempo to 0x002710 = 10,000 µs at tick 192 (0x81 0x40), and track 2's note
    // off comes at tick 384 (0x83 0x00). The first 192 ticks at 500,000 µs a quarter give
    // 1,000,000 µs and the next 192 at 10,000 give 20,000, which makes 1,020,000.
    EXPECT_EQ(changed.fault, MidiFault::None);
    EXPECT_EQ(changed.song.lengthTicks, 384u);
    EXPECT_EQ(changed.song.lengthMicroseconds, 1020000);
}

TEST(MidiFile, ASongSendsNoMoreThanAFewHundredEventsIn10Ms)
{
    // 600 text events all at tick 0, more than the note limit, yet they pass because meta events
    // are not counted.
    std::string meta;
    for (int i = 0; i < 600; ++i)
        meta += bytes({ 0x00, 0xFF, 0x01, 0x01, 'a' });
    // 500 events at one moment pass and 501 fail. A 501st event 10 ms after the 500 passes, but 9
    // ms after fails, so events count together when they are less than 10 ms apart. Tracks are
    // merged before counting: 251 + 250 at once fails, and so does the same with the second group
    // 5 ms later. The running-status row holds one note on with its status plus 500 without, 501
    // in all.
    const struct {
        const char* what;
        std::string bytes;
        MidiFault fault;
    } cases[] = {
        { "500 notes at once", millisecondSong({ burst(kNoteOn, 500) + kEndASecondOn }), MidiFault::None },
        { "501 notes at once", millisecondSong({ burst(kNoteOn, 501) + kEndASecondOn }), MidiFault::Crowded },
        { "500 notes, and one 10 ms later",
            millisecondSong({ burst(kNoteOn, 500) + bytes({ 0x0A, 0x90, 61, 100 }) + kEndASecondOn }),
            MidiFault::None },
        { "500 notes, and one 9 ms later",
            millisecondSong({ burst(kNoteOn, 500) + bytes({ 0x09, 0x90, 61, 100 }) + kEndASecondOn }),
            MidiFault::Crowded },
        { "251 and 250 notes at once in two tracks",
            millisecondSong({ burst(kNoteOn, 251) + kEndASecondOn, burst(kNoteOn, 250) + kEndASecondOn }),
            MidiFault::Crowded },
        { "the same 5 ms apart",
            millisecondSong({ burst(kNoteOn, 251) + kEndASecondOn,
                bytes({ 0x05, 0x90, 60, 100 }) + burst(kNoteOn, 249) + kEndASecondOn }),
            MidiFault::Crowded },
        { "the same 10 ms apart",
            millisecondSong({ burst(kNoteOn, 251) + kEndASecondOn,
                bytes({ 0x0A, 0x90, 60, 100 }) + burst(kNoteOn, 249) + kEndASecondOn }),
            MidiFault::None },
        { "notes by running status",
            millisecondSong(
                { bytes({ 0x00, 0x90, 60, 100 }) + burst(bytes({ 61, 100 }), 500) + kEndASecondOn }),
            MidiFault::Crowded },
        { "501 GM system ons", millisecondSong({ burst(kGmOn, 501) + kEndASecondOn }), MidiFault::Crowded },
        { "600 texts, which the synthesiser is not sent", millisecondSong({ meta + kEndASecondOn }),
            MidiFault::None },
        // Our piano played 250 times at the same moment in four tracks.
        { "a chord of 1000 notes in four tracks",
            millisecondSong({ burst(kNoteOn, 250) + kEndASecondOn, burst(kNoteOn, 250) + kEndASecondOn,
                burst(kNoteOn, 250) + kEndASecondOn, burst(kNoteOn, 250) + kEndASecondOn }),
            MidiFault::Crowded },
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkMidiFile(c.bytes).fault, c.fault) << c.what;
}

TEST(MidiFile, EachChannelMessageHasItsNumberOfDataBytes)
{
    // The message at tick 0, a note off 96 ticks later and the end of the track: a checker that
    // takes one data byte too many or too few reads the rest out of step, and finds another
    // length or a fault.
    const std::string after = bytes({ 0x60, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00 });
    const struct {
        const char* what;
        std::string message;
    } cases[] = {
        { "note off", bytes({ 0x81, 60, 64 }) },
        { "note on", bytes({ 0x92, 60, 100 }) },
        { "key pressure", bytes({ 0xA3, 60, 30 }) },
        { "controller", bytes({ 0xB4, 7, 100 }) },
        { "program change", bytes({ 0xC5, 5 }) },
        { "channel pressure", bytes({ 0xD6, 40 }) },
        { "pitch bend", bytes({ 0xE7, 0, 64 }) },
        { "program change, then another by running status", bytes({ 0xC5, 5, 0x00, 6 }) },
        { "channel pressure, then more by running status", bytes({ 0xD6, 40, 0x00, 41, 0x00, 42 }) },
        { "pitch bend, then another by running status", bytes({ 0xE7, 0, 64, 0x00, 1, 64 }) },
    };
    for (const auto& c : cases) {
        // Program change and channel pressure take one data byte and the others take two. In the
        // running-status rows each 0x00 is a delta, so a checker that miscounts reads a data byte
        // as a delta.
        const MidiCheck check = checkMidiFile(song(bytes({ 0x00 }) + c.message + after));
        EXPECT_EQ(check.fault, MidiFault::None) << c.what;
        EXPECT_EQ(check.song.lengthTicks, 96u) << c.what;
    }
}

TEST(MidiFile, EveryCutOfOurSongIsRefused)
{
    const std::string valid = midiFile();
    // Every prefix, from empty up to one byte short, must fail; which fault it gives depends on
    // where the cut falls.
    for (size_t size = 0; size < valid.size(); ++size)
        EXPECT_NE(checkMidiFile(valid.substr(0, size)).fault, MidiFault::None) << "cut at " << size;
}
