// The real game with an audio program that cannot run: missing, not executable, one that exits
// at once (with 1, or with 127 as a missing library makes it), writes garbage, never answers,
// speaks another protocol, and the real one whose device does not open. Each is told in one box
// ("Could not initialize sound/music subsystem!"), its reason on standard error, and is not
// started again; the game plays on without sound and a SIGTERM ends it (within 1 s; five times
// that here). One that dies as soon as its device is ready (it exits, or a crash's signal ends
// it, as a mixer that crashes on its first block would) is started once more, then told in its
// one box, and not started again in the game's first minute. With one that never answers, the
// main window comes after one wait for it, not after one for its device and another for the
// music. And a quit signal (SIGTERM, SIGINT) while the load waits for an audio program that
// never answers, from its first moment to 2.1 s into it (0.4 to 2.5 s after the start on a
// machine with nothing else to do; counted from the wait, so that a busy machine's slower start
// lands there too), ends the game through its own exit, before the wait could have run out by
// itself. The games run side by side; every wait is for the event, under a generous bound, and
// the times are printed (the figures on a quiet machine: bench/bench_window_quit.cpp).

#include "audio/wire/audiomessages.h"
#include "game/coregameside.h"
#include "support/livegame.h"
#include "support/musicfiles.h"
#include "support/timebounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr Ms kGenerous{ ChildProgram::kGenerousMs };
// How long the game is played after the box: fresh programs used to be started at once.
constexpr Ms kPlayFor{ 3000 };
// A SIGTERM ends the game within 1 s (bench/); five times that here.
constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };
// How long the start waits for the audio program's answer.
constexpr Ms kAnswerWait{ CoreGameSide::kAnswerWaitMs };
// The signals this early in the wait show that it ends at the signal: the wait running out by
// itself would take at least 2.1 s more, and the end, even on a busy machine, takes less. Not
// under the address sanitizer, whose end alone (its search for leaks) takes about as long.
constexpr Ms kTellingSignals{ kBuildSlowdown == 1 ? 900 : -1 };
const std::string kNoSubsystem = "Could not initialize sound/music subsystem!";

struct CannotRun {
    const char* what;
    // The audio program beside the game: a script's body (after its line counting the start),
    // "exec" to run the real one, an empty one for none, or "-x" for a script that may not run.
    std::string program;
    std::string reason; // on standard error
    const char* audioDriver = "dummy";
    size_t starts = 1; // at most
    Ms watched{ 0 }; // from its start, besides kPlayFor after the box
    bool music = true; // the game has one to play
};

// One game with its audio program, through its phases.
class GameWithoutAudio {
public:
    explicit GameWithoutAudio(const CannotRun& c)
        : m_case(c)
        , m_game(oneGameSettings("tone.wav", c.music))
    {
        const std::filesystem::path link = m_game.folder / "kalvon-audio";
        std::filesystem::remove(link);
        m_game.folder.write("hello.bin", audiowire::encode(audiowire::Hello{ audiowire::kProtocol + 6 }));
        m_game.folder.write("ready.bin",
            audiowire::encode(audiowire::Hello{ audiowire::kProtocol })
                + audiowire::encode(audiowire::DeviceReady{}));
        std::vector<int16_t> tone = squareWave(44100, 100, 4000);
        m_game.folder.write("tone.wav", waveFile(tone));
        if (!c.program.empty()) {
            const std::string body = c.program == "-x" ? "exit 0\n" : c.program + "\n";
            m_game.folder.write(
                "kalvon-audio", "#!/bin/sh\necho started >> '" + starts().string() + "'\n" + body);
            if (c.program != "-x")
                std::filesystem::permissions(link, std::filesystem::perms::owner_all);
        }
        if (!m_game.start(kReadyScript, c.audioDriver))
            fail("the game could not be started");
        m_since = Clock::now();
        m_started = m_since;
    }

    bool done() const { return m_phase == Phase::Done; }
    std::vector<int> inputs() const { return m_game.inputs(); }

