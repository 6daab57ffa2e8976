// A music file whose open stalls, as one on a share whose server went away does (an NFS hard
// mount, an SMB share, a FUSE file; the file shim holds the real game's opens of it): for 20 s,
// named by the settings at the start, and chosen in the middle of a game (the player turns Play
// Music on, the file box naming it), five rounds each. The window answers throughout (from the
// first ping its event loop answers, 99 in 100 round trips within the suite's bound and every one
// within half the stall), SIGTERM
// ends the game cleanly within its bound while the open still waits, and its audio program ends
// with it. An open that ends while the game runs is told then: one that fails after 4 s, past the
// start's wait for the music, gets its box once; one that opens is handed to the audio program,
// which reads it. The bounds are several times the goals that bench/ measures (timebounds.h);
// the figures are printed.

#include "support/fileshim.h"
#include "support/musicfiles.h"
#include "support/pingedprogram.h"
#include "support/timebounds.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// Most answers within the suite's bound; every one within half the stall, as no open on the
// window's thread could answer.
constexpr Ms kAnswerWithin{ 2000 * kBuildSlowdown };
constexpr Ms kEveryAnswerWithin{ std::min(5000 * kBuildSlowdown, 10000) };
constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };
constexpr Ms kPlayFor{ 2000 };
constexpr const char* kMusic = "stalled.wav";

enum class When { AtTheStart, MidGame };

struct Stall {
    const char* name;
    When when;
    int stallMs;
    int openErrno; // the open fails with it after the stall (0: it opens)
    int rounds;
    const char* box; // told once the open ends in the game's life (nullptr: none)
};

const Stall kStalls[] = {
    { "AtTheStart", When::AtTheStart, 20000, 0, 5, nullptr },
    { "MidGame", When::MidGame, 20000, 0, 5, nullptr },
    { "FailsAfterTheStartsWait", When::AtTheStart, 4000, EIO, 2,
        "Error while opening music file!  | Filename: stalled.wav | Error: Error loading file" },
    { "OpensAfterTheStartsWait", When::AtTheStart, 4000, 0, 2, nullptr },
};

void PrintTo(const Stall& stall, std::ostream* out)
{
    *out << stall.name;
}

// The window is up; in the middle of a game, the player then starts one and turns Play Music on
// on the options page, where the file box names the stalled file.
std::string script(When when)
{
    const std::string ready = kReadyScript;
    return when == When::AtTheStart
        ? ready
        : ready + "|focus picField(1)|key F2|click OptionsButton|click chkMusic|say chosen";
}

std::string settings(When when)
{
    std::string text = oneGameSettings(kMusic);
    if (when == When::MidGame)
        text.replace(text.find("playmusic=1"), 11, "playmusic=0");
    return text;
}

class StalledMusicFile : public ::testing::TestWithParam<Stall> { };

} // namespace

TEST_P(StalledMusicFile, TheWindowAnswersAndSigtermEndsTheGame)
{
    const Stall& stall = GetParam();
    for (int round = 1; round <= stall.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        LiveGame game(settings(stall.when));
        game.folder.write(kMusic, waveFile(squareWave(44100, 100, 8000)));
        const FileShim shim{ .file = game.folder / kMusic,
            .openMs = stall.stallMs,
            .openErrno = stall.openErrno,
            .log = game.folder / "shim.log" };
        ASSERT_TRUE(game.start(script(stall.when), "dummy", shim.environment()));
        PingedProgram pinged(game);
        ASSERT_TRUE(pinged.until([&] { return pinged.said("ready"); })) << game.errorStart();
        if (stall.when == When::MidGame) {
            ASSERT_TRUE(pinged.until([&] { return pinged.said("chosen"); })) << game.errorStart();
        }
        ASSERT_TRUE(pinged.until([&] { return shim.openBegunBy(game.pid()); }))
            << "the game opened its music";
        pinged.pressKeys({ "F2", "Space", "Left", "Space", "Right", "Space" });
        ASSERT_TRUE(pinged.playFor(kPlayFor)) << game.howItEnded();
        const bool opened = stall.stallMs < 20000;
        if (opened) {
            // The open ends while the game runs: its box, or its file read by the audio program.
            ASSERT_TRUE(pinged.until([&] {
                return stall.box ? !pinged.boxes().empty() : !shim.reads().empty();
            })) << game.errorStart();
            ASSERT_TRUE(pinged.playFor(kPlayFor));
        }
        const std::optional<pid_t> audio = game.audioProgram();
        ASSERT_TRUE(audio);

        const std::optional<Ms> end = pinged.terminate();
        ASSERT_TRUE(end) << "SIGTERM did not end the game";
        std::printf("%s, round %d: %s; SIGTERM to the end %lld ms\n", stall.name, round,
            pinged.answerFigures().c_str(), (long long)end->count());
        EXPECT_TRUE(game.endedCleanly()) << game.howItEnded() << "\n" << game.errorStart();
        EXPECT_LT(*end, kEndWithin);
        EXPECT_LT(pinged.percentileAnswer(99), kAnswerWithin) << pinged.answerFigures();
        EXPECT_LT(pinged.slowestAnswer(), kEveryAnswerWithin) << pinged.answerFigures();
        EXPECT_EQ(
            pinged.boxes(), stall.box ? std::vector<std::string>{ stall.box } : std::vector<std::string>{});
        // Nothing is left waiting on the file: the audio program has gone too.
        EXPECT_TRUE(processEndsSoon(*audio));
        for (const FileShim::Access& read : shim.reads())
            EXPECT_EQ(read.pid, *audio) << "only the audio program reads the music";
    }
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledMusicFile, ::testing::ValuesIn(kStalls),
    [](const ::testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });

} // namespace kalvon
