// The rules of the programs' end of their audio program, over a recording helper, a recording
// opener and finder and a fake clock: what is decided at once and what is told later; a music
// file found and opened away from the caller, and an effect read afresh found there too; the
// heartbeat and its bounds; an audio program that hangs or falls
// behind is killed and a fresh one started without its music, whose loss is told once with a
// true reason; one that ends unasked (a crash, a signal from outside) takes no music with it,
// unless it ended twice while that music was decoded; one that ends twice before it did any work
// cannot run; every judgement is one line with its rule and its figure; fresh ones are started
// at most three times in 30 s; effects go on in the fresh one and are dropped rather than waited
// for.

#include "common/music/handlesoundlibrary.h"
#include "common/music/musicplayer.h"
#include "common/paths.h"
#include "platform/audioclient.h"
#include "support/fakeclock.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/watchdog.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kalvon;
using namespace kalvon::audiowire;
using namespace kalvon::testing;

namespace {

// Every request as a short line, and the helper's own calls.
class RecordingHelper final : public AudioHelper {
public:
    std::vector<std::string> calls;
    bool starts = true;
    // Replies the program has sent that the client has not read yet, and the client to read them.
    std::vector<FromAudio> unread;
    AudioClient* client = nullptr;

    bool start() override
    {
        calls.push_back(starts ? "start" : "start fails");
        return starts;
    }
    void send(const Request& request, bool droppable) override
    {
        std::string line = std::visit(
            [](const auto& m) -> std::string {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, OpenDevice>)
                    return "open " + std::to_string(m.frequency) + " " + std::to_string(m.mixerChannels);
                else if constexpr (std::is_same_v<M, PlayMusic>)
                    return "play " + std::to_string(m.handle) + " " + std::to_string(m.loops);
                else if constexpr (std::is_same_v<M, PauseMusic>)
                    return "pause " + std::to_string(m.handle) + " " + std::to_string(m.paused);
                else if constexpr (std::is_same_v<M, StopMusic>)
                    return "stop " + std::to_string(m.handle);
                else if constexpr (std::is_same_v<M, FreeMusic>)
                    return "free " + std::to_string(m.handle);
                else if constexpr (std::is_same_v<M, PlayEffect>)
                    return "effect " + m.file;
                else if constexpr (std::is_same_v<M, ForgetEffects>)
                    return "forget";
                else if constexpr (std::is_same_v<M, Ping>)
                    return "ping " + std::to_string(m.serial);
                else
                    return "quit";
            },
            request);
        calls.push_back(droppable ? line + " (droppable)" : line);
    }
    // The music files sent, open, as the program reads them.
    std::vector<RegularFile> files;
    void sendMusic(const LoadMusic& request, RegularFile file) override
    {
        calls.push_back("load " + std::to_string(request.handle) + " " + request.name);
        files.push_back(std::move(file));
    }
    void receiveWaiting() override
    {
        for (const FromAudio& reply : std::exchange(unread, {}))
            client->received(reply);
    }
    void kill() override { calls.push_back("kill"); }
    void explain(BytesView why) override { calls.push_back("explain " + Bytes(why)); }
    void end() override { calls.push_back("end"); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

// The opens and searches asked for, finished when the test says so (never within the call that
// asked).
class RecordingOpener final : public MusicOpener, public SoundFinder {
public:
    std::vector<std::pair<int32_t, FileSource>> asked;
    std::vector<std::pair<uint32_t, FileSource>> searched;
    bool refuses = false;

    bool open(int32_t handle, const FileSource& source) override
    {
        if (refuses)
            return false;
        asked.emplace_back(handle, source);
        return true;
    }
    bool find(uint32_t serial, const FileSource& source) override
    {
        if (refuses)
            return false;
        searched.emplace_back(serial, source);
        return true;
    }
};

struct RecordingListener final : MusicListener {
    std::vector<std::pair<int32_t, SoundError>> lost;
    std::function<void()> onLost;
    void musicLost(int32_t handle, SoundError error) override
    {
        lost.emplace_back(handle, error);
        if (onLost)
            onLost();
    }
};

using Lost = std::vector<std::pair<int32_t, SoundError>>;

struct ClientRig {
    ScratchFolder folder;
    FakeClock clock;
    ScriptedDialogs dialogs;
    RecordingHelper helper;
    RecordingOpener opener;
    RecordingListener listener;
    AudioClient client{ helper, opener, opener, clock, dialogs };
    // The music module's calls, with files of this system.
    HandleSoundLibrary library{ client };
    std::filesystem::path tune = folder.write("tune.mid", midiFile());

    // A client whose program runs, with its device open and working.
    explicit ClientRig(bool ready = true)
    {
        helper.client = &client;
        client.setMusicListener(&listener);
        if (!ready)
            return;
        client.start(44100, 8);
        programReady();
        helper.take();
    }

    // The program started last says hello and that its device opened, and mixes a block.
    void programReady()
    {
        client.received(Hello{});
        client.received(DeviceReady{});
        client.received(FirstBlockMixed{});
    }

    // The opens asked so far, finished: each file found and opened as the opener would.
    void finishOpens()
    {
        for (const auto& [handle, source] : std::exchange(opener.asked, {}))
            client.opened(openMusic(handle, source));
    }

    // The searches asked so far, finished as the finder would, in the order of `order` (indices
    // of the searches; all of them in the order asked when empty).
    void finishSearches(std::vector<size_t> order = {})
    {
        const auto searched = std::exchange(opener.searched, {});
        if (order.empty()) {
            for (size_t i = 0; i < searched.size(); ++i)
                order.push_back(i);
        }
        for (const size_t i : order)
            client.found(findSound(searched.at(i).first, searched.at(i).second));
    }

    // A music loaded, its file opened and sent.
    int32_t load(const std::filesystem::path& file)
    {
        const int32_t handle = client.loadMusic(file);
        finishOpens();
        return handle;
    }

    // Moves the clock on by `ms` in heartbeat ticks, answering every ping while `answering`.
    void run(int64_t ms, bool answering = true)
    {
        for (int64_t passed = 0; passed < ms; passed += AudioClient::kPingMs) {
            clock.advance(AudioClient::kPingMs);
            client.tick();
            for (const std::string& call : helper.calls) {
                if (answering && call.starts_with("ping "))
                    client.received(Pong{ uint32_t(std::stoul(call.substr(5))) });
            }
            std::erase_if(helper.calls, [](const std::string& call) { return call.starts_with("ping "); });
        }
    }
};

const Bytes kNoSubsystem = "Could not initialize sound/music subsystem!";

ProgramEnd bySignal(int signal)
{
    return ProgramEnd{ signal, 0 };
}

ProgramEnd withStatus(int status)
{
    return ProgramEnd{ 0, status };
}

size_t count(const std::vector<std::string>& calls, const std::string& call)
{
    return size_t(std::count(calls.begin(), calls.end(), call));
}

} // namespace

TEST(AudioClient, StartsTheProgramAndTellsADeviceThatDoesNotOpenOnce)
{
    {
        ClientRig rig(false);
        rig.client.start(96000, 16);
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "start", "open 96000 16" }));
        EXPECT_TRUE(rig.client.Started()) << "until the program says otherwise";
        rig.client.received(Hello{});
        const int32_t music = rig.load(rig.tune);
        rig.client.received(DeviceFailed{ "no audio device" });
        EXPECT_FALSE(rig.client.Started());
        EXPECT_EQ(rig.helper.take(),
            (std::vector<std::string>{ "load 1 " + rig.tune.string(),
                "explain kalvon: the sound device did not open: no audio device\n", "quit" }));
        EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ kNoSubsystem });
        EXPECT_EQ(rig.dialogs.calls[0].title, "ERROR");
        // The music it held is silently gone: the device's failure was told.
        EXPECT_EQ(rig.listener.lost, (Lost{ { music, SoundError::None } }));
        // Silent from then on: nothing loads, nothing is sent, the end is no failure.
        rig.client.ended(withStatus(0));
        rig.run(60000);
        EXPECT_EQ(rig.client.loadMusic(rig.tune), 0);
        EXPECT_EQ(rig.client.GetError(), int32_t(SoundError::Uninitialized));
        EXPECT_TRUE(rig.opener.asked.empty());
        rig.client.play(rig.tune);
        EXPECT_TRUE(rig.helper.take().empty());
        EXPECT_EQ(rig.dialogs.calls.size(), 1u);
    }
    {
        ClientRig rig(false);
        rig.helper.starts = false;
        rig.client.start(1, 1000); // kept to what the program takes
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "start fails" }));
        EXPECT_FALSE(rig.client.Started());
        EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ kNoSubsystem });
    }
    {
        ClientRig rig(false);
        rig.client.start(1, 1000);
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "start", "open 8000 64" }));
    }
}

