#pragma once
// A theme's resource archive unpacked into its theme folder, and the theme files of a folder and
// of the theme page.

#include "common/bytes.h"

#include <filesystem>
#include <vector>

namespace kalvon {

class Dialogs;

// Where theme files go and come from.
struct ThemeFolders {
    // GetTempDir(): the private temporary folder. The current theme unpacks into it, the
    // preview into its "preview/" sub-folder.
    std::filesystem::path tempDir;
    // The folder relative paths start from (the program's).
    std::filesystem::path programDir;
};

// UnpackThemeResources: unpacks `archive` (a stored path) into the temporary folder & `subfolder`
// ("" or "preview\"), creating both folders. A missing or damaged archive is not reported (the
// theme's pictures are then looked up in whatever the folder holds); a failure of the
// extraction itself shows "Could not load resource file " & archive.
void UnpackThemeResources(
    const std::filesystem::path& archive, BytesView subfolder, const ThemeFolders& folders, Dialogs& dialogs);

// ListThemeFiles: `folder` (a stored path ending in "/" or "\") & name for each ordinary file of
// the folder whose name is longer than four bytes and ends in ".kvx" in any case, in the order
// the file system gives them. Empty when the folder cannot be read.
std::vector<std::filesystem::path> ListThemeFiles(
    const std::filesystem::path& folder, const std::filesystem::path& baseDir);

// The theme page's list: the theme files of the program's data/ folder, then, for an installed
// copy, those of the user's themes folder (paths::userThemesDir). Each is its full path, which
// the theme box and kalvon.ini keep: an installed theme and a user's of the same name are two
// entries, and the one chosen is the one loaded.
std::vector<std::filesystem::path> themePageFiles(const std::filesystem::path& programDir);

} // namespace kalvon
