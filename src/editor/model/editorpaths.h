#pragma once
// Paths as the editor takes them. A path the system gave (a file dialog's choice, the command
// line) is the file it names, as it stands; a name stored in a theme or typed into a box is found
// by the stored names' rules (paths::findStored): "/" and "\" both separate folders, relative ones
// lie below the folder the box's names start from, the exact name first, then any letter case.
// The try-out's names are found away from the GUI thread (FileSource).

#include "common/bytes.h"
#include "common/filesource.h"

#include <filesystem>
#include <optional>

namespace kalvon::editor {

// The file a path of this system names: as it stands, a relative one from the working folder.
// Nothing for an empty path or a Windows drive path ("C:\..."; "c:d" is a name like any other).
std::optional<std::filesystem::path> localPath(const std::filesystem::path& path);
// The file a stored name names, relative ones from the working folder (paths::findStored).
// Nothing for a drive-letter name or an empty one.
std::optional<std::filesystem::path> findLocalFile(const std::filesystem::path& path);
// A box's stored name, to be found below `folder` (the unpacked archive, the folder of the music
// box's names), or the working folder when `folder` is empty. Nothing is looked up here.
FileSource boxFile(const std::filesystem::path& folder, const std::filesystem::path& name);

} // namespace kalvon::editor
