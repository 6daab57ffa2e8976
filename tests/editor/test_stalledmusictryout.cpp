// The real editor's music try-out with a music file whose open stalls for 20 s, as one on a share
// whose server went away does (the file shim holds the editor's opens of it): the user types its
// name in the Sounds/Music page's music box and presses Play Music, five rounds. The window
// answers throughout (99 in 100 round trips within the suite's bound, every one within half the
// stall), SIGTERM ends the editor
// cleanly within its bound while the open still waits, and its audio program ends with it. The
// bounds are several times the goals that bench/ measures (timebounds.h); the figures are
// printed.

#include "support/fileshim.h"
#include "support/musicfiles.h"
#include "support/pingedprogram.h"
#include "support/timebounds.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace kalvon::testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr int kRounds = 5;
constexpr int kStallMs = 20000;
// Most answers within the suite's bound; every one within half the stall, as no open on the
// window's thread could answer.
constexpr Ms kAnswerWithin{ 2000 * kBuildSlowdown };
constexpr Ms kEveryAnswerWithin{ std::min(5000 * kBuildSlowdown, 10000) };
constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };
constexpr Ms kPlayFor{ 2000 };

// Past the splash to the Sounds/Music page (the sixth tab), the music included in the theme, its
// name typed in the music box, and Play Music pressed.
std::string tryOutScript(const std::string& music)
{
    std::string script = "closeboxes|listen|shown kalvon::editor::SplashWindow|key Space|shown "
                         "kalvon::editor::EditorWindow|click txtThemeName";
    for (int tab = 1; tab < 6; ++tab)
        script += "|key Ctrl+Tab";
    script += "|click chkMusic|click txtMusic";
    for (const char letter : music)
        script += std::string("|key ") + letter;
    return script + "|click cmdPlayMusic|say played";
}

TEST(StalledMusicTryout, TheEditorAnswersAndSigtermEndsIt)
{
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        LiveGame editor(KALVON_EDITOR_PROGRAM, "kvm.ini", "[Sound Mixer]\r\nfrequency=22050\r\n");
        editor.folder.write("stalled.wav", waveFile(squareWave(44100, 100, 8000)));
        const FileShim shim{
            .file = editor.folder / "stalled.wav", .openMs = kStallMs, .log = editor.folder / "shim.log"
        };
        ASSERT_TRUE(editor.start(tryOutScript("stalled.wav"), "dummy", shim.environment()));
        PingedProgram pinged(editor);
        ASSERT_TRUE(pinged.until([&] { return pinged.said("played"); })) << editor.errorStart();
        ASSERT_TRUE(pinged.until([&] { return shim.openBegunBy(editor.pid()); }))
            << "the editor opened the music";
        ASSERT_TRUE(pinged.playFor(kPlayFor)) << editor.howItEnded();
        const std::optional<pid_t> audio = editor.audioProgram();
        ASSERT_TRUE(audio);

        const std::optional<Ms> end = pinged.terminate();
        ASSERT_TRUE(end) << "SIGTERM did not end the editor";
        std::printf("the editor's try-out, round %d: %s; SIGTERM to the end %lld ms\n", round,
            pinged.answerFigures().c_str(), (long long)end->count());
        EXPECT_TRUE(editor.endedCleanly()) << editor.howItEnded() << "\n" << editor.errorStart();
        EXPECT_LT(*end, kEndWithin);
        EXPECT_LT(pinged.percentileAnswer(99), kAnswerWithin) << pinged.answerFigures();
        EXPECT_LT(pinged.slowestAnswer(), kEveryAnswerWithin) << pinged.answerFigures();
        EXPECT_EQ(pinged.boxes(), std::vector<std::string>{});
        EXPECT_TRUE(processEndsSoon(*audio));
        EXPECT_TRUE(shim.reads().empty()) << "the music was read while its open still waited";
    }
}

} // namespace