TEST(AudioClient, AProgramThatCannotRunIsToldOnceAndNotStartedAgain)
{
    struct Case {
        const char* what;
        std::function<void(ClientRig&)> fail;
        std::string explained;
        std::vector<std::string> ending; // how the program is left
    };
    const std::string broke = "kalvon: the audio program sent what it should not; it is ended\n";
    const Case cases[] = {
        { "it ends at once", [](ClientRig& rig) { rig.client.ended(withStatus(1)); },
            "kalvon: the audio program ended with status 1 before its sound device was ready\n", {} },
        { "it ends after its hello",
            [](ClientRig& rig) {
                rig.client.received(Hello{});
                rig.client.ended(bySignal(SIGSEGV));
            },
            "kalvon: the audio program ended by signal 11 (SIGSEGV, not sent by this program) before its "
            "sound device was ready\n",
            {} },
        { "it breaks its stream after its hello",
            [](ClientRig& rig) {
                rig.client.received(Hello{});
                rig.client.brokeStream();
            },
            broke, { "kill" } },
        { "it never answers",
            [](ClientRig& rig) {
                rig.run(AudioClient::kSlowAnswerBoundMs + 2 * AudioClient::kPingMs, false);
            },
            "kalvon: the audio program did not answer within 10 s while its sound device opened; it is "
            "ended\n",
            { "kill" } },
        { "it speaks a later protocol", [](ClientRig& rig) { rig.client.received(Hello{ kProtocol + 6 }); },
            "kalvon: the audio program speaks protocol " + std::to_string(kProtocol + 6) + ", this program "
                + std::to_string(kProtocol) + "; it is ended\n",
            { "kill" } },
        { "it speaks an earlier protocol",
            [](ClientRig& rig) { rig.client.received(Hello{ kProtocol - 1 }); },
            "kalvon: the audio program speaks protocol " + std::to_string(kProtocol - 1) + ", this program "
                + std::to_string(kProtocol) + "; it is ended\n",
            { "kill" } },
        { "it begins without a hello", [](ClientRig& rig) { rig.client.received(DeviceReady{}); },
            "kalvon: the audio program did not begin with its hello; it is ended\n", { "kill" } },
        { "its device does not open",
            [](ClientRig& rig) {
                rig.client.received(Hello{});
                rig.client.received(DeviceFailed{ "no such audio device" });
            },
            "kalvon: the sound device did not open: no such audio device\n", { "quit" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig(false);
        rig.client.start(44100, 8);
        rig.load(rig.tune);
        rig.helper.take();
        c.fail(rig);
        std::vector<std::string> expected{ "explain " + c.explained };
        expected.insert(expected.end(), c.ending.begin(), c.ending.end());
        EXPECT_EQ(rig.helper.take(), expected);
        EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ kNoSubsystem });
        EXPECT_TRUE(rig.client.answered()) << "the start-up waits no longer";
        // Its end, the time and the game's effects start no other program.
        rig.client.ended(bySignal(SIGKILL));
        rig.run(2 * AudioClient::kRestartWindowMs);
        rig.client.play("/sounds/drop.wav");
        EXPECT_EQ(rig.client.loadMusic(rig.tune), 0);
        EXPECT_TRUE(rig.helper.take().empty());
        EXPECT_FALSE(rig.client.Started());
        EXPECT_EQ(rig.client.restarts(), 0);
        EXPECT_EQ(rig.dialogs.calls.size(), 1u);
        EXPECT_EQ(rig.listener.lost, (Lost{ { 1, SoundError::None } }))
            << "the music it held is gone without a word of its own";
    }
}

