// The real editor's try-out of a file that stalls for 20 s, as one on a share whose server went
// away does (the file shim holds the editor's calls on it): the user types its name in the
// Sounds/Music page's music box and presses Play Music, or in a sound's box and presses its Play
// button, several rounds each. Its open stalls, or its stat (a share whose cached attributes
// aged), which finding a stored name and checking a sound's file both wait for. The window
// answers throughout (99 in 100 round trips within the suite's bound, every one within half the
// stall), SIGTERM ends the editor cleanly within its bound while the call still waits, and its
// audio program ends with it. A sound's file is opened by the audio program, from its path, so
// that open stalls there. The bounds are several times the goals that bench/ measures
// (timebounds.h); the figures are printed.

#include "support/fileshim.h"
#include "support/musicfiles.h"
#include "support/pingedprogram.h"
#include "support/timebounds.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace kalvon::testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr int kStallMs = 20000;
// Most answers within the suite's bound; every one within half the stall, as no call on the
// window's thread could answer.
constexpr Ms kAnswerWithin{ 2000 * kBuildSlowdown };
constexpr Ms kEveryAnswerWithin{ std::min(5000 * kBuildSlowdown, 10000) };
constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };
constexpr Ms kPlayFor{ 2000 };
constexpr const char* kFile = "stalled.wav";

enum class TriedOut { Music, Sound };
enum class Caller { Editor, AudioProgram };

struct Stall {
    const char* name;
    TriedOut what;
    const char* call; // the call that stalls: "open" or "stat"
    Caller by; // who makes it first
    int rounds;
};

const Stall kStalls[] = {
    { "MusicOpen", TriedOut::Music, "open", Caller::Editor, 5 },
    { "MusicStat", TriedOut::Music, "stat", Caller::Editor, 3 },
    { "SoundStat", TriedOut::Sound, "stat", Caller::Editor, 3 },
    // The editor finds the sound's file and hands its path to the audio program, which opens it.
    { "SoundOpen", TriedOut::Sound, "open", Caller::AudioProgram, 3 },
};

void PrintTo(const Stall& stall, std::ostream* out)
{
    *out << stall.name;
}

// Past the splash to the Sounds/Music page (the sixth tab); the music or the sounds included in
// the theme, the file's name typed in the music box or the first sound's (Rotate Block), and its
// Play button pressed.
std::string tryOutScript(TriedOut what)
{
    std::string script = "closeboxes|listen|shown kalvon::editor::SplashWindow|key Space|shown "
                         "kalvon::editor::EditorWindow|click txtThemeName";
    for (int tab = 1; tab < 6; ++tab)
        script += "|key Ctrl+Tab";
    script += what == TriedOut::Music ? "|click chkMusic|click txtMusic" : "|click chkSounds|click txtRotate";
    for (const char letter : std::string(kFile))
        script += std::string("|key ") + letter;
    script += what == TriedOut::Music ? "|click cmdPlayMusic" : "|click cmdPlaySound(0)";
    return script + "|say played";
}

class StalledTryout : public ::testing::TestWithParam<Stall> { };

} // namespace

TEST_P(StalledTryout, TheEditorAnswersAndSigtermEndsIt)
{
    const Stall& stall = GetParam();
    const bool opens = std::string(stall.call) == "open";
    for (int round = 1; round <= stall.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        LiveGame editor(KALVON_EDITOR_PROGRAM, "kvm.ini", "[Sound Mixer]\r\nfrequency=22050\r\n");
        editor.folder.write(kFile, waveFile(squareWave(44100, 100, 8000)));
        const FileShim shim{ .file = editor.folder / kFile,
            .openMs = opens ? kStallMs : 0,
            .statMs = opens ? 0 : kStallMs,
            .log = editor.folder / "shim.log" };
        ASSERT_TRUE(editor.start(tryOutScript(stall.what), "dummy", shim.environment()));
        PingedProgram pinged(editor);
        ASSERT_TRUE(pinged.until([&] { return pinged.said("played"); })) << editor.errorStart();
        ASSERT_TRUE(pinged.until([&] {
            const std::vector<pid_t> callers = shim.begunBy(stall.call);
            return std::any_of(callers.begin(), callers.end(),
                [&](pid_t pid) { return (pid == editor.pid()) == (stall.by == Caller::Editor); });
        })) << "the stalled call was made";
        ASSERT_TRUE(pinged.playFor(kPlayFor)) << editor.howItEnded();
        const std::optional<pid_t> audio = editor.audioProgram();
        ASSERT_TRUE(audio);

        const std::optional<Ms> end = pinged.terminate();
        ASSERT_TRUE(end) << "SIGTERM did not end the editor";
        std::printf("the editor's try-out, %s, round %d: %s; SIGTERM to the end %lld ms\n", stall.name, round,
            pinged.answerFigures().c_str(), (long long)end->count());
        EXPECT_TRUE(editor.endedCleanly()) << editor.howItEnded() << "\n" << editor.errorStart();
        EXPECT_LT(*end, kEndWithin);
        EXPECT_LT(pinged.percentileAnswer(99), kAnswerWithin) << pinged.answerFigures();
        EXPECT_LT(pinged.slowestAnswer(), kEveryAnswerWithin) << pinged.answerFigures();
        EXPECT_EQ(pinged.boxes(), std::vector<std::string>{});
        EXPECT_TRUE(processEndsSoon(*audio));
        EXPECT_TRUE(shim.reads().empty()) << "the file was read while a call on it still waited";
    }
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledTryout, ::testing::ValuesIn(kStalls),
    [](const ::testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });
