// A crowd of silent connections, a process apart from the server it crowds, so that the
// server's process is measured alone:
//
//     kalvon_crowd PORT ROUNDS PER_ROUND INTERVAL_MS FIRST_ADDRESS
//
// Every INTERVAL_MS, for ROUNDS rounds, it opens PER_ROUND connections to 127.0.0.1:PORT, each
// from a loopback address never used before (FIRST_ADDRESS and up, skipping those ending in 0
// or 255), and says nothing on them. A connection stays open until the server closes it. After
// each round it prints "round N held H" (H the connections it holds then); it prints "done" and
// ends one interval after the last round, closing what it holds.

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

void raiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The next fresh loopback address after `host` (host order).
uint32_t nextHost(uint32_t host)
{
    do
        ++host;
    while ((host & 0xff) == 0 || (host & 0xff) == 0xff);
    return host;
}

// A silent connection from `host` to the server, on its way; -1 when none could be opened.
int openFrom(uint32_t host, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The local port is chosen at connect, for the whole four-tuple, not at bind.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(host);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0
        || (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes the connections the server has closed, waiting at most until `until`.
void closeEnded(std::vector<int>& held, Steady::time_point until)
{
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(until - Steady::now()).count();
        if (left <= 0)
            return;
        std::vector<pollfd> polled;
        polled.reserve(held.size());
        for (const int fd : held)
            polled.push_back({ fd, POLLIN, 0 });
        if (::poll(polled.data(), polled.size(), static_cast<int>(left)) <= 0)
            continue;
        std::vector<int> still;
        still.reserve(held.size());
        for (const pollfd& p : polled) {
            char byte = 0;
            const bool ended = (p.revents & (POLLHUP | POLLERR))
                || ((p.revents & POLLIN) && ::recv(p.fd, &byte, 1, MSG_DONTWAIT) <= 0);
            if (ended)
                ::close(p.fd);
            else
                still.push_back(p.fd);
        }
        held.swap(still);
    }
}

} // namespace

int main(int argc, char** argv)
{
    in_addr first{};
    if (argc != 6 || ::inet_pton(AF_INET, argv[5], &first) != 1) {
        std::fprintf(stderr, "usage: %s PORT ROUNDS PER_ROUND INTERVAL_MS FIRST_ADDRESS\n", argv[0]);
        return 2;
    }
    const auto port = static_cast<uint16_t>(std::atoi(argv[1]));
    const int rounds = std::atoi(argv[2]);
    const int perRound = std::atoi(argv[3]);
    const std::chrono::milliseconds interval(std::atoi(argv[4]));
    raiseOpenFileLimit();

    std::vector<int> held;
    uint32_t host = ntohl(first.s_addr);
    auto roundStart = Steady::now();
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < perRound; ++i, host = nextHost(host)) {
            if (const int fd = openFrom(host, port); fd >= 0)
                held.push_back(fd);
        }
        std::printf("round %d held %zu\n", round, held.size());
        std::fflush(stdout);
        roundStart += interval;
        closeEnded(held, roundStart);
    }
    for (const int fd : held)
        ::close(fd);
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
