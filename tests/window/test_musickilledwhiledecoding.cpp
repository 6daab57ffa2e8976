// The real game's audio program killed from outside (SIGKILL) while it reads the music, the file
// shim making each of its reads of the music wait 2.5 s (decoding takes 5 s, half the client's
// bound for a program that loads a music): killed twice so, the music is dropped, told once in its
// box and once on standard error with the rule, read by no later program, and the game plays on:
// its effects sound, and SIGTERM ends it. Killed once, the fresh program reads the music again and
// it is heard at its level. The audio program records what it mixes through SDL's disk driver.

#include "support/fileshim.h"
#include "support/pingedprogram.h"
#include "support/timebounds.h"
#include "support/tonelistener.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace kalvon {
namespace {

using namespace testing;
using Ms = std::chrono::milliseconds;

constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };
constexpr int kReadMs = 2500;
constexpr const char* kMusic = "tone.wav";

struct Kills {
    const char* name;
    int times;
};

void PrintTo(const Kills& kills, std::ostream* out)
{
    *out << kills.name;
}

class MusicKilledWhileDecoding : public ::testing::TestWithParam<Kills> { };

} // namespace

TEST_P(MusicKilledWhileDecoding, TwiceDropsTheMusicWithOneBoxOnceItLoadsAgain)
{
    const Kills& kills = GetParam();
    LiveGame game(oneGameSettings(kMusic));
    game.folder.write(kMusic, toneMusic());
    const FileShim shim{ .file = game.folder / kMusic, .readMs = kReadMs, .log = game.folder / "shim.log" };
    std::vector<std::pair<std::string, std::string>> environment = shim.environment();
    environment.emplace_back("SDL_DISKAUDIOFILE", game.recording().string());
    ASSERT_TRUE(game.start(kReadyScript, "disk", environment));
    PingedProgram pinged(game);

    // Each audio program that reads the music is killed while it reads.
    std::set<pid_t> killed;
    for (int kill = 1; kill <= kills.times; ++kill) {
        pid_t reader = 0;
        ASSERT_TRUE(pinged.until([&] {
            for (const FileShim::Access& read : shim.reads()) {
                if (!killed.contains(read.pid))
                    reader = read.pid;
            }
            return reader != 0;
        })) << "kill "
            << kill << ": no audio program read the music\n"
            << game.errorStart();
        ASSERT_NE(reader, game.pid()) << "the game itself read its music";
        ASSERT_EQ(game.audioProgram(), reader);
        ::kill(reader, SIGKILL);
        killed.insert(reader);
    }
    ASSERT_TRUE(pinged.until([&] { return pinged.said("ready"); })) << game.errorStart();

    ToneListener listener(game.recording());
    if (kills.times >= 2) {
        // Dropped: the game plays on, its effects heard from a program that never reads the music.
        ASSERT_TRUE(pinged.until([&] { return !pinged.boxes().empty(); })) << game.errorStart();
        listener.forget();
        pinged.pressKeys({ "F2", "Space", "Left", "Space", "Right", "Space" });
        ASSERT_TRUE(pinged.until([&] {
            listener.listen();
            return listener.effect;
        })) << "no effect after the music was dropped";
        EXPECT_FALSE(listener.music);
        EXPECT_EQ(pinged.boxes(),
            std::vector<std::string>{
                "Error while opening music file!  | Filename: tone.wav | Error: Error loading file" });
        // Named as the settings name it, as the box does.
        EXPECT_NE(game.errorStart().find("by signal 9 (SIGKILL, not sent by this program), twice while it "
                                         "decoded "
                      + std::string(kMusic) + "; that music is not played again\n"),
            std::string::npos)
            << game.errorStart();
    } else {
        // Loaded again by the fresh program, and heard at its level once a game plays it.
        pinged.pressKeys({ "F2" });
        ASSERT_TRUE(pinged.playFor(Ms(300)));
        pinged.pressKeys({});
        ASSERT_TRUE(pinged.until([&] {
            listener.listen();
            return listener.music;
        })) << "the music was not heard again\n"
            << game.errorStart();
        EXPECT_EQ(pinged.boxes(), std::vector<std::string>{});
    }
    for (const FileShim::Access& read : shim.reads()) {
        if (kills.times >= 2) {
            EXPECT_TRUE(killed.contains(read.pid)) << "a dropped music read by program " << read.pid;
        }
        EXPECT_NE(read.pid, game.pid()) << "the game itself read its music";
    }

    const std::optional<Ms> end = pinged.terminate();
    ASSERT_TRUE(end) << "SIGTERM did not end the game";
    std::printf("killed %s while decoding: %s; SIGTERM to the end %lld ms\n", kills.name,
        pinged.answerFigures().c_str(), (long long)end->count());
    EXPECT_TRUE(game.endedCleanly()) << game.howItEnded();
    EXPECT_LT(*end, kEndWithin);
}

INSTANTIATE_TEST_SUITE_P(Kills, MusicKilledWhileDecoding,
    ::testing::Values(Kills{ "Once", 1 }, Kills{ "Twice", 2 }),
    [](const ::testing::TestParamInfo<Kills>& info) { return std::string(info.param.name); });

} // namespace kalvon
