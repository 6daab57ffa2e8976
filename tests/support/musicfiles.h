#pragma once
// Small music files of our own, made in code for the music tests: a PCM wave of given samples
// (and the same as AIFF), a four-channel MOD tracker module, a MIDI file of a few piano notes,
// and silent MP3, FLAC, Ogg Opus, XM, S3M and IT files the mixer's readers take; and hostile
// MIDI files (floods, damage that crashed a tracker reader, a long song), and damage done to
// any file (cut, a random tail).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kalvon::testing {

namespace musicfiles {

inline void littleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

inline void bigEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

// `bytes` with `count` bytes at `at` replaced by `value`, little-endian or big-endian.
inline std::string patched(std::string bytes, size_t at, uint32_t value, int count, bool big = false)
{
    std::string encoded;
    if (big)
        bigEndian(encoded, value, count);
    else
        littleEndian(encoded, value, count);
    return bytes.replace(at, encoded.size(), encoded);
}

// `text` padded with NULs to `size` bytes.
inline std::string padded(std::string_view text, size_t size)
{
    std::string out(text);
    out.resize(size, '\0');
    return out;
}

inline std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out += char(value);
    return out;
}

// A CRC of `data`, most significant bit first, over `bits` bits (FLAC's and Ogg's).
inline uint32_t crc(std::string_view data, int bits, uint32_t polynomial)
{
    const uint32_t top = uint32_t(1) << (bits - 1);
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (uint32_t(1) << bits) - 1;
    uint32_t value = 0;
    for (char byte : data) {
        value ^= uint32_t(uint8_t(byte)) << (bits - 8);
        for (int i = 0; i < 8; ++i)
            value = ((value & top) ? (value << 1) ^ polynomial : value << 1) & mask;
    }
    return value;
}

// An Ogg page of whole packets (each under 255 bytes).
inline std::string oggPage(
    const std::vector<std::string>& packets, uint64_t granule, uint32_t sequence, int flags)
{
    std::string page = "OggS";
    page += char(0);
    page += char(flags);
    littleEndian(page, uint32_t(granule), 4);
    littleEndian(page, uint32_t(granule >> 32), 4);
    littleEndian(page, 0x4B41, 4); // stream serial
    littleEndian(page, sequence, 4);
    littleEndian(page, 0, 4); // CRC, filled below
    page += char(packets.size());
    for (const std::string& packet : packets)
        page += char(packet.size());
    for (const std::string& packet : packets)
        page += packet;
    const uint32_t sum = crc(page, 32, 0x04C11DB7);
    for (int i = 0; i < 4; ++i)
        page[size_t(22 + i)] = char((sum >> (8 * i)) & 0xFF);
    return page;
}

} // namespace musicfiles

// A 16-bit PCM WAV file; `samples` are interleaved when `channels` is 2.
inline std::string waveFile(const std::vector<int16_t>& samples, int rate = 44100, int channels = 1)
{
    using musicfiles::littleEndian;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out = "RIFF";
    littleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    littleEndian(out, 16, 4);
    littleEndian(out, 1, 2); // PCM
    littleEndian(out, uint32_t(channels), 2);
    littleEndian(out, uint32_t(rate), 4);
    littleEndian(out, uint32_t(rate * channels * 2), 4);
    littleEndian(out, uint32_t(channels * 2), 2);
    littleEndian(out, 16, 2);
    out += "data";
    littleEndian(out, dataBytes, 4);
    for (int16_t sample : samples)
        littleEndian(out, uint16_t(sample), 2);
    return out;
}

// A square wave of `frames` samples between +amplitude and -amplitude, `period` samples long.
inline std::vector<int16_t> squareWave(int frames, int period, int16_t amplitude)
{
    std::vector<int16_t> samples(size_t(frames), 0);
    for (int i = 0; i < frames; ++i)
        samples[size_t(i)] = (i % period) < period / 2 ? amplitude : int16_t(-amplitude);
    return samples;
}

