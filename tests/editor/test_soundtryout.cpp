// The sound and music tryout: the music button's caption is its state and toggles whatever the
// music did; music and sounds are found in the resource folder (music in its own folder while
// one is set), where they are opened, not by the try-out; and the reports of music it cannot
// open by the editor's sound, which plays in the real audio program, as do its sounds.

#include "common/clock.h"
#include "editor/editoraudio.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editor/model/soundtryout.h"
#include "recordingeditorsound.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/takesonly.h"

#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::editor::testing::RecordingEditorSound;
using kalvon::testing::ScratchFolder;
using kalvon::testing::ScriptedDialogs;
using kalvon::testing::squareWave;
using kalvon::testing::waveFile;

namespace {

// The editor's sound takes files of this system, or stored names with their folder (FileSource);
// a box's text in bytes is a stored name, never taken for a file.
using kalvon::testing::Takes;
constexpr auto loadMusic
    = [](auto& m, auto&& f) -> decltype(void(m.LoadMusic(std::forward<decltype(f)>(f)))) {};
constexpr auto playWave
    = [](auto& m, auto&& f) -> decltype(void(m.PlayWave(std::forward<decltype(f)>(f)))) {};
using LoadMusic = decltype(loadMusic);
using PlayWave = decltype(playWave);
static_assert(Takes<EditorSound, LoadMusic,
                  std::filesystem::path> && Takes<EditorSound, PlayWave, std::filesystem::path>);
static_assert(Takes<EditorSound, LoadMusic, FileSource> && Takes<EditorSound, PlayWave, FileSource>);
static_assert(!Takes<EditorSound, LoadMusic, Bytes> && !Takes<EditorSound, LoadMusic, BytesView>);
static_assert(!Takes<EditorSound, PlayWave, const Bytes&> && !Takes<EditorSound, PlayWave, BytesView>);

struct TryoutRig {
    EditorState state;
    RecordingEditorSound sound;
    SoundTryout tryout{ state, sound };

    TryoutRig() { StartEditor(state); }
};

} // namespace

TEST(SoundTryout, TheMusicButtonPlaysAndStopsAndItsCaptionToggles)
{
    TryoutRig rig;
    rig.state.files().ResourceDir = "/tmp/k/kalvon/neon/";
    rig.state.setFileName(TextBox::Music, "song.ogg");
    EXPECT_EQ(rig.tryout.musicCaption(), "Play Music");
    rig.tryout.toggleMusic();
    EXPECT_EQ(rig.tryout.musicCaption(), "Stop Music");
    rig.tryout.toggleMusic();
    EXPECT_EQ(rig.tryout.musicCaption(), "Play Music");
    EXPECT_EQ(rig.sound.calls,
        (std::vector<std::string>{
            "LoadMusic song.ogg below /tmp/k/kalvon/neon/", "PlayMusic", "StopMusic", "FreeMusic" }));
}

TEST(SoundTryout, MusicIsFoundInItsOwnFolderWhileOneIsSet)
{
    struct Case {
        const char* musicPath;
        const char* resourceDir;
        const char* box;
        std::string folder;
        std::string opened;
    };
    // The box's stored name is handed over as it stands with its folder, and found where it is
    // opened (paths::findStored); a name that names no file stays as the box names it, for the
    // box that says so.
    const std::string working = std::filesystem::current_path().native();
    const Case cases[] = {
        { "/loaded/theme/", "/res/", "song.ogg", "/loaded/theme/", "/loaded/theme/song.ogg" },
        { "", "/res/", "song.ogg", "/res/", "/res/song.ogg" },
        { "", "/res/", "music\\song.ogg", "/res/", "/res/music\\song.ogg" },
        { "", "/res/", "/home/me/song.ogg", "/res/", "/home/me/song.ogg" },
        { "", "", "song.ogg", working, (std::filesystem::path(working) / "song.ogg").native() },
        { "", "/res/", "C:\\music\\song.ogg", "/res/", "" }, // names no file here: the module says so
    };
    for (const Case& c : cases) {
        TryoutRig rig;
        rig.state.files().MusicPath = c.musicPath;
        rig.state.files().ResourceDir = c.resourceDir;
        rig.state.setFileName(TextBox::Music, c.box);
        rig.tryout.toggleMusic();
        EXPECT_EQ(rig.sound.calls.front(), std::string("LoadMusic ") + c.box + " below " + c.folder);
        ASSERT_EQ(rig.sound.files.size(), 1u);
        EXPECT_EQ(rig.sound.files.front().locate().value_or("").native(), c.opened);
    }
}

