// The real game's audio program killed from outside (SIGKILL, as the kernel's out-of-memory
// killer or a user ends it), ten times while its music plays and ten times while it does not:
// after game over, with the high-score name box open. The two games run side by side, each
// round a game of its own, lost by dropping pieces. The audio program records what it mixes
// through SDL's disk driver, and the music is a tone whose level is measured before the first
// kill. After every kill the music sounds again at that level (at once when it played, else in
// the next game), no box is shown, and standard error says in one line that signal 9 ended the
// program, not sent by the game. The kills are 10 s apart: fresh programs are started at most
// three times in 30 s. Every wait is for the event, under a generous bound; the times are
// printed.

#include "support/livegame.h"
#include "support/tonelistener.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr int kRounds = 10;
constexpr Ms kGenerous{ ChildProgram::kGenerousMs };
constexpr Ms kBetweenKills{ 10000 };
// How far the level heard after a kill may be from the one recorded before: a music played at
// another volume, or another music, is farther.
constexpr int kLevelTolerance = kToneMusicLevel / 20;
const std::string kKilledLine
    = "kalvon: the audio program ended by signal 9 (SIGKILL, not sent by this program); "
      "a fresh one is started and given its music again";

enum class Kill {
    WhilePlaying, // in the game, while its music plays
    WhileAsked, // after game over, while the name box is open
};

const char* const kKillNames[] = { "while the music plays", "while the name box is open" };

// One game through its rounds: a game started, its music heard, a kill where the case puts it,
// the game lost and the name given; after each kill the music heard again.
class KilledGame {
public:
    explicit KilledGame(Kill kill)
        : m_kill(kill)
    {
        m_game.keepErrorLines = true;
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
                fail("after " + std::to_string(m_kills) + " kills a box was shown: " + line.substr(5));
            else if (line.starts_with("asks: "))
                m_asked = line.find("Enter your name") != std::string::npos;
            else if (line == "ready")
                m_ready = true;
        }
        for (const std::string& line : m_game.errorLines()) {
            if (line.starts_with("kalvon: "))
                m_told.push_back(line);
        }
        if (m_phase == Phase::Done)
            return;
        if (m_phase != Phase::Ending && m_game.ended())
            return fail("the game ended: " + m_game.howItEnded());
        if (now - m_since > kGenerous)
            return fail(std::string("still ") + kPhaseNames[int(m_phase)] + " after "
                + std::to_string(m_kills) + " kills");
        switch (m_phase) {
        case Phase::Starting:
            if (m_ready)
                startGame();
            break;
        case Phase::Hearing: hear(now); break;
        case Phase::Dropping:
            if (m_asked) {
                m_asked = false;
                begin(m_kill == Kill::WhileAsked && m_kills < kRounds ? Phase::Killing : Phase::Answering);
            } else if (now >= m_nextKey) {
                m_game.send("key Space");
                m_nextKey = now + Ms(150);
            }
            break;
        case Phase::Killing:
            if (!m_killedAt || now - *m_killedAt >= kBetweenKills)
                killAudio(now);
            break;
        case Phase::Replacing: {
            // The killed one is gone once another is the game's, and the end was told.
            const std::optional<pid_t> audio = m_game.audioProgram();
            if (!audio || *audio == m_killed || m_told.size() < size_t(m_kills))
                break;
            // What it mixed before it died is not its return.
            m_listener.forget();
            begin(m_kill == Kill::WhilePlaying ? Phase::Hearing : Phase::Answering);
            break;
        }
        case Phase::Answering:
            m_scores = scores();
            m_game.send("answer Kim");
            begin(Phase::Answered);
            break;
        case Phase::Answered:
            // The name is in the table: the box is closed, and the game over done.
            if (scores() != m_scores)
                startGame();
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
        SCOPED_TRACE(std::string("killed ") + kKillNames[int(m_kill)] + "\nstandard error begins:\n"
            + m_game.errorStart());
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        ASSERT_TRUE(m_recorded);
        EXPECT_NEAR(*m_recorded, kToneMusicLevel, kLevelTolerance) << "the music as it was made";
        ASSERT_EQ(m_backWithin.size(), size_t(kRounds));
        for (size_t round = 0; round < m_heardAfter.size(); ++round)
            EXPECT_NEAR(m_heardAfter[round], *m_recorded, kLevelTolerance) << "after kill " << round + 1;
        EXPECT_EQ(m_told, std::vector<std::string>(size_t(kRounds), kKilledLine));
        EXPECT_TRUE(m_endedCleanly) << m_game.howItEnded();
        std::printf("killed %-27s x %d: no box, music at %d (recorded %d) again within",
            kKillNames[int(m_kill)], kRounds, *std::min_element(m_heardAfter.begin(), m_heardAfter.end()),
            *m_recorded);
        for (const Ms back : m_backWithin)
            std::printf(" %lld", (long long)back.count());
        std::printf(" ms\n");
    }

private:
    enum class Phase { Starting, Hearing, Dropping, Killing, Replacing, Answering, Answered, Ending, Done };
    static constexpr const char* kPhaseNames[]
        = { "starting", "waiting for the music", "dropping pieces", "waiting to kill",
              "waiting for a fresh audio program", "answering", "waiting for the name", "ending", "done" };

