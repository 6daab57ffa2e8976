// Writing a file whole: the new bytes or the old file, never a mix, and no temporary file left;
// the temporaries of a killed write removed at the next start, and only those.

#include "common/atomicfile.h"
#include "support/namekinds.h"
#include "support/scratchfolder.h"
#include "support/watchdog.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kalvon;
using namespace kalvon::testing;

namespace {

// Bytes a text-mode or C-string writer would spoil.
const std::string kContent("[Options]\r\nname=caf\xE9\r\n\0tail\r\r\n", 30);

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& file)
{
    struct stat info { };
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

class AtomicWrite : public ::testing::Test {
protected:
    void TearDown() override { setAtomicWriteFaultForTesting(nullptr); }
    ScratchFolder folder;
};

TEST_F(AtomicWrite, WritesANewFileByteForByte)
{
    const auto result = writeFileAtomically(folder / "kalvon.ini", kContent);
    ASSERT_TRUE(result.ok) << result.error.text;
    EXPECT_EQ(readFile(folder / "kalvon.ini"), kContent);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{ "kalvon.ini" });
}

TEST_F(AtomicWrite, ReplacesAnOldFileKeepingItsPermissions)
{
    const fs::path file = folder.write("kalvon.ini", "old contents that are longer than the new ones");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(file, "new").ok);
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{ "kalvon.ini" });
}

TEST_F(AtomicWrite, ReplacingAnotherUsersFileLeavesItTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path file = folder.write("scores.ini", "old");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(writeFileAtomically(file, "new").ok);
    struct stat info { };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(AtomicWrite, WritesThroughALinkAndKeepsTheLink)
{
    const fs::path real = folder.write("real/kalvon.ini", "old");
    fs::create_symlink(real, folder / "kalvon.ini");
    ASSERT_TRUE(writeFileAtomically(folder / "kalvon.ini", "new").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "kalvon.ini"));
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(namesIn(real.parent_path()), std::vector<std::string>{ "kalvon.ini" });
}

// Only a regular file, or a name where nothing is yet, is replaced; a link leads the write to the
// end of its chain and stays a link; anything else (a device, a FIFO, a folder, a link into no
// folder, a loop) is left as it was, and the write says it left it alone. No temporary file stays.
class AtomicWriteTargets : public ::testing::TestWithParam<NameKind> { };

TEST_P(AtomicWriteTargets, OnlyARegularFileOrANewOneIsEverReplaced)
{
    const NameKind& kind = GetParam();
    ScratchFolder folder;
    const PlacedName name = placeName(kind, folder, "config/kalvon.ini");
    if (name.skipped) {
        GTEST_SKIP() << *name.skipped;
    }
    const std::string before = describeName(name.path);
    const Watchdog watchdog(std::string("writing ") + kind.label);
    const AtomicWriteResult result = writeFileAtomically(name.path, "new");
    if (kind.written) {
        EXPECT_TRUE(result.ok) << result.error.text;
        EXPECT_EQ(readFile(name.end), "new");
        EXPECT_EQ(fs::is_symlink(name.path), name.path != name.end) << "a link stays a link";
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(describeName(name.path), before);
    }
    // A link into no folder is followed, and creating the file there fails as it would anywhere.
    EXPECT_EQ(result.leftAlone, !kind.written && kind.id != NameKindId::LinkIntoMissingFolder);
    EXPECT_EQ(result.failed(), kind.id == NameKindId::LinkIntoMissingFolder);
    for (const fs::path& place : { folder / "config", folder / "targets" }) {
        for (const std::string& left : namesIn(place))
            EXPECT_FALSE(left.starts_with(".kalvon.ini.")) << left;
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, AtomicWriteTargets, ::testing::ValuesIn(kNameKinds), nameKindTestName);

class AtomicWriteFailure : public AtomicWrite, public ::testing::WithParamInterface<const char*> { };

TEST_P(AtomicWriteFailure, LeavesTheOldFileIntactAndNoTemporaryFile)
{
    const std::string failingStep = GetParam();
    const fs::path file = folder.write("kalvon.ini", kContent);
    setAtomicWriteFaultForTesting([&](std::string_view step) { return step != failingStep; });
    const auto result = writeFileAtomically(file, "new contents");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.text, std::strerror(ENOSPC));
    EXPECT_EQ(readFile(file), kContent);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{ "kalvon.ini" });
}

INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFailure, ::testing::Values("open", "write", "sync", "rename"));

