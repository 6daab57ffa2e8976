// The real game program ended by a signal (a logout, a kill, Ctrl+C, the terminal closed) goes
// down as File > Exit does: it ends by itself with its settings and ban list written (scores.ini
// only ever by a new high score), a game running or not. The scripted keyboard starts the game
// with F2, as a player would. A signal that comes while a flood of server lines waits to be
// shown ends the program as soon, and one that comes while a box of the start-up load is open
// ends it at once.

#include "net/wire/line.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "support/childprogram.h"
#include "support/livegame.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kalvon {
namespace {

using testing::ChildProgram;
using testing::readFile;
using testing::ScratchFolder;
namespace fs = std::filesystem;
namespace toClient = wire::toClient;
namespace toServer = wire::toServer;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// A server on its own thread with plain blocking sockets (the test's thread waits on the child
// and runs no event loop): it takes one client, sends it a welcome and `chatLines` chat lines
// of 100 bytes at once, then reads what the client sends until it closes.
class FloodingServer {
public:
    explicit FloodingServer(int chatLines)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(m_listener, 1) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, chatLines] { serve(chatLines); });
    }
    ~FloodingServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    FloodingServer(const FloodingServer&) = delete;
    FloodingServer& operator=(const FloodingServer&) = delete;

    int port() const { return m_port; }
    // Waits until the whole flood left the server.
    bool waitForFloodSent() const
    {
        return waitUntil([this] { return m_floodSent.load(); });
    }
    // Waits until the client closed; what it sent is then `received()`.
    bool waitForClose() const
    {
        return waitUntil([this] { return m_closed.load(); });
    }
    Bytes received() const { return m_closed ? m_received : Bytes(); }

private:
    template <class Done> static bool waitUntil(Done done)
    {
        for (int ms = 0; ms < ChildProgram::kGenerousMs; ms += 10) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Waits for the socket to be readable, giving up when the test ends.
    bool readable(int socket) const
    {
        pollfd wanted{ socket, POLLIN, 0 };
        while (!m_stop) {
            if (::poll(&wanted, 1, 50) > 0)
                return true;
        }
        return false;
    }

    void serve(int chatLines)
    {
        if (!readable(m_listener))
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        Bytes flood
            = encode(toClient::Welcome{ PlayerIndex{ 1 },
                  { kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer }, false })
            + "\r\n" + encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "Bob", "" }) + "\r\n";
        for (int i = 0; i < chatLines; ++i) {
            Bytes text = "line " + std::to_string(i) + " ";
            text.resize(95, 'x');
            flood += encode(toClient::ChatLine{ PlayerIndex{ 2 }, text }) + "\r\n";
        }
        for (std::size_t sent = 0; sent < flood.size() && !m_stop;) {
            const ssize_t n = ::send(client, flood.data() + sent, flood.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += std::size_t(n);
        }
        m_floodSent = true;
        char buffer[4096];
        while (readable(client)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_received.append(buffer, std::size_t(n));
        }
        ::close(client);
        m_closed = true;
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{ false };
    std::atomic<bool> m_floodSent{ false };
    std::atomic<bool> m_closed{ false };
    Bytes m_received;
    std::thread m_thread;
};

