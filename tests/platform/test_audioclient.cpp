// The rules of the programs' end of their audio program, over a recording helper and a fake
// clock: what is decided at once and what is told later; the heartbeat and its bounds; an audio
// program that crashes, hangs or falls behind is killed and a fresh one started without its
// music, whose loss is told once with a true reason; fresh ones are started at most three times
// in 30 s; effects go on in the fresh one and are dropped rather than waited for.

#include "common/music/handlesoundlibrary.h"
#include "common/music/musicplayer.h"
#include "common/paths.h"
#include "platform/audioclient.h"
#include "support/fakeclock.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/watchdog.h"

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
    void send(const ToAudio& request, bool droppable) override
    {
        std::string line = std::visit(
            [](const auto& m) -> std::string {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, OpenDevice>)
                    return "open " + std::to_string(m.frequency) + " " + std::to_string(m.mixerChannels);
                else if constexpr (std::is_same_v<M, LoadMusic>)
                    return "load without its file " + std::to_string(m.handle);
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

struct ClientRig {
    ScratchFolder folder;
    FakeClock clock;
    ScriptedDialogs dialogs;
    RecordingHelper helper;
    RecordingListener listener;
    AudioClient client{ helper, clock, dialogs };
    // The music module's calls, by names stored as themes and settings hold them.
    HandleSoundLibrary library{ client, folder.path() };
    std::filesystem::path tune = folder.write("tune.mid", midiFile());

    // A client whose program runs and whose device is open.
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

    // The program started last says hello and that its device opened.
    void programReady()
    {
        client.received(Hello{});
        client.received(DeviceReady{});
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

} // namespace

TEST(AudioClient, StartsTheProgramAndTellsADeviceThatDoesNotOpenOnce)
{
    {
        ClientRig rig(false);
        rig.client.start(96000, 16);
        EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "start", "open 96000 16" }));
        EXPECT_TRUE(rig.client.Started()) << "until the program says otherwise";
        rig.client.received(Hello{});
        const int32_t music = rig.client.loadMusic(rig.tune);
        rig.client.received(DeviceFailed{ "no audio device" });
        EXPECT_FALSE(rig.client.Started());
        EXPECT_EQ(rig.helper.take(),
            (std::vector<std::string>{ "load 1 " + rig.tune.string(),
                "explain kalvon: the sound device did not open: no audio device\n", "quit" }));
        EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ kNoSubsystem });
        EXPECT_EQ(rig.dialogs.calls[0].title, "ERROR");
        // The music it held is silently gone: the device's failure was told.
        EXPECT_EQ(
            rig.listener.lost, (std::vector<std::pair<int32_t, SoundError>>{ { music, SoundError::None } }));
        // Silent from then on: nothing loads, nothing is sent, the end is no failure.
        rig.client.ended();
        rig.run(60000);
        EXPECT_EQ(rig.client.loadMusic(rig.tune), 0);
        EXPECT_EQ(rig.client.GetError(), int32_t(SoundError::Uninitialized));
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
    const std::string endedEarly = "kalvon: the audio program ended before its sound device was ready\n";
    const Case cases[] = {
        { "it ends at once", [](ClientRig& rig) { rig.client.ended(); }, endedEarly, {} },
        { "it ends after its hello (or breaks its stream, which ends it)",
            [](ClientRig& rig) {
                rig.client.received(Hello{});
                rig.client.ended();
            },
            endedEarly, {} },
        { "it never answers",
            [](ClientRig& rig) {
                rig.run(AudioClient::kSlowAnswerBoundMs + 2 * AudioClient::kPingMs, false);
            },
            "kalvon: the audio program did not answer within 10 s while its sound device opened; it is "
            "ended\n",
            { "kill" } },
        { "it speaks another protocol", [](ClientRig& rig) { rig.client.received(Hello{ kProtocol + 6 }); },
            "kalvon: the audio program speaks protocol " + std::to_string(kProtocol + 6) + ", this program "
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
        rig.client.loadMusic(rig.tune);
        rig.helper.take();
        c.fail(rig);
        std::vector<std::string> expected{ "explain " + c.explained };
        expected.insert(expected.end(), c.ending.begin(), c.ending.end());
        EXPECT_EQ(rig.helper.take(), expected);
        EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ kNoSubsystem });
        EXPECT_TRUE(rig.client.answered()) << "the start-up waits no longer";
        // Its end, the time and the game's effects start no other program.
        rig.client.ended();
        rig.run(2 * AudioClient::kRestartWindowMs);
        rig.client.play("/sounds/drop.wav");
        EXPECT_EQ(rig.client.loadMusic(rig.tune), 0);
        EXPECT_TRUE(rig.helper.take().empty());
        EXPECT_FALSE(rig.client.Started());
        EXPECT_EQ(rig.client.restarts(), 0);
        EXPECT_EQ(rig.dialogs.calls.size(), 1u);
        EXPECT_EQ(rig.listener.lost, (std::vector<std::pair<int32_t, SoundError>>{ { 1, SoundError::None } }))
            << "the music it held is gone without a word of its own";
    }
}

