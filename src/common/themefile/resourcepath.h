#pragma once
// Where a theme's resource archive is: the rule both programs follow for the `resourcefile`
// value, the same rule for the pictures and sounds a theme names, and the path texts it works
// on ("/" and "\" both separate folders).

#include "common/bytes.h"

#include <filesystem>

namespace kalvon::themefile {

// The text of a path up to and including its last separator ("C:\themes/dark\x.kvx" gives
// "C:\themes/dark\"); "" when the path has none.
BytesView folderPrefix(BytesView path);

// The text after the last separator (the whole text when there is none).
BytesView lastComponent(BytesView path);

// The archive a `resourcefile` value names for the theme file `themeFile` (a file of this system,
// whose folder ends at its last "/", a "\" in its name or not). A relative value (also one that
// starts with "\") lies beside the theme file: the theme's folder followed by the value. An
// absolute value is taken as it stands when that file exists (in any letter case); otherwise the
// theme was moved with its archive, or made on Windows ("C:\themes\x.zip"), and the archive is
// the value's last part beside the theme file.
std::filesystem::path resourceArchivePath(
    const std::filesystem::path& themeFile, const std::filesystem::path& value);

// True when `name` is an absolute path ("/...") to a file that exists (in any letter case).
bool isExistingAbsolutePath(const std::filesystem::path& name);

// A picture or sound a theme names, for a theme whose files lie in `folder` (a path text ending
// in a separator; "" where names are taken from the program folder): a name that is an absolute
// path (one browsed outside the archive in the editor) is that path, found or not, so that a box
// about it names the file the theme names; any other name is `folder` followed by it.
std::filesystem::path resourceFilePath(
    const std::filesystem::path& folder, const std::filesystem::path& name);

// A name joined to a folder's text as it stands: `folder` (a path text ending in a separator, or
// "") followed by `name`, with no separator put between them.
std::filesystem::path joinedName(const std::filesystem::path& folder, const std::filesystem::path& name);

} // namespace kalvon::themefile
