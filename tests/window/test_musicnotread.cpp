// The game reads no byte of its music: that is the audio program's to do. With a regular music
// file, the file shim logs every read of it with the reading process: while the real game starts
// and plays, each is the audio program's, and there is at least one. With a FIFO whose writer
// never writes as the music, the real game comes up, its window answers throughout, the music is
// told as a file not found, the game plays, and SIGTERM ends it.

#include "support/fileshim.h"
#include "support/livegame.h"
#include "support/musicfiles.h"
#include "support/pingedprogram.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvon {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr Ms kGenerous{ ChildProgram::kGenerousMs };

} // namespace

TEST(MusicNotRead, ARegularFileIsReadByTheAudioProgramAlone)
{
    LiveGame game(oneGameSettings("tune.wav"));
    game.folder.write("tune.wav", waveFile(squareWave(44100, 100, 8000)));
    const FileShim shim{ .file = game.folder / "tune.wav", .log = game.folder / "shim.log" };
    ASSERT_TRUE(game.start(kReadyScript, "dummy", shim.environment()));
    PingedProgram pinged(game);
    ASSERT_TRUE(pinged.until([&] { return pinged.said("ready"); })) << game.errorStart();
    // A game plays the music, with its sounds, for a while after the audio program has read it.
    pinged.pressKeys({ "F2", "Space", "Left", "Space" });
    ASSERT_TRUE(pinged.until([&] { return !shim.reads().empty(); })) << "no read of the music seen at all";
    const std::optional<pid_t> audio = game.audioProgram();
    ASSERT_TRUE(pinged.playFor(std::chrono::milliseconds(1000)));

    ASSERT_TRUE(audio);
    const std::vector<FileShim::Access> reads = shim.reads();
    for (const FileShim::Access& read : reads) {
        EXPECT_NE(read.pid, game.pid()) << "the game itself read its music (" << read.call << ")";
        EXPECT_EQ(read.pid, *audio) << read.call;
    }
    EXPECT_EQ(pinged.boxes(), std::vector<std::string>{});
    EXPECT_TRUE(pinged.terminate()) << "SIGTERM did not end the game";
    EXPECT_TRUE(game.endedCleanly()) << game.howItEnded();
}

TEST(MusicNotRead, AFifoAsTheMusicLeavesTheWindowAnsweringAndIsToldNotFound)
{
    LiveGame game(oneGameSettings("endless.mid"));
    const std::filesystem::path fifo = game.folder / "endless.mid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Its writer: there, and never writing.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(game.start(kReadyScript));

    std::vector<std::string> boxes;
    bool ready = false;
    int pings = 0;
    int pongs = 0;
    Clock::time_point nextPing = Clock::now();
    const Clock::time_point deadline = Clock::now() + kGenerous;
    // Pinged from its start until it is ready and has played a while.
    while (!(ready && pongs >= 40) && Clock::now() < deadline && !game.ended()) {
        std::vector<pollfd> fds;
        for (int fd : game.inputs())
            fds.push_back({ fd, POLLIN, 0 });
        ::poll(fds.data(), fds.size(), 5);
        for (const std::string& line : game.lines()) {
            if (line.starts_with("box: "))
                boxes.push_back(line.substr(5));
            else if (line == "ready")
                ready = true;
            else if (line.starts_with("pong "))
                ++pongs;
        }
        if (ready && Clock::now() >= nextPing) {
            game.send("ping " + std::to_string(++pings));
            game.send(pings % 2 == 0 ? "key Space" : "key F2");
            nextPing = Clock::now() + Ms(50);
        }
    }
    ASSERT_TRUE(ready) << game.errorStart();
    EXPECT_GE(pongs, 40) << "the window answers";
    EXPECT_EQ(boxes,
        std::vector<std::string>{
            "Error while opening music file!  | Filename: endless.mid | Error: File not found" });

    game.signal(SIGTERM);
    const Clock::time_point ending = Clock::now() + kGenerous;
    while (!game.ended() && Clock::now() < ending)
        ::usleep(5000);
    EXPECT_TRUE(game.endedCleanly()) << game.howItEnded();
    ::close(writer);
}

} // namespace kalvon