TEST(AudioClient, WhatCostsNothingIsDecidedAtOnceAndTheFileIsHandedToTheProgram)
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
        { "folder.ogg", SoundError::FileNotFound },
        { "fifo.mid", SoundError::FileNotFound }, // not waited for, not read
        { "huge.ogg", SoundError::OutOfMemory },
        { "crashes.xm", SoundError::None },
        { "song.wma", SoundError::None },
        { "song.mod", SoundError::None }, // found in any case
        { "noise.ogg", SoundError::None },
    };
    const Watchdog watchdog("opening music files");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const int32_t handle = rig.library.StreamOpen(c.stored);
        const std::vector<std::string> sent = rig.helper.take();
        if (c.error != SoundError::None) {
            EXPECT_EQ(handle, 0);
            EXPECT_EQ(rig.library.GetError(), int32_t(c.error));
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_NE(handle, 0);
        const std::filesystem::path found = paths::findCaseInsensitive(rig.folder / c.stored);
        EXPECT_EQ(sent, std::vector<std::string>{ "load " + std::to_string(handle) + " " + found.string() });
        // The very file, open at its start.
        ASSERT_FALSE(rig.helper.files.empty());
        EXPECT_EQ(rig.helper.files.back().readAll(kAnySize), readFile(found));
    }
    // The program refuses the noise later; the listener is told the music and the reason.
    const int32_t noise = rig.library.StreamOpen("noise.ogg");
    rig.client.received(MusicFailed{ noise, int32_t(SoundError::UnknownFormat) });
    EXPECT_EQ(rig.listener.lost,
        (std::vector<std::pair<int32_t, SoundError>>{ { noise, SoundError::UnknownFormat } }));
    // Replies about music it never had, or already lost, change nothing.
    rig.client.received(MusicFailed{ noise, int32_t(SoundError::PlayFailed) });
    rig.client.received(MusicFailed{ 999, int32_t(SoundError::PlayFailed) });
    rig.client.received(MusicLoaded{ 999 });
    EXPECT_EQ(rig.listener.lost.size(), 1u);
}

// The start waits for a music only until the program has read and checked it, which tells what
// the checks refuse; the mixer's loading after that may take longer, and is held to the bound of
// a load, and a program lost then loses a music that did not load.
TEST(AudioClient, AMusicIsAnsweredOnceCheckedAndLoadsUnderTheBoundOfALoad)
{
    for (const bool crashes : { false, true }) {
        SCOPED_TRACE(crashes ? "the program crashes in the mixer" : "the mixer takes its time");
        ClientRig rig;
        const int32_t music = rig.client.loadMusic(rig.tune);
        EXPECT_FALSE(rig.client.answered());
        rig.client.received(MusicChecked{ music });
        EXPECT_TRUE(rig.client.answered());
        rig.helper.take();
        if (crashes) {
            rig.client.ended();
            EXPECT_EQ(rig.listener.lost,
                (std::vector<std::pair<int32_t, SoundError>>{ { music, SoundError::LoadFailed } }));
            continue;
        }
        rig.run(AudioClient::kSlowAnswerBoundMs - AudioClient::kPingMs, false);
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), 0);
        EXPECT_TRUE(rig.client.Started());
    }
}

