// The real game's audio program stopped in the middle of a game, killed (SIGKILL) and then
// stopped (SIGSTOP): the game goes on and answers, its effects are heard again after the kill
// (the game's own kill, for the stopped one), at most one box tells the music that was lost, and
// the game never loads SDL itself. The audio program records what it mixes through SDL's disk
// driver; the music is silence, so whatever is heard is an effect. The bounds of time are five to
// ten times the goals (effects back within 2 s, answers within 200 ms, the end within 1 s;
// timebounds.h).

#include "support/livegame.h"
#include "support/mixedrecording.h"
#include "support/musicfiles.h"
#include "support/timebounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr Ms kGenerous{ ChildProgram::kGenerousMs };
constexpr Ms kEffectsBackWithin{ 10000 * kBuildSlowdown };
constexpr Ms kAnswerWithin{ 2000 * kBuildSlowdown };
constexpr Ms kEndWithin{ 5000 * kBuildSlowdown };

// The game with a silent music, playing: drops every 200 ms, pinged every 50 ms.
class PlayingGame {
public:
    PlayingGame()
        : game(oneGameSettings("quiet.wav"))
    {
        game.folder.write("quiet.wav", waveFile(std::vector<int16_t>(44100)));
        recording = std::make_unique<MixedRecording>(game.recording());
    }

    bool start()
    {
        if (!game.startRecorded(kReadyScript))
            return false;
        if (!until([&] { return m_ready; }))
            return false;
        game.send("key F2");
        return true;
    }

    // Plays on until `done` holds or the generous bound passes; false then.
    template <typename Done> bool until(Done done)
    {
        const Clock::time_point deadline = Clock::now() + kGenerous;
        while (!done()) {
            if (Clock::now() > deadline || game.ended())
                return false;
            std::vector<pollfd> fds;
            for (int fd : game.inputs())
                fds.push_back({ fd, POLLIN, 0 });
            ::poll(fds.data(), fds.size(), 5);
            step();
        }
        return true;
    }

    // The round trips of the pings; one not answered yet counts as the time it has waited.
    std::vector<Ms> answers() const
    {
        std::vector<Ms> all = m_answers;
        for (const auto& [serial, sent] : m_pings)
            all.push_back(std::chrono::duration_cast<Ms>(Clock::now() - sent));
        std::sort(all.begin(), all.end());
        return all;
    }

    LiveGame game;
    std::unique_ptr<MixedRecording> recording;
    std::vector<std::string> boxes;

private:
    void step()
    {
        const Clock::time_point now = Clock::now();
        for (const std::string& line : game.lines()) {
            if (line == "ready")
                m_ready = true;
            else if (line.starts_with("box: "))
                boxes.push_back(line.substr(5));
            else if (line.starts_with("pong "))
                answered(std::stoi(line.substr(5)), now);
        }
        if (!m_ready)
            return;
        if (now - m_pingSent >= Ms(50)) {
            m_pingSent = now;
            m_pings[++m_serial] = now;
            game.send("ping " + std::to_string(m_serial));
        }
        if (now - m_keySent >= Ms(200)) {
            m_keySent = now;
            game.send(m_keys++ % 2 == 0 ? "key Space" : "key Left");
        }
    }

    void answered(int serial, Clock::time_point now)
    {
        const auto sent = m_pings.find(serial);
        if (sent == m_pings.end())
            return;
        m_answers.push_back(std::chrono::duration_cast<Ms>(now - sent->second));
        m_pings.erase(sent);
    }

    std::map<int, Clock::time_point> m_pings;
    std::vector<Ms> m_answers;
    bool m_ready = false;
    int m_serial = 0;
    int m_keys = 0;
    Clock::time_point m_pingSent;
    Clock::time_point m_keySent;
};

bool exists(pid_t pid)
{
    return ::kill(pid, 0) == 0;
}

} // namespace

TEST(AudioProgramStops, TheGameGoesOnAndItsEffectsComeBack)
{
    PlayingGame playing;
    ASSERT_TRUE(playing.start()) << playing.game.errorStart();
    ASSERT_TRUE(playing.until([&] { return playing.recording->heard(); })) << "an effect heard";
    EXPECT_FALSE(playing.game.hasLoaded("libSDL2"));

    for (const int signal : { SIGKILL, SIGSTOP }) {
        SCOPED_TRACE(signal == SIGKILL ? "killed" : "stopped");
        const std::optional<pid_t> audio = playing.game.audioProgram();
        ASSERT_TRUE(audio);
        const Clock::time_point signalled = Clock::now();
        ::kill(*audio, signal);
        // The game kills a stopped audio program itself, once it has not answered for its bound.
        ASSERT_TRUE(playing.until([&] { return !exists(*audio); }));
        const Clock::time_point killed = signal == SIGKILL ? signalled : Clock::now();
        playing.recording->heard(); // what the ended one mixed is not counted
        ASSERT_TRUE(playing.until([&] { return playing.recording->heard(); })) << "no effect after it";
        const auto back = std::chrono::duration_cast<Ms>(Clock::now() - killed);
        std::printf("%s: effects back %lld ms after the kill, %lld ms after the signal\n",
            signal == SIGKILL ? "SIGKILL" : "SIGSTOP", (long long)back.count(),
            (long long)std::chrono::duration_cast<Ms>(Clock::now() - signalled).count());
        EXPECT_LT(back, kEffectsBackWithin);
        EXPECT_NE(playing.game.audioProgram(), audio);
    }
    EXPECT_LE(playing.boxes.size(), 1u);
    if (!playing.boxes.empty()) {
        EXPECT_EQ(playing.boxes.front(),
            "Error while opening music file!  | Filename: quiet.wav | Error: Playing the sound failed.");
    }
    const std::vector<Ms> answers = playing.answers();
    ASSERT_FALSE(answers.empty());
    EXPECT_LT(answers[(answers.size() - 1) * 99 / 100], kAnswerWithin) << "the window answered throughout";
    EXPECT_FALSE(playing.game.hasLoaded("libSDL2"));

    const Clock::time_point asked = Clock::now();
    playing.game.signal(SIGTERM);
    ASSERT_TRUE(playing.until([&] { return playing.game.ended(); }) || playing.game.ended());
    EXPECT_LT(std::chrono::duration_cast<Ms>(Clock::now() - asked), kEndWithin);
    EXPECT_TRUE(playing.game.endedCleanly()) << playing.game.howItEnded();
}

} // namespace kalvon
