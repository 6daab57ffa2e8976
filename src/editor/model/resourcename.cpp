#include "editor/model/resourcename.h"

#include "common/paths.h"
#include "common/themefile/resourcepath.h"
#include "editor/model/editorpaths.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kalvon::editor {

namespace {

// The archive file a relative `name` finds for the theme file `themeFile`, as the readers
// find it; nothing when no file is there.
std::optional<std::filesystem::path> archiveFound(
    const std::filesystem::path& themeFile, const std::filesystem::path& name)
{
    const std::optional<std::filesystem::path> archive
        = findLocalFile(themefile::resourceArchivePath(themeFile, name));
    std::error_code error;
    if (archive && std::filesystem::is_regular_file(*archive, error))
        return archive;
    return std::nullopt;
}

} // namespace

std::filesystem::path resourceNameForSaveAs(const std::filesystem::path& previousFile,
    const std::filesystem::path& newFile, const std::filesystem::path& name)
{
    // An absolute name (a drive-letter one too) does not depend on the theme's folder.
    const std::string& text = name.native();
    const bool relative = !text.empty() && text.front() != '/' && !paths::hasDriveLetter(text);
    if (!relative || previousFile.empty())
        return name;
    const std::optional<std::filesystem::path> before = archiveFound(previousFile, name);
    if (!before || archiveFound(newFile, name))
        return name;
    // Written tidily ("old//a.zip" as "old/a.zip", "old/../a.zip" as "a.zip") when that is still
    // the same file, which a ".." after a symbolic link would not be.
    const std::filesystem::path tidy = before->lexically_normal();
    std::error_code error;
    return std::filesystem::equivalent(tidy, *before, error) ? tidy : *before;
}

} // namespace kalvon::editor
