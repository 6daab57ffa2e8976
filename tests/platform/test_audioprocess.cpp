// The audio program for real, as a child of the test on SDL's silent driver: effects are mixed
// in it; killed from outside (SIGKILL), it is replaced by a fresh one that plays its music again;
// stopped (SIGSTOP), it is found out and killed, and replaced without its music, whose loss is
// told once; the effects come back, round after round (as many as the fresh programs it may
// start in a while); a child that sends what no audio program sends is killed; one whose
// descriptors were cut short ends; and the end waits for no child longer than its bound, whatever
// the child does. Every wait is for the event, with a generous bound.

#include "common/clock.h"
#include "common/music/handlesoundlibrary.h"
#include "common/music/musicplayer.h"
#include "platform/audioprocess.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"

#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace kalvon;
using namespace kalvon::testing;

namespace {

constexpr int kGenerousMs = 60000;

struct ProcessRig {
    ScratchFolder folder;
    SteadyClock clock;
    ScriptedDialogs dialogs;
    std::filesystem::path beep = folder.write("beep.wav", waveFile(squareWave(4410, 100, 8000)));
    std::unique_ptr<AudioProcess> process;
    std::unique_ptr<HandleSoundLibrary> library;
    std::unique_ptr<MusicPlayer> music;

    explicit ProcessRig(const std::filesystem::path& program = KALVON_AUDIO_PROGRAM)
    {
        process = std::make_unique<AudioProcess>(program, clock, dialogs);
        library = std::make_unique<HandleSoundLibrary>(client());
        music = std::make_unique<MusicPlayer>(*library, *library, *library, dialogs);
        client().setMusicListener(music.get());
    }
    ~ProcessRig()
    {
        music.reset();
        library.reset();
        process.reset();
    }

    AudioClient& client() { return process->client(); }

    // Plays the beep every 50 ms until one more than `after` effects were mixed.
    bool effectMixedAfter(uint64_t after)
    {
        return QTest::qWaitFor(
            [&] {
                client().play(beep);
                QTest::qWait(50);
                return client().effectsMixed() > after;
            },
            kGenerousMs);
    }
};

} // namespace

TEST(AudioProcess, AProgramKilledFromOutsideOrStoppedIsReplacedAndTheEffectsComeBack)
{
    ProcessRig rig;
    rig.folder.write("tune.ogg", readFile(std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg"));
    rig.client().start(44100, 8);
    ASSERT_TRUE(rig.effectMixedAfter(0));
    for (const int signal : { SIGKILL, SIGSTOP, SIGKILL }) {
        SCOPED_TRACE(signal == SIGKILL ? "killed" : "stopped");
        rig.dialogs.calls.clear();
        const uint64_t heardBefore = rig.client().musicsMixed();
        rig.music->LoadMusic(rig.folder / "tune.ogg");
        rig.music->PlayMusic();
        ASSERT_NE(rig.music->MusicHandle(), 0);
        // The music is heard, and an effect mixed after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.client().musicsMixed() > heardBefore; }, kGenerousMs));
        ASSERT_TRUE(rig.effectMixedAfter(rig.client().effectsMixed()));
        const uint64_t heard = rig.client().musicsMixed();
        const pid_t child = rig.process->childId();
        const int restarts = rig.client().restarts();
        const uint64_t mixed = rig.client().effectsMixed();
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        ::kill(child, signal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.client().restarts() > restarts; }, kGenerousMs));
        EXPECT_NE(rig.process->childId(), child);
        ASSERT_TRUE(rig.effectMixedAfter(mixed));
        std::printf("effects back %lld ms after the %s\n", sinceSignal.elapsed(),
            signal == SIGKILL ? "kill" : "stop");
        if (signal == SIGKILL) {
            // Not this program's doing: the fresh one plays the music again, and nothing is told.
            EXPECT_TRUE(QTest::qWaitFor([&] { return rig.client().musicsMixed() > heard; }, kGenerousMs));
            EXPECT_NE(rig.music->MusicHandle(), 0);
            EXPECT_TRUE(rig.dialogs.calls.empty());
        } else {
            // Killed here for not answering while it played: its music goes with it, told once.
            EXPECT_EQ(rig.music->MusicHandle(), 0);
            EXPECT_EQ(rig.dialogs.messages(),
                std::vector<Bytes>{ "Error while opening music file! \r\nFilename: "
                    + (rig.folder / "tune.ogg").native() + "\r\nError: Playing the sound failed." });
        }
    }
}

