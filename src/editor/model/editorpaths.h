#pragma once
// Stored paths as the editor resolves them: "/" and "\" both separate folders, relative ones
// are taken from the working folder.

#include "common/bytes.h"

#include <filesystem>
#include <optional>

namespace kalvon::editor {

// The file a stored path names on this system: absolute, or relative to the working folder.
// Nothing for a drive-letter path or an empty one.
std::optional<std::filesystem::path> localPath(const std::filesystem::path& path);
// The same, found without regard to case when the exact name is missing.
std::optional<std::filesystem::path> findLocalFile(const std::filesystem::path& path);

} // namespace kalvon::editor
