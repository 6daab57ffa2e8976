// The options page's music boxes: what each box and the Browse button load and play, for the
// box values, an active game, a hidden window and the "no sound" output.

#include "common/music/musicboxes.h"
#include "support/recordingmusic.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace kalvon;
using kalvon::testing::RecordingMusic;
using kalvon::testing::ScriptedDialogs;

namespace {

using Calls = std::vector<std::string>;

// Test double holding the box values and the environment answers MusicBoxes reads. Each call to
// boxes() builds a new MusicBoxes over these fields, so changing a field between calls changes
// what the next one sees. The Browse test expects a chosen name to land in `file`, so MusicBoxes
// writes back into the rig.
struct BoxesRig {
    explicit BoxesRig(int16_t playMusic = 1, int16_t useThemeMusic = 0, bool gameActive = false)
        : playMusic(playMusic)
        , useThemeMusic(useThemeMusic)
        , gameActive(gameActive)
    {
    }

    // The cases use 0 for off and 1 for on. The value 2 is the greyed state, which is expected to
    // do nothing.
    int16_t playMusic;
    int16_t useThemeMusic;
    // The cases expect this name to stay put unless Browse chooses another.
    std::filesystem::path file = "mine.mid";
    // Loaded instead of `file` whenever useThemeMusic is 1.
    std::filesystem::path themeMusic = "/tmp/theme/music.ogg";
    bool gameActive;
    // When false, toggling the play box touches no music at all, even with a game running.
    bool visible = true;
    // When false, nothing is loaded, but play is still called.
    bool musicOutput = true;
    RecordingMusic music;
    ScriptedDialogs dialogs;

    MusicBoxes boxes()
    {
        // The three lambdas capture `this`, so the rig must outlive the returned MusicBoxes and
        // must not be copied or moved while it is in use.
        return MusicBoxes({ playMusic, useThemeMusic, file },
            { music, dialogs, themeMusic, [this] { return gameActive; }, [this] { return visible; },
                [this] { return musicOutput; } });
    }
};

} // namespace

TEST(MusicBoxes, PlayMusicBox)
{
    struct Case {
        const char* name;
        int16_t playMusic;
        int16_t useThemeMusic;
        bool gameActive;
        bool visible;
        bool musicOutput;
        Calls calls;
    };
    // With no sound output, only play is expected. No load reaches the library.
    const Case cases[] = {
        { "off stops and frees", 0, 0, true, true, true, { "stop", "free" } },
        { "on between games only loads", 1, 0, false, true, true, { "load:mine.mid" } },
        { "on during a game plays", 1, 0, true, true, true, { "load:mine.mid", "play" } },
        { "on with theme music", 1, 1, true, true, true, { "load:/tmp/theme/music.ogg", "play" } },
        { "greyed does nothing", 2, 0, true, true, true, {} },
        { "hidden window does nothing", 0, 0, true, false, true, {} },
        { "no sound output loads nothing", 1, 0, true, true, false, { "play" } },
    };
    // SCOPED_TRACE names the case in any failure. Each case gets a fresh rig, so recorded calls
    // never carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxesRig rig(c.playMusic, c.useThemeMusic, c.gameActive);
        rig.visible = c.visible;
        rig.musicOutput = c.musicOutput;
        rig.boxes().playMusicToggled();
        EXPECT_EQ(rig.music.calls, c.calls);
        // Toggling the play box must leave the file box's name as it was.
        EXPECT_EQ(rig.file, "mine.mid") << "the file box keeps its own name";
    }
}

TEST(MusicBoxes, ThemeMusicBox)
{
    struct Case {
        const char* name;
        int16_t playMusic;
        int16_t useThemeMusic;
        bool gameActive;
        Calls calls;
        bool fileBoxEnabled;
    };
    // The file box is enabled only when music is on and the theme box is off. For example, the
    // case (1, 0) gives true, while (0, 1) gives false.
    const Case cases[] = {
        { "theme music during a game", 1, 1, true, { "load:/tmp/theme/music.ogg", "play" }, false },
        { "theme music between games", 1, 1, false, { "load:/tmp/theme/music.ogg" }, false },
        { "back to the file box's music", 1, 0, true, { "load:mine.mid", "play" }, true },
        { "music off: nothing", 0, 1, true, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxesRig rig(c.playMusic, c.useThemeMusic, c.gameActive);
        // Kept in a variable because fileBoxEnabled is asked after the toggle, on the same object.
        MusicBoxes boxes = rig.boxes();
        boxes.themeMusicToggled();
        EXPECT_EQ(rig.music.calls, c.calls);
        EXPECT_EQ(boxes.fileBoxEnabled(), c.fileBoxEnabled);
    }
}

TEST(MusicBoxes, BrowseOffersTheMusicTypesAndLoadsTheChosenFile)
{
    struct Case {
        const char* name;
        std::optional<Bytes> answer;
        int16_t useThemeMusic;
        bool gameActive;
        Calls calls;
        Bytes fileAfter;
    };
    // Choosing a file while the theme's music plays stores the new name but loads nothing, since
    // the theme music stays the one in use.
    const Case cases[] = {
        { "cancel changes nothing", std::nullopt, 0, true, {}, "mine.mid" },
        { "chosen during a game", Bytes("/home/ann/song.xm"), 0, true, { "load:/home/ann/song.xm", "play" },
            "/home/ann/song.xm" },
        { "chosen between games", Bytes("/home/ann/song.xm"), 0, false, { "load:/home/ann/song.xm" },
            "/home/ann/song.xm" },
        { "chosen while the theme's music plays", Bytes("/home/ann/song.xm"), 1, true, {},
            "/home/ann/song.xm" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxesRig rig(1, c.useThemeMusic, c.gameActive);
        // One scripted answer. nullopt stands for the user cancelling the dialog.
        rig.dialogs.fileAnswers.push_back(c.answer);
        // browseForMusic reports true only when a file was chosen.
        EXPECT_EQ(rig.boxes().browseForMusic(), c.answer.has_value());
        EXPECT_EQ(rig.music.calls, c.calls);
        EXPECT_EQ(rig.file, c.fileAfter);
        // Exactly one open dialog is shown, with the music filter and an empty starting name.
        ASSERT_EQ(rig.dialogs.calls.size(), 1u);
        EXPECT_EQ(rig.dialogs.calls[0].kind, "open");
        EXPECT_EQ(rig.dialogs.calls[0].file.filter, kMusicFileFilter);
        EXPECT_EQ(rig.dialogs.calls[0].file.fileName, "");
    }
}

TEST(MusicBoxes, EditingTheFileNameLoadsNothing)
{
    BoxesRig rig;
    rig.boxes().musicFileEdited();
    EXPECT_TRUE(rig.music.calls.empty()) << "no game";
    rig.gameActive = true;
    rig.file = "other.ogg";
    // During a game, only play is sent: the already loaded music continues, and the edited name is
    // not loaded.
    rig.boxes().musicFileEdited();
    EXPECT_EQ(rig.music.calls, Calls{ "play" }) << "the loaded music plays on; the new name waits";
}
