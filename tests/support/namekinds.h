#pragma once
// Every kind of thing a file name of the programs can stand for, made in a scratch folder: no
// file yet, a regular file, a folder, a FIFO, a device node, or a link to any of them (or to
// nothing, or to itself). A write may replace only a regular file, or create a new file where
// nothing is; anything else it leaves as it was. A read takes only a regular file, and never
// waits: a FIFO has no writer and the device node gives zeros without end, as /dev/zero does.
//
//     for (const NameKind& kind : kNameKinds) {
//         const PlacedName name = placeName(kind, folder, "kalvon.ini");
//         if (name.skipped) ... // the device node needs root
//         const std::string before = describeName(name.path);
//         ... write ...
//         if (!kind.written) EXPECT_EQ(describeName(name.path), before);
//     }

#include "support/scratchfolder.h"
#include "support/watchdog.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kalvon::testing {

enum class NameKindId {
    Missing,
    RegularFile,
    LinkToRegularFile,
    RelativeLinkToRegularFile,
    DanglingLink,
    LinkIntoMissingFolder,
    Folder,
    LinkToFolder,
    Fifo,
    LinkToFifo,
    LinkToDeviceNode,
    LinkLoop,
};

struct NameKind {
    NameKindId id;
    const char* label;
    // A write puts the new bytes in a regular file at the end of the name's links: the file that
    // was there, or a new one.
    bool written;
    // A read finds these bytes (the old regular file's); any other kind reads as a missing file.
    bool readable;
};

inline constexpr std::string_view kOldBytes = "old bytes\r\n";

inline constexpr NameKind kNameKinds[] = {
    { NameKindId::Missing, "no file yet", true, false },
    { NameKindId::RegularFile, "a regular file", true, true },
    { NameKindId::LinkToRegularFile, "a link to a regular file", true, true },
    // "kalvon.ini -> ../targets/kalvon.ini": the target lies beside the link's folder, whatever
    // the working folder is.
    { NameKindId::RelativeLinkToRegularFile, "a relative link to a regular file", true, true },
    { NameKindId::DanglingLink, "a dangling link into a folder", true, false },
    { NameKindId::LinkIntoMissingFolder, "a dangling link into no folder", false, false },
    { NameKindId::Folder, "a folder", false, false },
    { NameKindId::LinkToFolder, "a link to a folder", false, false },
    { NameKindId::Fifo, "a FIFO", false, false },
    { NameKindId::LinkToFifo, "a link to a FIFO", false, false },
    { NameKindId::LinkToDeviceNode, "a link to a device node", false, false },
    { NameKindId::LinkLoop, "a link to itself", false, false },
};