TEST(SoundTryout, EachPlayButtonPlaysItsRowsSound)
{
    TryoutRig rig;
    rig.state.files().ResourceDir = "/res/";
    rig.state.setFileName(TextBox::Start, "start.wav");
    rig.state.setFileName(TextBox::ShieldSound, "sub/shield.wav");
    rig.state.setFileName(TextBox::Rotate, "/abs/rotate.wav");
    rig.tryout.playSound(2);
    rig.tryout.playSound(10);
    rig.tryout.playSound(0);
    rig.tryout.playSound(11);
    rig.tryout.playSound(-1);
    EXPECT_EQ(rig.sound.calls,
        (std::vector<std::string>{ "PlayWave start.wav below /res/", "PlayWave sub/shield.wav below /res/",
            "PlayWave /abs/rotate.wav below /res/" }));
    // Where they are found, when they are played.
    std::vector<std::string> found;
    for (const FileSource& file : rig.sound.files)
        found.push_back(file.locate().value_or("").native());
    EXPECT_EQ(
        found, (std::vector<std::string>{ "/res/start.wav", "/res/sub/shield.wav", "/abs/rotate.wav" }));
}

TEST(EditorAudio, ReportsMusicItCannotOpenAndIsSilentWithoutOutput)
{
    ScratchFolder folder;
    const auto garbage = folder.write("song.ogg", "this is no music");
    const auto damaged = folder.write("song.mod", "MThd");
    struct Case {
        int32_t output;
        FileSource file;
        std::vector<Bytes> messages;
    };
    const Case cases[] = {
        { 1, folder / "missing.ogg", { "Error while opening sound\r\nFile not found" } },
        // A box's stored name, found where the music is opened.
        { 1, FileSource::stored("MISSING.OGG", folder.path()),
            { "Error while opening sound\r\nFile not found" } },
        { 1, FileSource::stored("C:\\song.ogg", folder.path()),
            { "Error while opening sound\r\nFile not found" } },
        { 1, FileSource::stored("SONG.MOD", folder.path()),
            { "Error while opening sound\r\nUnknown file format" } },
        // Refused by our checks at once, and by the mixer in the audio program later.
        { 1, damaged, { "Error while opening sound\r\nUnknown file format" } },
        { 1, garbage, { "Error while opening sound\r\nUnknown file format" } },
        { 0, folder / "missing.ogg", {} },
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        SteadyClock clock;
        EditorAudio sound(dialogs, clock, KALVON_AUDIO_PROGRAM);
        sound.InitSound({ 44100, 8, c.output });
        sound.LoadMusic(c.file);
        sound.PlayMusic();
        sound.PlayWave(c.file);
        // What only the audio program can tell comes later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.calls.size() >= c.messages.size(); }, 60000));
        EXPECT_FALSE(sound.musicLoaded());
        EXPECT_EQ(dialogs.messages(), c.messages) << c.file.name();
        for (const auto& call : dialogs.calls)
            EXPECT_EQ(call.title, "Error");
        sound.CloseSound();
    }
}

// A sound's stored name is found away from the window, by the design's rules, and the audio
// program plays the file found: also with the output setting 0, which silences music alone.
TEST(EditorAudio, PlaysASoundFoundByItsStoredName)
{
    ScratchFolder folder;
    folder.write("Sounds/Rotate.WAV", waveFile(squareWave(4410, 100, 8000)));
    ScriptedDialogs dialogs;
    SteadyClock clock;
    EditorAudio sound(dialogs, clock, KALVON_AUDIO_PROGRAM);
    sound.InitSound({ 44100, 8, 0 });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sound.PlayWave(FileSource::stored("sounds\\rotate.wav", folder.path()));
            QTest::qWait(50);
            return sound.client().effectsMixed() > 0;
        },
        60000));
    EXPECT_TRUE(dialogs.calls.empty());
    sound.CloseSound();
}

TEST(EditorAudio, LeavesTheTerminationSignalsToTheSystem)
{
    ScriptedDialogs dialogs;
    SteadyClock clock;
    EditorAudio sound(dialogs, clock, KALVON_AUDIO_PROGRAM);
    sound.InitSound({});
    for (const int signal : { SIGTERM, SIGINT }) {
        struct sigaction action { };
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
    sound.CloseSound();
}