// A program that says its device is ready and then ends before it did any work (mixed a block or
// loaded a music), as a mixer that crashes on its first block would, cannot run once that
// happened twice in a row: the box is the device's, and no fresh program follows. One that
// worked in between starts the count again.
TEST(AudioClient, AProgramThatEndsTwiceBeforeItWorkedCannotRun)
{
    const ProgramEnd ends[] = { withStatus(3), bySignal(SIGSEGV), bySignal(SIGABRT) };
    for (const ProgramEnd& end : ends) {
        SCOPED_TRACE(std::to_string(end.signal) + "/" + std::to_string(end.status));
        ClientRig rig(false);
        rig.client.start(44100, 8);
        const auto readyWithoutWork = [&rig] {
            rig.client.received(Hello{});
            rig.client.received(DeviceReady{});
        };
        readyWithoutWork();
        rig.client.ended(end);
        EXPECT_EQ(rig.client.restarts(), 1) << "one such end may be chance";
        readyWithoutWork();
        rig.helper.take();
        rig.client.ended(end);
        const std::vector<std::string> calls = rig.helper.take();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].starts_with("explain kalvon: the audio program ended ")) << calls[0];
        EXPECT_TRUE(calls[0].ends_with(", twice in a row before it did any work; it cannot run\n"))
            << calls[0];
        EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ kNoSubsystem });
        rig.run(60000);
        rig.client.play("/sounds/drop.wav");
        EXPECT_TRUE(rig.helper.take().empty()) << "not started again";
        EXPECT_EQ(rig.client.restarts(), 1);
        EXPECT_FALSE(rig.client.Started());
    }
    // Work between two such ends: a block mixed, or a music loaded.
    for (const std::function<void(ClientRig&)>& work : std::vector<std::function<void(ClientRig&)>>{
             [](ClientRig& rig) { rig.client.received(FirstBlockMixed{}); },
             [](ClientRig& rig) { rig.client.received(MusicLoaded{ rig.load(rig.tune) }); } }) {
        ClientRig rig(false);
        rig.client.start(44100, 8);
        for (int program = 1; program <= 3; ++program) {
            rig.client.received(Hello{});
            rig.client.received(DeviceReady{});
            if (program == 2)
                work(rig);
            rig.client.ended(withStatus(3));
        }
        EXPECT_EQ(rig.client.restarts(), 3);
        EXPECT_TRUE(rig.client.Started());
        EXPECT_TRUE(rig.dialogs.calls.empty());
    }
}

// What costs nothing is not decided here any more than what costs much: the file is opened away
// from this thread (the opener), and only its result decides. The load hands back a handle at
// once; a file that does not open is told lost with its reason; the opened file is sent, open.
TEST(AudioClient, AMusicFileIsOpenedAwayFromTheCallerAndHandedToTheProgram)
{
    ClientRig rig;
    rig.folder.write("Song.MOD", midiFile());
    rig.folder.write("crashes.xm", "MThd");
    rig.folder.write("noise.ogg", "not an ogg at all");
    std::filesystem::resize_file(rig.folder.write("huge.ogg", "OggS"), kMaxMusicBytes + 1);
    rig.folder.write("song.wma", std::string(4096, '\x30'));
    std::filesystem::create_directory(rig.folder / "folder.ogg");
    ASSERT_EQ(::mkfifo((rig.folder / "fifo.mid").c_str(), 0600), 0);
    const struct {
        const char* stored;
        SoundError error; // None: handed to the program, which reads and checks it
    } cases[] = {
        { "missing.ogg", SoundError::FileNotFound },
        { "C:\\music\\tune.mid", SoundError::FileNotFound },
        { "song.mod", SoundError::FileNotFound }, // "Song.MOD" is not taken for it: no name is resolved here
        { "folder.ogg", SoundError::FileNotFound },
        { "fifo.mid", SoundError::FileNotFound }, // not waited for, not read
        { "huge.ogg", SoundError::OutOfMemory },
        { "crashes.xm", SoundError::None },
        { "song.wma", SoundError::None },
        { "Song.MOD", SoundError::None },
        { "noise.ogg", SoundError::None },
    };
    const Watchdog watchdog("opening music files");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        rig.listener.lost.clear();
        const int32_t handle = rig.library.StreamOpen(rig.folder / c.stored);
        ASSERT_NE(handle, 0);
        EXPECT_TRUE(rig.helper.take().empty()) << "nothing is sent before the file opened";
        EXPECT_FALSE(rig.client.answered());
        ASSERT_EQ(rig.opener.asked.size(), 1u);
        rig.finishOpens();
        const std::vector<std::string> sent = rig.helper.take();
        if (c.error != SoundError::None) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(rig.listener.lost, (Lost{ { handle, c.error } }));
            EXPECT_TRUE(rig.client.answered());
            continue;
        }
        EXPECT_TRUE(rig.listener.lost.empty());
        const std::filesystem::path found = rig.folder / c.stored;
        EXPECT_EQ(sent, std::vector<std::string>{ "load " + std::to_string(handle) + " " + found.string() });
        // The very file, open at its start.
        ASSERT_FALSE(rig.helper.files.empty());
        EXPECT_EQ(rig.helper.files.back().readAll(kAnySize), readFile(found));
    }
    // The program refuses the noise later; the listener is told the music and the reason.
    rig.listener.lost.clear();
    const int32_t noise = rig.library.StreamOpen(rig.folder / "noise.ogg");
    rig.finishOpens();
    rig.client.received(MusicFailed{ noise, int32_t(SoundError::UnknownFormat) });
    EXPECT_EQ(rig.listener.lost, (Lost{ { noise, SoundError::UnknownFormat } }));
    // Replies about music it never had, or already lost, change nothing.
    rig.client.received(MusicFailed{ noise, int32_t(SoundError::PlayFailed) });
    rig.client.received(MusicFailed{ 999, int32_t(SoundError::PlayFailed) });
    rig.client.received(MusicLoaded{ 999 });
    EXPECT_EQ(rig.listener.lost.size(), 1u);
}

