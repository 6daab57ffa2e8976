#pragma once
// Paths inside themes: stored as the theme (often made on Windows) wrote them, with "\" or "/"
// and in any case; found on this system through the path rules of common/paths.h. The theme
// record holds them as paths of the system's bytes (paths::storedName), never as Windows-1252
// text.

#include "common/textwithnames.h"

#include <filesystem>

namespace kalvon {

struct Themes;

// The file a stored path names (paths::findStored): the name as it stands when that file exists,
// else "\" as "/", a relative path taken from `baseDir` (a folder of this system, taken as it
// is), the exact name tried first, then a case-blind match below `baseDir`. Empty for an empty or
// drive-letter path.
std::filesystem::path themeFilePath(
    const std::filesystem::path& stored, const std::filesystem::path& baseDir);

// How a box names a file of the current or the preview theme: a file of its unpacked archive by
// the name the theme gives it and the archive ("music.ogg in /home/u/dusk.zip"), so that the user
// can look it up; any other file as the system spells it.
TextWithNames themeFileName(const Themes& themes, const std::filesystem::path& file);

// A folder as the front of the names joined to it (themefile::joinedName): ending in "/".
std::filesystem::path namePrefix(const std::filesystem::path& folder);

} // namespace kalvon
