// The real game stopped while it plays (SIGSTOP, as a debugger, a swap storm or Ctrl+Z stops it),
// its audio program recording what it mixes through SDL's disk driver: for 1, 2, 3 and 10 s,
// with no ping waiting, right after its audio program answered 0.3 s late, and with the audio
// program stopped with it (their process group, as Ctrl+Z stops a job); ten rounds each, the
// three kinds side by side. After every stop the music sounds again at its own level, an effect
// sounds over it, and no box was shown: the same audio program plays on throughout. Every wait
// is for the event, under a generous bound; the times are printed.

#include "support/livegame.h"
#include "support/tonelistener.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr int kRounds = 10;
constexpr Ms kLateAnswer{ 300 };
constexpr Ms kGenerous{ ChildProgram::kGenerousMs };

enum class Stall {
    Game, // the game alone, with no ping waiting
    GameAfterLateAnswer, // the game, right after its audio program answered 0.3 s late
    Both, // the game and its audio program together
};

const char* const kStallNames[] = { "the game", "the game after a late answer", "both" };

// One game through its rounds: each a stop of the kind and length, then the music and an effect
// (the turn's sound, or the drop's) heard again.
class StalledGame {
public:
    StalledGame(Stall stall, Ms length)
        : m_stall(stall)
        , m_length(length)
    {
        m_game.ownProcessGroup = true;
        m_game.folder.write("tone.wav", toneMusic());
        if (!m_game.startRecorded(kReadyScript))
            fail("the game could not be started");
        begin(Phase::Starting);
    }

    bool done() const { return m_phase == Phase::Done; }
    std::vector<int> inputs() const { return m_game.inputs(); }

    void step()
    {
        const Clock::time_point now = Clock::now();
        for (const std::string& line : m_game.lines()) {
            if (line.starts_with("box: "))
                fail("round " + std::to_string(m_round) + " showed a box: " + line.substr(5));
            else if (line == "ready" && m_phase == Phase::Starting)
                begin(Phase::Starting, true);
        }
        if (m_phase != Phase::Done && m_phase != Phase::Ending && m_game.ended())
            fail("the game ended: " + m_game.howItEnded());
        if (m_phase != Phase::Done && m_phase != Phase::Stopped && now - m_since > kGenerous)
            fail(std::string("no end to phase ") + std::to_string(int(m_phase)) + " of round "
                + std::to_string(m_round + 1));
        switch (m_phase) {
        case Phase::Starting:
            if (m_ready) {
                m_game.send("key F2");
                begin(Phase::Listening);
            }
            break;
        case Phase::Listening: listen(now); break;
        case Phase::AudioLate:
            if (now - m_since >= kLateAnswer) {
                ::kill(m_audio, SIGCONT);
                m_game.signal(SIGSTOP);
                begin(Phase::Stopped);
            }
            break;
        case Phase::Stopped:
            if (now - m_since >= m_length) {
                if (m_stall == Stall::Both)
                    m_game.signalGroup(SIGCONT);
                else
                    m_game.signal(SIGCONT);
                m_listener->forget();
                begin(Phase::Listening);
            }
            break;
        case Phase::Ending:
            if (m_game.ended()) {
                m_endedCleanly = m_game.endedCleanly();
                begin(Phase::Done);
            }
            break;
        case Phase::Done: break;
        }
    }

    void check() const
    {
        SCOPED_TRACE(std::string(kStallNames[int(m_stall)]) + " stopped for "
            + std::to_string(m_length.count()) + " ms\nstandard error begins:\n" + m_game.errorStart());
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        EXPECT_EQ(m_rounds.size(), size_t(kRounds));
        EXPECT_TRUE(m_sameAudioProgram) << "the audio program was replaced";
        EXPECT_TRUE(m_endedCleanly);
        Ms slowestMusic{ 0 };
        Ms slowestEffect{ 0 };
        for (const auto& [music, effect] : m_rounds) {
            slowestMusic = std::max(slowestMusic, music);
            slowestEffect = std::max(slowestEffect, effect);
        }
        std::printf("%-30s %5lld ms x %d: no box, music again within %4lld ms, an effect within %4lld ms\n",
            kStallNames[int(m_stall)], (long long)m_length.count(), int(m_rounds.size()),
            (long long)slowestMusic.count(), (long long)slowestEffect.count());
    }

private:
    enum class Phase { Starting, Listening, AudioLate, Stopped, Ending, Done };

