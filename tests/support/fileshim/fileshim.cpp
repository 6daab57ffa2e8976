// A file that answers as a hung network share does, for tests of real programs: preloaded into a
// child program (LD_PRELOAD, fileshim.h sets it up), it makes every open of one file wait, and
// may make its reads wait too, and it logs which process read that file. Set up by the
// environment:
//   KALVON_FILESHIM_FILE     the file: a full path (opens of that path), or a bare file name
//                            (opens of any path that ends in it)
//   KALVON_FILESHIM_OPEN_MS  each open of it waits this long before it is done (an NFS hard
//                            mount, an SMB share whose server went away, a FUSE file)
//   KALVON_FILESHIM_OPEN_ERRNO  and then fails with this error number (none: it opens)
//   KALVON_FILESHIM_READ_MS  each read of it waits this long first
//   KALVON_FILESHIM_STAT_MS  each stat of it by its name (stat, lstat, fstatat, statx) waits
//                            this long first, as a share's does once its cached attributes age
//   KALVON_FILESHIM_LOG      a line "PID CALL" is appended here at the start of each open of it,
//                            each stat of it ("stat") and each read of it (read, pread, readv,
//                            preadv, mmap)
// A read is the file's when the descriptor is of the same file (st_dev and st_ino), however it
// came: duplicated, inherited or passed over a socket. The file is known by its full path from
// the start (when it exists then) and by every open of it. Waits are not cut short by signals, as
// a hard mount's are not. The real calls are reached through dlsym(RTLD_NEXT), and the log is
// written with raw system calls, so nothing here calls itself. No Qt, no allocation on the way.

// The calls are defined here under their own names, not as the fortified or 64-bit redirections.
#undef _FORTIFY_SOURCE
#undef _FILE_OFFSET_BITS

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr size_t kPathMax = 4096;

struct Settings {
    char file[kPathMax] = {};
    bool byName = false;
    long openMs = 0;
    int openErrno = 0;
    long readMs = 0;
    long statMs = 0;
    char log[kPathMax] = {};
};

Settings settings;
std::atomic<bool> ready{ false };
// The file's identity, once known; 0 in both while it is not.
std::atomic<uint64_t> watchedDevice{ 0 };
std::atomic<uint64_t> watchedInode{ 0 };

void copyVariable(const char* name, char (&to)[kPathMax])
{
    const char* value = std::getenv(name);
    if (value && std::strlen(value) < kPathMax)
        std::strcpy(to, value);
}

long numberVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

void remember(const struct stat& status)
{
    watchedDevice.store(uint64_t(status.st_dev));
    watchedInode.store(uint64_t(status.st_ino));
}

__attribute__((constructor)) void setUp()
{
    copyVariable("KALVON_FILESHIM_FILE", settings.file);
    copyVariable("KALVON_FILESHIM_LOG", settings.log);
    settings.openMs = numberVariable("KALVON_FILESHIM_OPEN_MS");
    settings.openErrno = int(numberVariable("KALVON_FILESHIM_OPEN_ERRNO"));
    settings.readMs = numberVariable("KALVON_FILESHIM_READ_MS");
    settings.statMs = numberVariable("KALVON_FILESHIM_STAT_MS");
    settings.byName = settings.file[0] != '\0' && !std::strchr(settings.file, '/');
    struct stat status { };
    if (!settings.byName && settings.file[0] != '\0' && ::stat(settings.file, &status) == 0)
        remember(status);
    ready.store(true);
}

template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The real function `name` of the type of `ours`, looked up once.
#define REAL(ours)                                                                                           \
    ([] {                                                                                                    \
        static const auto function = real<decltype(&ours)>(#ours);                                           \
        return function;                                                                                     \
    }())

bool namesWatched(const char* path)
{
    if (!ready.load() || !path || settings.file[0] == '\0')
        return false;
    if (!settings.byName) {
        if (path[0] == '/')
            return std::strcmp(path, settings.file) == 0;
        // A name relative to the working folder (the game works in its own folder).
        char full[kPathMax];
        if (!::getcwd(full, sizeof full))
            return false;
        const size_t folder = std::strlen(full);
        return std::strncmp(full, settings.file, folder) == 0 && settings.file[folder] == '/'
            && std::strcmp(settings.file + folder + 1, path) == 0;
    }
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, settings.file) == 0;
}

