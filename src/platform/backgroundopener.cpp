/*
 * Runs each music open or sound search on a detached thread, and hands the results back through a
 * queue and an eventfd. Each thread holds its own reference to the shared state, so that state
 * outlives the opener while any thread still runs. start counts a call as under way before its
 * thread exists, and tell uncounts it, so the limit holds across threads. A finished thread pushes
 * its result under the mutex and writes to the eventfd; take drains the queue and the counter
 * together. The destructor only marks the state unwanted, so later results are dropped.
 */
#include "platform/backgroundopener.h"

#include <cerrno>
#include <cstdint>
#include <deque>
#include <mutex>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kalvon {

// What the opener and its threads share; the last of them to let go closes the descriptor, so a
// thread that comes back after the opener ended never writes to a descriptor reused meanwhile.
struct BackgroundOpener::Shared {
    std::mutex mutex;
    std::deque<BackgroundOpener::Result> done;
    size_t underWay = 0;
    bool wanted = true; // the opener is there to take results
    int wake = -1;

    Shared()
        : wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }
    ~Shared()
    {
        if (wake >= 0)
            ::close(wake);
    }
};

namespace {

void tell(BackgroundOpener::Shared& shared, BackgroundOpener::Result result)
{
    const std::lock_guard lock(shared.mutex);
    // The count drops even after the opener has gone, so it stays exact for every holder of the
    // state.
    --shared.underWay;
    if (!shared.wanted)
        return;
    shared.done.push_back(std::move(result));
    // The eventfd adds each value written to its counter, so one write for each result keeps the
    // descriptor readable until take reads it; without the semaphore flag, that read returns the
    // whole count and resets it to zero.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(shared.wake, &one, sizeof one);
}

} // namespace

BackgroundOpener::BackgroundOpener()
    : m_shared(std::make_shared<Shared>())
{
}

BackgroundOpener::~BackgroundOpener()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->wanted = false;
    m_shared->done.clear();
}

bool BackgroundOpener::open(int32_t handle, const FileSource& source)
{
    return start([handle, source] { return Result(openMusic(handle, source)); });
}

bool BackgroundOpener::find(uint32_t serial, const FileSource& source)
{
    return start([serial, source] { return Result(findSound(serial, source)); });
}

bool BackgroundOpener::start(std::function<Result()> work)
{
    {
        const std::lock_guard lock(m_shared->mutex);
        // A failed eventfd leaves wake below zero, and then nothing starts, because no result
        // could be signalled.
        if (m_shared->wake < 0 || m_shared->underWay >= kMaxUnderWay)
            return false;
        // The call is counted before its thread exists, so a burst of calls cannot pass
        // kMaxUnderWay while their threads are still starting.
        ++m_shared->underWay;
    }
    try {
        std::thread([shared = m_shared, work = std::move(work)] { tell(*shared, work()); }).detach();
    } catch (const std::system_error&) {
        const std::lock_guard lock(m_shared->mutex);
        --m_shared->underWay;
        return false;
    }
    return true;
}

int BackgroundOpener::wakeDescriptor() const
{
    return m_shared->wake;
}

std::vector<BackgroundOpener::Result> BackgroundOpener::take()
{
    const std::lock_guard lock(m_shared->mutex);
    uint64_t count = 0;
    // The read is done under the lock, so a result pushed after it writes again and leaves the
    // descriptor readable; the descriptor is nonblocking, so with nothing written the read just
    // fails.
    [[maybe_unused]] const ssize_t read = ::read(m_shared->wake, &count, sizeof count);
    std::vector<Result> taken;
    for (Result& result : m_shared->done)
        taken.push_back(std::move(result));
    m_shared->done.clear();
    return taken;
}

} // namespace kalvon
