// Hostile music files as the real game's music, the game a child under hard bounds: MIDI damage
// that crashed a tracker reader, under each tracker module's name; floods of notes and of "GM
// system on" messages; a valid MIDI file of 3.9 MiB under a module's name; and every format cut
// short and with a random tail. For each, a one-player game is started and played (hard drops,
// moves, a new game every few seconds, each with its sounds) while the window is pinged every
// 50 ms for 10 s: the 99th percentile of the answers comes within 2 s. Then SIGTERM ends it
// within 5 s, cleanly; it wrote under 64 KB on standard error, never loaded SDL itself, and
// the next start with the same settings works. The bounds are ten and five times the goals
// (200 ms and 1 s), which bench/bench_window_exit.cpp measures idle and loaded (timebounds.h).
// Cases run side by side, a group of 8 to 12 per test.

#include "support/livegame.h"
#include "support/musicfiles.h"
#include "support/timebounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <poll.h>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr Ms kPingEvery{ 50 };
constexpr Ms kPlayFor{ 10000 };
constexpr Ms kKeyEvery{ 200 };
constexpr int kPings = int(kPlayFor / kPingEvery);
constexpr Ms kAnswerWithin{ 2000 * kBuildSlowdown };
constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };
constexpr size_t kMaxErrorBytes = 64 * 1024;
// Far above a start or an end on a loaded machine: only a fault reaches it.
constexpr Ms kGenerous{ ChildProgram::kGenerousMs };

struct Hostile {
    std::string name; // the music file's name, its extension the one the game goes by
    std::string bytes;
};

// What a player does, a key every 200 ms: a new game, then moves, drops and a turn across the
// field, round and round (F2 stops a game that still runs and starts the next).
const char* const kKeys[] = { "F2", "Space", "Left", "Left", "Space", "Right", "Right", "Space", "Up", "Left",
    "Left", "Left", "Space", "Right", "Space" };

// One game's run through its phases, each with its deadline.
class Run {
public:
    explicit Run(Hostile file)
        : m_file(std::move(file))
        , m_game(std::make_unique<LiveGame>(oneGameSettings(m_file.name)))
    {
        m_game->folder.write(m_file.name, m_file.bytes);
        begin(Phase::Starting);
    }

    bool done() const { return m_phase == Phase::Done; }
    // Loaded, waiting for the others: the games play together, so none starts up while
    // another is pinged.
    bool waiting() const { return m_phase == Phase::Ready; }
    void startPlaying()
    {
        begin(Phase::Playing);
        m_nextPing = m_nextKey = m_since;
    }
    std::vector<int> inputs() const { return m_game->inputs(); }

    // Moves the run on: what the game printed, what is due now.
    void step()
    {
        const Clock::time_point now = Clock::now();
        for (const std::string& line : m_game->lines())
            heard(line, now);
        switch (m_phase) {
        case Phase::Starting:
        case Phase::Ready:
        case Phase::StartingAgain:
            if (m_game->ended())
                fail("the game ended before it played: " + m_game->howItEnded());
            else if (m_phase != Phase::Ready && now - m_since > kGenerous)
                fail("the window was never ready");
            break;
        case Phase::Playing: play(now); break;
        case Phase::Ending:
        case Phase::EndingAgain:
            if (m_game->ended()) {
                const bool first = m_phase == Phase::Ending;
                (first ? m_endTook : m_endAgainTook) = std::chrono::duration_cast<Ms>(now - m_since);
                (first ? m_endedCleanly : m_endedAgainCleanly) = m_game->endedCleanly();
                (first ? m_howItEnded : m_howItEndedAgain) = m_game->howItEnded();
                if (first) {
                    m_errorBytes = m_game->errorBytes();
                    m_game->start(kReadyScript);
                    begin(Phase::StartingAgain);
                } else {
                    begin(Phase::Done);
                }
            } else if (now - m_since > kGenerous) {
                fail("SIGTERM did not end it");
            }
            break;
        case Phase::Done: break;
        }
    }