bool isWatched(int fd)
{
    if (!ready.load() || fd < 0 || watchedInode.load() == 0)
        return false;
    struct stat status { };
    return ::fstat(fd, &status) == 0 && uint64_t(status.st_dev) == watchedDevice.load()
        && uint64_t(status.st_ino) == watchedInode.load();
}

// Waits `ms` milliseconds whatever signal comes meanwhile.
void wait(long ms)
{
    timespec left{ ms / 1000, (ms % 1000) * 1000000 };
    while (ms > 0 && ::syscall(SYS_nanosleep, &left, &left) != 0 && errno == EINTR) { }
}

// Appends "PID CALL\n" to the log: opened, written and closed by system calls of its own each
// time, so no descriptor of the program is ever taken for it.
void log(const char* call)
{
    if (settings.log[0] == '\0')
        return;
    const int saved = errno;
    char line[128];
    char digits[24];
    size_t count = 0;
    for (long pid = long(::syscall(SYS_getpid)); pid > 0 || count == 0; pid /= 10)
        digits[count++] = char('0' + pid % 10);
    size_t at = 0;
    while (count > 0)
        line[at++] = digits[--count];
    line[at++] = ' ';
    for (const char* c = call; *c && at < sizeof line - 1; ++c)
        line[at++] = *c;
    line[at++] = '\n';
    const long fd
        = ::syscall(SYS_openat, AT_FDCWD, settings.log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const long written = ::syscall(SYS_write, fd, line, at);
        ::syscall(SYS_close, fd);
    }
    errno = saved;
}

// Before an open of `path`: logged and held when it is the watched file's; true when it is then
// to fail (errno set).
bool beforeOpen(const char* path)
{
    if (!namesWatched(path))
        return false;
    log("open");
    wait(settings.openMs);
    errno = settings.openErrno;
    return settings.openErrno != 0;
}

// After the open of `path` gave `fd`: the file is known by it from now on.
int afterOpen(const char* path, int fd)
{
    if (fd >= 0 && namesWatched(path)) {
        const int saved = errno;
        struct stat status { };
        if (::fstat(fd, &status) == 0)
            remember(status);
        errno = saved;
    }
    return fd;
}

// Before a read of `fd` by `call`: logged and held when it is the watched file's.
void beforeRead(int fd, const char* call)
{
    if (!isWatched(fd))
        return;
    log(call);
    wait(settings.readMs);
}

// Before a stat of `path` by `call`: logged and held when it names the watched file.
void beforeStat(const char* path, const char* call)
{
    if (!namesWatched(path))
        return;
    log(call);
    wait(settings.statMs);
}

bool takesMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

extern "C" {

// The open calls, and the ones fortified builds call (which take no mode).
#define OPEN_WITH_MODE(name)                                                                                 \
    int name(const char* path, int flags, ...)                                                               \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if (takesMode(flags)) {                                                                              \
            va_list arguments;                                                                               \
            va_start(arguments, flags);                                                                      \
            mode = mode_t(va_arg(arguments, int));                                                           \
            va_end(arguments);                                                                               \
        }                                                                                                    \
        if (beforeOpen(path))                                                                                \
            return -1;                                                                                       \
        return afterOpen(path, REAL(name)(path, flags, mode));                                               \
    }
#define OPENAT_WITH_MODE(name)                                                                               \
    int name(int folder, const char* path, int flags, ...)                                                   \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if (takesMode(flags)) {                                                                              \
            va_list arguments;                                                                               \
            va_start(arguments, flags);                                                                      \
            mode = mode_t(va_arg(arguments, int));                                                           \
            va_end(arguments);                                                                               \
        }                                                                                                    \
        if (beforeOpen(path))                                                                                \
            return -1;                                                                                       \
        return afterOpen(path, REAL(name)(folder, path, flags, mode));                                       \
    }
#define OPEN_FORTIFIED(name)                                                                                 \
    int name(const char* path, int flags)                                                                    \
    {                                                                                                        \
        if (beforeOpen(path))                                                                                \
            return -1;                                                                                       \
        return afterOpen(path, REAL(name)(path, flags));                                                     \
    }
