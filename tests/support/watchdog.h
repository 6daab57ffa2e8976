#pragma once
// A hard bound on calls that might block for ever (an open of a FIFO without a writer, a read
// that never ends): while a Watchdog lives, the calls must return within its bound, or the test
// program ends at once with a message, so the hang fails the test instead of stalling the suite.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace kalvon::testing {

class Watchdog {
public:
    // Far beyond what the calls take on a loaded machine: only a hang reaches it.
    static constexpr std::chrono::seconds kGenerousBound{ 60 };

    explicit Watchdog(std::string what, std::chrono::milliseconds bound = kGenerousBound)
        : m_what(std::move(what))
        , m_thread([this, bound] { watch(bound); })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_returned = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(std::chrono::milliseconds bound)
    {
        std::unique_lock lock(m_mutex);
        if (m_changed.wait_for(lock, bound, [this] { return m_returned; }))
            return;
        std::fprintf(stderr, "FAILED: %s did not return within %lld s: it hangs\n", m_what.c_str(),
            static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(bound).count()));
        std::fflush(stderr);
        std::_Exit(1);
    }

    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_returned = false;
    std::thread m_thread; // last: started once the rest is ready
};

} // namespace kalvon::testing