TEST(GameQuitSignals, TheRealProgramEndsThroughItsUnloadAndWritesItsSettingsAndBanList)
{
    const struct {
        const char* name;
        int signal;
        int times; // a second signal during the shut-down starts nothing again
        const char* script;
        const char* ready;
    } cases[] = {
        { "SIGTERM in a game", SIGTERM, 2, "focus picField(1)|key F2|title Game Time:|say game running",
            "game running" },
        { "SIGHUP in a game", SIGHUP, 1, "focus picField(1)|key F2|title Game Time:|say game running",
            "game running" },
        { "SIGINT idle", SIGINT, 1, "focus picField(1)|say idle", "idle" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProgram child(KALVON_GAME_PROGRAM, KALVON_DATA_DIR);
        // Line ends the program would not write, so a rewrite shows.
        child.folder.write("kalvon.ini", "[General]\ngamemode=1\n");
        child.folder.write("banlist.txt", "10.0.0.1\n");
        child.start(QString::fromLatin1(c.script));
        ASSERT_TRUE(child.waitForLine(c.ready)) << child.output();

        for (int i = 0; i < c.times; ++i)
            child.sendSignal(c.signal);
        ASSERT_TRUE(child.waitForCleanEnd()) << child.output();

        EXPECT_THAT(
            readFile(child.folder / "kalvon.ini"), ::testing::HasSubstr("[General]\r\ngamemode=1\r\n"));
        EXPECT_EQ(readFile(child.folder / "banlist.txt"), "10.0.0.1\r\n");
        EXPECT_FALSE(std::filesystem::exists(child.folder / "scores.ini"));
    }
}

// A box of the start-up load: what shows it, with the kalvon.ini theme and SDL driver that do,
// and the title it is found by.
struct LoadBox {
    const char* name;
    const char* theme;
    const char* audioDriver;
    const char* title;
};

// One game whose start-up load shows `box`, sent `signal` once the box is open; driven beside
// others from one loop (stepTogether).
class SignalAtALoadBox {
public:
    SignalAtALoadBox(const LoadBox& box, int signal)
        // Line ends and a table the program would not write, so a rewrite shows.
        : m_game(std::string("[General]\ngamemode=1\ntheme=") + box.theme + "\n[Sound]\nplaymusic=0\n")
        , m_box(box)
        , m_signal(signal)
    {
        m_game.folder.write("banlist.txt", "10.0.0.1\n");
        m_game.folder.write("scores.ini", "6:552Fss\n");
        m_game.folder.write("old.tnp", "[Graphics]\r\n");
        m_before = testing::filesBelow(m_game.folder);
        m_started = m_game.start(
            std::string("title ") + box.title + "|shown QMessageBox|say box shown", box.audioDriver);
        m_since = Clock::now();
    }

    bool done() const { return !m_started || m_ended || !m_failure.empty(); }
    std::vector<int> inputs() const { return m_game.inputs(); }

    void step()
    {
        for (const std::string& line : m_game.lines())
            m_output += line + "\n";
        if (!m_signalled && m_output.find("box shown\n") != std::string::npos) {
            m_game.signal(m_signal);
            m_signalled = true;
            m_since = Clock::now();
        }
        if (m_game.ended())
            m_ended = true;
        else if (Clock::now() - m_since > Ms(testing::ChildProgram::kGenerousMs))
            m_failure = m_signalled ? "the signal did not end it" : "no box";
    }

    void check()
    {
        SCOPED_TRACE(std::string(m_box.name) + ", " + strsignal(m_signal) + "\nstandard output:\n" + m_output
            + "standard error begins:\n" + m_game.errorStart());
        ASSERT_TRUE(m_started) << "the game could not be started";
        ASSERT_TRUE(m_failure.empty()) << m_failure;
        ASSERT_TRUE(m_signalled) << "it ended before its box: " << m_game.howItEnded();
        EXPECT_TRUE(m_game.endedCleanly()) << m_game.howItEnded();
        EXPECT_EQ(testing::filesBelow(m_game.folder), m_before);
    }

private:
    testing::LiveGame m_game;
    LoadBox m_box;
    int m_signal;
    std::map<std::string, std::string> m_before;
    bool m_started = false;
    bool m_signalled = false;
    bool m_ended = false;
    Clock::time_point m_since;
    std::string m_output;
    std::string m_failure;
};

// A signal while a box of the start-up load waits for its answer closes the box and ends the
// program at once, with exit code 0: the stored files were not all read, so none is written.
// Each box with each quit signal, the games side by side.
TEST(GameQuitSignals, ASignalWhileABoxOfTheLoadIsOpenEndsTheProgramWritingNothing)
{
    const LoadBox boxes[] = {
        { "no sound device", "\\data\\default.kvx", "no-such-driver", "ERROR" },
        { "a missing theme file", "/nowhere/missing.kvx", "dummy", "Error" },
        { "the TNP theme's question", "old.tnp", "dummy", "Convert File?" },
    };
    std::vector<std::unique_ptr<SignalAtALoadBox>> games;
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        for (const LoadBox& box : boxes)
            games.push_back(std::make_unique<SignalAtALoadBox>(box, signal));
    }
    testing::stepTogether(games);
    for (const auto& game : games)
        game->check();
}

