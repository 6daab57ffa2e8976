// The audio program's work on SDL's silent driver, one request at a time: the device and its first
// mixed block, music under the handles the game chose, from the files it hands over open, with
// their failures told, an effect's and a music's first mixed block, music that played to its end,
// and music whose mixing stops, which is told once it lags a second.

#include "audio/audioserver.h"
#include "audio/mixwatch.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace kalvon;
using namespace kalvon::audiowire;
using namespace kalvon::testing;

namespace {

struct ServerRig {
    ScratchFolder folder;
    std::vector<FromAudio> replies;
    AudioServer server{ [this](const FromAudio& reply) { replies.push_back(reply); } };

    // The device open and mixing: its first block was told.
    ServerRig()
    {
        server.handle(OpenDevice{ 44100, 8 });
        EXPECT_EQ(take(), std::vector<FromAudio>{ DeviceReady{} });
        EXPECT_EQ(lookFor<FirstBlockMixed>(), FirstBlockMixed{});
        EXPECT_EQ(take(), std::vector<FromAudio>{ FirstBlockMixed{} }) << "told once";
    }

    std::vector<FromAudio> take() { return std::exchange(replies, {}); }

    // Loads the music file at `path` as the game hands it over: open.
    void load(int32_t handle, const std::string& path)
    {
        server.handle(LoadMusic{ handle, path }, RegularFile::open(path));
    }

    // Looks at the time until a reply of kind M comes (far beyond the few blocks it takes).
    template <typename M> std::optional<M> lookFor()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            server.look();
            for (const FromAudio& reply : replies) {
                if (const M* found = std::get_if<M>(&reply))
                    return *found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }
};

int32_t error(SoundError e)
{
    return int32_t(e);
}

} // namespace

TEST(AudioServer, MusicUnderTheGamesHandlesAndWhyItFails)
{
    ServerRig rig;
    const std::string tune = rig.folder.write("tune.mod", midiFile()).string();
    const std::string noise = rig.folder.write("noise.ogg", "not an ogg").string();
    const std::string flood = rig.folder.write("flood.mid", std::string(16, 'x')).string();
    const std::string wma = rig.folder.write("song.wma", std::string(4096, '\x30')).string();
    const std::string fifo = (rig.folder / "fifo.ogg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    rig.load(5, tune);
    rig.load(5, tune);
    rig.load(6, (rig.folder / "missing.ogg").string());
    rig.load(7, noise);
    rig.load(8, flood);
    rig.load(10, wma);
    // A descriptor of no regular file is taken as none: not waited for, not read.
    rig.server.handle(LoadMusic{ 11, fifo }, RegularFile::adopt(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)));
    rig.server.handle(LoadMusic{ 12, tune });
    rig.server.handle(PlayMusic{ 9, -1 });
    rig.server.handle(Ping{ 42 });
    EXPECT_EQ(rig.take(),
        (std::vector<FromAudio>{ MusicChecked{ 5 }, MusicLoaded{ 5 },
            MusicFailed{ 5, error(SoundError::LoadFailed) },
            MusicFailed{ 6, error(SoundError::FileNotFound) },
            // Refused by the mixer after the checks.
            MusicChecked{ 7 }, MusicFailed{ 7, error(SoundError::UnknownFormat) },
            MusicFailed{ 8, error(SoundError::UnknownFormat) },
            MusicFailed{ 10, error(SoundError::MediaPlayerCodec) },
            MusicFailed{ 11, error(SoundError::FileNotFound) },
            MusicFailed{ 12, error(SoundError::FileNotFound) },
            MusicFailed{ 9, error(SoundError::PlayFailed) }, Pong{ 42 } }));
    rig.server.handle(PlayMusic{ 5, -1 });
    rig.server.handle(PauseMusic{ 5, true });
    rig.server.handle(StopMusic{ 5 });
    rig.server.handle(FreeMusic{ 5 });
    rig.server.handle(PlayMusic{ 5, -1 });
    EXPECT_EQ(rig.take(), (std::vector<FromAudio>{ MusicFailed{ 5, error(SoundError::PlayFailed) } }));
    EXPECT_FALSE(rig.server.handle(Quit{}));
}

