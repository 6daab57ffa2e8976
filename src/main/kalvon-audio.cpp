// The audio program: the one SDL audio device of the game or the theme editor that started it,
// with its music and sound effects, in a process of its own, so that a music file that crashes
// or stalls a decoder ends or stalls only this program. Its parent passes it one end of a
// socket pair and its own process id:
//
//     kalvon-audio SOCKET PARENT
//
// It ends with its parent: when the socket closes, and at once if the parent dies.

#include "audio/audioprogram.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <linux/close_range.h>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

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
    return kalvon::runAudioProgram(socket);
}
