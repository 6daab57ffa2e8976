#pragma once
// Writing a file whole: the bytes go to a temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the old one. A failure at any step leaves the
// old file as it was and removes the temporary file. The new file keeps the old one's owner and
// permission bits; a link is written through to the file it names. The temporary file is locked
// while it is written, so a later start can tell one left behind from one being written.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kalvon {

struct AtomicWriteResult {
    bool ok = false;
    std::string error; // the system's message when not ok
};

[[nodiscard]] AtomicWriteResult writeFileAtomically(
    const std::filesystem::path& file, std::string_view bytes);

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