    void step()
    {
        const Clock::time_point now = Clock::now();
        for (const std::string& line : m_game.lines()) {
            if (line.starts_with("box: "))
                m_boxes.push_back(line.substr(5));
            else if (line == "ready")
                m_ready = true;
            else if (line.starts_with("pong "))
                ++m_pongs;
        }
        if (m_phase == Phase::Done)
            return;
        if (m_phase != Phase::Ending && m_game.ended())
            return fail("the game ended: " + m_game.howItEnded());
        if (now - m_since > kGenerous)
            return fail("no end to phase " + std::to_string(int(m_phase)));
        switch (m_phase) {
        case Phase::Starting:
            if (m_ready && !m_boxes.empty()) {
                m_game.send("key F2");
                m_phase = Phase::Playing;
                m_since = now;
            }
            break;
        case Phase::Playing:
            if (now >= m_nextKey) {
                m_game.send(m_keys++ % 2 == 0 ? "key Space" : "key Left");
                m_game.send("ping " + std::to_string(m_keys));
                m_nextKey = now + Ms(100);
            }
            if (now - m_since >= kPlayFor && now - m_started >= m_case.watched) {
                m_game.signal(SIGTERM);
                m_phase = Phase::Ending;
                m_since = now;
                m_endAsked = now;
            }
            break;
        case Phase::Ending:
            if (m_game.ended()) {
                m_endTook = std::chrono::duration_cast<Ms>(now - m_since);
                m_endedCleanly = m_game.endedCleanly();
                m_phase = Phase::Done;
            }
            break;
        case Phase::Done: break;
        }
    }

    void check()
    {
        SCOPED_TRACE(std::string(m_case.what) + "\nstandard error begins:\n" + m_game.errorStart());
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        EXPECT_EQ(m_boxes, std::vector<std::string>{ kNoSubsystem });
        EXPECT_NE(m_game.errorStart().find(m_case.reason), std::string::npos);
        const std::string startLines = readFileIfAny(starts());
        const size_t started = size_t(std::count(startLines.begin(), startLines.end(), '\n'));
        EXPECT_LE(started, m_case.starts) << "started again after the box";
        EXPECT_GT(m_pongs, 10) << "the game plays on";
        EXPECT_TRUE(m_endedCleanly) << m_game.howItEnded();
        EXPECT_LT(m_endTook, kEndWithin);
        std::printf("%-38s one box, started %zu time(s) in %lld s, SIGTERM ended it in %lld ms\n",
            m_case.what, started,
            (long long)std::chrono::duration_cast<std::chrono::seconds>(m_endAsked - m_started).count(),
            (long long)m_endTook.count());
    }

private:
    enum class Phase { Starting, Playing, Ending, Done };

    std::filesystem::path starts() const { return m_game.folder / "starts.log"; }
    static std::string readFileIfAny(const std::filesystem::path& file)
    {
        return std::filesystem::exists(file) ? readFile(file) : std::string();
    }

    void fail(const std::string& why)
    {
        if (m_failure.empty())
            m_failure = why;
        m_phase = Phase::Done;
    }

    CannotRun m_case;
    LiveGame m_game;
    Phase m_phase = Phase::Starting;
    Clock::time_point m_started;
    Clock::time_point m_since;
    Clock::time_point m_endAsked;
    Clock::time_point m_nextKey;
    bool m_ready = false;
    int m_keys = 0;
    int m_pongs = 0;
    std::vector<std::string> m_boxes;
    Ms m_endTook{ 0 };
    bool m_endedCleanly = false;
    std::string m_failure;
};

// The game of each case, side by side; then each is checked.
template <size_t N> void playSideBySide(const CannotRun (&cases)[N])
{
    std::vector<std::unique_ptr<GameWithoutAudio>> games;
    for (const CannotRun& c : cases)
        games.push_back(std::make_unique<GameWithoutAudio>(c));
    stepTogether(games);
    for (const auto& game : games)
        game->check();
}

} // namespace

