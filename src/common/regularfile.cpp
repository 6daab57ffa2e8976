/*
 * Opens and reads files that must be regular. open turns a path into a read-only descriptor that
 * does not wait, and hands it to adopt, which keeps it only when fstat on that very descriptor
 * reports a regular file. Every read goes through readAt, which uses pread at explicit offsets, so
 * readAll, readStart and a duplicate share no file position. readRegularFile chains open and
 * readAll for callers that want only the bytes.
 */
#include "common/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kalvon {

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& path)
{
    // An empty path is refused before any system call is made.
    if (path.empty())
        return std::nullopt;
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come.
    int fd = -1;
    // An open cut short by a signal is retried rather than taken as a failure.
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return adopt(fd);
}

std::optional<RegularFile> RegularFile::adopt(int fd)
{
    if (fd < 0)
        return std::nullopt;
    // The descriptor is wrapped first so that the destructor closes it on each refusal below.
    RegularFile file(fd);
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return file;
}

std::optional<RegularFile> RegularFile::duplicate() const
{
    // The copy is made close-on-exec, so a program this one starts does not inherit it.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    return RegularFile(fd);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    // Swapping hands this object's old descriptor to `other`, whose destructor then closes it.
    std::swap(m_fd, other.m_fd);
    return *this;
}

int64_t RegularFile::readAt(char* out, size_t count, uintmax_t offset) const
{
    size_t done = 0;
    // The loop is needed because pread may return fewer bytes than asked. A return of 0 is the end
    // of the file, so the count returned can be less than `count`.
    while (done < count) {
        const ssize_t got = ::pread(m_fd, out + done, count - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += size_t(got);
    }
    return int64_t(done);
}

std::optional<uintmax_t> RegularFile::size() const
{
    struct stat status { };
    if (::fstat(m_fd, &status) != 0)
        return std::nullopt;
    // A negative size is reported as 0.
    return uintmax_t(std::max<off_t>(status.st_size, 0));
}

std::optional<std::string> RegularFile::readAll(uintmax_t maxBytes) const
{
    // The size is a hint only: the file may grow or shrink while it is read.
    struct stat status { };
    const uintmax_t expected
        = ::fstat(m_fd, &status) == 0 ? uintmax_t(std::max<off_t>(status.st_size, 0)) : 0;
    // A file already larger than the limit is refused before any memory is taken.
    if (expected > maxBytes)
        return std::nullopt;
    std::string bytes;
    constexpr uintmax_t kPiece = 1 << 16;
    for (;;) {
        // What the size promised and one byte more, which tells that it ends there, then pieces
        // until the end; one byte past the limit tells a file that grew beyond it.
        const uintmax_t goal = std::max<uintmax_t>(expected + 1, bytes.size() + kPiece);
        // For kAnySize, maxBytes + 1 would wrap to 0, so the unbounded case keeps `goal`. Example:
        // a 10-byte file with maxBytes 100 gives goal max(11, 65536) = 65536 and bounded 101. The
        // read returns 10, which is less than 101, so the 10 bytes are returned after one pass.
        const uintmax_t bounded = maxBytes == kAnySize ? goal : std::min(goal, maxBytes + 1);
        const size_t start = bytes.size();
        const size_t wanted = size_t(bounded - start);
        bytes.resize(start + wanted);
        const int64_t got = readAt(bytes.data() + start, wanted, start);
        if (got < 0)
            return std::nullopt;
        bytes.resize(start + size_t(got));
        // This is reached only through the extra byte: a file that grew past the limit while it
        // was read.
        if (bytes.size() > maxBytes)
            return std::nullopt;
        // A short read means the end was reached. A full read may mean more is left, so another
        // piece follows.
        if (size_t(got) < wanted)
            return bytes;
    }
}

std::optional<std::string> RegularFile::readStart(size_t count) const
{
    std::string bytes(count, '\0');
    const int64_t got = readAt(bytes.data(), count, 0);
    if (got < 0)
        return std::nullopt;
    bytes.resize(size_t(got));
    return bytes;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, uintmax_t maxBytes)
{
    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file)
        return std::nullopt;
    return file->readAll(maxBytes);
}

} // namespace kalvon
