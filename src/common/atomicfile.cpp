#include "common/atomicfile.h"

#include "common/regularfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kalvon {

namespace {

AtomicWriteFault& faultHook()
{
    static AtomicWriteFault hook;
    return hook;
}

// False (with errno set as a full disk sets it) when the test seam fails this step.
bool stepAllowed(std::string_view step)
{
    if (faultHook() && !faultHook()(step)) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// The links a chain may pass through before it counts as a loop (the system's own limit).
constexpr int kMaxLinks = 40;

// What a write of a name replaces: the name itself, or for a link the file at the end of its
// chain, which stays a link. Only a regular file, or a name where nothing is yet, is replaced;
// any other kind of file (a folder, a FIFO, a device, a socket) and a link loop are left alone,
// and `refusal` says why.
struct WriteTarget {
    fs::path place;
    std::string refusal;
};

WriteTarget writeTarget(const fs::path& file)
{
    fs::path place = file;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat found { };
        // A name that cannot be looked at is tried: the write then fails with the system's word.
        if (::lstat(place.c_str(), &found) != 0 || S_ISREG(found.st_mode))
            return { place, {} };
        if (S_ISDIR(found.st_mode))
            return { place, std::strerror(EISDIR) };
        if (!S_ISLNK(found.st_mode))
            return { place, "Not a regular file" };
        std::error_code error;
        const fs::path next = fs::read_symlink(place, error);
        if (error)
            return { place, error.message() };
        place = next.is_absolute() ? next : place.parent_path() / next;
    }
    return { place, std::strerror(ELOOP) };
}

constexpr std::string_view kTempAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTempSuffixLength = 6;

std::string tempPrefix(const fs::path& file)
{
    return "." + file.filename().string() + ".";
}

// A name this writer gives the temporaries of `file`.
bool isTempNameOf(const fs::path& file, const std::string& name)
{
    const std::string prefix = tempPrefix(file);
    return name.size() == prefix.size() + kTempSuffixLength && name.starts_with(prefix)
        && name.find_first_not_of(kTempAlphabet, prefix.size()) == std::string::npos;
}

// A new file ".<name>.XXXXXX" beside `file`, created with the usual 0666 less the umask and
// locked while it is written.
int createTempBeside(const fs::path& file, std::string& tempPath)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = tempPrefix(file);
        for (size_t i = 0; i < kTempSuffixLength; ++i)
            name.push_back(kTempAlphabet[random() % kTempAlphabet.size()]);
        const std::string candidate = (file.parent_path() / name).string();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            tempPath = candidate;
            // The lock goes with the descriptor; without lock support the age alone protects it.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The replacement keeps the old file's owner and permission bits, so that a program run by
// root does not take a user's settings file away from them. Best effort: failing to copy them
// loses no data.
void copyOwnerAndMode(const fs::path& oldFile, int fd)
{
    struct stat old { };
    if (::stat(oldFile.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    struct stat fresh { };
    if (::fstat(fd, &fresh) == 0 && (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid)) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; others keep the file as their own.
        }
    }
    // After the owner: changing the owner may clear set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        // The file keeps the umask's bits.
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. The new file is in place whatever this says, so a failure
// here is not reported: the old file is gone and "failed" would be a lie.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicWriteResult writeFileAtomically(const fs::path& file, std::string_view bytes)
{
    const WriteTarget replaced = writeTarget(file);
    if (!replaced.refusal.empty())
        return { false, { replaced.refusal }, true };
    const fs::path& target = replaced.place;
    std::string tempPath;
    int fd = -1;
    const auto fail = [&] {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (!tempPath.empty())
            ::unlink(tempPath.c_str());
        return AtomicWriteResult{ false, { std::strerror(error) } };
    };

    if (!stepAllowed("open") || (fd = createTempBeside(target, tempPath)) < 0)
        return fail();
    copyOwnerAndMode(target, fd);
    if (!stepAllowed("write") || !writeAll(fd, bytes))
        return fail();
    if (!stepAllowed("sync") || ::fsync(fd) != 0)
        return fail();
    const int written = fd;
    fd = -1;
    // close() can report a delayed write error (network file systems do).
    if (::close(written) != 0)
        return fail();
    if (!stepAllowed("rename") || ::rename(tempPath.c_str(), target.c_str()) != 0)
        return fail();
    syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return { true, {} };
}

AtomicWriteResult writeFileIfChanged(const fs::path& file, std::string_view bytes)
{
    const WriteTarget replaced = writeTarget(file);
    if (replaced.refusal.empty()) {
        const std::optional<std::string> held = readRegularFile(replaced.place, bytes.size());
        if (held && *held == bytes)
            return { true, {} };
    }
    return writeFileAtomically(file, bytes);
}

int removeStaleTemporaries(const fs::path& file, std::chrono::seconds minAge)
{
    const WriteTarget replaced = writeTarget(file);
    if (!replaced.refusal.empty())
        return 0;
    const fs::path& target = replaced.place;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return 0;
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    for (const fs::directory_entry& entry : entries) {
        if (!isTempNameOf(target, entry.path().filename().string()))
            continue;
        // Opened without following a link, then judged by what was opened.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened { };
        struct stat named { };
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && opened.st_uid == ::geteuid()
            && now - std::chrono::system_clock::from_time_t(opened.st_mtime) >= minAge
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(entry.path().c_str(), &named) == 0
            && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
        if (stale && ::unlink(entry.path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

void setAtomicWriteFaultForTesting(AtomicWriteFault fault)
{
    faultHook() = std::move(fault);
}

} // namespace kalvon