TEST(AudioProgramCannotRun, OneBoxTheReasonOnStandardErrorNoFreshStartAndTheGamePlays)
{
    const CannotRun cases[] = {
        { "missing", "", "kalvon: cannot start the audio program" },
        { "not executable", "-x", "kalvon: cannot start the audio program" },
        { "exits at once with 1", "echo 'it cannot go on' >&2\nexit 1",
            "kalvon-audio: it cannot go on\nkalvon: the audio program ended with status 1 before its sound "
            "device was ready" },
        { "exits at once with 127",
            "echo 'kalvon-audio: error while loading shared libraries: libkalvon-gone.so.1' >&2\nexit 127",
            "error while loading shared libraries: libkalvon-gone.so.1\nkalvon: the audio program ended with "
            "status 127" },
        { "writes garbage", "head -c 100000 /dev/urandom >&3\nexec sleep 1000",
            "kalvon: the audio program sent what it should not; it is ended" },
        { "never answers", "exec sleep 1000",
            "kalvon: the audio program did not answer within 10 s while its sound device opened" },
        { "speaks another protocol", "cat hello.bin >&3\nexec sleep 1000",
            "kalvon: the audio program speaks protocol " + std::to_string(audiowire::kProtocol + 6)
                + ", this program " + std::to_string(audiowire::kProtocol) },
        { "reports a failed device", "exec '" KALVON_AUDIO_PROGRAM "' \"$@\"",
            "kalvon: the sound device did not open: ", "kalvon-no-such-driver" },
    };
    playSideBySide(cases);
}

// Ready, then gone before it mixed a block: once may be chance, twice is the device's. Watched
// for a minute: fresh programs used to follow, three every 30 s. The game plays no music: a
// program that ends while a music is sent to it may have ended of that music, which its own rule
// judges (test_audioclient).
TEST(AudioProgramCannotRun, OneThatDiesOnceItsDeviceIsReadyIsStartedTwiceAtMost)
{
    const auto diesWhenReady = [](const char* what, const char* death, const std::string& how) {
        return CannotRun{ what, std::string("cat ready.bin >&3\n") + death,
            "kalvon: the audio program ended " + how
                + ", twice in a row before it did any work; it cannot run",
            "dummy", 2, Ms(60000), false };
    };
    const CannotRun cases[] = {
        diesWhenReady("exits with 3 once its device is ready", "exit 3", "with status 3"),
        diesWhenReady("SIGSEGV once its device is ready", "kill -SEGV $$",
            "by signal 11 (SIGSEGV, not sent by this program)"),
        diesWhenReady("SIGABRT once its device is ready", "kill -ABRT $$",
            "by signal 6 (SIGABRT, not sent by this program)"),
    };
    playSideBySide(cases);
}