// A stored name is handed to the opener as it stands, with its folder, and found there by the
// design's rules (paths::findStored): the exact name first, then any letter case, "\" as a
// separator. The program is sent the file found, by the name it was found under, whose extension
// chooses its reader; a name that names nothing here is a file not found.
TEST(AudioClient, AStoredNameIsFoundWhereItsMusicIsOpened)
{
    ClientRig rig;
    rig.folder.write("Song.MOD", midiFile());
    std::filesystem::create_directory(rig.folder / "Sub");
    rig.folder.write("Sub/Tune.Mid", midiFile());
    ASSERT_EQ(::mkfifo((rig.folder / "fifo.mid").c_str(), 0600), 0);
    const struct {
        const char* stored;
        const char* found; // nullptr: lost as a file not found
    } cases[] = {
        { "Song.MOD", "Song.MOD" },
        { "song.mod", "Song.MOD" },
        { "sub\\TUNE.MID", "Sub/Tune.Mid" },
        { "\\SUB/tune.mid", "Sub/Tune.Mid" },
        { "missing.ogg", nullptr },
        { "C:\\music\\tune.mid", nullptr },
        { "fifo.mid", nullptr },
    };
    const Watchdog watchdog("finding music files");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        rig.listener.lost.clear();
        const FileSource source = FileSource::stored(c.stored, rig.folder.path());
        const int32_t handle = rig.client.loadMusic(source);
        ASSERT_NE(handle, 0);
        ASSERT_EQ(rig.opener.asked.size(), 1u);
        EXPECT_EQ(rig.opener.asked.front().second, source) << "nothing is looked up by the caller";
        rig.finishOpens();
        const std::vector<std::string> sent = rig.helper.take();
        if (!c.found) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(rig.listener.lost, (Lost{ { handle, SoundError::FileNotFound } }));
            continue;
        }
        EXPECT_TRUE(rig.listener.lost.empty());
        const std::filesystem::path found = rig.folder / c.found;
        EXPECT_EQ(sent, std::vector<std::string>{ "load " + std::to_string(handle) + " " + found.string() });
        ASSERT_FALSE(rig.helper.files.empty());
        EXPECT_EQ(rig.helper.files.back().readAll(kAnySize), readFile(found));
    }
}

// An open that has not come back holds nothing: the music may be played, paused or freed
// meanwhile, and what was asked is sent once the file is there; a music freed first drops the
// file when it comes. Opens that cannot even be started are told at once.
TEST(AudioClient, WhatIsAskedOfAMusicBeforeItsFileOpensWaitsForTheFile)
{
    ClientRig rig;
    const int32_t music = rig.client.loadMusic(rig.tune);
    EXPECT_NE(rig.client.playMusic(music, -1), 0);
    rig.client.pauseMusic(music, true);
    EXPECT_TRUE(rig.client.playingNow()) << "asked to play, it counts as playing";
    rig.run(AudioClient::kSlowAnswerBoundMs * 3);
    EXPECT_TRUE(rig.helper.take().empty()) << "nothing of it is sent, nothing is judged";
    // A program that ends meanwhile takes nothing of it: the fresh one is sent it.
    rig.client.ended(bySignal(SIGKILL));
    rig.programReady();
    rig.helper.take();
    rig.finishOpens();
    EXPECT_EQ(rig.helper.take(),
        (std::vector<std::string>{ "load 1 " + rig.tune.string(), "play 1 -1", "pause 1 1" }));

    const int32_t freed = rig.client.loadMusic(rig.tune);
    rig.client.freeMusic(freed);
    rig.finishOpens();
    EXPECT_TRUE(rig.helper.take().empty());
    EXPECT_TRUE(rig.listener.lost.empty());

    rig.opener.refuses = true;
    EXPECT_EQ(rig.client.loadMusic(rig.tune), 0);
    EXPECT_EQ(rig.client.GetError(), int32_t(SoundError::LoadFailed));
}

// The start waits for a music only until the program has read and checked it, which tells what
// the checks refuse; the mixer's loading after that may take longer, and is held to the bound of
// a load.
TEST(AudioClient, AMusicIsAnsweredOnceCheckedAndLoadsUnderTheBoundOfALoad)
{
    ClientRig rig;
    const int32_t music = rig.client.loadMusic(rig.tune);
    EXPECT_FALSE(rig.client.answered()) << "its file is opening";
    rig.finishOpens();
    EXPECT_FALSE(rig.client.answered()) << "the program reads it";
    rig.client.received(MusicChecked{ music });
    EXPECT_TRUE(rig.client.answered());
    rig.helper.take();
    rig.run(AudioClient::kSlowAnswerBoundMs - AudioClient::kPingMs, false);
    const std::vector<std::string> calls = rig.helper.take();
    EXPECT_EQ(count(calls, "kill"), 0);
    EXPECT_TRUE(rig.client.Started());
}