    void begin(Phase phase, bool ready = false)
    {
        m_ready = m_ready || ready;
        m_phase = phase;
        m_since = Clock::now();
        m_nextKey = m_since;
        m_musicAt.reset();
        if (phase == Phase::Listening && !m_listener)
            m_listener = std::make_unique<ToneListener>(m_game.recording());
    }

    void fail(const std::string& why)
    {
        if (m_failure.empty())
            m_failure = why;
        m_phase = Phase::Done;
    }

    // The music first, then an effect over it (the rotate key's sound), then the next stop.
    void listen(Clock::time_point now)
    {
        m_listener->listen();
        if (!m_listener->music)
            return;
        if (!m_musicAt)
            m_musicAt = std::chrono::duration_cast<Ms>(now - m_since);
        if (!m_listener->effect) {
            // A turn sounds unless the piece cannot turn; then a drop, which always does.
            if (now >= m_nextKey) {
                m_game.send(++m_keys % 10 == 0 ? "key Space" : "key Up");
                m_nextKey = now + Ms(100);
            }
            return;
        }
        if (m_round > 0)
            m_rounds.emplace_back(*m_musicAt, std::chrono::duration_cast<Ms>(now - m_since));
        const std::optional<pid_t> audio = m_game.audioProgram();
        if (!audio)
            return fail("no audio program");
        m_sameAudioProgram = m_sameAudioProgram && (m_round == 0 || *audio == m_audio);
        m_audio = *audio;
        if (m_round++ == kRounds) {
            m_game.signal(SIGTERM);
            begin(Phase::Ending);
            return;
        }
        m_listener->forget();
        switch (m_stall) {
        case Stall::Game:
            m_game.signal(SIGSTOP);
            begin(Phase::Stopped);
            break;
        case Stall::GameAfterLateAnswer:
            ::kill(m_audio, SIGSTOP);
            begin(Phase::AudioLate);
            break;
        case Stall::Both:
            m_game.signalGroup(SIGSTOP);
            begin(Phase::Stopped);
            break;
        }
    }

    Stall m_stall;
    Ms m_length;
    LiveGame m_game{ oneGameSettings("tone.wav") };
    std::unique_ptr<ToneListener> m_listener;
    Phase m_phase = Phase::Starting;
    bool m_ready = false;
    Clock::time_point m_since;
    Clock::time_point m_nextKey;
    int m_keys = 0;
    std::optional<Ms> m_musicAt;
    int m_round = 0; // round 0 is the game's start
    std::vector<std::pair<Ms, Ms>> m_rounds; // music and an effect heard again, after each stop
    pid_t m_audio = 0;
    bool m_sameAudioProgram = true;
    bool m_endedCleanly = false;
    std::string m_failure;
};

class StalledGameTest : public ::testing::TestWithParam<int> { };

} // namespace

TEST_P(StalledGameTest, CostsNoMusic)
{
    const Ms length{ GetParam() * 1000 };
    std::vector<std::unique_ptr<StalledGame>> games;
    for (const Stall stall : { Stall::Game, Stall::GameAfterLateAnswer, Stall::Both })
        games.push_back(std::make_unique<StalledGame>(stall, length));
    stepTogether(games);
    for (const auto& game : games)
        game->check();
}

INSTANTIATE_TEST_SUITE_P(Seconds, StalledGameTest, ::testing::Values(1, 2, 3, 10),
    [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "s"; });

} // namespace kalvon
