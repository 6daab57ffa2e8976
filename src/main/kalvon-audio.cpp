// The audio program: the one SDL audio device of the game or the theme editor that started it,
// with its music and sound effects, in a process of its own, so that a music file that crashes
// or stalls a decoder ends or stalls only this program. Its parent passes it one end of a
// socket pair and its own process id:
//
//     kalvon-audio SOCKET PARENT
//
// It ends with its parent: when the socket closes, and at once if the parent dies. It limits
// itself before it reads a request: no program it could start gains a privilege, its address
// space is bounded, and when memory runs out the kernel ends it before its parent (not before
// every other program).

#include "audio/audioprogram.h"
#include "common/music/audiofile.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

// Sanitizers reserve terabytes of address space for their own bookkeeping.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KALVON_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KALVON_SANITIZED 1
#endif
#endif

namespace {

// The address space it may take (see kMaxAudioAddressSpaceBytes): a decoder gone wrong meets
// it and ends this program alone.
constexpr rlim_t kAddressSpaceBytes = kalvon::kMaxAudioAddressSpaceBytes;

// Added to the kernel's out-of-memory score of this program (0 for the game).
constexpr char kOutOfMemoryScore[] = "200";

void limitItself()
{
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
#ifndef KALVON_SANITIZED
    rlimit bound{};
    if (::getrlimit(RLIMIT_AS, &bound) == 0) {
        bound.rlim_max = std::min(bound.rlim_max, kAddressSpaceBytes);
        bound.rlim_cur = bound.rlim_max;
        ::setrlimit(RLIMIT_AS, &bound);
    }
#endif
    // When memory runs out, the kernel ends it before its parent, which loads its music again in a
    // fresh one, but not before every other program: it is what the user hears, ranked as desktops
    // rank such a process (Android's "perceptible" processes, a browser's page in view: 200 to
    // 300). The kernel's score is the share of memory a process holds, in thousandths, plus this:
    // a program that holds a fifth of the memory more than it ranks before it, so the one that
    // ran the memory out is ended first, and this one, holding little, is left alone.
    const int score = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (score >= 0) {
        [[maybe_unused]] const ssize_t written
            = ::write(score, kOutOfMemoryScore, sizeof kOutOfMemoryScore - 1);
        ::close(score);
    }
}

bool number(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    int socket = -1;
    int parent = 0;
    if (argc != 3 || !number(argv[1], socket) || !number(argv[2], parent) || socket < 0) {
        std::fprintf(stderr, "usage: kalvon-audio SOCKET PARENT\n");
        return 2;
    }
    // Killed with its parent; a parent gone before this was asked is not waited for.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        return 0;
    // Nothing of its parent's but the standard streams and the socket: a descriptor the parent
    // forgot to keep to itself (a listening socket, a file) is not held open here.
    if (socket > STDERR_FILENO + 1)
        ::close_range(STDERR_FILENO + 1, unsigned(socket) - 1, 0);
    ::close_range(unsigned(socket) + 1, ~0U, 0);
    limitItself();
    return kalvon::runAudioProgram(socket);
}
