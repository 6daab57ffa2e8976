#pragma once
// Tracker modules of a given shape, made in code for the tests of what a module asks its reader
// to allocate: IT, S3M, XM and MOD files of any number of samples (8- or 16-bit, mono or stereo,
// IT's compressed ones), whose headers may name one data block together or state lengths the
// file does not hold, and of any number of patterns, rows and channels. The first pattern strikes
// the first sample on the first row, so a module that loads plays.

#include "support/musicfiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kalvon::testing {

struct ModuleSample {
    // As the header states it: frames for IT and S3M, bytes for XM and MOD.
    uint32_t length = 0;
    bool sixteenBit = false;
    bool stereo = false;
    bool compressed = false; // IT only
    size_t block = 0; // IT, S3M: the data block the header names
    uint32_t skew = 0; // IT, S3M: bytes into the block (a multiple of 16 for S3M)
};

struct ModuleShape {
    std::vector<ModuleSample> samples;
    // IT, S3M: the data blocks, each stored once after the headers; XM and MOD store each
    // sample's own `length` bytes in order instead.
    std::vector<uint32_t> blocks;
    int patterns = 1;
    int rows = 64; // IT, XM
    int channels = 4;
    int samplesPerInstrument = 1; // XM
};

inline const ModuleSample k16BitStereo{ 0, true, true };
inline const ModuleSample k16BitCompressed{ 0, true, false, true };

// `headers` samples of `frames` frames that all name one block of `block` bytes, each `step`
// bytes further into it.
inline ModuleShape samplesSharingOneBlock(
    int headers, uint32_t frames, uint32_t block, ModuleSample kind = {}, uint32_t step = 0)
{
    ModuleShape shape;
    shape.blocks.push_back(block);
    for (int i = 0; i < headers; ++i) {
        ModuleSample sample = kind;
        sample.length = frames;
        sample.skew = uint32_t(i) * step;
        shape.samples.push_back(sample);
    }
    return shape;
}

// `count` samples of `length` each stored once, `kind` telling their bits and channels.
inline ModuleShape samplesStoredOnce(int count, uint32_t length, ModuleSample kind = {})
{
    const uint32_t frameBytes = (kind.sixteenBit ? 2 : 1) * (kind.stereo ? 2 : 1);
    ModuleShape shape;
    for (int i = 0; i < count; ++i) {
        ModuleSample sample = kind;
        sample.length = length;
        sample.block = size_t(i);
        shape.samples.push_back(sample);
        shape.blocks.push_back(length * frameBytes);
    }
    return shape;
}

inline ModuleShape withPatterns(ModuleShape shape, int patterns, int rows, int channels)
{
    shape.patterns = patterns;
    shape.rows = rows;
    shape.channels = channels;
    return shape;
}

