// Music and sound files as the mixer is given them: the reader a name chooses (as the mixer's
// own loader chooses it), the checks each reader's files get, what a file that is missing, not
// a regular file or damaged reads as, and which files are sounds.

#include "common/music/audiofile.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kalvon;
using namespace kalvon::testing;
using musicfiles::patched;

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
    for (const auto& c : cases)
        EXPECT_EQ(musicKindOf(c.name), c.kind) << c.name;
}

TEST(AudioFile, EachReaderGetsItsChecks)
{
    const std::string midi = midiFile();
    const std::string damagedMidi = midi.substr(0, 20);
    const std::string wave = waveFile(squareWave(441, 100, 8000));
    const std::string noChannels = patched(wave, 22, 0, 2);
    const std::string aiffNoChannels = patched(aiffFile(squareWave(441, 100, 8000)), 20, 0, 2, true);
    const struct {
        const char* what;
        MusicKind kind;
        std::string bytes;
        bool passes;
    } cases[] = {
        { "a MIDI file", MusicKind::Midi, midi, true },
        { "a damaged MIDI file", MusicKind::Midi, damagedMidi, false },
        { "no MIDI file at all, by a MIDI name", MusicKind::Midi, wave, false },
        { "a damaged MIDI file by content", MusicKind::ByContent, damagedMidi, false },
        { "a damaged MIDI file by an OGG name", MusicKind::Ogg, damagedMidi,
            true }, // the OGG reader refuses it
        { "a wave file", MusicKind::Wave, wave, true },
        { "a wave file of no channels", MusicKind::Wave, noChannels, false },
        { "the same by content", MusicKind::ByContent, noChannels, false },
        { "an AIFF file of no channels", MusicKind::Wave, aiffNoChannels, false },
        { "the same by content", MusicKind::ByContent, aiffNoChannels, false },
        { "the same by an MP3 name", MusicKind::Mp3, aiffNoChannels, true }, // the MP3 reader refuses it
        { "not a wave file by a wave name", MusicKind::Wave, "not a wave",
            true }, // the wave reader refuses it
        { "a module", MusicKind::Module, modFile(), true },
        { "anything else by content", MusicKind::ByContent, "just bytes", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(musicPassesChecks(c.kind, c.bytes), c.passes) << c.what;
}

TEST(AudioFile, MusicFilesReadAsTheirBytesOrWhyNot)
{
    ScratchFolder folder;
    const auto midi = folder.write("theme.mid", midiFile());
    const auto damaged = folder.write("damaged.mid", "MThd");
    const auto fifo = folder / "fifo.mid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.ogg");

    const Watchdog watchdog("reading music files");
    const auto read = readMusicFile(midi);
    ASSERT_TRUE(std::holds_alternative<MusicFile>(read));
    EXPECT_EQ(std::get<MusicFile>(read).bytes, midiFile());
    EXPECT_EQ(std::get<MusicFile>(read).kind, MusicKind::Midi);
    const struct {
        std::filesystem::path file;
        MusicFailure failure;
    } failures[] = {
        { damaged, MusicFailure::Damaged },
        { fifo, MusicFailure::Missing },
        { folder / "folder.ogg", MusicFailure::Missing },
        { folder / "missing.ogg", MusicFailure::Missing },
        { "", MusicFailure::Missing },
    };
    for (const auto& c : failures) {
        const auto failed = readMusicFile(c.file);
        ASSERT_TRUE(std::holds_alternative<MusicFailure>(failed)) << c.file;
        EXPECT_EQ(std::get<MusicFailure>(failed), c.failure) << c.file;
    }
}

TEST(AudioFile, SoundsAreWaveFilesOfAtMostFiveMinutes)
{
    ScratchFolder folder;
    const std::string beep = waveFile(squareWave(441, 100, 8000));
    // At 1 kHz, 16-bit mono: 2000 bytes a second.
    const std::string fiveMinutes = patched(waveFile(std::vector<int16_t>(300000)), 24, 1000, 4);
    const std::string longer = patched(waveFile(std::vector<int16_t>(300001)), 24, 1000, 4);
    const auto fifo = folder / "fifo.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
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
