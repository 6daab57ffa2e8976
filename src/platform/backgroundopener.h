#pragma once
// Music files found and opened on threads of their own (MusicOpener), so that a file system that
// never answers holds nothing of the program's: each open and its checks run on a detached thread, and
// its result waits in a queue, which a descriptor (wakeDescriptor) tells the event loop of. An
// open that never ends is left behind: the opener's end does not wait for its thread, and its
// result, whenever it comes, is dropped with the file it opened. At most kMaxUnderWay opens are
// under way at once: a share that holds every open does not gather threads without end.

#include "platform/musicopener.h"

#include <memory>
#include <vector>

namespace kalvon {

class BackgroundOpener final : public MusicOpener {
public:
    static constexpr size_t kMaxUnderWay = 16;

    BackgroundOpener();
    ~BackgroundOpener() override;
    BackgroundOpener(const BackgroundOpener&) = delete;
    BackgroundOpener& operator=(const BackgroundOpener&) = delete;

    bool open(int32_t handle, const FileSource& source) override;
    // Readable while results wait (an eventfd); -1 when none could be made, and then nothing
    // opens.
    int wakeDescriptor() const;
    // The results that came since the last call, in the order they came.
    std::vector<OpenedMusic> take();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace kalvon
