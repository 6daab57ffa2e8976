#pragma once
// Writing a file whole: the bytes go to a temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the old one. A failure at any step leaves the
// old file as it was and removes the temporary file. The new file keeps the old one's owner and
// permission bits. The temporary file is locked while it is written, so a later start can tell
// one left behind from one being written.
//
// Only a regular file, or a name where there is no file yet, is replaced. A link is written
// through to the end of its chain (the link stays a link) when that is such a file or such a
// name; a link to anything else (people link a program's settings to /dev/null to keep it from
// saving them), and a folder, FIFO, device or socket in the file's own place, is left alone: the
// write is skipped and says so.

#include "common/systemmessage.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kalvon {

struct AtomicWriteResult {
    bool ok = false;
    SystemMessage error; // the system's message when not ok
    // Not written because the name is no regular file (see above); ok is false.
    bool leftAlone = false;

    // The write went wrong. A file the program keeps by itself (settings, ban list, high scores)
    // that was left alone is not written, as whoever linked it away wanted: no failure of those.
    bool failed() const { return !ok && !leftAlone; }
};

[[nodiscard]] AtomicWriteResult writeFileAtomically(
    const std::filesystem::path& file, std::string_view bytes);

// The same for a file a program keeps by itself and writes at every end (the settings, the ban
// list): a file that holds these very bytes already is not written again. An end that changed
// nothing then does not wait for the disk, where a flush takes seconds while other programs
// write much (and the file keeps its time of change).
[[nodiscard]] AtomicWriteResult writeFileIfChanged(const std::filesystem::path& file, std::string_view bytes);

// A temporary file this writer leaves behind only when the program is killed mid-write. At
// start a program removes those of its own files: ".<name>.XXXXXX" beside `file` (six letters
// or digits), a plain file of this user, unchanged for at least `minAge` and not locked (a
// write in progress holds a lock on its temporary file). Returns how many were removed.
inline constexpr std::chrono::seconds kStaleTemporaryAge{ 60 };
int removeStaleTemporaries(
    const std::filesystem::path& file, std::chrono::seconds minAge = kStaleTemporaryAge);

// Test seam: when set, called before each step ("open", "write", "sync", "rename"); returning
// false makes that step fail as a full disk would. Tests restore it to nullptr.
using AtomicWriteFault = std::function<bool(std::string_view step)>;
void setAtomicWriteFaultForTesting(AtomicWriteFault fault);

} // namespace kalvon