    void begin(Phase phase)
    {
        m_phase = phase;
        m_since = Clock::now();
        m_nextKey = m_since;
    }

    void fail(const std::string& why)
    {
        if (m_failure.empty())
            m_failure = why;
        m_phase = Phase::Done;
    }

    std::string scores() const
    {
        const std::filesystem::path file = m_game.folder / "scores.ini";
        return std::filesystem::exists(file) ? readFile(file) : std::string();
    }

    void startGame()
    {
        m_game.send("key F2");
        m_killedThisGame = false;
        m_listener.forget();
        begin(Phase::Hearing);
    }

    // The music alone at a level; the first is the level recorded, the one after a kill is its
    // return.
    void hear(Clock::time_point now)
    {
        m_listener.listen();
        if (!m_listener.level)
            return;
        if (!m_recorded)
            m_recorded = m_listener.level;
        if (m_killedAt && m_backWithin.size() < size_t(m_kills)) {
            m_heardAfter.push_back(*m_listener.level);
            m_backWithin.push_back(std::chrono::duration_cast<Ms>(now - *m_killedAt));
        }
        if (m_backWithin.size() == size_t(kRounds)) {
            m_game.signal(SIGTERM);
            begin(Phase::Ending);
        } else if (m_kill == Kill::WhilePlaying && !m_killedThisGame) {
            begin(Phase::Killing);
        } else {
            begin(Phase::Dropping);
        }
    }

    void killAudio(Clock::time_point now)
    {
        const std::optional<pid_t> audio = m_game.audioProgram();
        if (!audio)
            return fail("no audio program to kill");
        ::kill(*audio, SIGKILL);
        m_killed = *audio;
        m_killedAt = now;
        m_killedThisGame = true;
        ++m_kills;
        begin(Phase::Replacing);
    }

    Kill m_kill;
    LiveGame m_game{ oneGameSettings("tone.wav") };
    ToneListener m_listener{ m_game.recording() };
    Phase m_phase = Phase::Starting;
    Clock::time_point m_since;
    Clock::time_point m_nextKey;
    bool m_ready = false;
    bool m_asked = false;
    std::string m_scores;
    int m_kills = 0;
    bool m_killedThisGame = false;
    pid_t m_killed = 0;
    std::optional<Clock::time_point> m_killedAt;
    std::optional<int> m_recorded;
    std::vector<int> m_heardAfter;
    std::vector<Ms> m_backWithin; // from each kill to its music heard again
    std::vector<std::string> m_told;
    bool m_endedCleanly = false;
    std::string m_failure;
};

} // namespace

TEST(AudioProgramKilled, TheMusicComesBackAtItsLevelAndTheLineNamesTheSignal)
{
    std::vector<std::unique_ptr<KilledGame>> games;
    for (const Kill kill : { Kill::WhilePlaying, Kill::WhileAsked })
        games.push_back(std::make_unique<KilledGame>(kill));
    const Clock::time_point began = Clock::now();
    stepTogether(games);
    for (const auto& game : games)
        game->check();
    std::printf("both in %lld s\n",
        (long long)std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count());
}

} // namespace kalvon
