// Music and sound files as the mixer is given them: the reader a name chooses (as the mixer's
// own loader chooses it), the checks each reader's files get, what a file that is missing, not
// a regular file or damaged reads as, and which files are sounds.

#include "common/music/audiofile.h"
#include "common/music/midifile.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kalvon;
using namespace kalvon::testing;
using musicfiles::patched;

// Checks the music files handed to the mixer. musicKindOf picks a reader from a file name, and
// checkMusic tests bytes against that reader, where the content may overrule the name.
// isPlayedModule recognises module signatures. openMusicFile then readMusicFile turn a path into
// checked bytes or a MusicFailure. Because opening and reading are separate steps, a file can pass
// the cheap checks at open and still fail once its bytes are read. readSoundFile is narrower: only
// wave content of at most five minutes plays.
TEST(AudioFile, TheNameChoosesTheReaderAsTheMixerDoes)
{
    const struct {
        const char* name;
        MusicKind kind;
    } cases[] = {
        { "a.wav", MusicKind::Wave },
        { "Theme.MID", MusicKind::Midi },
        { "x.midi", MusicKind::Midi },
        { "karaoke.kar", MusicKind::Midi },
        { "song.ogg", MusicKind::Ogg },
        { "song.opus", MusicKind::Opus },
        { "song.flac", MusicKind::Flac },
        { "song.mp3", MusicKind::Mp3 },
        { "song.MPG", MusicKind::Mp3 },
        { "song.mod", MusicKind::Module },
        { "song.s3m", MusicKind::Module },
        { "song.xm", MusicKind::Module },
        { "song.It", MusicKind::Module },
        { "song.umx", MusicKind::Module },
        { "song.wma", MusicKind::ByContent },
        { "song", MusicKind::ByContent },
        { "my.music/song", MusicKind::ByContent },
        { "my.mid/song", MusicKind::ByContent },
    };
    // Only the extension of the last path component counts, and its case is ignored: "Theme.MID"
    // and "song.It" match. "my.mid/song" has no extension, so like an unknown one such as ".wma"
    // it falls back to ByContent.
    for (const auto& c : cases)
        EXPECT_EQ(musicKindOf(c.name), c.kind) << c.name;
}

namespace {

// `midi` in a RIFF "RMID" wrapper, after a chunk of another kind holding `info` (a chunk of an
// odd length is followed by its pad byte).
std::string rmid(const std::string& midi, bool withData = true, const std::string& info = "info")
{
    // The RIFF form type "RMID" is followed at once by the first chunk's id. The INFO chunk makes
    // the reader skip a chunk of another kind before it reaches "data".
    std::string body = "RMIDINFO";
    musicfiles::littleEndian(body, uint32_t(info.size()), 4);
    body += info;
    // With info "odd", the body so far is 8 + 4 + 3 + 1 = 16 bytes, so the data chunk still starts
    // on an even offset.
    if (info.size() % 2 == 1)
        body += '\0';
    // Without the data chunk the wrapper names MIDI but holds none, and the checks refuse it as
    // damaged.
    if (withData) {
        body += "data";
        musicfiles::littleEndian(body, uint32_t(midi.size()), 4);
        body += midi;
    }
    std::string out = "RIFF";
    // The RIFF size counts the body from "RMID" on, but not the 8 bytes of "RIFF" and the size
    // field itself.
    musicfiles::littleEndian(out, uint32_t(body.size()), 4);
    return out + body;
}

// A module's bytes with `tag` where a MOD file has its signature.
std::string withModTag(std::string_view tag)
{
    std::string mod = modFile();
    // Overwrites the four bytes at offset 1080, so a 1083-byte prefix of modFile() stops inside
    // the signature.
    return mod.replace(1080, 4, tag);
}

using Outcome = std::variant<MusicKind, MusicFailure>;

// Folds checkMusic's result into either the kind accepted or the failure, so one table can state
// both outcomes; the bytes of an accepted file are not compared here.
Outcome outcomeOf(MusicKind named, const std::string& bytes)
{
    const std::variant<MusicFile, MusicFailure> checked = checkMusic(named, bytes);
    if (const MusicFile* file = std::get_if<MusicFile>(&checked))
        return file->kind;
    return std::get<MusicFailure>(checked);
}

} // namespace

