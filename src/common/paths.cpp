#include "common/paths.h"

#include "common/cp1252.h"
#include "common/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace kalvon::paths {

fs::path executableDir()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path(error);
    return exe.parent_path();
}

namespace {

// "/a/b/" and "/a/./b" as "/a/b", so that parent_path() and filename() name real folders.
fs::path plainFolder(const fs::path& folder)
{
    fs::path plain = folder.lexically_normal();
    return plain.has_filename() || !plain.has_relative_path() ? plain : plain.parent_path();
}

// The data folders of an installed copy below its prefix, in the order they are looked for.
constexpr const char* kInstalledDataFolders[] = { "share/games/kalvon", "share/kalvon" };

} // namespace

fs::path programFolderFor(const fs::path& exeDir)
{
    std::error_code error;
    if (fs::exists(exeDir / "data", error))
        return exeDir;
    // parent_path() rather than "..": the folder's name is what marks it as an installed one.
    const fs::path prefix = plainFolder(exeDir).parent_path();
    for (const char* folder : kInstalledDataFolders) {
        if (fs::is_directory(prefix / folder / "data", error))
            return prefix / folder;
    }
    return exeDir;
}

fs::path programDir()
{
    return programFolderFor(executableDir());
}

fs::path audioProgramFor(const fs::path& exeDir)
{
    constexpr const char* kName = "kalvon-audio";
    const fs::path prefix = plainFolder(exeDir).parent_path();
    std::error_code error;
    for (const fs::path& candidate : { exeDir / kName, prefix / "libexec/kalvon" / kName }) {
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return exeDir / kName;
}

bool isInstalledProgramFolder(const fs::path& programFolder)
{
    const fs::path folder = plainFolder(programFolder);
    const std::vector<fs::path> names(folder.begin(), folder.end());
    return std::any_of(
        std::begin(kInstalledDataFolders), std::end(kInstalledDataFolders), [&](const char* data) {
            const fs::path installed(data);
            const std::vector<fs::path> tail(installed.begin(), installed.end());
            return names.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), names.rbegin());
        });
}