TEST(AudioServer, AnEffectIsToldWhenItsFirstBlockIsMixedAndAMusicWhenItEnds)
{
    ServerRig rig;
    const std::string beep = rig.folder.write("beep.wav", waveFile(squareWave(4410, 100, 8000))).string();
    const int64_t asked = monotonicMicroseconds();
    rig.server.handle(PlayEffect{ 3, beep });
    rig.server.handle(PlayEffect{ 4, (rig.folder / "missing.wav").string() });
    const std::optional<EffectMixed> mixed = rig.lookFor<EffectMixed>();
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->serial, 3u);
    EXPECT_GT(mixed->mixedAtMicroseconds, asked);
    EXPECT_EQ(rig.take().size(), 1u) << "a sound that does not play is not told";

    // A tenth of a second played once: its first block is told, then its end; played again, both
    // once more.
    rig.load(1, beep);
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        rig.server.handle(PlayMusic{ 1, 1 });
        EXPECT_EQ(rig.lookFor<MusicEnded>(), MusicEnded{ 1 });
        std::vector<FromAudio> expected{ MusicMixed{ 1 }, MusicEnded{ 1 } };
        if (play == 1)
            expected.insert(expected.begin(), { MusicChecked{ 1 }, MusicLoaded{ 1 } });
        EXPECT_EQ(rig.take(), expected);
    }
}

namespace {

// An effect on the whole mix that holds the audio thread at its next block, working or waiting,
// until the test lets it go: as a decoder that floods a synthesiser, or one that never returns.
// Held until the lag is told rather than for a set time, so that a test thread left waiting by a
// busy machine (a look that comes late starts the meter again) only makes the verdict later.
enum class Hold { None, Work, Wait };
std::atomic<Hold> g_hold{ Hold::None };

void holdTheMixing(int, void*, int, void*)
{
    // A test that never lets go does not hold the program for ever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (Hold hold = g_hold; hold != Hold::None && std::chrono::steady_clock::now() < until; hold = g_hold) {
        if (hold == Hold::Wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TEST(AudioServer, MusicMixedTooSlowlyIsToldToFallBehindOnce)
{
    for (const Hold hold : { Hold::Work, Hold::Wait }) {
        SCOPED_TRACE(hold == Hold::Work ? "working" : "waiting");
        ServerRig rig;
        const std::string tone
            = rig.folder.write("tone.wav", waveFile(squareWave(44100, 100, 8000))).string();
        rig.load(1, tone);
        rig.server.handle(PlayMusic{ 1, -1 });
        EXPECT_EQ(rig.lookFor<MusicMixed>(), MusicMixed{ 1 });
        EXPECT_EQ(
            rig.take(), (std::vector<FromAudio>{ MusicChecked{ 1 }, MusicLoaded{ 1 }, MusicMixed{ 1 } }));
        ASSERT_TRUE(Mix_RegisterEffect(MIX_CHANNEL_POST, holdTheMixing, nullptr, nullptr));
        for (int i = 0; i < 5; ++i) {
            rig.server.look();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(rig.take().empty()) << "in time so far";
        g_hold = hold;
        const std::optional<FellBehind> behind = rig.lookFor<FellBehind>();
        g_hold = Hold::None;
        ASSERT_TRUE(behind);
        EXPECT_EQ(behind->handle, 1);
        EXPECT_GE(behind->milliseconds, 1000) << "not before it lagged a second";
        rig.take();
        for (int i = 0; i < 5; ++i)
            rig.server.look();
        EXPECT_TRUE(rig.take().empty()) << "told once";
        Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    }
}
