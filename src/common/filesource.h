#pragma once
// A file as a caller names it before anything waits on a file system: a path of this system,
// taken as it stands (a file dialog's choice, the settings' music), or a name stored in a theme
// or typed into a box, with the folder its relative forms start from. Finding a stored name
// (paths::findStored: an lstat, folders listed case-blind) may wait on a share for as long as it
// likes, so it is done where the file is opened, away from the GUI thread (locate).

#include "common/systempath.h"

#include <filesystem>
#include <optional>

namespace kalvon {

class FileSource {
public:
    // A path of this system; the empty one names no file.
    FileSource(std::filesystem::path file = {});
    template <HeldInBytes T> FileSource(T&&) = delete;
    // A stored name (the system's bytes, as stored), found below `folder` by the design's rules.
    static FileSource stored(std::filesystem::path name, std::filesystem::path folder);

    // The path, or the stored name as it stands.
    const std::filesystem::path& name() const { return m_name; }
    // The folder a stored name is found below; nothing for a path of this system.
    const std::optional<std::filesystem::path>& folder() const { return m_folder; }

    // The file it names: the path as it stands, or the stored name found by paths::findStored
    // (when nothing matches, the name as written below the folder, which a box about the missing
    // file names). Nothing for an empty name, a drive-letter name or one holding a NUL byte. May
    // wait on the file system: never called on the GUI thread.
    std::optional<std::filesystem::path> locate() const;

    bool operator==(const FileSource&) const = default;

private:
    std::filesystem::path m_name;
    std::optional<std::filesystem::path> m_folder;
};

} // namespace kalvon