Bytes toSlashes(BytesView stored)
{
    Bytes out(stored);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool hasDriveLetter(BytesView stored)
{
    if (stored.size() < 2 || stored[1] != ':')
        return false;
    const char letter = stored[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

namespace {

// Where a stored name lies, "\\" as "/": absolute when it starts with "/", otherwise below
// `baseDir` ("\\data\\x.bmp" meant the root of the program's drive: here, the base folder).
fs::path placeOf(BytesView stored, const fs::path& baseDir)
{
    const Bytes slashed = toSlashes(stored);
    if (!stored.empty() && stored.front() == '/')
        return fs::path(slashed);
    const size_t start = slashed.find_first_not_of('/');
    return baseDir / (start == std::string::npos ? std::string() : slashed.substr(start));
}

// True when a file (or a link) of exactly the stored bytes exists.
bool existsAsItStands(BytesView stored, const fs::path& baseDir)
{
    if (stored.empty() || (stored.front() != '/' && baseDir.empty()))
        return false;
    std::error_code error;
    return fs::exists(fs::symlink_status(placeOf(stored, baseDir), error));
}

} // namespace

fs::path storedName(BytesView stored, const fs::path& baseDir)
{
    if (isUtf8(stored) || existsAsItStands(stored, baseDir))
        return fs::path(stored);
    return fs::path(cp1252ToUtf8(stored));
}

std::optional<fs::path> resolve(BytesView stored, const fs::path& baseDir)
{
    // A NUL would cut the name short at the system call and name another file.
    if (stored.empty() || hasDriveLetter(stored) || stored.find('\0') != BytesView::npos)
        return std::nullopt;
    return placeOf(stored, baseDir);
}

namespace {

// A letter as it compares case-blind: the letters of Windows-1252 in lower case, any other
// character as it is.
char32_t foldedLetter(char32_t c)
{
    const std::optional<unsigned char> byte = unicodeToCp1252(c);
    return byte ? cp1252ToUnicode(lowerByte(*byte)) : c;
}

// Names on disk and names asked for are UTF-8; they compare case-blind over the letters of
// Windows-1252 (a theme made on Windows spells them in any case). Other characters compare
// exactly, and a name that is not UTF-8 only ever matches exactly (before any of this is asked).
bool sameNameNoCase(const std::string& onDisk, const std::string& wanted)
{
    const std::optional<std::u32string> a = decodeUtf8(onDisk);
    const std::optional<std::u32string> b = decodeUtf8(wanted);
    return a && b && std::equal(a->begin(), a->end(), b->begin(), b->end(), [](char32_t x, char32_t y) {
        return foldedLetter(x) == foldedLetter(y);
    });
}

using Parts = std::vector<std::string>;

// The first existing path below `dir` that spells `parts` case-blind: the exact spelling first,
// then the other spellings in name order (so the answer does not depend on directory order).
// Backtracks, so a folder spelled exactly that lacks the rest does not hide another that has it.
std::optional<fs::path> findBelow(const fs::path& dir, Parts::const_iterator part, Parts::const_iterator end)
{
    if (part == end)
        return dir;
    std::error_code error;
    const fs::path exact = dir / *part;
    if (fs::exists(fs::symlink_status(exact, error))) {
        if (auto found = findBelow(exact, part + 1, end))
            return found;
    }
    std::vector<std::string> spellings;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error), last; !error && it != last;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name != *part && sameNameNoCase(name, *part))
            spellings.push_back(std::move(name));
    }
    std::sort(spellings.begin(), spellings.end());
    for (const std::string& name : spellings) {
        if (auto found = findBelow(dir / name, part + 1, end))
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> findStored(BytesView stored, const fs::path& baseDir)
{
    if (stored.empty() || hasDriveLetter(stored) || stored.find('\0') != BytesView::npos)
        return std::nullopt;
    const bool absolute = stored.front() == '/';
    const fs::path asItStands = absolute ? fs::path(stored) : baseDir / fs::path(stored);
    std::error_code error;
    if (fs::exists(fs::symlink_status(asItStands, error)))
        return asItStands;
    const fs::path root = absolute ? fs::path("/") : baseDir;
    const Bytes slashed = toSlashes(stored);
    Parts parts;
    for (size_t start = 0; start < slashed.size();) {
        const size_t end = std::min(slashed.find('/', start), slashed.size());
        if (end > start)
            parts.emplace_back(slashed.substr(start, end - start));
        start = end + 1;
    }
    if (std::optional<fs::path> found = findBelow(root, parts.begin(), parts.end()))
        return found;
    // Nothing there: the name as the file wrote it (what a box about it names).
    if (absolute)
        return asItStands;
    return baseDir / fs::path(stored.substr(std::min(stored.find_first_not_of("/\\"), stored.size())));
}

fs::path findCaseInsensitive(const fs::path& path)
{
    std::error_code error;
    if (path.empty() || fs::exists(path, error))
        return path;
    Parts parts;
    for (const fs::path& part : path.relative_path())
        parts.push_back(part.string());
    return findBelow(path.root_path(), parts.begin(), parts.end()).value_or(path);
}

namespace {

// access() alone is not enough: it says yes to root whatever the permission bits, and to a
// file that is not a folder. Creating (and removing) a file settles it.
bool canCreateFilesIn(const fs::path& folder)
{
    if (::access(folder.c_str(), W_OK) != 0)
        return false;
    std::string probe = (folder / ".kalvon-probe-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// A folder of the XDG base directories: `variable` when it holds an absolute path (relative values
// are to be ignored, as the XDG rules say), else `fallback` below the home folder.
std::optional<fs::path> xdgFolder(const char* variable, const char* fallback)
{
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/')
        return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return fs::path(home) / fallback;
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return fs::path(user->pw_dir) / fallback;
    return std::nullopt;
}

} // namespace

fs::path settingsDir(const fs::path& programFolder)
{
    if (!isInstalledProgramFolder(programFolder) && canCreateFilesIn(programFolder))
        return programFolder;
    const auto home = xdgFolder("XDG_CONFIG_HOME", ".config");
    // Without any home the program folder stays: writing there fails with the system's message.
    if (!home)
        return programFolder;
    const fs::path folder = *home / "kalvon";
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

std::optional<fs::path> userThemesDir(const fs::path& programFolder)
{
    if (!isInstalledProgramFolder(programFolder))
        return std::nullopt;
    const auto home = xdgFolder("XDG_DATA_HOME", ".local/share");
    if (!home)
        return std::nullopt;
    return *home / "kalvon" / "themes";
}

std::optional<fs::path> themeDialogDir(const fs::path& programFolder)
{
    const auto folder = userThemesDir(programFolder);
    if (folder) {
        // A folder that cannot be made leaves the dialog to say what is wrong when it is used.
        std::error_code error;
        fs::create_directories(*folder, error);
    }
    return folder;
}

fs::path themeDialogStart(const fs::path& programFolder)
{
    return themeDialogDir(programFolder).value_or(programFolder / "data");
}

} // namespace kalvon::paths
