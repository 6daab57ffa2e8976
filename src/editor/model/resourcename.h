#pragma once
// The resource name a theme keeps when Save As writes it into another folder. A theme file
// names its archive relative to its own folder, so a name that found the archive beside the
// previous file would find nothing beside the new one; it becomes that archive's full path,
// as the resource Browse stores an archive outside the theme's folder.

#include <filesystem>

namespace kalvon::editor {

// The resource name to store for a theme moved from `previousFile` to `newFile`: `name` unless
// it is relative and finds its archive beside `previousFile` but not beside `newFile`, and then
// the full path of that archive.
std::filesystem::path resourceNameForSaveAs(const std::filesystem::path& previousFile,
    const std::filesystem::path& newFile, const std::filesystem::path& name);

} // namespace kalvon::editor