// Which music plays is the client's alone: the library's channels are the numbers of its starts,
// so a channel of an earlier start, of the same music or another, plays no longer.
TEST(AudioClient, MusicPlaysPausesAndStopsThroughTheProgram)
{
    ClientRig rig;
    HandleSoundLibrary& library = rig.library;
    const int32_t music = rig.load(rig.tune);
    const int32_t channel = library.StreamPlay(music);
    EXPECT_NE(channel, 0);
    EXPECT_TRUE(library.IsPlaying(channel));
    library.SetPaused(channel, true);
    library.SetPaused(channel + 1, false); // not its channel
    rig.client.received(MusicEnded{ music });
    EXPECT_FALSE(library.IsPlaying(channel)) << "its end was told";
    const int32_t again = library.StreamPlay(music);
    EXPECT_NE(again, channel);
    EXPECT_FALSE(library.IsPlaying(channel)) << "the channel of an earlier start";
    EXPECT_TRUE(library.IsPlaying(again));
    const int32_t other = rig.load(rig.tune);
    const int32_t otherChannel = library.StreamPlay(other);
    EXPECT_FALSE(library.IsPlaying(again)) << "the channel of another music";
    EXPECT_TRUE(library.IsPlaying(otherChannel));
    library.SetPaused(again, true); // that channel plays no longer: nothing is sent
    library.StreamClose(other);
    library.StreamClose(music);
    EXPECT_FALSE(library.IsPlaying(otherChannel));
    EXPECT_FALSE(library.SongPlay(music));
    EXPECT_EQ(library.GetError(), int32_t(SoundError::PlayFailed));
    EXPECT_EQ(rig.helper.take(),
        (std::vector<std::string>{ "load 1 " + rig.tune.string(), "play 1 -1", "pause 1 1", "play 1 -1",
            "load 2 " + rig.tune.string(), "play 2 -1", "stop 2", "free 2", "free 1" }));
    const int32_t once = rig.load(rig.tune);
    EXPECT_NE(rig.client.playMusic(once, 1), 0);
    rig.client.pauseMusic(once, false);
    EXPECT_EQ(rig.helper.take(),
        (std::vector<std::string>{ "load 3 " + rig.tune.string(), "play 3 1", "pause 3 0" }));
}

TEST(AudioClient, EffectsAreSentWithoutWaitingAndMayBeDropped)
{
    ClientRig rig;
    rig.client.play("/sounds/drop.wav");
    rig.client.play("");
    rig.client.flush();
    EXPECT_EQ(
        rig.helper.take(), (std::vector<std::string>{ "effect /sounds/drop.wav (droppable)", "forget" }));
    rig.client.received(EffectMixed{ 1, 5000 });
    EXPECT_EQ(rig.client.effectsMixed(), 1u);
    EXPECT_EQ(rig.client.lastEffectMixed(), (EffectMixed{ 1, 5000 }));
}

// The editor's try-out reads an effect afresh, by a stored name: nothing of it is looked up by the
// caller; a regular file found (by the design's rules) cuts what plays, has the effects read
// before forgotten and plays; anything else plays and cuts nothing.
TEST(AudioClient, AnEffectReadAfreshIsFoundAwayFromTheCallerAndCutsOnlyOnceFound)
{
    ClientRig rig;
    const std::filesystem::path drop = rig.folder.write("Sub/Drop.WAV", "RIFF");
    std::filesystem::create_directory(rig.folder / "folder.wav");
    ASSERT_EQ(::mkfifo((rig.folder / "fifo.wav").c_str(), 0600), 0);
    const std::vector<std::string> played{ "forget", "effect " + drop.string() + " (droppable)" };
    const struct {
        FileSource sound;
        std::vector<std::string> sent;
    } cases[] = {
        { FileSource::stored("Sub/Drop.WAV", rig.folder.path()), played },
        { FileSource::stored("sub\\drop.wav", rig.folder.path()), played }, { FileSource(drop), played },
        { FileSource::stored("missing.wav", rig.folder.path()), {} },
        { FileSource::stored("folder.wav", rig.folder.path()), {} },
        { FileSource::stored("fifo.wav", rig.folder.path()), {} }, // not waited for
        { FileSource::stored("C:\\drop.wav", rig.folder.path()), {} },
        { FileSource(rig.folder / "sub/drop.wav"), {} }, // a path of this system is taken as it stands
    };
    const Watchdog watchdog("finding sound files");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound.name());
        rig.client.playAfresh(c.sound);
        EXPECT_TRUE(rig.helper.take().empty()) << "nothing is sent before the file is found";
        ASSERT_EQ(rig.opener.searched.size(), 1u);
        EXPECT_EQ(rig.opener.searched.front().second, c.sound);
        rig.finishSearches();
        EXPECT_EQ(rig.helper.take(), c.sent);
    }
}

// Searches come back in any order: one that comes back after an effect asked for later was played
// is dropped, so an older click never cuts a newer sound; one that cannot be started plays nothing.
TEST(AudioClient, AnEffectFoundLateNeverCutsOneAskedForAfterIt)
{
    ClientRig rig;
    const std::filesystem::path first = rig.folder.write("first.wav", "RIFF");
    const std::filesystem::path second = rig.folder.write("second.wav", "RIFF");
    const auto sent = [](const std::filesystem::path& file) {
        return std::vector<std::string>{ "forget", "effect " + file.string() + " (droppable)" };
    };
    rig.client.playAfresh(first);
    rig.client.playAfresh(second);
    rig.finishSearches({ 1, 0 });
    EXPECT_EQ(rig.helper.take(), sent(second));
    rig.client.playAfresh(first);
    rig.client.playAfresh(second);
    rig.finishSearches({ 0, 1 });
    std::vector<std::string> both = sent(first);
    for (const std::string& call : sent(second))
        both.push_back(call);
    EXPECT_EQ(rig.helper.take(), both);

    rig.opener.refuses = true;
    rig.client.playAfresh(first);
    EXPECT_TRUE(rig.opener.searched.empty());
    rig.opener.refuses = false;
    rig.client.playAfresh(second);
    rig.finishSearches();
    EXPECT_EQ(rig.helper.take(), sent(second));
}