// The start-up conversion of a TNP theme asks where to save its skin; the name it proposes
// exists, and the file dialog asks inside itself whether to replace it. A signal then closes
// that question and the dialog under it, and ends the program with nothing written.
TEST(GameQuitSignals, ASignalWhileTheFileDialogAsksToReplaceAFileEndsTheProgramWritingNothing)
{
    // The name proposed is the TNP file's in the copy's data/: here a folder of the test's own,
    // links to the real data's files beside that earlier skin, so the real one is never written.
    ScratchFolder data;
    for (const fs::directory_entry& entry : fs::directory_iterator(KALVON_DATA_DIR))
        fs::create_symlink(entry.path(), data / entry.path().filename());
    data.write("old.bmp", "BM from an earlier conversion");
    const auto dataNames = [&data] {
        std::set<fs::path> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(data.path()))
            names.insert(entry.path().filename());
        return names;
    };
    const std::set<fs::path> dataBefore = dataNames();
    ChildProgram child(KALVON_GAME_PROGRAM, data.path());
    child.folder.write("kalvon.ini", "[General]\ngamemode=1\ntheme=old.tnp\n[Sound]\nplaymusic=0\n");
    child.folder.write("old.tnp", "[Graphics]\r\n");
    const auto before = child.files();
    child.start(
        QStringLiteral("title Convert File?|key Return|title Save Skin File|shown QFileDialog|key Return|"
                       "shown QMessageBox|say replace asked"));
    ASSERT_TRUE(child.waitForLine("replace asked")) << child.output();

    child.sendSignal(SIGTERM);
    ASSERT_TRUE(child.waitForCleanEnd()) << child.output();
    // Qt keeps its file dialog's own state (the folders visited) whenever one closes: Qt's file,
    // not the program's.
    auto after = child.files();
    after.erase("config/QtProject.conf");
    EXPECT_EQ(after, before);
    EXPECT_EQ(dataNames(), dataBefore);
    EXPECT_EQ(readFile(data / "old.bmp"), "BM from an earlier conversion");
}

// Before, the exit's last wait ran the whole backlog through the chat box: tens of thousands of
// lines took minutes. Now the program sends its quit, drops what waits and ends.
TEST(GameQuitSignals, ASignalDuringAFloodOfServerLinesEndsTheProgramWithItsQuitSent)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        FloodingServer server(50000);
        ASSERT_NE(server.port(), 0);
        ChildProgram child(KALVON_GAME_PROGRAM, KALVON_DATA_DIR);
        child.folder.write("kalvon.ini",
            "[General]\ngamemode=3\n[Network]\nname=Ann\nlastip=127.0.0.1:" + std::to_string(server.port())
                + "\n");
        child.start(QStringLiteral("focus picField(1)|click ConnectButton|click cmdConnect|say connecting"));
        ASSERT_TRUE(child.waitForLine("connecting")) << child.output();
        ASSERT_TRUE(server.waitForFloodSent()) << child.output();

        child.sendSignal(SIGTERM);
        ASSERT_TRUE(child.waitForCleanEnd()) << child.output();
        ASSERT_TRUE(server.waitForClose());
        EXPECT_THAT(server.received(), ::testing::HasSubstr("\r\n" + encode(toServer::Quit{}) + "\r\n"));
        EXPECT_THAT(
            readFile(child.folder / "kalvon.ini"), ::testing::HasSubstr("[General]\r\ngamemode=3\r\n"));
    }
}

} // namespace
} // namespace kalvon