TEST(AudioProcess, AChildThatSendsWhatNoAudioProgramSendsIsKilled)
{
    ScratchFolder scripts;
    const std::filesystem::path ready = scripts.write(
        "ready.bin", audiowire::encode(audiowire::Hello{}) + audiowire::encode(audiowire::DeviceReady{}));
    // Garbage for replies, at once or once its device is ready; then it waits for ever.
    for (const bool readyFirst : { false, true }) {
        SCOPED_TRACE(readyFirst ? "once its device is ready" : "at once");
        const std::filesystem::path liar = scripts.write(readyFirst ? "late-liar" : "liar",
            "#!/bin/sh\n" + (readyFirst ? "cat '" + ready.string() + "' >&3\n" : std::string())
                + "head -c 100000 /dev/urandom >&3\nexec sleep 1000\n");
        std::filesystem::permissions(liar, std::filesystem::perms::owner_all);
        ProcessRig rig(liar);
        rig.client().start(44100, 8);
        const pid_t child = rig.process->childId();
        ASSERT_GT(child, 0);
        if (readyFirst) {
            // A program gone wrong: replaced by a fresh one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return rig.client().restarts() > 0; }, kGenerousMs));
            EXPECT_TRUE(rig.dialogs.calls.empty());
        } else {
            // A program that cannot run: told once, and not started again.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.client().Started(); }, kGenerousMs));
            EXPECT_EQ(
                rig.dialogs.messages(), std::vector<Bytes>{ "Could not initialize sound/music subsystem!" });
            EXPECT_EQ(rig.client().restarts(), 0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(child, 0) != 0; }, kGenerousMs))
            << "the liar is gone";
    }
}

TEST(AudioProcess, TheEndWaitsForNoChildLongerThanItsBound)
{
    ScratchFolder scripts;
    const std::filesystem::path deaf = scripts.write("deaf", "#!/bin/sh\ntrap '' TERM\nexec sleep 1000\n");
    std::filesystem::permissions(deaf, std::filesystem::perms::owner_all);
    for (const bool stopped : { false, true }) {
        SCOPED_TRACE(stopped ? "a stopped audio program" : "one that ignores its Quit");
        ProcessRig rig(stopped ? std::filesystem::path(KALVON_AUDIO_PROGRAM) : deaf);
        rig.client().start(44100, 8);
        const pid_t child = rig.process->childId();
        ASSERT_GT(child, 0);
        if (stopped) {
            ASSERT_TRUE(rig.effectMixedAfter(0));
            ::kill(child, SIGSTOP);
        }
        QElapsedTimer ending;
        ending.start();
        rig.client().close();
        // Its bound and that of the kill after it, with room for a loaded machine.
        EXPECT_LT(ending.elapsed(), 2 * AudioClient::kQuitBoundMs + 1000);
        EXPECT_EQ(rig.process->childId(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(child, 0) != 0; }, kGenerousMs)) << "it was killed";
    }
}

TEST(AudioProcess, AProgramThatCannotStartLeavesEverythingSilent)
{
    ScratchFolder folder;
    ProcessRig rig(folder / "no-such-program");
    rig.client().start(44100, 8);
    EXPECT_FALSE(rig.client().Started());
    EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ "Could not initialize sound/music subsystem!" });
    rig.client().play(rig.beep);
}