// A MOD module (ProTracker "M.K.", four channels): one looped square-wave instrument struck on
// every fourth row of its one pattern.
inline std::string modFile()
{
    using musicfiles::bigEndian;
    constexpr int kSampleBytes = 64;
    std::string out = "kalvon test";
    out.resize(20, '\0');
    for (int instrument = 0; instrument < 31; ++instrument) {
        std::string header(22, '\0');
        const bool used = instrument == 0;
        bigEndian(header, used ? kSampleBytes / 2 : 0, 2); // length in words
        header += char(0); // finetune
        header += char(used ? 64 : 0); // volume
        bigEndian(header, 0, 2); // loop start
        bigEndian(header, used ? kSampleBytes / 2 : 1, 2); // loop length
        out += header;
    }
    out += char(1); // song length
    out += char(127);
    out += std::string(128, '\0'); // order table: pattern 0
    out += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    constexpr int kPeriod = 428; // C-2
    for (int row = 0; row < 64; row += 4) {
        const size_t cell = size_t(row) * 16;
        pattern[cell] = char(kPeriod >> 8);
        pattern[cell + 1] = char(kPeriod & 0xFF);
        pattern[cell + 2] = char(1 << 4); // instrument 1
    }
    out += pattern;
    for (int i = 0; i < kSampleBytes; ++i)
        out += char(i < kSampleBytes / 2 ? 100 : -100);
    return out;
}

// A variable-length MIDI number.
inline std::string midiNumber(uint32_t value)
{
    std::string out(1, char(value & 0x7F));
    for (value >>= 7; value != 0; value >>= 7)
        out.insert(out.begin(), char(0x80 | (value & 0x7F)));
    return out;
}

// A format 0 MIDI file of one track holding `events`, at `division` ticks a quarter note.
inline std::string midiSong(const std::string& events, int division = 96)
{
    using musicfiles::bigEndian;
    std::string out = "MThd";
    bigEndian(out, 6, 4);
    bigEndian(out, 0, 2);
    bigEndian(out, 1, 2);
    bigEndian(out, uint32_t(division), 2);
    out += "MTrk";
    bigEndian(out, uint32_t(events.size()), 4);
    return out + events;
}

// A standard MIDI file (format 0): a piano playing C, E and G, a quarter note each.
inline std::string midiFile()
{
    using musicfiles::bigEndian;
    std::string track;
    const auto event = [&track](std::initializer_list<int> bytes) {
        for (int b : bytes)
            track += char(b);
    };
    event({ 0x00, 0xC0, 0x00 }); // program: acoustic grand piano
    for (int note : { 60, 64, 67 }) {
        event({ 0x00, 0x90, note, 100 });
        event({ 0x60, 0x80, note, 64 });
    }
    event({ 0x00, 0xFF, 0x2F, 0x00 }); // end of track
    std::string out = "MThd";
    bigEndian(out, 6, 4);
    bigEndian(out, 0, 2); // format 0
    bigEndian(out, 1, 2); // one track
    bigEndian(out, 96, 2); // ticks per quarter note
    out += "MTrk";
    bigEndian(out, uint32_t(track.size()), 4);
    return out + track;
}

// The same samples as a 16-bit AIFF file (mono).
inline std::string aiffFile(const std::vector<int16_t>& samples, int rate = 44100)
{
    using musicfiles::bigEndian;
    std::string common;
    bigEndian(common, 1, 2); // channels
    bigEndian(common, uint32_t(samples.size()), 4);
    bigEndian(common, 16, 2);
    // The rate as an 80-bit extended number: exponent, then the mantissa with its leading bit.
    int exponent = 0;
    while ((uint64_t(rate) >> (exponent + 1)) != 0)
        ++exponent;
    bigEndian(common, uint32_t(16383 + exponent), 2);
    const uint64_t mantissa = uint64_t(rate) << (63 - exponent);
    bigEndian(common, uint32_t(mantissa >> 32), 4);
    bigEndian(common, uint32_t(mantissa), 4);
    std::string sound(8, '\0'); // offset and block size
    for (int16_t sample : samples)
        bigEndian(sound, uint16_t(sample), 2);
    std::string body = "AIFFCOMM";
    bigEndian(body, uint32_t(common.size()), 4);
    body += common + "SSND";
    bigEndian(body, uint32_t(sound.size()), 4);
    body += sound;
    std::string out = "FORM";
    bigEndian(out, uint32_t(body.size()), 4);
    return out + body;
}