namespace modulefiles {

using musicfiles::littleEndian;

// Sample bytes of a square wave, which none of the readers' packings shrinks.
inline void appendData(std::string& out, size_t count)
{
    const size_t from = out.size();
    out.resize(from + count);
    char* data = out.data() + from;
    for (size_t i = 0; i < std::min<size_t>(count, 64); ++i)
        data[i] = char(i < 32 ? 0x40 : 0xC0);
    // The period copied over itself, doubling.
    for (size_t done = std::min<size_t>(count, 64); done < count; done *= 2)
        std::memcpy(data + done, data, std::min(done, count - done));
}

// The sample data an IT or S3M module stores: its blocks.
inline size_t blockBytes(const ModuleShape& shape)
{
    size_t total = 0;
    for (uint32_t block : shape.blocks)
        total += block;
    return total;
}

inline void align(std::string& out, size_t step)
{
    out.resize((out.size() + step - 1) / step * step, '\0');
}

inline void putLittleEndian(std::string& out, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

} // namespace modulefiles

// An IT module: one header a sample, naming its block at its skew.
inline std::string itModule(const ModuleShape& shape)
{
    using namespace modulefiles;
    const size_t samples = shape.samples.size();
    const size_t patterns = size_t(shape.patterns);
    std::string out;
    out.reserve(blockBytes(shape) + 4096 + 100 * samples + patterns * size_t(shape.rows + 16));
    out += "IMPM" + musicfiles::padded("kalvon", 26) + "\x04\x10";
    for (uint32_t value : { 2u, 0u, uint32_t(samples), uint32_t(patterns), 0x214u, 0x214u, 1u, 0u })
        littleEndian(out, value, 2); // orders, instruments, samples, patterns, versions, flags, special
    out += musicfiles::bytes({ 128, 48, 6, 125, 128, 0 }); // volumes, speed, tempo, separation
    out += std::string(10, '\0'); // message, reserved
    out += std::string(64, char(32)) + std::string(64, char(64)); // channel pans and volumes
    out += musicfiles::bytes({ 0, 0xFF }); // orders
    const size_t sampleTable = out.size();
    out.resize(out.size() + 4 * (samples + patterns), '\0');
    std::vector<size_t> headers;
    for (size_t i = 0; i < samples; ++i) {
        putLittleEndian(out, sampleTable + 4 * i, uint32_t(out.size()), 4);
        headers.push_back(out.size());
        const ModuleSample& sample = shape.samples[i];
        const int flags
            = 1 | (sample.sixteenBit ? 2 : 0) | (sample.stereo ? 4 : 0) | (sample.compressed ? 8 : 0);
        out += "IMPS" + std::string(12, '\0') + musicfiles::bytes({ 0, 64, flags, 64 });
        out += std::string(26, '\0') + musicfiles::bytes({ 1, 32 }); // signed samples, pan
        littleEndian(out, sample.length, 4);
        out += std::string(8, '\0'); // no loop
        littleEndian(out, 8363, 4);
        out += std::string(8, '\0'); // no sustain loop
        littleEndian(out, 0, 4); // data: below
        out += std::string(4, '\0');
    }
    for (size_t i = 0; i < patterns; ++i) {
        putLittleEndian(out, sampleTable + 4 * (samples + i), uint32_t(out.size()), 4);
        std::string rows;
        if (i == 0) // channel 1: note C-5 of instrument 1, then the last channel's note
            rows += musicfiles::bytes({ 0x81, 0x03, 60, 1, 0x80 | shape.channels, 0x01, 60 });
        rows += std::string(size_t(shape.rows), '\0');
        littleEndian(out, uint32_t(rows.size()), 2);
        littleEndian(out, uint32_t(shape.rows), 2);
        out += std::string(4, '\0') + rows;
    }
    std::vector<size_t> blocks;
    for (uint32_t size : shape.blocks) {
        blocks.push_back(out.size());
        appendData(out, size);
    }
    for (size_t i = 0; i < samples; ++i) {
        const ModuleSample& sample = shape.samples[i];
        putLittleEndian(out, headers[i] + 72, uint32_t(blocks.at(sample.block) + sample.skew), 4);
    }
    return out;
}

// An S3M module: one header a sample, naming its block at its skew (samples naming the same
// place are one sample to the reader).
inline std::string s3mModule(const ModuleShape& shape)
{
    using namespace modulefiles;
    const size_t samples = shape.samples.size();
    const size_t patterns = size_t(shape.patterns);
    std::string out;
    out.reserve(blockBytes(shape) + 4096 + 100 * samples + 16 * shape.blocks.size() + 96 * patterns);
    out += musicfiles::padded("kalvon", 28) + "\x1A" + char(16) + std::string(2, '\0');
    for (uint32_t value : { 2u, uint32_t(samples), uint32_t(patterns), 0u, 0x1320u, 2u })
        littleEndian(out, value, 2); // orders, instruments, patterns, flags, tracker, unsigned samples
    out += "SCRM";
    out += musicfiles::bytes({ 64, 6, 125, 0xB0, 0, 0 }); // volumes, speed, tempo
    out += std::string(10, '\0');
    for (int channel = 0; channel < 32; ++channel)
        out += char(channel < shape.channels ? channel % 16 : 0xFF);
    out += musicfiles::bytes({ 0, 0xFF }); // orders
    const size_t table = out.size();
    out.resize(out.size() + 2 * (samples + patterns), '\0');
    std::vector<size_t> headers;
    for (size_t i = 0; i < samples; ++i) {
        align(out, 16);
        putLittleEndian(out, table + 2 * i, uint32_t(out.size() / 16), 2);
        headers.push_back(out.size());
        const ModuleSample& sample = shape.samples[i];
        out += char(1) + std::string(12, '\0') + char(0); // a sample, its data below
        littleEndian(out, 0, 2);
        littleEndian(out, sample.length, 4);
        out += std::string(8, '\0'); // no loop
        out += musicfiles::bytes({ 64, 0, 0, (sample.stereo ? 2 : 0) | (sample.sixteenBit ? 4 : 0) });
        littleEndian(out, 8363, 4);
        out += std::string(12, '\0') + musicfiles::padded("kalvon", 28) + "SCRS";
    }
    for (size_t i = 0; i < patterns; ++i) {
        align(out, 16);
        putLittleEndian(out, table + 2 * (samples + i), uint32_t(out.size() / 16), 2);
        std::string rows;
        if (i == 0) // channel 1: note C-5 of instrument 1
            rows += musicfiles::bytes({ 0x20, 0x40, 1 });
        rows += std::string(64, '\0');
        littleEndian(out, uint32_t(rows.size() + 2), 2);
        out += rows;
    }
    std::vector<size_t> blocks;
    for (uint32_t size : shape.blocks) {
        align(out, 16);
        blocks.push_back(out.size());
        appendData(out, size);
    }
    align(out, 16);
    for (size_t i = 0; i < samples; ++i) {
        const ModuleSample& sample = shape.samples[i];
        const size_t at = blocks.at(sample.block) + sample.skew;
        out[headers[i] + 13] = char(at >> 20);
        putLittleEndian(out, headers[i] + 14, uint32_t((at & 0xFFFFF) >> 4), 2);
    }
    return out;
}

// An XM module: instruments of `samplesPerInstrument` samples each, every sample's `length`
// bytes stored after its instrument's headers.
inline std::string xmModule(const ModuleShape& shape)
{
    using namespace modulefiles;
    const size_t perInstrument = size_t(std::max(shape.samplesPerInstrument, 1));
    const size_t instruments = (shape.samples.size() + perInstrument - 1) / perInstrument;
    std::string out;
    size_t stored = 0;
    for (const ModuleSample& sample : shape.samples)
        stored += sample.length;
    out.reserve(stored + 4096 + 300 * instruments + 40 * shape.samples.size()
        + size_t(shape.patterns) * (size_t(shape.rows * shape.channels) + 16));
    out += "Extended Module: " + musicfiles::padded("kalvon", 20) + "\x1A" + musicfiles::padded("kalvon", 20);
    littleEndian(out, 0x104, 2); // version
    littleEndian(out, 276, 4); // header size
    for (uint32_t value : { 1u, 0u, uint32_t(shape.channels), uint32_t(shape.patterns), uint32_t(instruments),
             1u, 6u, 125u }) // orders, restart, channels, patterns, instruments, linear, tempo, BPM
        littleEndian(out, value, 2);
    out += std::string(256, '\0'); // order table: pattern 0
    for (int i = 0; i < shape.patterns; ++i) {
        std::string cells;
        if (i == 0) { // channel 1: note C-5 of instrument 1; every other cell empty
            cells += musicfiles::bytes({ 0x83, 49, 1 });
            cells += std::string(size_t(shape.rows) * size_t(shape.channels) - 1, char(0x80));
        }
        littleEndian(out, 9, 4); // pattern header size
        out += char(0);
        littleEndian(out, uint32_t(shape.rows), 2);
        littleEndian(out, uint32_t(cells.size()), 2);
        out += cells;
    }
    for (size_t first = 0; first < shape.samples.size(); first += perInstrument) {
        const size_t count = std::min(perInstrument, shape.samples.size() - first);
        littleEndian(out, 29 + 234, 4); // instrument header size
        out += musicfiles::padded("kalvon", 22) + char(0) + char(count) + char(0);
        littleEndian(out, 40, 4); // sample header size
        out += std::string(230, '\0'); // every note the first sample, no envelopes
        for (size_t i = first; i < first + count; ++i) {
            const ModuleSample& sample = shape.samples[i];
            littleEndian(out, sample.length, 4);
            out += std::string(8, '\0'); // no loop
            out += musicfiles::bytes(
                { 64, 0, (sample.sixteenBit ? 0x10 : 0) | (sample.stereo ? 0x20 : 0), 128, 0, 0 });
            out += musicfiles::padded("kalvon", 22);
        }
        for (size_t i = first; i < first + count; ++i)
            appendData(out, shape.samples[i].length);
    }
    if (out.size() < 512)
        out.resize(512, '\0'); // the reader takes no shorter file
    return out;
}

// An XM module whose one instrument's sample states a length that wraps the reader's 32-bit
// position back to that instrument, so it reads the same instrument `instruments` times, each
// with its own copy of the one sample of 16 million bytes that follows.
inline std::string xmRereadingModule(int instruments)
{
    constexpr uint32_t kFrames = 16000000;
    constexpr uint32_t kHeaders = 29 + 234 + 40; // instrument, its samples', the sample's
    ModuleShape shape;
    shape.samples.push_back({ kFrames });
    std::string out = xmModule(shape);
    // After the header and the one pattern: its header, its cells (the first three bytes).
    const size_t instrument = 60 + 276 + 9 + size_t(shape.rows * shape.channels + 2);
    modulefiles::putLittleEndian(out, 72, uint32_t(instruments), 2);
    modulefiles::putLittleEndian(out, instrument + 29 + 234, uint32_t(0) - kHeaders, 4);
    return out;
}

// A MOD module ("M.K.", or "NNCH" for more than four channels): up to 31 samples of `length`
// bytes each (even, at most 128 KiB), `patterns` patterns of 64 rows.
inline std::string modModule(const ModuleShape& shape)
{
    using musicfiles::bigEndian;
    std::string out = musicfiles::padded("kalvon", 20);
    for (size_t i = 0; i < 31; ++i) {
        const uint32_t length
            = i < shape.samples.size() ? std::min<uint32_t>(shape.samples[i].length, 0x1FFFE) : 0;
        out += musicfiles::padded("kalvon", 22);
        bigEndian(out, length / 2, 2);
        out += char(0);
        out += char(64);
        bigEndian(out, 0, 2); // loop start
        bigEndian(out, 1, 2); // no loop
    }
    out += char(std::min(shape.patterns, 128));
    out += char(127);
    for (int order = 0; order < 128; ++order)
        out += char(order < shape.patterns ? order : 0);
    out += shape.channels == 4 ? std::string("M.K.") : std::to_string(shape.channels) + "CH";
    for (int i = 0; i < shape.patterns; ++i) {
        std::string pattern(64 * size_t(shape.channels) * 4, '\0');
        if (i == 0) { // channel 1: C-2 of instrument 1
            pattern[0] = char(428 >> 8);
            pattern[1] = char(428 & 0xFF);
            pattern[2] = char(1 << 4);
        }
        out += pattern;
    }
    for (size_t i = 0; i < std::min<size_t>(shape.samples.size(), 31); ++i)
        modulefiles::appendData(out, std::min<uint32_t>(shape.samples[i].length, 0x1FFFE));
    return out;
}

} // namespace kalvon::testing