TEST(AudioClient, TheHeartbeatFindsAProgramThatStopsAnswering)
{
    struct Case {
        const char* what;
        bool loading; // a music is loading, which the program does between requests
        int64_t silentMs; // how long the program does not answer
        const char* explained; // nothing: not killed
    };
    const Case cases[] = {
        { "answering", false, 0, nullptr },
        { "silent for the bound", false, AudioClient::kAnswerBoundMs, nullptr },
        { "silent beyond it", false, AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs,
            "kalvon: the audio program did not answer within 1.5 s; it is ended\n" },
        { "silent while it loads", true, AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs, nullptr },
        { "silent beyond the bound of a load", true,
            AudioClient::kSlowAnswerBoundMs + 2 * AudioClient::kPingMs,
            "kalvon: the audio program did not answer within 10 s while it loaded a music; it is ended\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        rig.run(2000);
        if (c.loading)
            rig.load(rig.tune);
        rig.helper.take();
        rig.run(c.silentMs, false);
        rig.run(AudioClient::kPingMs, !c.explained);
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(count(calls, "kill"), c.explained ? 1u : 0u);
        if (c.explained) {
            EXPECT_EQ(count(calls, "explain " + std::string(c.explained)), 1u);
        }
        rig.client.play("/sounds/drop.wav");
        EXPECT_EQ(rig.helper.take().empty(), bool(c.explained)) << "nothing reaches a program killed";
    }
}

TEST(AudioClient, OnlyTheTimeTheGameRanCountsAndAnAnswerWaitingIsReadFirst)
{
    // A ping is sent at 0 and the program falls silent; then the game's ticks come at these
    // times (each `late` one after the game was held), with the answer already sent but unread
    // before the tick `answeredBefore` (none: never).
    struct Case {
        const char* what;
        std::vector<int64_t> ticks;
        std::optional<size_t> answeredBefore;
        bool killed;
    };
    const int64_t bound = AudioClient::kAnswerBoundMs;
    const Case cases[] = {
        { "held for 2 s, the answer waiting", { 2000 }, 0, false },
        { "held for 10 s, the answer waiting", { 10000 }, 0, false },
        { "held for 2 s, no answer: the wait starts again", { 2000, 2250, 2500 }, std::nullopt, false },
        // A second is late enough: the bound of the wait is not where lateness starts.
        { "held for 1 s, no answer: the wait starts again", { 250, 500, 1500, 1750, 2000, 2250, 2500, 2750 },
            std::nullopt, false },
        { "held, then no answer for the bound", { 2000, 2250, 2500, 2750, 3000, 3250, 3500, 3750 },
            std::nullopt, true },
        { "answered late, read before the judging tick", { 250, 500, 750, 1000, 1250, 1500, bound + 250 }, 6,
            false },
        { "not answered within the bound", { 250, 500, 750, 1000, 1250, 1500, bound + 250 }, std::nullopt,
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        rig.run(AudioClient::kPingMs); // one ping answered
        rig.clock.advance(AudioClient::kPingMs);
        rig.client.tick();
        const std::vector<std::string> sent = rig.helper.take();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(sent[0].starts_with("ping "));
        const uint32_t serial = uint32_t(std::stoul(sent[0].substr(5)));
        const int64_t pingAt = rig.clock.nowMs();
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            if (c.answeredBefore == i)
                rig.helper.unread.push_back(Pong{ serial });
            rig.clock.advance(pingAt + c.ticks[i] - rig.clock.nowMs());
            rig.client.tick();
        }
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(count(calls, "kill"), c.killed ? 1u : 0u);
        rig.client.play("/sounds/drop.wav");
        EXPECT_EQ(rig.helper.take().empty(), c.killed) << "nothing reaches a program killed";
    }
}

// A program killed here for its music (it hung while it loaded or played it, or fell behind with
// it) takes that music with it: the fresh one is not sent it, and its loss is told once, with
// the reason by how far it had come.
TEST(AudioClient, AProgramKilledForItsMusicIsReplacedWithoutItWhichIsToldOnce)
{
    struct Case {
        const char* what;
        bool loaded; // the program said the music loaded
        std::function<void(ClientRig&)> fail;
        std::string explained;
        SoundError told;
    };
    const Case cases[] = {
        { "hung while it loaded", false,
            [](ClientRig& rig) {
                rig.run(AudioClient::kSlowAnswerBoundMs + 3 * AudioClient::kPingMs, false);
            },
            "kalvon: the audio program did not answer within 10 s while it loaded a music; it is ended\n",
            SoundError::LoadFailed },
        { "hung while it played", true,
            [](ClientRig& rig) { rig.run(AudioClient::kAnswerBoundMs + 3 * AudioClient::kPingMs, false); },
            "kalvon: the audio program did not answer within 1.5 s; it is ended\n", SoundError::PlayFailed },
        { "fell behind", true,
            [](ClientRig& rig) {
                rig.client.received(FellBehind{ 1, 1200 });
                rig.client.received(FellBehind{ 1, 1300 });
                // Nothing it tells after it was killed counts.
                rig.client.received(MusicFailed{ 1, int32_t(SoundError::UnknownFormat) });
            },
            "kalvon: the audio program fell behind with its music by 1200 ms (more than 1000 ms); it is "
            "ended\n",
            SoundError::PlayFailed },
        { "broke its stream while it played", true, [](ClientRig& rig) { rig.client.brokeStream(); },
            "kalvon: the audio program sent what it should not; it is ended\n", SoundError::PlayFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        MusicPlayer player(rig.library, rig.library, rig.library, rig.dialogs);
        rig.client.setMusicListener(&player);
        player.LoadMusic(rig.tune);
        rig.finishOpens();
        player.PlayMusic();
        if (c.loaded) {
            rig.client.received(MusicLoaded{ 1 });
            rig.client.received(MusicMixed{ 1 });
        }
        rig.helper.take();
        c.fail(rig);
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "explain " + c.explained, "kill" }));
        rig.client.ended(bySignal(SIGKILL));
        // A fresh program with its device, and nothing of the music.
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "start", "open 44100 8" }));
        EXPECT_EQ(rig.dialogs.messages(),
            std::vector<Bytes>{ "Error while opening music file! \r\nFilename: " + rig.tune.native()
                + "\r\nError: " + GetSoundErrorText(int32_t(c.told)) });
        EXPECT_EQ(player.MusicHandle(), 0);
        EXPECT_EQ(rig.client.restarts(), 1);
        // The game goes on: its effects reach the fresh program, the music is not sent again.
        rig.programReady();
        player.PlayMusic();
        player.CheckMusicLoop();
        rig.client.play("/sounds/drop.wav");
        rig.run(10000);
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "effect /sounds/drop.wav (droppable)" }));
        EXPECT_EQ(rig.dialogs.calls.size(), 1u);
    }
}

