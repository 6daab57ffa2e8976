#pragma once
// A standard MIDI file checked before the mixer sees it. SDL2_mixer plays MIDI through
// FluidSynth's player and asks it to loop for ever; a file that player cannot read is tried
// again at once, and so is a song that ends at its first tick, for ever, inside the audio thread.
// A song that sends the synthesiser far more at once than music does (thousands of notes in one
// tick) keeps that thread busy far longer than the sound it makes, and fills the log with the
// synthesiser's complaints. So a MIDI file is played only when it is a well-formed standard MIDI
// file that the player reads whole, whose song lasts at least kMinMidiSongMicroseconds of its own
// time, and which sends no more than kMaxMidiEventsInWindow events in any
// kCrowdWindowMicroseconds of that time: the checks below. The bytes are read once, with every
// length checked against what is left; the work is bounded by the size.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalvon {

// The largest MIDI file played: far beyond any song, small enough that the player, which reads
// the file again each time the song comes round, never keeps the audio thread long.
inline constexpr size_t kMaxMidiBytes = 4 * 1024 * 1024;
// The most tracks the player takes; it cannot read a file of more.
inline constexpr int kMaxMidiTracks = 127;
// The shortest song: the player loops it, and a song of a few milliseconds comes round hundreds
// of times a second.
inline constexpr int64_t kMinMidiSongMicroseconds = 100000;
// The most channel messages and sysex events in any 10 ms of the song: a few hundred, more than
// the setting-up of sixteen channels and a chord on each, far fewer than a flood.
inline constexpr size_t kMaxMidiEventsInWindow = 500;
inline constexpr int64_t kCrowdWindowMicroseconds = 10000;

// Why a MIDI file is refused.
enum class MidiFault {
    None,
    TooLarge, // more than kMaxMidiBytes
    Header, // no "MThd" chunk of length 6 at the start
    Format, // not format 0, 1 or 2
    TrackCount, // no track, or more than kMaxMidiTracks
    Division, // no ticks per quarter note, or SMPTE time, which the player does not read
    TrackChunk, // a declared track is missing, is not an "MTrk" chunk or runs past the file
    Event, // an event runs past its track, or a data byte is missing or has its top bit set
    RunningStatus, // a data byte where no running status is in force
    SystemMessage, // a system message other than a sysex (F0) or a meta event (FF)
    MetaLength, // end of track, tempo, SMPTE offset, time or key signature of the wrong length
    Tempo, // a tempo of zero
    TooLong, // a track longer than 2^31 ticks
    NoDuration, // no channel message or end of track after tick 0: the song ends where it starts
    TooShort, // a song shorter than kMinMidiSongMicroseconds
    Crowded, // more than kMaxMidiEventsInWindow events in some kCrowdWindowMicroseconds
};

// What the checked file holds.
struct MidiSong {
    int format = 0;
    int tracks = 0;
    int division = 0; // ticks per quarter note
    uint32_t lengthTicks = 0; // the tick of the song's last channel message or end of track
    int64_t lengthMicroseconds = 0; // the same in the song's own time
};

struct MidiCheck {
    MidiFault fault = MidiFault::None;
    MidiSong song; // meaningful when there is no fault
};

MidiCheck checkMidiFile(std::string_view bytes);

} // namespace kalvon
