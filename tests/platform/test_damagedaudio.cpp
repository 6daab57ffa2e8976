// Damaged music and sound files through the programs' real audio path: each file is played by a
// child program (tests/support/audioprobes.h) over SDL2_mixer on SDL's silent driver, which then
// makes the calls a game makes next, under a hard bound of time. Every file must leave the
// program going on: the next effect sounds and every music call returns. Files the checks
// refuse are told as the design tells a file that does not open, and are not played.

#include "support/audioprobes.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvon::testing;
using musicfiles::patched;

namespace {

enum class Outcome {
    GoesOn, // the file may play or not; the program goes on
    Plays, // the undamaged file: it plays
    Refused, // refused by the checks: told as a file of unknown format, nothing plays
};

struct Damaged {
    std::string name; // the file's name, its extension choosing the reader
    std::string bytes;
    Outcome outcome = Outcome::GoesOn;
};

// A format's undamaged file, then the damaged ones: nothing at all, cut at its chunk boundaries
// and inside its chunks, and random bytes after the start of a valid header.
std::vector<Damaged> damagedTable(const std::string& extension, const std::string& valid,
    std::vector<size_t> cuts, std::vector<size_t> tails, Outcome damage = Outcome::GoesOn)
{
    std::vector<Damaged> table{ { "valid." + extension, valid, Outcome::Plays },
        { "empty." + extension, "", Outcome::GoesOn } };
    for (size_t at : cuts)
        table.push_back({ "cut" + std::to_string(at) + "." + extension, cut(valid, at), damage });
    unsigned seed = 1;
    for (size_t at : tails) {
        for (size_t count : { 16, 4000 })
            table.push_back({ "tail" + std::to_string(at) + "_" + std::to_string(count) + "." + extension,
                randomTail(valid, at, count, seed++), damage });
    }
    return table;
}

std::string beep()
{
    return waveFile(squareWave(4410, 100, 8000));
}

const std::string kEndOfTrack = musicfiles::bytes({ 0x00, 0xFF, 0x2F, 0x00 });
const std::string kNote = musicfiles::bytes({ 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64 });

bool has(const std::string& output, const std::string& line)
{
    return output.find(line + "\n") != std::string::npos;
}

// What the audio program tells of a refused file in `mode` (its box says the same reason):
// nothing for a sound effect, which is silent.
std::string refusal(std::string_view mode)
{
    return mode == "sound" ? std::string() : "refused: Unknown file format";
}

void expectGameGoesOn(std::string_view mode, const std::vector<Damaged>& table)
{
    ScratchFolder folder;
    const std::vector<ProbeRun> runs
        = runProbes(std::string(mode).c_str(), table, folder, folder.write("beep.wav", beep()));
    const std::string playing = mode == "sound" ? "sound playing" : "music playing";
    for (size_t i = 0; i < table.size(); ++i) {
        const Damaged& file = table[i];
        const std::string& output = runs[i].output;
        SCOPED_TRACE(file.name + " (" + std::to_string(file.bytes.size()) + " bytes):\n" + output);
        EXPECT_TRUE(runs[i].ended) << "the program hung or crashed";
        if (!runs[i].ended)
            continue;
        EXPECT_TRUE(has(output, "done"));
        EXPECT_TRUE(has(output, "beep playing")) << "the next effect sounds";
        if (file.outcome == Outcome::Plays) {
            EXPECT_TRUE(has(output, playing));
        } else if (file.outcome == Outcome::Refused) {
            EXPECT_FALSE(has(output, playing));
            if (const std::string told = refusal(mode); !told.empty()) {
                EXPECT_TRUE(has(output, told));
            }
        }
    }
}

std::vector<Damaged> midiTable()
{
    const std::string valid = midiFile();
    // The header ends at 14, the track's header at 22; its events follow.
    std::vector<Damaged> table = damagedTable(
        "mid", valid, { 4, 8, 13, 14, 18, 22, 25, valid.size() - 4 }, { 14, 22 }, Outcome::Refused);
    table.push_back({ "attickzero.mid", midiSong(musicfiles::bytes({ 0x00, 0x90, 60, 100 }) + kEndOfTrack),
        Outcome::Refused });
    table.push_back({ "shorttempo.mid",
        midiSong(musicfiles::bytes({ 0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1 }) + kNote + kEndOfTrack),
        Outcome::Refused });
    table.push_back({ "smpte.mid", midiSong(kNote + kEndOfTrack, 0xE728), Outcome::Refused });
    table.push_back({ "alienchunk.mid", patched(valid, 14, 0x58464948, 4, true), Outcome::Refused });
    table.push_back({ "escape.mid",
        midiSong(musicfiles::bytes({ 0x00, 0xF7, 0x01, 0x01 }) + kNote + kEndOfTrack), Outcome::Refused });
    std::string manyTracks = patched(midiSong(kNote + kEndOfTrack), 10, 128, 2, true);
    for (int i = 1; i < 128; ++i)
        manyTracks += midiSong(kNote + kEndOfTrack).substr(14);
    table.push_back({ "manytracks.mid", manyTracks, Outcome::Refused });
    // A file of another name is read by its content.
    table.push_back({ "midi.bin", cut(valid, 20), Outcome::Refused });
    table.push_back({ "header.mus", "MThd", Outcome::Refused });
    return table;
}

std::vector<Damaged> waveTable()
{
    const std::string valid = waveFile(squareWave(4410, 100, 8000));
    // "RIFF" size "WAVE" (12), the format chunk (to 36), the data chunk's header (to 44).
    std::vector<Damaged> table
        = damagedTable("wav", valid, { 4, 8, 12, 20, 30, 36, 40, 44, 300 }, { 12, 36, 44 });
    table.push_back({ "nochannels.wav", patched(valid, 22, 0, 2), Outcome::Refused });
    table.push_back({ "onehertz.wav", patched(valid, 24, 1, 4), Outcome::Refused });
    const std::string aiff = aiffFile(squareWave(4410, 100, 8000));
    table.push_back({ "valid.aiff.wav", aiff, Outcome::Plays });
    table.push_back({ "aiffnochannels.wav", patched(aiff, 20, 0, 2, true), Outcome::Refused });
    table.push_back({ "aiffnorate.wav", patched(patched(aiff, 28, 0, 4), 32, 0, 4), Outcome::Refused });
    table.push_back({ "aiff.bin", patched(aiff, 20, 0, 2, true), Outcome::Refused });
    return table;
}

// The ends of the Ogg pages of `bytes`.
std::vector<size_t> oggPageEnds(const std::string& bytes)
{
    std::vector<size_t> ends;
    for (size_t at = 0; at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
        const size_t segments = uint8_t(bytes[at + 26]);
        size_t end = at + 27 + segments;
        for (size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i)
            end += uint8_t(bytes[at + 27 + i]);
        ends.push_back(end);
        at = end;
    }
    return ends;
}

std::vector<Damaged> oggTable(const std::string& extension, const std::string& valid)
{
    std::vector<size_t> cuts{ 4, 27 };
    for (size_t end : oggPageEnds(valid)) {
        cuts.push_back(end - 1);
        cuts.push_back(end);
        cuts.push_back(end + 30);
    }
    cuts.resize(std::min<size_t>(cuts.size(), 10));
    return damagedTable(extension, valid, cuts, { 28, oggPageEnds(valid).front() });
}

std::string fixture(const char* name)
{
    return readFile(std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / name);
}

struct Format {
    const char* name;
    std::vector<Damaged> (*table)();
};

const Format kFormats[] = {
    { "Midi", midiTable },
    { "Wave", waveTable },
    { "Ogg", [] { return oggTable("ogg", fixture("tone.ogg")); } },
    { "Opus", [] { return oggTable("opus", opusFile()); } },
    // The ID3 tag (10), the first frame's header (to 14) and end (to 427).
    { "Mp3",
        [] {
            return damagedTable("mp3", mp3File(), { 3, 10, 12, 14, 200, 427, 600 }, { 10, 14 });
        } },
    // The stream info (to 42), the first frame's header (to 48) and end (to 53).
    { "Flac",
        [] {
            return damagedTable("flac", flacFile(), { 4, 8, 30, 42, 45, 48, 53, 60 }, { 42, 48 });
        } },
    // The sample headers (to 950), the order table and "M.K." (to 1084), the pattern (to 2108).
    { "Mod",
        [] {
            return damagedTable("mod", modFile(), { 20, 500, 950, 1080, 1084, 1500, 2108 }, { 1084 });
        } },
    // The header (to 336), the pattern's header (to 345).
    { "Xm",
        [] {
            return damagedTable("xm", xmFile(), { 17, 60, 64, 200, 336, 340, 345 }, { 60, 336 });
        } },
    // The header (to 96), the orders and pointer (to 100), the pattern (at 112).
    { "S3m",
        [] {
            return damagedTable("s3m", s3mFile(), { 44, 48, 96, 100, 112, 150 }, { 96 });
        } },
    // The header (to 192), the offsets (to 202), the sample (to 282), the pattern.
    { "It",
        [] {
            return damagedTable("it", itFile(), { 4, 100, 192, 202, 250, 282, 290 }, { 192 });
        } },
};

void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.name;
}