// The music of a program killed for it is gone with it: the fresh program is asked nothing about
// it, it does not play, and the fresh program is held to the bound of one that loads nothing.
TEST(AudioClient, TheMusicOfAProgramKilledForItIsNotHeldForTheFreshOne)
{
    for (const bool loaded : { false, true }) {
        SCOPED_TRACE(loaded ? "it had loaded" : "it was loading");
        ClientRig rig;
        const int32_t music = rig.load(rig.tune);
        rig.client.playMusic(music, -1);
        if (loaded)
            rig.client.received(MusicLoaded{ music });
        rig.run(AudioClient::kSlowAnswerBoundMs + 3 * AudioClient::kPingMs, false);
        rig.client.ended(bySignal(SIGKILL));
        rig.programReady();
        rig.helper.take();
        EXPECT_FALSE(rig.client.playingNow());
        rig.client.pauseMusic(music, true);
        rig.client.stopMusic(music);
        rig.client.freeMusic(music);
        EXPECT_EQ(rig.client.playMusic(music, -1), 0);
        EXPECT_TRUE(rig.helper.take().empty()) << "nothing about it is sent to the fresh program";
        rig.run(AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs, false);
        EXPECT_EQ(count(rig.helper.take(), "kill"), 1u) << "silent beyond the bound";
    }
}

// A program that ends unasked (it crashed, or a signal this program did not send ended it: the
// kernel's out-of-memory killer, the user's kill) takes no music with it: the fresh program is
// given every music again, from the file kept open, and plays again what played, as it played
// (paused or not, looping or not). Nothing is told but the line on standard error.
TEST(AudioClient, AProgramEndedUnaskedGivesItsMusicToTheFreshOne)
{
    struct Case {
        const char* what;
        ProgramEnd end;
        std::string explained;
        bool playing;
        bool paused;
        std::vector<std::string> sent; // to the fresh program after its device
    };
    const std::string again = "; a fresh one is started and given its music again\n";
    const Case cases[] = {
        { "killed from outside while it played", bySignal(SIGKILL),
            "kalvon: the audio program ended by signal 9 (SIGKILL, not sent by this program)" + again, true,
            false, { "load 1 TUNE", "play 1 -1" } },
        { "crashed while the music was paused", bySignal(SIGSEGV),
            "kalvon: the audio program ended by signal 11 (SIGSEGV, not sent by this program)" + again, true,
            true, { "load 1 TUNE", "play 1 -1", "pause 1 1" } },
        { "ended with a status after the game was over", withStatus(3),
            "kalvon: the audio program ended with status 3" + again, false, false, { "load 1 TUNE" } },
        { "terminated from outside, the music stopped", bySignal(SIGTERM),
            "kalvon: the audio program ended by signal 15 (SIGTERM, not sent by this program)" + again, false,
            false, { "load 1 TUNE" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        MusicPlayer player(rig.library, rig.library, rig.library, rig.dialogs);
        rig.client.setMusicListener(&player);
        player.LoadMusic(rig.tune);
        rig.finishOpens();
        player.PlayMusic();
        rig.client.received(MusicLoaded{ 1 });
        rig.client.received(MusicMixed{ 1 });
        if (c.paused)
            player.PauseMusic();
        if (!c.playing)
            player.StopMusic();
        rig.helper.take();
        rig.client.ended(c.end);
        std::vector<std::string> expected{ "explain " + c.explained, "start", "open 44100 8" };
        for (const std::string& line : c.sent)
            expected.push_back(line.starts_with("load") ? "load 1 " + rig.tune.string() : line);
        EXPECT_EQ(rig.helper.take(), expected);
        EXPECT_TRUE(rig.dialogs.calls.empty());
        EXPECT_EQ(player.MusicHandle(), 1);
        // The very file, open at its start, once more.
        ASSERT_EQ(rig.helper.files.size(), 2u);
        EXPECT_EQ(rig.helper.files.back().readAll(kAnySize), readFile(rig.tune));
        rig.programReady();
        rig.client.received(MusicLoaded{ 1 });
        if (!c.playing) {
            player.PlayMusic();
            EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "play 1 -1" }))
                << "the next game plays it";
        }
        EXPECT_TRUE(rig.client.playingNow());
        // The fresh program is judged as any other: by the bound of one that loads nothing now.
        rig.helper.take();
        rig.run(AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs, false);
        EXPECT_EQ(count(rig.helper.take(), "kill"), 1u);
    }
}