// An MP3 file: an empty ID3 tag and `frames` silent MPEG-1 layer III frames (128 kbit/s,
// 44.1 kHz), whose side information is all zero.
inline std::string mp3File(int frames = 20)
{
    constexpr size_t kFrameBytes = 417;
    std::string out = musicfiles::padded("ID3\x04", 10);
    std::string frame = musicfiles::bytes({ 0xFF, 0xFB, 0x90, 0x00 });
    frame.resize(kFrameBytes, '\0');
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

// A FLAC file of `frames` silent frames of 4096 mono 16-bit samples at 44.1 kHz, each a constant
// subframe.
inline std::string flacFile(int frames = 4)
{
    using musicfiles::bigEndian;
    std::string out = "fLaC";
    out += musicfiles::bytes({ 0x80, 0, 0, 34 }); // the last metadata block: stream info
    bigEndian(out, 4096, 2); // smallest and largest block
    bigEndian(out, 4096, 2);
    bigEndian(out, 0, 3); // frame sizes not known
    bigEndian(out, 0, 3);
    // Rate (20 bits), channels - 1 (3), bits - 1 (5), total samples (36).
    const uint64_t packed = (uint64_t(44100) << 44) | (uint64_t(15) << 36) | uint64_t(frames) * 4096;
    bigEndian(out, uint32_t(packed >> 32), 4);
    bigEndian(out, uint32_t(packed), 4);
    out += std::string(16, '\0'); // no MD5 signature
    for (int i = 0; i < frames; ++i) {
        // Sync, block of 4096, 44.1 kHz, mono, 16 bits, the frame's number.
        std::string frame = musicfiles::bytes({ 0xFF, 0xF8, 0xC9, 0x08, i });
        frame += char(musicfiles::crc(frame, 8, 0x07));
        frame += musicfiles::bytes({ 0x00, 0x00, 0x00 }); // a constant subframe of 0
        bigEndian(frame, musicfiles::crc(frame, 16, 0x8005), 2);
        out += frame;
    }
    return out;
}

// An Ogg Opus file: its two header packets and `packets` silent 20 ms mono packets.
inline std::string opusFile(int packets = 25)
{
    using musicfiles::littleEndian;
    std::string head = "OpusHead";
    head += musicfiles::bytes({ 1, 1 }); // version, channels
    littleEndian(head, 0, 2); // pre-skip
    littleEndian(head, 48000, 4);
    littleEndian(head, 0, 2); // gain
    head += char(0); // channel mapping
    std::string tags = "OpusTags";
    littleEndian(tags, 6, 4);
    tags += "kalvon";
    littleEndian(tags, 0, 4);
    const std::string silence = musicfiles::bytes({ 0xF8, 0xFF, 0xFE });
    return musicfiles::oggPage({ head }, 0, 0, 2) + musicfiles::oggPage({ tags }, 0, 1, 0)
        + musicfiles::oggPage(
            std::vector<std::string>(size_t(packets), silence), uint64_t(960) * packets, 2, 4);
}

// An XM module: two channels, one empty pattern of 64 rows, no instruments.
inline std::string xmFile()
{
    using musicfiles::littleEndian;
    std::string out
        = "Extended Module: " + musicfiles::padded("kalvon", 20) + "\x1A" + musicfiles::padded("kalvon", 20);
    littleEndian(out, 0x104, 2); // version
    littleEndian(out, 276, 4); // header size
    for (int value : { 1, 0, 2, 1, 0, 1, 6, 125 }) // orders, restart, channels, patterns, instruments,
        littleEndian(out, uint32_t(value), 2); // linear frequencies, tempo, BPM
    out += std::string(256, '\0'); // order table
    littleEndian(out, 9, 4); // pattern header size
    out += char(0); // packing
    littleEndian(out, 64, 2); // rows
    littleEndian(out, 0, 2); // no data: empty
    return musicfiles::padded(out, 512); // the reader takes no shorter file
}

// An S3M module: eight channels, one empty pattern, no instruments.
inline std::string s3mFile()
{
    using musicfiles::littleEndian;
    std::string out = musicfiles::padded("kalvon", 28) + "\x1A" + char(16) + std::string(2, '\0');
    for (int value : { 2, 0, 1, 0, 0x1320, 2 }) // orders, instruments, patterns, flags, tracker, format
        littleEndian(out, uint32_t(value), 2);
    out += "SCRM";
    out += musicfiles::bytes({ 64, 6, 125, 0xB0, 0, 0 }); // volumes, speed, tempo
    out += std::string(10, '\0');
    for (int channel = 0; channel < 32; ++channel)
        out += char(channel < 8 ? channel : 0xFF);
    out += musicfiles::bytes({ 0, 0xFF }); // orders
    littleEndian(out, 7, 2); // the pattern at 7 * 16
    out = musicfiles::padded(out, 112);
    littleEndian(out, 66, 2); // packed length: 64 empty rows
    out += std::string(64, '\0');
    return musicfiles::padded(out, 256); // the reader takes no shorter file
}

// An IT module: one empty sample, one empty pattern.
inline std::string itFile()
{
    using musicfiles::littleEndian;
    std::string out = "IMPM" + musicfiles::padded("kalvon", 26) + "\x04\x10";
    for (int value : { 2, 0, 1, 1, 0x214, 0x214, 1, 0 }) // orders, instruments, samples, patterns,
        littleEndian(out, uint32_t(value), 2); // tracker, format, flags, special
    out += musicfiles::bytes({ 128, 48, 6, 125, 128, 0 }); // volumes, speed, tempo, separation
    out += std::string(10, '\0'); // message, reserved
    out += std::string(64, char(32)) + std::string(64, char(64)); // channel pans and volumes
    out += musicfiles::bytes({ 0, 0xFF }); // orders
    littleEndian(out, 202, 4); // the sample
    littleEndian(out, 282, 4); // the pattern
    std::string sample = "IMPS" + std::string(12, '\0') + musicfiles::bytes({ 0, 64, 0, 64 });
    sample += std::string(26, '\0') + musicfiles::bytes({ 1, 0 });
    sample += std::string(12, '\0'); // length and loop
    littleEndian(sample, 8363, 4);
    sample += std::string(16, '\0');
    out += sample;
    littleEndian(out, 64, 2); // packed length
    littleEndian(out, 64, 2); // rows
    out += std::string(4 + 64, '\0');
    return out;
}

// The first `size` bytes of `bytes`.
inline std::string cut(const std::string& bytes, size_t size)
{
    return bytes.substr(0, std::min(size, bytes.size()));
}

// The first `keep` bytes followed by `count` random ones, the same for the same seed.
inline std::string randomTail(const std::string& bytes, size_t keep, size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string out = cut(bytes, keep);
    for (size_t i = 0; i < count; ++i)
        out += char(random() & 0xFF);
    return out;
}

// A 30-byte MIDI file of one note whose track has no end: a tracker reader that also reads MIDI
// crashed on it.
inline std::string midiNoteWithoutEnd()
{
    return midiSong(musicfiles::bytes({ 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64 }));
}

// A MIDI file whose one track says it runs far past the file.
inline std::string midiTrackPastTheEnd()
{
    std::string song = midiNoteWithoutEnd();
    return song.replace(18, 4, musicfiles::bytes({ 0, 1, 0, 0 }));
}

// `notes` note-ons at tick 0, the end of the track at `endTick`.
inline std::string midiNoteFlood(int notes, uint32_t endTick)
{
    std::string events;
    for (int i = 0; i < notes; ++i)
        events += musicfiles::bytes({ 0x00, 0x90 | (i % 16), 24 + i % 80, 100 });
    return midiSong(events + midiNumber(endTick) + musicfiles::bytes({ 0xFF, 0x2F, 0x00 }));
}

// `count` "GM system on" messages at tick 0, the end of the track a tick later.
inline std::string midiGmOnFlood(int count)
{
    std::string events;
    for (int i = 0; i < count; ++i)
        events += musicfiles::bytes({ 0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7 });
    return midiSong(events + musicfiles::bytes({ 0x01, 0xFF, 0x2F, 0x00 }));
}

// A valid MIDI song of about `size` bytes: notes struck and released a tick apart on sixteen
// channels, as a long piece of fast music would be.
inline std::string longMidiSong(size_t size)
{
    std::string events;
    for (int i = 0; events.size() + 12 < size; ++i) {
        const int channel = i % 16;
        const int note = 36 + (i * 7) % 48;
        events += musicfiles::bytes({ 0x01, 0x90 | channel, note, 90, 0x01, 0x80 | channel, note, 64 });
    }
    return midiSong(events + musicfiles::bytes({ 0x00, 0xFF, 0x2F, 0x00 }), 480);
}

} // namespace kalvon::testing