// A test's name for a kind, as tables of kinds name their cases ("LinkToAFifo").
inline std::string nameKindTestName(const ::testing::TestParamInfo<NameKind>& info)
{
    std::string name;
    bool upper = true;
    for (const char c : std::string_view(info.param.label)) {
        if (c == ' ' || c == '-') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

void PrintTo(const NameKind& kind, std::ostream* out);
inline void PrintTo(const NameKind& kind, std::ostream* out)
{
    *out << kind.label;
}

struct PlacedName {
    std::filesystem::path path; // the name the program is given
    std::filesystem::path end; // the end of its links: where a write puts its bytes
    std::optional<std::string> skipped; // why this kind cannot be made here
};

// Makes `kind` at `name` below `folder` (what its links lead to in "targets/" beside it).
inline PlacedName placeName(
    const NameKind& kind, const ScratchFolder& folder, const std::filesystem::path& name)
{
    namespace fs = std::filesystem;
    const fs::path path = folder / name;
    const fs::path targets = folder / "targets";
    fs::create_directories(path.parent_path());
    fs::create_directories(targets);
    const fs::path target = targets / name.filename();
    const auto writeOld = [](const fs::path& file) { std::ofstream(file, std::ios::binary) << kOldBytes; };
    const auto linkTo = [&](const fs::path& to) {
        fs::create_symlink(to, path);
        return PlacedName{ path, to, std::nullopt };
    };
    switch (kind.id) {
    case NameKindId::Missing: break;
    case NameKindId::RegularFile: writeOld(path); break;
    case NameKindId::LinkToRegularFile: writeOld(target); return linkTo(target);
    case NameKindId::RelativeLinkToRegularFile:
        writeOld(target);
        fs::create_symlink(fs::relative(target, path.parent_path()), path);
        return { path, target, std::nullopt };
    case NameKindId::DanglingLink: return linkTo(target);
    case NameKindId::LinkIntoMissingFolder: return linkTo(targets / "missing" / name.filename());
    case NameKindId::Folder: fs::create_directory(path); break;
    case NameKindId::LinkToFolder: fs::create_directory(target); return linkTo(target);
    case NameKindId::Fifo: ::mkfifo(path.c_str(), 0600); break;
    case NameKindId::LinkToFifo: ::mkfifo(target.c_str(), 0600); return linkTo(target);
    case NameKindId::LinkToDeviceNode:
        // The device of /dev/zero, made in the scratch folder, so no write can harm the real one.
        if (::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            return { path, target, "a device node can be made only by root" };
        return linkTo(target);
    case NameKindId::LinkLoop: return linkTo(path);
    }
    return { path, path, std::nullopt };
}

// What stands at a name and along its links: each link's target, then the kind of the end, with a
// regular file's bytes, a folder's entries and a device's numbers. Equal before and after a write
// when the write left the name alone.
inline std::string describeName(const std::filesystem::path& name)
{
    namespace fs = std::filesystem;
    std::string description;
    fs::path place = name;
    for (int hop = 0; hop < 8; ++hop) {
        struct stat found { };
        if (::lstat(place.c_str(), &found) != 0)
            return description + "nothing";
        if (S_ISLNK(found.st_mode)) {
            const fs::path next = fs::read_symlink(place);
            description += "link to " + next.string() + "; ";
            place = next.is_absolute() ? next : place.parent_path() / next;
            continue;
        }
        if (S_ISREG(found.st_mode))
            return description + "file: " + readFile(place);
        if (S_ISDIR(found.st_mode)) {
            description += "folder:";
            for (const fs::directory_entry& entry : fs::directory_iterator(place))
                description += " " + entry.path().filename().string();
            return description;
        }
        if (S_ISFIFO(found.st_mode))
            return description + "FIFO";
        if (S_ISCHR(found.st_mode))
            return description + "device " + std::to_string(major(found.st_rdev)) + ","
                + std::to_string(minor(found.st_rdev));
        return description + "something else";
    }
    return description + "...";
}

// `read` at a name of each kind that is no regular file, and at a link to /dev/zero, gives what it
// gives for a missing file, under a watchdog: no read waits, and none grows without end.
inline void expectOnlyRegularFilesRead(
    const std::filesystem::path& name, const std::function<std::string(const std::filesystem::path&)>& read)
{
    ScratchFolder missing;
    const std::string asMissing = read(missing / name);
    const Watchdog watchdog("reading every kind of " + name.string());
    for (const NameKind& kind : kNameKinds) {
        if (kind.readable)
            continue;
        SCOPED_TRACE(kind.label);
        ScratchFolder folder;
        const PlacedName placed = placeName(kind, folder, name);
        if (!placed.skipped) {
            EXPECT_EQ(read(placed.path), asMissing);
        }
    }
    SCOPED_TRACE("a link to /dev/zero");
    ScratchFolder folder;
    std::filesystem::create_directories((folder / name).parent_path());
    std::filesystem::create_symlink("/dev/zero", folder / name);
    EXPECT_EQ(read(folder / name), asMissing);
}

// One file a program writes: where it is written (its name in a scratch folder), the write
// (true when it did not fail; it may make other files below the folder) and the read (what the
// program then holds; none where the program does not read the file back).
struct WrittenFile {
    const char* label;
    const char* name;
    std::function<bool(const ScratchFolder& folder, const std::filesystem::path& file)> write;
    std::function<std::string(const std::filesystem::path& file)> read;
    // A name left alone is a failed save the user hears of (the user saved it); a file the
    // program keeps by itself says nothing of it.
    bool reportsLeftAlone;
};

// `text` with the folder's path as "<folder>", so two writes in two folders compare.
inline std::string inAnyFolder(std::string text, const ScratchFolder& folder)
{
    const std::string path = folder.path().string();
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
        text.replace(at, path.size(), "<folder>");
    return text;
}

// `file` written and read at a name of `kind`, under a watchdog: a written kind ends with the
// bytes a write into a new plain file gives, at the end of the name's links; any other is left
// as it was; a kind a read does not take reads as a missing file.
inline void expectOnlyARegularFileReplaced(const WrittenFile& file, const NameKind& kind)
{
    namespace fs = std::filesystem;
    SCOPED_TRACE(file.label);
    ScratchFolder plain;
    fs::create_directories((plain / file.name).parent_path());
    ASSERT_TRUE(file.write(plain, plain / file.name));
    const std::string wanted = inAnyFolder(readFile(plain / file.name), plain);
    const std::string missingRead = file.read ? file.read(plain / "missing") : std::string();

    ScratchFolder folder;
    const PlacedName name = placeName(kind, folder, file.name);
    if (name.skipped) {
        GTEST_SKIP() << *name.skipped;
    }
    const std::string before = describeName(name.path);
    const Watchdog watchdog(std::string(file.label) + " at " + kind.label);
    if (file.read && !kind.readable) {
        EXPECT_EQ(file.read(name.path), missingRead) << "read as a missing file";
    }
    const bool saved = file.write(folder, name.path);
    if (kind.written) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(inAnyFolder(readFile(name.end), folder), wanted);
        EXPECT_EQ(fs::is_symlink(name.path), name.path != name.end) << "a link stays a link";
    } else {
        EXPECT_EQ(describeName(name.path), before);
        EXPECT_EQ(saved, !file.reportsLeftAlone && kind.id != NameKindId::LinkIntoMissingFolder);
    }
}

} // namespace kalvon::testing