// A music its program was decoding when it ended (loading it, or playing it before its first
// block was mixed) may be what ended it: given again once, it is dropped when that happens a
// second time, and told once. A music heard in between starts again from nothing: killed while
// it is heard, round after round, it always comes back.
TEST(AudioClient, AMusicDecodedWhileItsProgramEndedTwiceIsDropped)
{
    struct Case {
        const char* what;
        std::function<void(ClientRig&, int32_t)> decode; // brings the music to its decoding
        SoundError told;
    };
    const Case cases[] = {
        { "while it loads", [](ClientRig&, int32_t) {}, SoundError::LoadFailed },
        { "while it was checked and loads",
            [](ClientRig& rig, int32_t music) { rig.client.received(MusicChecked{ music }); },
            SoundError::LoadFailed },
        { "played and not yet heard",
            [](ClientRig& rig, int32_t music) {
                rig.client.received(MusicLoaded{ music });
                rig.client.playMusic(music, -1);
            },
            SoundError::PlayFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        const int32_t music = rig.load(rig.tune);
        for (int end = 1; end <= 2; ++end) {
            c.decode(rig, music);
            rig.helper.take();
            rig.client.ended(bySignal(SIGKILL));
            const std::vector<std::string> calls = rig.helper.take();
            if (end == 1) {
                EXPECT_EQ(count(calls, "load 1 " + rig.tune.string()), 1u) << "given again once";
                EXPECT_TRUE(rig.listener.lost.empty());
                rig.programReady();
                continue;
            }
            EXPECT_EQ(count(calls, "load 1 " + rig.tune.string()), 0u);
            EXPECT_EQ(count(calls,
                          "explain kalvon: the audio program ended by signal 9 (SIGKILL, not sent by this "
                          "program), twice while it decoded "
                              + rig.tune.string() + "; that music is not played again\n"),
                1u);
            EXPECT_EQ(rig.listener.lost, (Lost{ { music, c.told } }));
        }
        EXPECT_EQ(rig.client.playMusic(music, -1), 0) << "a music the program no longer holds is not played";
    }
    // Heard between the ends: ten of them take nothing.
    ClientRig rig;
    const int32_t music = rig.load(rig.tune);
    rig.client.playMusic(music, -1);
    for (int end = 1; end <= 10; ++end) {
        SCOPED_TRACE(end);
        rig.client.received(MusicLoaded{ music });
        rig.client.received(MusicMixed{ music });
        rig.helper.take();
        rig.clock.advance(AudioClient::kRestartWindowMs); // the window allows a fresh one at once
        rig.client.ended(bySignal(SIGKILL));
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(count(calls, "load 1 " + rig.tune.string()), 1u);
        EXPECT_EQ(count(calls, "play 1 -1"), 1u);
        rig.programReady();
    }
    EXPECT_TRUE(rig.listener.lost.empty());
    EXPECT_EQ(rig.client.restarts(), 10);
}

TEST(AudioClient, AFreshProgramPlaysTheEffectsWhileTheLossIsTold)
{
    ClientRig rig;
    rig.load(rig.tune);
    rig.run(AudioClient::kSlowAnswerBoundMs + 3 * AudioClient::kPingMs, false);
    rig.helper.take();
    // The box a listener shows waits for the player; the effects played meanwhile sound.
    std::vector<std::string> sentBeforeTheBox;
    rig.listener.onLost = [&] {
        rig.client.play("/sounds/drop.wav");
        sentBeforeTheBox = rig.helper.take();
    };
    rig.client.ended(bySignal(SIGKILL));
    EXPECT_EQ(sentBeforeTheBox,
        (std::vector<std::string>{ "start", "open 44100 8", "effect /sounds/drop.wav (droppable)" }));
    EXPECT_EQ(rig.listener.lost.size(), 1u);
}

TEST(AudioClient, FreshProgramsAreStartedAtMostThreeTimesIn30Seconds)
{
    ClientRig rig;
    // Four crashes within a few seconds: the fourth waits for the window.
    for (int crash = 1; crash <= 4; ++crash) {
        rig.run(1000);
        rig.client.ended(bySignal(SIGSEGV));
        if (crash < 4)
            rig.programReady();
    }
    EXPECT_EQ(rig.client.restarts(), 3);
    rig.client.play("/sounds/drop.wav");
    rig.helper.take();
    rig.run(AudioClient::kRestartWindowMs - 5000);
    EXPECT_EQ(rig.client.restarts(), 3);
    EXPECT_TRUE(rig.helper.take().empty()) << "nothing is sent while no program runs";
    rig.run(5000, false); // the fresh program has not said hello yet
    EXPECT_EQ(rig.client.restarts(), 4);
    EXPECT_EQ(count(rig.helper.take(), "start"), 1u);
    rig.programReady();
    EXPECT_TRUE(rig.dialogs.calls.empty()) << "no music was lost, nothing to tell";
}

TEST(AudioClient, ClosingEndsTheProgramAndSilencesEverything)
{
    ClientRig rig;
    rig.load(rig.tune);
    const int32_t opening = rig.client.loadMusic(rig.tune);
    rig.helper.take();
    rig.client.close();
    EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "quit", "end" }));
    rig.client.ended(withStatus(0));
    rig.finishOpens(); // an open that comes back after the end
    rig.run(60000);
    rig.client.play("/sounds/drop.wav");
    EXPECT_FALSE(rig.client.Started());
    EXPECT_EQ(rig.client.playMusic(opening, -1), 0);
    EXPECT_TRUE(rig.helper.take().empty());
    EXPECT_TRUE(rig.listener.lost.empty());
    EXPECT_TRUE(rig.dialogs.calls.empty());
}
