#pragma once
// A live program (livegame.h) pinged through its event loop while a test drives it: from the
// moment its event loop first answers, a "ping N" goes out every 50 ms and each "pong N"'s round
// trip is kept (one never answered counts as the time it has waited); its message boxes and the
// script's other lines are kept; keys may be pressed in turn every 200 ms. One loop steps it;
// every wait is for an event under the generous bound.

#include "support/livegame.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <vector>

namespace kalvon::testing {

class PingedProgram {
public:
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::milliseconds;

    static constexpr Ms kPingEvery{ 50 };
    static constexpr Ms kKeyEvery{ 200 };
    static constexpr Ms kGenerous{ ChildProgram::kGenerousMs };

    // `program` is started, with "listen" early in its script.
    explicit PingedProgram(LiveGame& program)
        : m_program(program)
    {
    }

    // Steps until `done` holds; false when the program ended first or the generous bound passed.
    template <typename Done> bool until(Done done)
    {
        const Clock::time_point deadline = Clock::now() + kGenerous;
        while (!done()) {
            if (Clock::now() > deadline || m_program.ended())
                return done();
            std::vector<pollfd> fds;
            for (int fd : m_program.inputs())
                fds.push_back({ fd, POLLIN, 0 });
            ::poll(fds.data(), fds.size(), 5);
            step();
        }
        return true;
    }

    // Steps for `time`; false when the program ended meanwhile.
    bool playFor(Ms time)
    {
        const Clock::time_point end = Clock::now() + time;
        until([&] { return Clock::now() >= end; });
        return !m_program.ended();
    }

    // From now on `keys` are pressed in turn, one every 200 ms.
    void pressKeys(std::vector<std::string> keys)
    {
        m_keys = std::move(keys);
        m_nextKey = 0;
    }

    // The script printed `line`.
    bool said(const std::string& line) const { return m_said.contains(line); }
    const std::vector<std::string>& boxes() const { return m_boxes; }

    // The round trips, shortest first.
    std::vector<Ms> answers() const
    {
        std::vector<Ms> all = m_answers;
        for (const auto& [serial, sent] : m_pings)
            all.push_back(std::chrono::duration_cast<Ms>(Clock::now() - sent));
        std::sort(all.begin(), all.end());
        return all;
    }
    // The round trip that `percent` per cent of them take at most (0 ms when there is none).
    Ms percentileAnswer(size_t percent) const
    {
        const std::vector<Ms> all = answers();
        return all.empty() ? Ms(0) : all[(all.size() - 1) * percent / 100];
    }
    Ms slowestAnswer() const { return percentileAnswer(100); }
    // "N answers: median M ms, 99th percentile P ms, slowest S ms".
    std::string answerFigures() const
    {
        const auto ms = [](Ms time) { return std::to_string(time.count()) + " ms"; };
        return std::to_string(answers().size()) + " answers: median " + ms(percentileAnswer(50))
            + ", 99th percentile " + ms(percentileAnswer(99)) + ", slowest " + ms(slowestAnswer());
    }

    // Sends SIGTERM and waits for the end, still pinging: how long it took; nothing when it did
    // not end within the generous bound.
    std::optional<Ms> terminate()
    {
        const Clock::time_point asked = Clock::now();
        m_program.signal(SIGTERM);
        if (!until([&] { return m_program.ended(); }))
            return std::nullopt;
        // Pings it could no longer answer were not the window's to answer.
        m_pings.clear();
        return std::chrono::duration_cast<Ms>(Clock::now() - asked);
    }

private:
    void step()
    {
        const Clock::time_point now = Clock::now();
        for (const std::string& line : m_program.lines()) {
            if (line.starts_with("box: "))
                m_boxes.push_back(line.substr(5));
            else if (line.starts_with("pong "))
                answered(std::stoi(line.substr(5)), now);
            else
                m_said.insert(line);
        }
        if (m_program.ended())
            return;
        // The first ping waits for the event loop to run at all; the timed ones follow it.
        if (!m_answering) {
            if (!m_askedFirst)
                m_program.send("ping 0");
            m_askedFirst = true;
            return;
        }
        if (now >= m_nextPing) {
            m_pings[++m_serial] = now;
            m_program.send("ping " + std::to_string(m_serial));
            m_nextPing = now + kPingEvery;
        }
        if (!m_keys.empty() && now >= m_nextKeyAt) {
            m_program.send("key " + m_keys[m_nextKey++ % m_keys.size()]);
            m_nextKeyAt = now + kKeyEvery;
        }
    }

    void answered(int serial, Clock::time_point now)
    {
        if (serial == 0) {
            m_answering = true;
            return;
        }
        const auto sent = m_pings.find(serial);
        if (sent == m_pings.end())
            return;
        m_answers.push_back(std::chrono::duration_cast<Ms>(now - sent->second));
        m_pings.erase(sent);
    }

    LiveGame& m_program;
    bool m_askedFirst = false;
    bool m_answering = false;
    std::map<int, Clock::time_point> m_pings;
    std::vector<Ms> m_answers;
    int m_serial = 0;
    Clock::time_point m_nextPing;
    std::vector<std::string> m_keys;
    size_t m_nextKey = 0;
    Clock::time_point m_nextKeyAt;
    std::vector<std::string> m_boxes;
    std::set<std::string> m_said;
};

} // namespace kalvon::testing
