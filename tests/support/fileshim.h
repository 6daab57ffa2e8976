#pragma once
// The file shim (support/fileshim/fileshim.cpp) as a test sets it up for a child program: the
// environment that preloads it and names the file, how long its opens, reads and stats wait, and
// the log of each open, stat and read of it and by whom, read back.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kalvon::testing {

struct FileShim {
    std::filesystem::path file; // its full path
    int openMs = 0; // each open of it waits this long
    int openErrno = 0; // and then fails with this error (0: it opens)
    int readMs = 0; // each read of it waits this long
    int statMs = 0; // each stat of it by its name waits this long
    std::filesystem::path log; // where each open and read of it is logged

    // The child's variables: the shim preloaded after what is preloaded already. A program built
    // with the address sanitizer wants its runtime first, and is told that the shim before it is
    // meant.
    std::vector<std::pair<std::string, std::string>> environment() const
    {
        const auto after = [](const char* name, const std::string& more, char separator) {
            const char* before = std::getenv(name);
            return before && *before ? std::string(before) + separator + more : more;
        };
        return { { "LD_PRELOAD", after("LD_PRELOAD", KALVON_FILESHIM, ':') },
            { "ASAN_OPTIONS", after("ASAN_OPTIONS", "verify_asan_link_order=0", ':') },
            { "KALVON_FILESHIM_FILE", file.string() }, { "KALVON_FILESHIM_OPEN_MS", std::to_string(openMs) },
            { "KALVON_FILESHIM_OPEN_ERRNO", std::to_string(openErrno) },
            { "KALVON_FILESHIM_READ_MS", std::to_string(readMs) },
            { "KALVON_FILESHIM_STAT_MS", std::to_string(statMs) }, { "KALVON_FILESHIM_LOG", log.string() } };
    }

    // One line of the log: which process began which call on the file ("open", "stat", "read",
    // "pread", "readv", "preadv", "mmap").
    struct Access {
        pid_t pid = 0;
        std::string call;
    };

    // The log as it is now.
    std::vector<Access> accesses() const
    {
        std::vector<Access> all;
        std::ifstream in(log);
        for (Access access; in >> access.pid >> access.call;)
            all.push_back(access);
        return all;
    }

    // The processes that have begun `call` ("open", "stat", ...) on the file, in the order they
    // did, once for each call.
    std::vector<pid_t> begunBy(const std::string& call) const
    {
        std::vector<pid_t> pids;
        for (const Access& access : accesses()) {
            if (access.call == call)
                pids.push_back(access.pid);
        }
        return pids;
    }

    // `pid` has begun an open of the file.
    bool openBegunBy(pid_t pid) const
    {
        const std::vector<pid_t> pids = begunBy("open");
        return std::find(pids.begin(), pids.end(), pid) != pids.end();
    }

    // The reads among them (every call but the open and the stat).
    std::vector<Access> reads() const
    {
        std::vector<Access> found;
        for (const Access& access : accesses()) {
            if (access.call != "open" && access.call != "stat")
                found.push_back(access);
        }
        return found;
    }
};

} // namespace kalvon::testing
