#pragma once
// Opening a file that a theme, a TNP file, the settings or the user names: only a regular file is
// opened. A FIFO, a terminal, a device, a socket or a folder is refused as a missing file is,
// since reading one may never end. The open itself cannot block (it does not wait for a FIFO's
// writer), and the kind is judged on the descriptor that was opened, so nothing can put another
// kind of file in its place between the check and the reads.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace kalvon {

class RegularFile {
public:
    // The file opened for reading; nothing when it is missing, cannot be opened or is not a
    // regular file.
    static std::optional<RegularFile> open(const std::filesystem::path& path);
    // The descriptor `fd`, which it takes (one passed by another process); nothing, and `fd`
    // closed, when it is no descriptor of a regular file.
    static std::optional<RegularFile> adopt(int fd);

    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The open descriptor, which stays this object's.
    int descriptor() const { return m_fd; }
    // A second descriptor of the same open file (no file-system call: it cannot wait); nothing
    // when none can be made.
    std::optional<RegularFile> duplicate() const;
    // The file's size as it is now; nothing when it cannot be told.
    std::optional<uintmax_t> size() const;
    // The whole file from its start, or nothing when a read fails or it holds more than
    // `maxBytes`. Reads by offset, so the descriptor's own place is not moved.
    std::optional<std::string> readAll(uintmax_t maxBytes) const;
    // At most `count` bytes from the start (fewer when the file is shorter); nothing when a read
    // fails.
    std::optional<std::string> readStart(size_t count) const;

private:
    explicit RegularFile(int fd)
        : m_fd(fd)
    {
    }
    // Up to `count` bytes from `offset` into `out`; the count read, or -1 on a failure.
    int64_t readAt(char* out, size_t count, uintmax_t offset) const;

    int m_fd = -1;
};

inline constexpr uintmax_t kAnySize = std::numeric_limits<uintmax_t>::max();

// The whole of a regular file, or nothing when it is missing, not a regular file, larger than
// `maxBytes` or cannot be read. Every reader states its bound: a file far larger than any of its
// kind is refused before it fills the memory (a link to /dev/zero is no regular file, but a huge
// regular file can be one).
std::optional<std::string> readRegularFile(const std::filesystem::path& path, uintmax_t maxBytes);

} // namespace kalvon