namespace {

// Gives `game` an audio program that never answers.
void neverAnswering(LiveGame& game)
{
    const std::filesystem::path program = game.folder / "kalvon-audio";
    std::filesystem::remove(program);
    game.folder.write("kalvon-audio", "#!/bin/sh\nexec sleep 1000\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// The game started with an audio program that never answers, until its main window shows alone
// (the loading window closed).
class WindowWithoutAnswer {
public:
    WindowWithoutAnswer()
    {
        neverAnswering(m_game);
        m_game.folder.write("tone.wav", waveFile(squareWave(44100, 100, 4000)));
    }

    bool done() const { return m_ended || !m_failure.empty(); }
    std::vector<int> inputs() const { return m_game.inputs(); }

    void step()
    {
        const Clock::time_point now = Clock::now();
        // Started from the loop, so that its time counts from its start.
        if (!m_started) {
            m_started = now;
            if (!m_game.start("closeboxes|label Loading Music|say waiting|shown kalvon::MainWindow|hidden "
                              "kalvon::LoadingWindow|say shown"))
                m_failure = "the game could not be started";
            return;
        }
        for (const std::string& line : m_game.lines()) {
            if (line == "waiting")
                m_waiting = now;
            else if (line == "shown" && m_waiting) {
                m_shown = now;
                m_game.signal(SIGTERM);
            }
        }
        if (m_game.ended()) {
            m_ended = true;
            if (!m_shown)
                m_failure = "it ended before its window showed: " + m_game.howItEnded();
        } else if (now - *m_started > kGenerous) {
            m_failure = "no window, or no end";
        }
    }

    void check() const
    {
        SCOPED_TRACE("standard error begins:\n" + m_game.errorStart());
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        const Ms fromStart = std::chrono::duration_cast<Ms>(*m_shown - *m_started);
        const Ms fromWait = std::chrono::duration_cast<Ms>(*m_shown - *m_waiting);
        EXPECT_GE(fromStart, kAnswerWait) << "the start did not wait for the audio program";
        if (kBuildSlowdown == 1) {
            EXPECT_LT(fromWait, 2 * kAnswerWait) << "the start waited for the music too";
        }
        EXPECT_TRUE(m_game.endedCleanly()) << m_game.howItEnded();
        std::printf("the main window %4lld ms after the start, %4lld ms after the wait began\n",
            (long long)fromStart.count(), (long long)fromWait.count());
    }

private:
    LiveGame m_game{ oneGameSettings("tone.wav") };
    std::optional<Clock::time_point> m_started;
    std::optional<Clock::time_point> m_waiting;
    std::optional<Clock::time_point> m_shown;
    bool m_ended = false;
    std::string m_failure;
};

} // namespace

// A program that did not say whether its device opened will not load a music in time either:
// the window comes after one wait of kAnswerWait, not after that and one more for the music.
// That it did not wait twice is asked only of a plain build: the rest of the start, even on a
// busy machine, takes far less than a wait, but under the address sanitizer it may not.
TEST(AudioProgramCannotRun, WithOneThatNeverAnswersTheWindowComesAfterOneWait)
{
    std::vector<std::unique_ptr<WindowWithoutAnswer>> games;
    for (int round = 0; round < 3; ++round)
        games.push_back(std::make_unique<WindowWithoutAnswer>());
    stepTogether(games);
    for (const auto& game : games)
        game->check();
}

namespace {

// The game started with an audio program that never answers, and a quit signal `after` the load
// began to wait for it.
class QuitWhileTheLoadWaits {
public:
    QuitWhileTheLoadWaits(int signal, Ms after)
        : m_signal(signal)
        , m_after(after)
    {
        neverAnswering(m_game);
    }

    bool done() const { return m_endTook.has_value() || !m_failure.empty(); }
    std::vector<int> inputs() const { return m_game.inputs(); }

    void step()
    {
        const Clock::time_point now = Clock::now();
        // Started from the loop, so that its time counts from its start.
        if (!m_started) {
            m_started = now;
            if (!m_game.start("closeboxes|label Loading Music|say waiting"))
                m_failure = "the game could not be started";
            return;
        }
        for (const std::string& line : m_game.lines()) {
            if (line == "waiting")
                m_waiting = now;
        }
        if (m_waiting && !m_signalled && now - *m_waiting >= m_after) {
            m_game.signal(m_signal);
            m_signalled = now;
        }
        if (m_game.ended()) {
            if (!m_signalled)
                m_failure = "it ended before the signal: " + m_game.howItEnded();
            else
                m_endTook = std::chrono::duration_cast<Ms>(now - *m_signalled);
        } else if (now - *m_started > kGenerous) {
            m_failure = "the signal did not end it";
        }
    }

    void check() const
    {
        SCOPED_TRACE(std::string(strsignal(m_signal)) + " " + std::to_string(m_after.count())
            + " ms into the wait\nstandard error begins:\n" + m_game.errorStart());
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        EXPECT_TRUE(m_game.endedCleanly()) << m_game.howItEnded();
        if (m_after <= kTellingSignals) {
            EXPECT_LT(*m_endTook, kAnswerWait - m_after - Ms(100)) << "the wait ran out by itself";
        }
        std::printf("%-10s %4lld ms into the wait (%4lld ms after the start): ended in %4lld ms\n",
            strsignal(m_signal), (long long)m_after.count(),
            (long long)std::chrono::duration_cast<Ms>(*m_signalled - *m_started).count(),
            (long long)m_endTook->count());
    }

private:
    int m_signal;
    Ms m_after;
    LiveGame m_game{ oneGameSettings("tone.wav") };
    std::optional<Clock::time_point> m_started;
    std::optional<Clock::time_point> m_waiting;
    std::optional<Clock::time_point> m_signalled;
    std::optional<Ms> m_endTook;
    std::string m_failure;
};

class QuitWhileTheLoadWaitsTest : public ::testing::TestWithParam<int> { };

} // namespace

TEST_P(QuitWhileTheLoadWaitsTest, EndsTheGameBeforeTheWaitRunsOut)
{
    std::vector<std::unique_ptr<QuitWhileTheLoadWaits>> games;
    for (const int after : { 0, 300, 600, 900, 1200, 1500, 1800, 2100 })
        games.push_back(std::make_unique<QuitWhileTheLoadWaits>(GetParam(), Ms(after)));
    stepTogether(games);
    for (const auto& game : games)
        game->check();
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitWhileTheLoadWaitsTest, ::testing::Values(SIGTERM, SIGINT),
    [](const ::testing::TestParamInfo<int>& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

} // namespace kalvon
