// Files named by themes, TNP files, the settings and the user are opened only when they are
// regular files: a FIFO without a writer (whose open or read would wait for ever), a device, a
// folder or a link to one of them reads as a missing file, at once. A regular file reads whole,
// up to a limit.

#include "common/regularfile.h"
#include "support/scratchfolder.h"
#include "support/watchdog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalvon;
using namespace kalvon::testing;

TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingElseWaits)
{
    ScratchFolder folder;
    const auto plain = folder.write("plain.bmp", "BM picture");
    const auto empty = folder.write("empty.wav", "");
    const auto fifo = folder / "fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToPlain = folder / "link.bmp";
    std::filesystem::create_symlink(plain, linkToPlain);
    const auto linkToFifo = folder / "fifolink.bmp";
    std::filesystem::create_symlink(fifo, linkToFifo);
    std::filesystem::create_directory(folder / "folder.zip");

    struct Case {
        std::filesystem::path path;
        std::optional<std::string> bytes; // nothing: refused
    };
    const Case cases[] = {
        { plain, "BM picture" },
        { empty, "" },
        { linkToPlain, "BM picture" },
        { fifo, std::nullopt },
        { linkToFifo, std::nullopt },
        { "/dev/null", std::nullopt },
        { "/dev/zero", std::nullopt }, // a read that would never end
        { folder / "folder.zip", std::nullopt },
        { folder / "missing.kvx", std::nullopt },
        { "", std::nullopt },
    };
    const Watchdog watchdog("opening and reading every kind of file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(readRegularFile(c.path, kAnySize), c.bytes);
        EXPECT_EQ(RegularFile::open(c.path).has_value(), c.bytes.has_value());
    }
}

TEST(RegularFile, AFifoWithAWriterIsRefusedToo)
{
    ScratchFolder folder;
    const auto fifo = folder / "music.mid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Watchdog watchdog("opening a FIFO that has a writer");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(::write(writer, "MThd", 4), 4);
    EXPECT_FALSE(readRegularFile(fifo, kAnySize));
    ::close(writer);
    ::close(reader);
}

TEST(RegularFile, ReadsWholeUpToItsLimitAndByOffset)
{
    ScratchFolder folder;
    std::string large(200000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    const auto file = folder.write("large.ogg", large);

    const std::optional<RegularFile> opened = RegularFile::open(file);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->readStart(4), large.substr(0, 4));
    EXPECT_EQ(opened->readAll(large.size()), large) << "a file of the limit's size is read";
    EXPECT_EQ(opened->readAll(large.size() - 1), std::nullopt) << "one byte more is refused";
    // The audio program holds a music's bytes while it plays: one block of the file's size,
    // not a string grown past it.
    EXPECT_LE(opened->readAll(kAnySize)->capacity(), large.size() + 1);
    EXPECT_EQ(opened->readStart(large.size() + 10), large) << "a short file gives what it has";
    EXPECT_EQ(::lseek(opened->descriptor(), 0, SEEK_CUR), 0) << "the descriptor's place is not moved";
    EXPECT_EQ(readRegularFile(file, 100), std::nullopt);
}