#define OPENAT_FORTIFIED(name)                                                                               \
    int name(int folder, const char* path, int flags)                                                        \
    {                                                                                                        \
        if (beforeOpen(path))                                                                                \
            return -1;                                                                                       \
        return afterOpen(path, REAL(name)(folder, path, flags));                                             \
    }

OPEN_WITH_MODE(open)
OPEN_WITH_MODE(open64)
OPENAT_WITH_MODE(openat)
OPENAT_WITH_MODE(openat64)
OPEN_FORTIFIED(__open_2)
OPEN_FORTIFIED(__open64_2)
OPENAT_FORTIFIED(__openat_2)
OPENAT_FORTIFIED(__openat64_2)

ssize_t read(int fd, void* buffer, size_t count)
{
    beforeRead(fd, "read");
    return REAL(read)(fd, buffer, count);
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t size)
{
    beforeRead(fd, "read");
    return REAL(__read_chk)(fd, buffer, count, size);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    beforeRead(fd, "pread");
    return REAL(pread)(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset)
{
    beforeRead(fd, "pread");
    return REAL(pread64)(fd, buffer, count, offset);
}

ssize_t __pread_chk(int fd, void* buffer, size_t count, off_t offset, size_t size)
{
    beforeRead(fd, "pread");
    return REAL(__pread_chk)(fd, buffer, count, offset, size);
}

ssize_t __pread64_chk(int fd, void* buffer, size_t count, off64_t offset, size_t size)
{
    beforeRead(fd, "pread");
    return REAL(__pread64_chk)(fd, buffer, count, offset, size);
}

ssize_t readv(int fd, const iovec* pieces, int count)
{
    beforeRead(fd, "readv");
    return REAL(readv)(fd, pieces, count);
}

ssize_t preadv(int fd, const iovec* pieces, int count, off_t offset)
{
    beforeRead(fd, "preadv");
    return REAL(preadv)(fd, pieces, count, offset);
}

ssize_t preadv64(int fd, const iovec* pieces, int count, off64_t offset)
{
    beforeRead(fd, "preadv");
    return REAL(preadv64)(fd, pieces, count, offset);
}

ssize_t preadv2(int fd, const iovec* pieces, int count, off_t offset, int flags)
{
    beforeRead(fd, "preadv");
    return REAL(preadv2)(fd, pieces, count, offset, flags);
}

ssize_t preadv64v2(int fd, const iovec* pieces, int count, off64_t offset, int flags)
{
    beforeRead(fd, "preadv");
    return REAL(preadv64v2)(fd, pieces, count, offset, flags);
}

int stat(const char* path, struct stat* status)
{
    beforeStat(path, "stat");
    return REAL(stat)(path, status);
}

int stat64(const char* path, struct stat64* status)
{
    beforeStat(path, "stat");
    return REAL(stat64)(path, status);
}

int lstat(const char* path, struct stat* status)
{
    beforeStat(path, "stat");
    return REAL(lstat)(path, status);
}

int lstat64(const char* path, struct stat64* status)
{
    beforeStat(path, "stat");
    return REAL(lstat64)(path, status);
}

int fstatat(int folder, const char* path, struct stat* status, int flags)
{
    beforeStat(path, "stat");
    return REAL(fstatat)(folder, path, status, flags);
}

int fstatat64(int folder, const char* path, struct stat64* status, int flags)
{
    beforeStat(path, "stat");
    return REAL(fstatat64)(folder, path, status, flags);
}

int statx(int folder, const char* path, int flags, unsigned int mask, struct statx* status)
{
    beforeStat(path, "stat");
    return REAL(statx)(folder, path, flags, mask, status);
}

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset)
{
    if ((flags & MAP_ANONYMOUS) == 0)
        beforeRead(fd, "mmap");
    return REAL(mmap)(address, length, protection, flags, fd, offset);
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off64_t offset)
{
    if ((flags & MAP_ANONYMOUS) == 0)
        beforeRead(fd, "mmap");
    return REAL(mmap64)(address, length, protection, flags, fd, offset);
}

} // extern "C"