TEST(AudioClient, MusicPlaysPausesAndStopsThroughTheProgram)
{
    ClientRig rig;
    HandleSoundLibrary& library = rig.library;
    const int32_t music = rig.client.loadMusic(rig.tune);
    const int32_t channel = library.StreamPlay(music);
    EXPECT_NE(channel, 0);
    EXPECT_TRUE(library.IsPlaying(channel));
    library.SetPaused(channel, true);
    library.SetPaused(channel + 1, false); // not its channel
    rig.client.received(MusicEnded{ music });
    EXPECT_FALSE(library.IsPlaying(channel)) << "its end was told";
    const int32_t again = library.StreamPlay(music);
    EXPECT_NE(again, channel);
    library.StreamClose(music);
    EXPECT_FALSE(library.IsPlaying(again));
    EXPECT_FALSE(library.SongPlay(music));
    EXPECT_EQ(library.GetError(), int32_t(SoundError::PlayFailed));
    EXPECT_EQ(rig.helper.take(),
        (std::vector<std::string>{
            "load 1 " + rig.tune.string(), "play 1 -1", "pause 1 1", "play 1 -1", "stop 1", "free 1" }));
    const int32_t once = rig.client.loadMusic(rig.tune);
    EXPECT_TRUE(rig.client.playMusic(once, 1));
    rig.client.pauseMusic(once, false);
    EXPECT_EQ(rig.helper.take(),
        (std::vector<std::string>{ "load 2 " + rig.tune.string(), "play 2 1", "pause 2 0" }));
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

TEST(AudioClient, TheHeartbeatFindsAProgramThatStopsAnswering)
{
    struct Case {
        const char* what;
        bool loading; // a music is loading, which the program does between requests
        int64_t silentMs; // how long the program does not answer
        bool killed;
    };
    const Case cases[] = {
        { "answering", false, 0, false },
        { "silent for the bound", false, AudioClient::kAnswerBoundMs, false },
        { "silent beyond it", false, AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs, true },
        { "silent while it loads", true, AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs, false },
        { "silent beyond the bound of a load", true,
            AudioClient::kSlowAnswerBoundMs + 2 * AudioClient::kPingMs, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        rig.run(2000);
        if (c.loading)
            rig.client.loadMusic(rig.tune);
        rig.helper.take();
        rig.run(c.silentMs, false);
        rig.run(AudioClient::kPingMs, !c.killed);
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), c.killed ? 1 : 0);
        EXPECT_EQ(rig.client.Started(), !c.killed);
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
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), c.killed ? 1 : 0);
        EXPECT_EQ(rig.client.Started(), !c.killed);
    }
}