    void check() const
    {
        SCOPED_TRACE(m_file.name + " (" + std::to_string(m_file.bytes.size()) + " bytes), boxes: "
            + std::to_string(m_boxes.size()) + (m_boxes.empty() ? "" : " (" + m_boxes.front() + ")")
            + "\nstandard error begins:\n" + m_game->errorStart());
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        ASSERT_EQ(m_answers.size(), size_t(kPings));
        std::vector<Ms> answers = m_answers;
        std::sort(answers.begin(), answers.end());
        const Ms p99 = answers[(answers.size() - 1) * 99 / 100];
        std::printf("%-22s answers p99 %3lld ms, slowest %3lld ms; SIGTERM %3lld ms; stderr %5zu bytes; %zu "
                    "box(es)%s\n",
            m_file.name.c_str(), (long long)p99.count(), (long long)answers.back().count(),
            (long long)m_endTook.count(), m_errorBytes, m_boxes.size(),
            m_boxes.empty() ? "" : (": " + m_boxes.front()).c_str());
        EXPECT_LT(p99, kAnswerWithin) << "slowest answer " << answers.back().count() << " ms";
        EXPECT_FALSE(m_sdlLoaded) << "the game loaded SDL itself";
        EXPECT_TRUE(m_endedCleanly) << m_howItEnded;
        EXPECT_LT(m_endTook, kEndWithin);
        EXPECT_LT(m_errorBytes, kMaxErrorBytes);
        EXPECT_TRUE(m_endedAgainCleanly) << "the next start: " << m_howItEndedAgain;
    }

private:
    enum class Phase { Starting, Ready, Playing, Ending, StartingAgain, EndingAgain, Done };

    void begin(Phase phase)
    {
        m_phase = phase;
        m_since = Clock::now();
        if (phase == Phase::Starting && !m_game->start(kReadyScript))
            fail("the game could not be started");
    }

    void fail(const std::string& why)
    {
        if (m_failure.empty())
            m_failure = why;
        m_phase = Phase::Done;
    }

    void heard(const std::string& line, Clock::time_point now)
    {
        if (line.starts_with("box: ")) {
            m_boxes.push_back(line.substr(5));
        } else if (line == "ready" && m_phase == Phase::Starting) {
            m_sdlLoaded = m_game->hasLoaded("libSDL2");
            begin(Phase::Ready);
        } else if (line == "ready" && m_phase == Phase::StartingAgain) {
            m_game->signal(SIGTERM);
            begin(Phase::EndingAgain);
        } else if (line.starts_with("pong ") && m_phase == Phase::Playing) {
            const auto sent = m_pings.find(std::stoi(line.substr(5)));
            if (sent != m_pings.end()) {
                m_answers.push_back(std::chrono::duration_cast<Ms>(now - sent->second));
                m_pings.erase(sent);
            }
        }
    }

    void play(Clock::time_point now)
    {
        if (m_game->ended()) {
            fail("the game ended while it played: " + m_game->howItEnded());
            return;
        }
        if (now - m_since >= kPlayFor && m_serial == kPings) {
            // A ping not answered by now counts as the time it has waited.
            for (const auto& [serial, sent] : m_pings)
                m_answers.push_back(std::chrono::duration_cast<Ms>(now - sent));
            m_sdlLoaded = m_sdlLoaded || m_game->hasLoaded("libSDL2");
            m_game->signal(SIGTERM);
            begin(Phase::Ending);
            return;
        }
        if (now >= m_nextPing && m_serial < kPings) {
            m_pings[m_serial] = now;
            m_game->send("ping " + std::to_string(m_serial++));
            m_nextPing += kPingEvery;
        }
        if (now >= m_nextKey) {
            m_game->send(std::string("key ") + kKeys[m_key++ % std::size(kKeys)]);
            m_nextKey += kKeyEvery;
        }
    }

    Hostile m_file;
    std::unique_ptr<LiveGame> m_game;
    Phase m_phase = Phase::Starting;
    Clock::time_point m_since;
    Clock::time_point m_nextPing;
    Clock::time_point m_nextKey;
    std::map<int, Clock::time_point> m_pings;
    int m_serial = 0;
    size_t m_key = 0;
    std::vector<Ms> m_answers;
    std::vector<std::string> m_boxes;
    bool m_sdlLoaded = false;
    Ms m_endTook{ 0 };
    Ms m_endAgainTook{ 0 };
    bool m_endedCleanly = false;
    bool m_endedAgainCleanly = false;
    std::string m_howItEnded;
    std::string m_howItEndedAgain;
    size_t m_errorBytes = 0;
    std::string m_failure;
};