// A file kept by the program itself is written only when its bytes change: one that holds them
// already is not touched at all (no step of a write is taken, its inode stays), also through a
// link; any other content, however close, is replaced, and a missing file is made.
TEST_F(AtomicWrite, AFileIsWrittenIfItsBytesChangeOnly)
{
    struct Case {
        const char* label;
        std::optional<std::string> held; // nothing: no file yet
        bool throughLink;
        bool written;
    };
    const Case cases[] = {
        { "the same bytes", kContent, false, false },
        { "the same bytes behind a link", kContent, true, false },
        { "no file yet", std::nullopt, false, true },
        { "an empty file", "", false, true },
        { "one byte changed", std::string(kContent).replace(25, 1, "T"), false, true },
        { "one byte longer", kContent + "\n", false, true },
        { "one byte shorter", kContent.substr(0, kContent.size() - 1), false, true },
        { "other bytes behind a link", "old", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder place;
        const fs::path file = place / "kalvon.ini";
        fs::path real = file;
        if (c.throughLink) {
            real = place / "real" / "kalvon.ini";
            fs::create_directories(real.parent_path());
            fs::create_symlink(real, file);
        }
        if (c.held)
            place.write(fs::relative(real, place.path()).string(), *c.held);
        struct stat before { };
        ::stat(real.c_str(), &before);
        std::vector<std::string> steps;
        setAtomicWriteFaultForTesting([&](std::string_view step) {
            steps.emplace_back(step);
            return true;
        });
        const AtomicWriteResult result = writeFileIfChanged(file, kContent);
        setAtomicWriteFaultForTesting(nullptr);
        ASSERT_TRUE(result.ok) << result.error.text;
        EXPECT_EQ(readFile(real), kContent);
        EXPECT_EQ(!steps.empty(), c.written);
        EXPECT_EQ(fs::is_symlink(file), c.throughLink);
        struct stat after { };
        ::stat(real.c_str(), &after);
        if (!c.written) {
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
    // A name that is no regular file is left alone, as by a plain write.
    const fs::path device = folder / "null.ini";
    fs::create_symlink("/dev/null", device);
    const AtomicWriteResult result = writeFileIfChanged(device, "");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.leftAlone);
    EXPECT_TRUE(fs::is_symlink(device));
}

TEST_F(AtomicWrite, ReportsTheSystemsMessageWhenTheFileCannotBeMade)
{
    // The folder is missing; the name is a folder.
    auto result = writeFileAtomically(folder / "missing/kalvon.ini", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.text, std::strerror(ENOENT));

    fs::create_directory(folder / "kalvon.ini");
    result = writeFileAtomically(folder / "kalvon.ini", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.text, std::strerror(EISDIR));
    EXPECT_TRUE(fs::is_directory(folder / "kalvon.ini"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{ "kalvon.ini" });
}

} // namespace

namespace {

void touchAged(const fs::path& file, std::chrono::seconds age)
{
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

} // namespace

// At start only the temporaries this writer makes of the named file go: its exact name pattern,
// a plain file, old enough and not locked by a write in progress.
TEST_F(AtomicWrite, StaleTemporariesOfTheFileAreRemovedAndNothingElse)
{
    using namespace std::chrono_literals;
    const fs::path settings = folder / "kalvon.ini";
    folder.write("kalvon.ini", "[Options]\r\n");
    const fs::path locked = folder / ".kalvon.ini.lock01";
    const struct Case {
        const char* name;
        std::chrono::seconds age;
        bool removed;
    } cases[] = {
        { ".kalvon.ini.a1b2c3", 120s, true },
        { ".kalvon.ini.zz0099", 61s, true },
        { ".kalvon.ini.fresh1", 5s, false },
        { ".kalvon.ini.lock01", 120s, false },
        { ".kalvon.ini.A1B2C3", 120s, false },
        { ".kalvon.ini.a1b2c", 120s, false },
        { ".kalvon.ini.a1b2c3d", 120s, false },
        { ".kalvon.ini.a1b2-3", 120s, false },
        { "kalvon.ini.a1b2c3", 120s, false },
        { ".scores.ini.a1b2c3", 120s, false },
        { ".kalvon.in.a1b2c3", 120s, false },
    };
    for (const Case& c : cases) {
        folder.write(c.name, "partial");
        touchAged(folder / c.name, c.age);
    }
    // A folder and a link of the pattern are not this writer's.
    fs::create_directory(folder / ".kalvon.ini.dir001");
    touchAged(folder / ".kalvon.ini.dir001", 120s);
    fs::create_symlink(folder / ".scores.ini.a1b2c3", folder / ".kalvon.ini.link01");
    // A write in progress holds its lock.
    const int writing = ::open(locked.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(removeStaleTemporaries(settings), 2);
    ::close(writing);

    const std::vector<std::string> left = namesIn(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.removed);
    }
    EXPECT_EQ(readFile(settings), "[Options]\r\n");
    EXPECT_TRUE(fs::is_directory(folder / ".kalvon.ini.dir001"));
    EXPECT_TRUE(fs::is_symlink(folder / ".kalvon.ini.link01"));
    EXPECT_EQ(readFile(folder / ".scores.ini.a1b2c3"), "partial");

    // Unlocked at last, the old one goes at the next start.
    EXPECT_EQ(removeStaleTemporaries(settings), 1);
    EXPECT_FALSE(fs::exists(locked));
}

// A real writer killed in the middle of its save: while it lives its temporary file is kept
// whatever its age; killed, it is found and removed, and the settings file is the old one.
TEST_F(AtomicWrite, AWriteKilledMidwayLeavesATemporaryTheNextStartRemoves)
{
    using namespace std::chrono_literals;
    const fs::path settings = folder / "kalvon.ini";
    folder.write("kalvon.ini", "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Stops before the flush, as a save does when the program is killed there.
        setAtomicWriteFaultForTesting([&ready](std::string_view step) {
            if (step == "sync") {
                const char byte = 1;
                (void)::write(ready[1], &byte, 1);
                for (;;)
                    ::pause();
            }
            return true;
        });
        (void)writeFileAtomically(settings, kContent);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    std::vector<std::string> names = namesIn(folder.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string temporary = names[0];
    EXPECT_TRUE(temporary.starts_with(".kalvon.ini.")) << temporary;

    EXPECT_EQ(removeStaleTemporaries(settings, 0s), 0) << "the writer still holds it";
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_EQ(removeStaleTemporaries(settings), 0) << "too young to be judged";
    EXPECT_EQ(removeStaleTemporaries(settings, 0s), 1);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{ "kalvon.ini" });
    EXPECT_EQ(readFile(settings), "old");
}
