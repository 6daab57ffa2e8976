// The files the programs write at every end (the game's kalvon.ini and banlist.txt, the
// editor's kvm.ini) are written only when their bytes change: an end that changed nothing
// leaves the file as it was, the same file with its time of change, and does not wait for the
// disk.

#include "editor/model/editorconfig.h"
#include "engine/store/options.h"
#include "engine/store/settingsfile.h"
#include "net/banlist.h"
#include "support/scratchfolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kalvon {
namespace {

namespace fs = std::filesystem;

// Which file a name holds, and when it was last changed.
struct FileStamp {
    ino_t inode = 0;
    long long seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const fs::path& file)
    {
        struct stat status { };
        EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
        return { status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec };
    }
};

TEST(StoredFiles, AnEndThatChangedNothingLeavesEachFileAsItWas)
{
    Options options;
    BanList bans;
    bans.add("10.0.0.1");
    SoundMixer mixer;
    const struct {
        const char* file;
        std::function<bool(const fs::path&)> save; // what the program's end writes
        std::function<void()> change;
    } writers[] = {
        { "kalvon.ini", [&](const fs::path& file) { return SaveSettings(file, options); },
            [&] { options.general.gameMode = GameMode::OnePlayer; } },
        { "banlist.txt", [&](const fs::path& file) { return !bans.SaveBanList(file).failed(); },
            [&] { bans.add("10.0.0.2"); } },
        { "kvm.ini", [&](const fs::path& file) { return editor::SaveConfig(file, mixer); },
            [&] { mixer.frequency = 22050; } },
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.file);
        testing::ScratchFolder folder;
        const fs::path file = folder / writer.file;
        ASSERT_TRUE(writer.save(file));
        // An hour back, so that a rewrite shows in the time however coarse the file system's
        // clock is.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
        const FileStamp first = FileStamp::of(file);
        for (int end = 2; end <= 3; ++end) {
            ASSERT_TRUE(writer.save(file));
            EXPECT_EQ(FileStamp::of(file), first) << "end " << end << " rewrote the file";
        }
        writer.change();
        ASSERT_TRUE(writer.save(file));
        EXPECT_NE(FileStamp::of(file), first) << "a change is written";
    }
}

} // namespace
} // namespace kalvon