namespace {

// The real audio program started by hand over a socket pair, to be sent what the game would not
// send: a request, with or without a descriptor, and its replies read under a generous bound.
class RawAudioProgram {
public:
    RawAudioProgram()
    {
        int pair[2] = { -1, -1 };
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        m_socket = pair[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
        const std::string parent = std::to_string(::getpid());
        char* const arguments[] = { const_cast<char*>(KALVON_AUDIO_PROGRAM), const_cast<char*>("3"),
            const_cast<char*>(parent.c_str()), nullptr };
        EXPECT_EQ(::posix_spawn(&m_pid, KALVON_AUDIO_PROGRAM, &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
    }
    ~RawAudioProgram()
    {
        ::close(m_socket);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    pid_t pid() const { return m_pid; }

    void send(const audiowire::ToAudio& request, int descriptor = -1)
    {
        send(request, descriptor >= 0 ? std::vector<int>{ descriptor } : std::vector<int>{});
    }
    // The request with these descriptors passed along in one piece.
    void send(const audiowire::ToAudio& request, const std::vector<int>& descriptors)
    {
        const Bytes frame = audiowire::encode(request);
        iovec data{ const_cast<char*>(frame.data()), frame.size() };
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        std::vector<char> control(CMSG_SPACE(sizeof(int) * descriptors.size()));
        if (!descriptors.empty()) {
            message.msg_control = control.data();
            message.msg_controllen = control.size();
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
            std::memcpy(CMSG_DATA(header), descriptors.data(), sizeof(int) * descriptors.size());
        }
        EXPECT_EQ(::sendmsg(m_socket, &message, MSG_NOSIGNAL), ssize_t(frame.size()));
    }

    // How the program ended (waitpid's status), waited for under a generous bound; nothing when it
    // did not end.
    std::optional<int> end()
    {
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        while (waited.elapsed() < kGenerousMs) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return status;
            }
            QTest::qWait(10);
        }
        return std::nullopt;
    }

    // The next reply other than an effect's; nothing when none came within the bound.
    std::optional<audiowire::FromAudio> reply()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kGenerousMs) {
            while (std::optional<audiowire::FromAudio> next = m_replies.next()) {
                if (!std::holds_alternative<audiowire::EffectMixed>(*next))
                    return next;
            }
            pollfd readable{ m_socket, POLLIN, 0 };
            if (::poll(&readable, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(m_socket, buffer, sizeof buffer);
            if (got <= 0)
                return std::nullopt;
            m_replies.feed(BytesView(buffer, size_t(got)));
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = 0;
    int m_socket = -1;
    audiowire::FrameReader<audiowire::FromAudio> m_replies;
};

} // namespace

// The music file travels open with its request, and the audio program reads it itself: a
// descriptor of no regular file (a FIFO whose writer never writes) or none at all is a file not
// found, told at once, and the program goes on answering.
TEST(AudioProcess, TheAudioProgramReadsTheFileHandedToItAndNothingElse)
{
    using namespace audiowire;
    ScratchFolder folder;
    const std::filesystem::path tune = folder.write("tune.mid", midiFile());
    const std::filesystem::path fifo = folder / "fifo.mid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int fifoRead = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int fifoWriter = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fifoWriter, 0);
    const int tuneRead = ::open(tune.c_str(), O_RDONLY | O_CLOEXEC);

    RawAudioProgram program;
    EXPECT_EQ(program.reply(), FromAudio(Hello{}));
    program.send(OpenDevice{});
    ASSERT_EQ(program.reply(), FromAudio(DeviceReady{}));
    ASSERT_EQ(program.reply(), FromAudio(FirstBlockMixed{})) << "it mixes";
    const struct {
        const char* what;
        int descriptor;
        std::vector<FromAudio> replies;
    } cases[] = {
        { "a FIFO", fifoRead, { MusicFailed{ 1, int32_t(SoundError::FileNotFound) } } },
        { "no file", -1, { MusicFailed{ 2, int32_t(SoundError::FileNotFound) } } },
        { "the file", tuneRead, { MusicChecked{ 3 }, MusicLoaded{ 3 } } },
    };
    int32_t handle = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.send(LoadMusic{ ++handle, fifo.string() }, c.descriptor);
        program.send(Ping{ uint32_t(handle) });
        for (const FromAudio& reply : c.replies)
            EXPECT_EQ(program.reply(), reply);
        EXPECT_EQ(program.reply(), FromAudio(Pong{ uint32_t(handle) }));
    }
    for (const int fd : { fifoRead, fifoWriter, tuneRead })
        ::close(fd);
}

// The descriptors of a piece of the stream, cut short because they were more than the program
// takes with one read, could pair a LoadMusic with another's file: the program ends instead.
TEST(AudioProcess, TheAudioProgramEndsWhenDescriptorsComeCutShort)
{
    using namespace audiowire;
    ScratchFolder folder;
    const std::filesystem::path tune = folder.write("tune.mid", midiFile());
    std::vector<int> descriptors;
    for (int i = 0; i < 24; ++i)
        descriptors.push_back(::open(tune.c_str(), O_RDONLY | O_CLOEXEC));
    RawAudioProgram program;
    ASSERT_EQ(program.reply(), FromAudio(Hello{}));
    program.send(LoadMusic{ 1, tune.string() }, descriptors);
    program.send(Ping{ 1 });
    EXPECT_EQ(program.reply(), std::nullopt) << "no answer: it ended";
    const std::optional<int> status = program.end();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status;
    for (const int fd : descriptors)
        ::close(fd);
}

// The audio program runs without the right to gain privileges, in a bounded address space, and
// is ended by the kernel before the game, but not before every other program, when memory runs
// out.
TEST(AudioProcess, TheAudioProgramLimitsItself)
{
    RawAudioProgram program;
    ASSERT_EQ(program.reply(), audiowire::FromAudio(audiowire::Hello{})) << "it has begun";
    const std::string proc = "/proc/" + std::to_string(program.pid()) + "/";
    EXPECT_NE(readFile(proc + "status").find("\nNoNewPrivs:\t1\n"), std::string::npos);
    EXPECT_EQ(readFile(proc + "oom_score_adj"), "200\n");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const std::string limits = readFile(proc + "limits");
    const size_t line = limits.find("Max address space");
    ASSERT_NE(line, std::string::npos);
    std::istringstream values(limits.substr(line + std::strlen("Max address space")));
    std::string soft;
    std::string hard;
    values >> soft >> hard;
    EXPECT_EQ(soft, "2147483648"); // 2 GiB, as the README says
    EXPECT_EQ(hard, "2147483648");
#endif
}