// Runs every file's game at once, each through its phases, from one loop.
void runSideBySide(const std::vector<Hostile>& files)
{
    std::vector<std::unique_ptr<Run>> runs;
    for (const Hostile& file : files)
        runs.push_back(std::make_unique<Run>(file));
    while (std::any_of(runs.begin(), runs.end(), [](const auto& run) { return !run->done(); })) {
        std::vector<pollfd> fds;
        for (const auto& run : runs) {
            for (int fd : run->inputs())
                fds.push_back({ fd, POLLIN, 0 });
        }
        ::poll(fds.data(), fds.size(), 5);
        for (const auto& run : runs)
            run->step();
        if (std::all_of(
                runs.begin(), runs.end(), [](const auto& run) { return run->waiting() || run->done(); })) {
            for (const auto& run : runs) {
                if (run->waiting())
                    run->startPlaying();
            }
        }
    }
    for (const auto& run : runs)
        run->check();
}

std::string fixture(const char* name)
{
    return readFile(std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / name);
}

// Every music format we make, cut in half and with a random tail after its first half.
std::vector<Hostile> damagedFormats()
{
    const std::pair<const char*, std::string> formats[] = { { "mid", midiFile() },
        { "wav", waveFile(squareWave(44100, 100, 8000)) }, { "ogg", fixture("tone.ogg") },
        { "opus", opusFile() }, { "mp3", mp3File() }, { "flac", flacFile() }, { "mod", modFile() },
        { "xm", xmFile() }, { "s3m", s3mFile() }, { "it", itFile() } };
    std::vector<Hostile> files;
    unsigned seed = 1;
    for (const auto& [extension, valid] : formats) {
        files.push_back({ std::string("cut.") + extension, cut(valid, valid.size() / 2) });
        files.push_back(
            { std::string("tail.") + extension, randomTail(valid, valid.size() / 2, 4000, seed++) });
    }
    return files;
}

// The cases in four groups of 8 to 12 games played side by side.
enum class Group { Crashers, Floods, DamagedFormatsA, DamagedFormatsB };

std::vector<Hostile> group(Group which)
{
    std::vector<Hostile> files;
    switch (which) {
    case Group::Crashers:
        for (const char* extension : { "mod", "xm", "it", "s3m", "669", "umx" }) {
            files.push_back({ std::string("noend.") + extension, midiNoteWithoutEnd() });
            files.push_back({ std::string("pastend.") + extension, midiTrackPastTheEnd() });
        }
        break;
    case Group::Floods:
        for (const int notes : { 1000, 10000, 100000 }) {
            for (const uint32_t end : { 0u, 1u })
                files.push_back({ "flood" + std::to_string(notes) + "at" + std::to_string(end) + ".mid",
                    midiNoteFlood(notes, end) });
        }
        files.push_back({ "gmon.mid", midiGmOnFlood(500000) });
        files.push_back({ "long.mod", longMidiSong(size_t(3.9 * 1024 * 1024)) });
        break;
    case Group::DamagedFormatsA:
    case Group::DamagedFormatsB: {
        const std::vector<Hostile> damaged = damagedFormats();
        const size_t half = damaged.size() / 2;
        const size_t first = which == Group::DamagedFormatsA ? 0 : half;
        files.assign(damaged.begin() + ptrdiff_t(first), damaged.begin() + ptrdiff_t(first + half));
        break;
    }
    }
    return files;
}

const char* const kGroupNames[] = { "Crashers", "Floods", "DamagedFormatsA", "DamagedFormatsB" };

std::string groupName(const ::testing::TestParamInfo<Group>& info)
{
    return kGroupNames[size_t(info.param)];
}

void PrintTo(Group group, std::ostream* out)
{
    *out << kGroupNames[size_t(group)];
}

class HostileMusic : public ::testing::TestWithParam<Group> { };

} // namespace

TEST_P(HostileMusic, TheWindowAnswersSigtermEndsItAndTheNextStartWorks)
{
    runSideBySide(group(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Groups, HostileMusic,
    ::testing::Values(Group::Crashers, Group::Floods, Group::DamagedFormatsA, Group::DamagedFormatsB),
    groupName);

} // namespace kalvon