class DamagedMusic : public ::testing::TestWithParam<Format> { };

} // namespace

TEST_P(DamagedMusic, NeitherHangsNorCrashesTheGame)
{
    expectGameGoesOn("music", GetParam().table());
}

INSTANTIATE_TEST_SUITE_P(EachFormat, DamagedMusic, ::testing::ValuesIn(kFormats),
    [](const ::testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

TEST(DamagedMusic, NeitherHangsNorCrashesTheEditorsTryout)
{
    std::vector<Damaged> table = midiTable();
    table.resize(6);
    const std::vector<Damaged> waves = waveTable();
    std::copy_if(waves.begin(), waves.end(), std::back_inserter(table),
        [](const Damaged& file) { return file.outcome == Outcome::Refused; });
    expectGameGoesOn("editor", table);
}

TEST(DamagedSounds, NeitherHangNorCrashTheGame)
{
    const std::string valid = beep();
    std::vector<Damaged> table = damagedTable("wav", valid, { 4, 12, 20, 36, 44, 300 }, { 12, 36, 44 });
    // The effects reader decodes a file whole: a wave file far too long for a sound, and files
    // whose sound never ends or is far longer than their bytes, are not sounds.
    table.push_back({ "onehertz.wav", patched(valid, 24, 1, 4), Outcome::Refused });
    table.push_back({ "nochannels.wav", patched(valid, 22, 0, 2), Outcome::Refused });
    table.push_back({ "midi.wav",
        midiSong(musicfiles::bytes({ 0x8F, 0xFF, 0xFF, 0x7F }) + kNote + kEndOfTrack), Outcome::Refused });
    std::string endless = modFile();
    endless[1084 + 63 * 16 + 2] = 0x0B; // the last row jumps back to the first
    table.push_back({ "module.wav", endless, Outcome::Refused });
    expectGameGoesOn("sound", table);
}
