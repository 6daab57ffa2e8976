// The audio program for real, as a child of the test on SDL's silent driver: effects are mixed
// in it; killed (SIGKILL) or stopped (SIGSTOP), it is found out, replaced by a fresh one without
// its music, whose loss is told once, and the effects come back, round after round (as many as
// the fresh programs it may start in a while); a child that sends what no audio program sends
// is killed; and the end waits for no child longer than its bound, whatever the child does.
// Every wait is for the event, with a generous bound.

#include "common/clock.h"
#include "common/music/musicplayer.h"
#include "platform/audioprocess.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"

#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

constexpr int kGenerousMs = 60000;

struct ProcessRig {
    ScratchFolder folder;
    SteadyClock clock;
    ScriptedDialogs dialogs;
    std::filesystem::path beep = folder.write("beep.wav", waveFile(squareWave(4410, 100, 8000)));
    std::unique_ptr<AudioProcess> process;
    std::unique_ptr<MusicPlayer> music;

    explicit ProcessRig(const std::filesystem::path& program = KALVON_AUDIO_PROGRAM)
    {
        process = std::make_unique<AudioProcess>(program, clock, dialogs, folder.path());
        music = std::make_unique<MusicPlayer>(client(), client(), client(), dialogs);
        client().setMusicListener(music.get());
    }
    ~ProcessRig()
    {
        music.reset();
        process.reset();
    }

    AudioClient& client() { return process->client(); }

    // Plays the beep every 50 ms until one more than `after` effects were mixed.
    bool effectMixedAfter(uint64_t after)
    {
        return QTest::qWaitFor(
            [&] {
                client().play(beep);
                QTest::qWait(50);
                return client().effectsMixed() > after;
            },
            kGenerousMs);
    }
};

} // namespace

TEST(AudioProcess, AProgramKilledOrStoppedIsReplacedWithoutItsMusicAndTheEffectsComeBack)
{
    ProcessRig rig;
    rig.folder.write("tune.ogg", readFile(std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg"));
    rig.client().start(44100, 8);
    ASSERT_TRUE(rig.effectMixedAfter(0));
    for (const int signal : { SIGKILL, SIGSTOP, SIGKILL }) {
        SCOPED_TRACE(signal == SIGKILL ? "killed" : "stopped");
        rig.dialogs.calls.clear();
        rig.music->LoadMusic("tune.ogg");
        rig.music->PlayMusic();
        ASSERT_NE(rig.music->MusicHandle(), 0);
        // An effect mixed after it: the program has loaded the music and plays it.
        ASSERT_TRUE(rig.effectMixedAfter(rig.client().effectsMixed()));
        const pid_t child = rig.process->childId();
        const int restarts = rig.client().restarts();
        const uint64_t mixed = rig.client().effectsMixed();
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        ::kill(child, signal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.client().restarts() > restarts; }, kGenerousMs));
        EXPECT_NE(rig.process->childId(), child);
        ASSERT_TRUE(rig.effectMixedAfter(mixed));
        std::printf("effects back %lld ms after the %s\n", sinceSignal.elapsed(),
            signal == SIGKILL ? "kill" : "stop");
        EXPECT_EQ(rig.music->MusicHandle(), 0);
        EXPECT_EQ(rig.dialogs.messages(),
            std::vector<Bytes>{ "Error while opening music file! \r\nFilename: tune.ogg\r\nError: "
                                "Playing the sound failed." });
    }
}

TEST(AudioProcess, AChildThatSendsWhatNoAudioProgramSendsIsKilled)
{
    ScratchFolder scripts;
    const std::filesystem::path ready = scripts.write(
        "ready.bin", audiowire::encode(audiowire::Hello{}) + audiowire::encode(audiowire::DeviceReady{}));
    // Garbage for replies, at once or once its device is ready; then it waits for ever.
    for (const bool readyFirst : { false, true }) {
        SCOPED_TRACE(readyFirst ? "once its device is ready" : "at once");
        const std::filesystem::path liar = scripts.write(readyFirst ? "late-liar" : "liar",
            "#!/bin/sh\n" + (readyFirst ? "cat '" + ready.string() + "' >&3\n" : std::string())
                + "head -c 100000 /dev/urandom >&3\nexec sleep 1000\n");
        std::filesystem::permissions(liar, std::filesystem::perms::owner_all);
        ProcessRig rig(liar);
        rig.client().start(44100, 8);
        const pid_t child = rig.process->childId();
        ASSERT_GT(child, 0);
        if (readyFirst) {
            // A program gone wrong: replaced by a fresh one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return rig.client().restarts() > 0; }, kGenerousMs));
            EXPECT_TRUE(rig.dialogs.calls.empty());
        } else {
            // A program that cannot run: told once, and not started again.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.client().Started(); }, kGenerousMs));
            EXPECT_EQ(
                rig.dialogs.messages(), std::vector<Bytes>{ "Could not initialize sound/music subsystem!" });
            EXPECT_EQ(rig.client().restarts(), 0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(child, 0) != 0; }, kGenerousMs))
            << "the liar is gone";
    }
}

TEST(AudioProcess, TheEndWaitsForNoChildLongerThanItsBound)
{
    ScratchFolder scripts;
    const std::filesystem::path deaf = scripts.write("deaf", "#!/bin/sh\ntrap '' TERM\nexec sleep 1000\n");
    std::filesystem::permissions(deaf, std::filesystem::perms::owner_all);
    for (const bool stopped : { false, true }) {
        SCOPED_TRACE(stopped ? "a stopped audio program" : "one that ignores its Quit");
        ProcessRig rig(stopped ? std::filesystem::path(KALVON_AUDIO_PROGRAM) : deaf);
        rig.client().start(44100, 8);
        const pid_t child = rig.process->childId();
        ASSERT_GT(child, 0);
        if (stopped) {
            ASSERT_TRUE(rig.effectMixedAfter(0));
            ::kill(child, SIGSTOP);
        }
        QElapsedTimer ending;
        ending.start();
        rig.client().close();
        // Its bound and that of the kill after it, with room for a loaded machine.
        EXPECT_LT(ending.elapsed(), 2 * AudioClient::kQuitBoundMs + 1000);
        EXPECT_EQ(rig.process->childId(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(child, 0) != 0; }, kGenerousMs)) << "it was killed";
    }
}

TEST(AudioProcess, AProgramThatCannotStartLeavesEverythingSilent)
{
    ScratchFolder folder;
    ProcessRig rig(folder / "no-such-program");
    rig.client().start(44100, 8);
    EXPECT_FALSE(rig.client().Started());
    EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ "Could not initialize sound/music subsystem!" });
    rig.client().play(rig.beep);
}
