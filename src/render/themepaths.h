#pragma once
// Paths inside themes: stored as the theme (often made on Windows) wrote them, with "\" or "/"
// and in any case; found on this system through the path rules of common/paths.h. The theme
// record holds them as paths of the system's bytes (paths::storedName), never as Windows-1252
// text.

#include <filesystem>

namespace kalvon {

// The file a stored path names: "\" as "/", a relative path taken from `baseDir`, and the
// exact name tried first, then a case-blind match. Empty for an empty or drive-letter path.
std::filesystem::path themeFilePath(
    const std::filesystem::path& stored, const std::filesystem::path& baseDir);

// A folder as the front of the names joined to it (themefile::joinedName): ending in "/".
std::filesystem::path namePrefix(const std::filesystem::path& folder);

} // namespace kalvon
