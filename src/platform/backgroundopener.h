#pragma once
// Music files opened and sound effects' files found on threads of their own (MusicOpener,
// SoundFinder), so that a file system that never answers holds nothing of the program's: each
// open or search and its checks run on a detached thread, and its result waits in a queue, which
// a descriptor (wakeDescriptor) tells the event loop of. A call that never ends is left behind:
// the opener's end does not wait for its thread, and its result, whenever it comes, is dropped
// with the file it opened. At most kMaxUnderWay opens and searches are under way at once: a share
// that holds every call does not gather threads without end.

#include "platform/musicopener.h"
#include "platform/soundfinder.h"

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace kalvon {

class BackgroundOpener final : public MusicOpener, public SoundFinder {
public:
    static constexpr size_t kMaxUnderWay = 16;
    using Result = std::variant<OpenedMusic, FoundSound>;

    BackgroundOpener();
    ~BackgroundOpener() override;
    BackgroundOpener(const BackgroundOpener&) = delete;
    BackgroundOpener& operator=(const BackgroundOpener&) = delete;

    bool open(int32_t handle, const FileSource& source) override;
    bool find(uint32_t serial, const FileSource& source) override;
    // Readable while results wait (an eventfd); -1 when none could be made, and then nothing
    // opens.
    int wakeDescriptor() const;
    // The results that came since the last call, in the order they came.
    std::vector<Result> take();

    struct Shared;

private:
    // Runs `work` on a thread of its own; false when it cannot be started now.
    bool start(std::function<Result()> work);

    std::shared_ptr<Shared> m_shared;
};

} // namespace kalvon
