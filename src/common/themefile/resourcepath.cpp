/*
 * Turns the path texts a theme file holds into paths of this system. folderPrefix and
 * lastComponent split a text at its last "/" or "\", and joinedName puts a name after a folder
 * text with no separator added. resourceArchivePath and resourceFilePath build on these. For the
 * archive, an absolute value is kept only when isExistingAbsolutePath finds it.
 */
#include "common/themefile/resourcepath.h"

#include "common/paths.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kalvon::themefile {

BytesView folderPrefix(BytesView path)
{
    const size_t last = path.find_last_of("/\\");
    // last + 1 keeps the separator, so joinedName can append a name directly: "a/b\c" gives
    // "a/b\".
    return last == BytesView::npos ? BytesView() : path.substr(0, last + 1);
}

BytesView lastComponent(BytesView path)
{
    const size_t last = path.find_last_of("/\\");
    return last == BytesView::npos ? path : path.substr(last + 1);
}

bool isExistingAbsolutePath(const std::filesystem::path& name)
{
    if (name.empty() || name.native().front() != '/')
        return false;
    // The base folder does not matter for an absolute path.
    const std::optional<std::filesystem::path> file = paths::findStored(name.native(), "/");
    std::error_code error;
    // With the error_code overload, a failed check makes exists return false instead of throwing.
    return file && std::filesystem::exists(*file, error);
}

std::filesystem::path resourceArchivePath(
    const std::filesystem::path& themeFile, const std::filesystem::path& value)
{
    // The theme file is a file of this system: its folder ends at its last "/", whatever it holds.
    const size_t last = themeFile.native().rfind('/');
    const std::filesystem::path besideTheme(
        last == std::string::npos ? Bytes() : themeFile.native().substr(0, last + 1));
    const Bytes& text = value.native();
    const bool absolute = !text.empty() && text.front() == '/';
    if (!absolute && !paths::hasDriveLetter(text))
        return joinedName(besideTheme, value);
    if (isExistingAbsolutePath(value))
        return value;
    // A Windows value such as "C:\themes\x.zip" never starts with "/", so it is never found here
    // and gives "x.zip" beside the theme, because lastComponent also splits at "\".
    return joinedName(besideTheme, std::filesystem::path(lastComponent(text)));
}

std::filesystem::path resourceFilePath(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    const Bytes& text = name.native();
    return !text.empty() && text.front() == '/' ? name : joinedName(folder, name);
}

std::filesystem::path joinedName(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    std::filesystem::path joined = folder;
    joined += name.native();
    return joined;
}

} // namespace kalvon::themefile