TEST(AudioClient, AProgramThatFailsIsReplacedWithoutItsMusicWhichIsToldOnce)
{
    struct Case {
        const char* what;
        bool loaded; // the program said the music loaded
        std::function<void(ClientRig&)> fail;
        bool killedHere;
        SoundError told;
    };
    const Case cases[] = {
        { "crashed while it loaded", false, [](ClientRig& rig) { rig.client.ended(); }, false,
            SoundError::LoadFailed },
        { "crashed while it played", true, [](ClientRig& rig) { rig.client.ended(); }, false,
            SoundError::PlayFailed },
        { "hung while it loaded", false,
            [](ClientRig& rig) {
                rig.run(AudioClient::kSlowAnswerBoundMs + 3 * AudioClient::kPingMs, false);
                rig.client.ended();
            },
            true, SoundError::LoadFailed },
        { "hung while it played", true,
            [](ClientRig& rig) {
                rig.run(AudioClient::kAnswerBoundMs + 3 * AudioClient::kPingMs, false);
                rig.client.ended();
            },
            true, SoundError::PlayFailed },
        { "fell behind", true,
            [](ClientRig& rig) {
                rig.client.received(FellBehind{ 1, 1200 });
                rig.client.received(FellBehind{ 1, 1300 });
                // Nothing it tells after it was killed counts.
                rig.client.received(MusicFailed{ 1, int32_t(SoundError::UnknownFormat) });
                rig.client.ended();
            },
            true, SoundError::PlayFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRig rig;
        MusicPlayer player(rig.library, rig.library, rig.library, rig.dialogs);
        rig.client.setMusicListener(&player);
        player.LoadMusic("tune.mid");
        player.PlayMusic();
        if (c.loaded)
            rig.client.received(MusicLoaded{ 1 });
        rig.helper.take();
        c.fail(rig);
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), c.killedHere ? 1 : 0);
        // A fresh program with its device, and nothing of the music.
        const auto fresh = std::find(calls.begin(), calls.end(), "start");
        ASSERT_NE(fresh, calls.end());
        EXPECT_EQ(std::vector<std::string>(fresh, calls.end()),
            (std::vector<std::string>{ "start", "open 44100 8" }));
        EXPECT_EQ(rig.dialogs.messages(),
            std::vector<Bytes>{ "Error while opening music file! \r\nFilename: tune.mid\r\nError: "
                + GetSoundErrorText(int32_t(c.told)) });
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

// The music of a program that ended is gone with it: the fresh program is asked nothing about
// it, it does not play, and the fresh program is held to the bound of one that loads nothing.
TEST(AudioClient, TheMusicOfAnEndedProgramIsNotHeldForTheFreshOne)
{
    for (const bool loaded : { false, true }) {
        SCOPED_TRACE(loaded ? "it had loaded" : "it was loading");
        ClientRig rig;
        const int32_t music = rig.client.loadMusic(rig.tune);
        rig.client.playMusic(music, -1);
        if (loaded)
            rig.client.received(MusicLoaded{ music });
        rig.client.ended();
        rig.programReady();
        rig.helper.take();
        EXPECT_FALSE(rig.client.musicPlaying(music));
        rig.client.pauseMusic(music, true);
        rig.client.stopMusic(music);
        rig.client.freeMusic(music);
        EXPECT_TRUE(rig.helper.take().empty()) << "nothing about it is sent to the fresh program";
        rig.run(AudioClient::kAnswerBoundMs + 2 * AudioClient::kPingMs, false);
        const std::vector<std::string> calls = rig.helper.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), 1) << "silent beyond the bound";
    }
}

TEST(AudioClient, AFreshProgramPlaysTheEffectsWhileTheLossIsTold)
{
    ClientRig rig;
    rig.client.loadMusic(rig.tune);
    rig.helper.take();
    // The box a listener shows waits for the player; the effects played meanwhile sound.
    std::vector<std::string> sentBeforeTheBox;
    rig.listener.onLost = [&] {
        rig.client.play("/sounds/drop.wav");
        sentBeforeTheBox = rig.helper.take();
    };
    rig.client.ended();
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
        rig.client.ended();
        if (rig.client.Started())
            rig.programReady();
    }
    EXPECT_EQ(rig.client.restarts(), 3);
    EXPECT_FALSE(rig.client.Started());
    rig.client.play("/sounds/drop.wav");
    rig.helper.take();
    rig.run(AudioClient::kRestartWindowMs - 5000);
    EXPECT_EQ(rig.client.restarts(), 3);
    EXPECT_TRUE(rig.helper.take().empty()) << "nothing is sent while no program runs";
    rig.run(5000, false); // the fresh program has not said hello yet
    EXPECT_EQ(rig.client.restarts(), 4);
    EXPECT_TRUE(rig.client.Started());
    rig.programReady();
    EXPECT_TRUE(rig.dialogs.calls.empty()) << "no music was lost, nothing to tell";
}

TEST(AudioClient, ClosingEndsTheProgramAndSilencesEverything)
{
    ClientRig rig;
    rig.client.loadMusic(rig.tune);
    rig.helper.take();
    rig.client.close();
    EXPECT_EQ(rig.helper.take(), (std::vector<std::string>{ "quit", "end" }));
    rig.client.ended();
    rig.run(60000);
    rig.client.play("/sounds/drop.wav");
    EXPECT_FALSE(rig.client.Started());
    EXPECT_TRUE(rig.helper.take().empty());
    EXPECT_TRUE(rig.listener.lost.empty());
    EXPECT_TRUE(rig.dialogs.calls.empty());
}
