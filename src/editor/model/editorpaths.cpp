/*
 * Turns the editor's paths into files, taking relative ones from the process working folder.
 * localPath accepts system paths as they stand, findLocalFile looks up stored names, and boxFile
 * only records a name and base folder for a later lookup.
 */
#include "editor/model/editorpaths.h"

#include "common/paths.h"

#include <system_error>

namespace kalvon::editor {

namespace {

std::filesystem::path workingFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::current_path(error);
    // If the working folder cannot be read, "/" is used, so callers always get some folder.
    return error ? std::filesystem::path("/") : base;
}

} // namespace

std::optional<std::filesystem::path> localPath(const std::filesystem::path& path)
{
    // "C:\..." or "C:/...", a Windows path, names no file here; "c:d" is a name like any other.
    const std::string& text = path.native();
    // "C:\x" and "C:/x" are rejected; "c:d" passes because its third character is neither
    // separator, and so does "C:" with only two characters.
    if (text.empty()
        || (paths::hasDriveLetter(text) && text.size() > 2 && (text[2] == '\\' || text[2] == '/')))
        return std::nullopt;
    return path.is_absolute() ? path : workingFolder() / path;
}

std::optional<std::filesystem::path> findLocalFile(const std::filesystem::path& path)
{
    return paths::findStored(path.native(), workingFolder());
}

FileSource boxFile(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    // Only builds the source; the actual lookup happens later, inside FileSource.
    return FileSource::stored(name, folder.empty() ? workingFolder() : folder);
}

} // namespace kalvon::editor