TEST(AudioFile, TheContentChoosesTheReaderWhereItSaysAndEachReaderGetsItsChecks)
{
    const std::string midi = midiFile();
    const std::string damagedMidi = midi.substr(0, 20);
    std::string largeMidi = midi;
    // Zero padding after a valid MIDI start makes the size the only thing setting it apart, so it
    // must fail as TooLarge even under a module's name.
    largeMidi.resize(kMaxMidiBytes + 1, '\0');
    const std::string wave = waveFile(squareWave(441, 100, 8000));
    // Going by the rows below, these are a wave and an AIFF file that claim no channels. They are
    // Damaged under any name whose reader takes them.
    const std::string noChannels = patched(wave, 22, 0, 2);
    const std::string aiffNoChannels = patched(aiffFile(squareWave(441, 100, 8000)), 20, 0, 2, true);
    const std::string ogg = readFile(std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg");
    // MIDI content, bare or inside an RMID wrapper, overrules a Module or Wave name and is then
    // checked as MIDI, so a damaged one fails under those names too. An Mp3 or Wave name keeps its
    // kind when the bytes are not its own. Under ByContent anything unrecognised is Damaged, and
    // an MP3 is known with or without its leading tag.
    const struct {
        const char* what;
        MusicKind named;
        std::string bytes;
        Outcome outcome;
    } cases[] = {
        { "a MIDI file", MusicKind::Midi, midi, MusicKind::Midi },
        { "a damaged MIDI file", MusicKind::Midi, damagedMidi, MusicFailure::Damaged },
        { "no MIDI file at all, by a MIDI name", MusicKind::Midi, wave, MusicFailure::Damaged },
        { "a damaged MIDI file by content", MusicKind::ByContent, damagedMidi, MusicFailure::Damaged },
        { "a damaged MIDI file by an OGG name", MusicKind::Ogg, damagedMidi, MusicFailure::Damaged },
        { "a MIDI file by a module's name", MusicKind::Module, midi, MusicKind::Midi },
        { "a damaged MIDI file by a module's name", MusicKind::Module, damagedMidi, MusicFailure::Damaged },
        { "a MIDI file by a wave name", MusicKind::Wave, midi, MusicKind::Midi },
        { "a MIDI file in a RIFF wrapper", MusicKind::ByContent, rmid(midi), MusicKind::Midi },
        { "a damaged one in a RIFF wrapper", MusicKind::Module, rmid(damagedMidi), MusicFailure::Damaged },
        { "a RIFF MIDI wrapper without its data", MusicKind::Midi, rmid(midi, false), MusicFailure::Damaged },
        { "a MIDI file over the size limit", MusicKind::Module, largeMidi, MusicFailure::TooLarge },

        { "a wave file", MusicKind::Wave, wave, MusicKind::Wave },
        { "a wave file of no channels", MusicKind::Wave, noChannels, MusicFailure::Damaged },
        { "the same by content", MusicKind::ByContent, noChannels, MusicFailure::Damaged },
        { "an AIFF file of no channels", MusicKind::Wave, aiffNoChannels, MusicFailure::Damaged },
        { "the same by content", MusicKind::ByContent, aiffNoChannels, MusicFailure::Damaged },
        // The readers of these names refuse what is not theirs.
        { "the same by an MP3 name", MusicKind::Mp3, aiffNoChannels, MusicKind::Mp3 },
        { "not a wave file by a wave name", MusicKind::Wave, "not a wave", MusicKind::Wave },

        { "a MOD module", MusicKind::Module, modFile(), MusicKind::Module },
        { "an XM module by a MOD name", MusicKind::Module, xmFile(), MusicKind::Module },
        { "an S3M module", MusicKind::Module, s3mFile(), MusicKind::Module },
        { "an IT module", MusicKind::Module, itFile(), MusicKind::Module },
        { "a MOD module cut before its signature", MusicKind::Module, modFile().substr(0, 1083),
            MusicFailure::Damaged },
        { "a wave file by a module's name", MusicKind::Module, wave, MusicFailure::Damaged },
        { "an OGG file by a module's name", MusicKind::Module, ogg, MusicFailure::Damaged },
        { "nothing by a module's name", MusicKind::Module, "", MusicFailure::Damaged },

        { "a wave file by content", MusicKind::ByContent, wave, MusicKind::Wave },
        { "an OGG file by content", MusicKind::ByContent, ogg, MusicKind::Ogg },
        { "an Opus file by content", MusicKind::ByContent, opusFile(), MusicKind::Opus },
        { "a FLAC file by content", MusicKind::ByContent, flacFile(), MusicKind::Flac },
        { "an MP3 file with a tag by content", MusicKind::ByContent, mp3File(), MusicKind::Mp3 },
        { "an MP3 file without one", MusicKind::ByContent, mp3File().substr(10), MusicKind::Mp3 },
        { "a module by content", MusicKind::ByContent, itFile(), MusicKind::Module },
        { "anything else by content", MusicKind::ByContent, "just bytes", MusicFailure::Damaged },
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcomeOf(c.named, c.bytes), c.outcome) << c.what;
}

TEST(AudioFile, ModulesAreKnownByTheirSignatures)
{
    // MOD tags accepted here are M.K., M!K!, FLT8, one digit then CHN, and two digits then CH. The
    // refusals show that matching is case-sensitive and that a count starting with 0 is not taken.
    // XM, S3M and IT are known by their own headers, and a file that ends inside one is refused.
    const struct {
        const char* what;
        std::string bytes;
        bool played;
    } cases[] = {
        { "M.K.", withModTag("M.K."), true },
        { "M!K!", withModTag("M!K!"), true },
        { "FLT8", withModTag("FLT8"), true },
        { "6CHN", withModTag("6CHN"), true },
        { "16CH", withModTag("16CH"), true },
        { "32CH", withModTag("32CH"), true },
        { "0CHN", withModTag("0CHN"), false },
        { "06CH", withModTag("06CH"), false },
        { "m.k.", withModTag("m.k."), false },
        { "MThd at 1080", withModTag("MThd"), false },
        { "XM", xmFile(), true },
        { "XM of another case", patched(xmFile(), 9, 'm', 1), false }, // "Extended module: "
        { "S3M", s3mFile(), true },
        { "S3M cut inside its signature", s3mFile().substr(0, 47), false },
        { "IT", itFile(), true },
        { "IT cut inside its signature", "IMP", false },
        { "MIDI", midiFile(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlayedModule(c.bytes), c.played) << c.what;
}

TEST(AudioFile, MidiContentIsPlayedAsTheStandardFileItHolds)
{
    // After a chunk of an even length, and after one of an odd length with its pad byte.
    for (const std::string& info : { std::string("info"), std::string("odd") }) {
        SCOPED_TRACE(info);
        // The file is named as a module, yet the result is Midi and its bytes equal the inner file
        // alone, without the RIFF wrapper.
        const auto checked = checkMusic(MusicKind::Module, rmid(midiFile(), true, info));
        ASSERT_TRUE(std::holds_alternative<MusicFile>(checked));
        EXPECT_EQ(std::get<MusicFile>(checked).bytes, midiFile());
        EXPECT_EQ(std::get<MusicFile>(checked).kind, MusicKind::Midi);
    }
}

// A music file is opened where it is named (what costs nothing: it opens, is a regular file, is
// within the bound) and read and checked from what was opened, where it is played.
TEST(AudioFile, MusicFilesOpenAndReadAsTheirBytesOrWhyNot)
{
    ScratchFolder folder;
    const auto midi = folder.write("theme.mid", midiFile());
    // Only the header's name: it opens as a regular file within the bound, so its damage shows
    // only when it is read.
    const auto damaged = folder.write("damaged.mid", "MThd");
    // It is written small so that it passes the open. The loop grows it only after openMusicFile
    // returns, which shows that the size is checked again when the bytes are read.
    const auto grows = folder.write("grows.ogg", "OggS");
    // Sparse: as large as it says, without taking the room.
    const auto huge = folder.write("huge.ogg", "OggS");
    // One byte past kMaxMusicBytes, refused at open from the size alone.
    std::filesystem::resize_file(huge, kMaxMusicBytes + 1);
    const auto fifo = folder / "fifo.mid";
    // Opening a FIFO for reading can wait for a writer. The case expects it refused as Missing at
    // open, and the watchdog below limits how long the test can hang if it is not.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.ogg");

    // It is kept to the end of the test, so every open and read below runs under it, the FIFO's
    // included.
    const Watchdog watchdog("opening and reading music files");
    std::variant<RegularFile, MusicFailure> opened = openMusicFile(midi);
    ASSERT_TRUE(std::holds_alternative<RegularFile>(opened));
    const auto read = readMusicFile(std::get<RegularFile>(opened), midi);
    ASSERT_TRUE(std::holds_alternative<MusicFile>(read));
    EXPECT_EQ(std::get<MusicFile>(read).bytes, midiFile());
    EXPECT_EQ(std::get<MusicFile>(read).kind, MusicKind::Midi);

    const struct {
        std::filesystem::path file;
        MusicFailure failure;
        bool whenOpened; // else when read
    } failures[] = {
        { damaged, MusicFailure::Damaged, false },
        { grows, MusicFailure::TooLarge, false }, // beyond the bound once it was opened
        { huge, MusicFailure::TooLarge, true },
        { fifo, MusicFailure::Missing, true },
        { folder / "folder.ogg", MusicFailure::Missing, true },
        { folder / "missing.ogg", MusicFailure::Missing, true },
        { "", MusicFailure::Missing, true },
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.file);
        std::variant<RegularFile, MusicFailure> file = openMusicFile(c.file);
        if (c.file == grows)
            std::filesystem::resize_file(grows, kMaxMusicBytes + 1);
        // Failures marked whenOpened must come from openMusicFile itself, the empty path among
        // them; every other file must open and then fail in readMusicFile.
        if (c.whenOpened) {
            ASSERT_TRUE(std::holds_alternative<MusicFailure>(file));
            EXPECT_EQ(std::get<MusicFailure>(file), c.failure);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<RegularFile>(file));
        const auto failed = readMusicFile(std::get<RegularFile>(file), c.file);
        ASSERT_TRUE(std::holds_alternative<MusicFailure>(failed));
        EXPECT_EQ(std::get<MusicFailure>(failed), c.failure);
    }
}

TEST(AudioFile, SoundsAreWaveFilesOfAtMostFiveMinutes)
{
    ScratchFolder folder;
    const std::string beep = waveFile(squareWave(441, 100, 8000));
    // At 1 kHz, 16-bit mono: 2000 bytes a second.
    const std::string fiveMinutes = patched(waveFile(std::vector<int16_t>(300000)), 24, 1000, 4);
    // 300000 samples at 1000 a second last exactly 300 s, which is five minutes. 300001 samples is
    // one sample over and must be refused.
    const std::string longer = patched(waveFile(std::vector<int16_t>(300001)), 24, 1000, 4);
    const auto fifo = folder / "fifo.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Only wave content plays: AIFF, MIDI, module and OGG bytes under a .wav name are refused, as
    // are an empty file, a FIFO and a missing file. Patched to one sample a second, the beep runs
    // past five minutes if it has more than 300 samples.
    const struct {
        std::filesystem::path file;
        bool plays;
    } cases[] = {
        { folder.write("beep.wav", beep), true },
        { folder.write("five.wav", fiveMinutes), true },
        { folder.write("longer.wav", longer), false },
        { folder.write("onehertz.wav", patched(beep, 24, 1, 4)), false },
        { folder.write("aiff.wav", aiffFile(squareWave(441, 100, 8000))), false },
        { folder.write("midi.wav", midiFile()), false },
        { folder.write("module.wav", modFile()), false },
        { folder.write(
              "tone.wav", readFile(std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg")),
            false },
        { folder.write("empty.wav", ""), false },
        { fifo, false },
        { folder / "missing.wav", false },
    };
    const Watchdog watchdog("reading sound files");
    for (const auto& c : cases)
        EXPECT_EQ(readSoundFile(c.file).has_value(), c.plays) << c.file;
}
