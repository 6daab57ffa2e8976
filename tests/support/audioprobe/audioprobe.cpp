// A child program of the damaged-audio tests: gives one file to the audio program's music or
// sound-effect path (its server, AudioServer, as the audio program drives it with the requests a
// game sends) on SDL's silent driver, lets the mixer play on for about a second, then makes the
// requests a game makes next (the first sound effect cuts the effects channel, then the music is
// paused, resumed, stopped and freed) and closes the device. Each step is a line on standard
// output, the last "done"; a file that hangs the mixer leaves the program without that line, one
// that crashes it ends it by a signal.
//
//     kalvon_audioprobe music|sound|editor FILE BEEP
//
// music: FILE is the game's music, played for ever; sound: a sound effect; editor: the theme
// editor's music tryout, played once. BEEP is a wave file played as the next effect. A music the
// program refuses is printed as "refused: " and the library's reason. Before "done" it prints the
// most memory it held: "memory: RESIDENT ADDRESS_SPACE" in KiB (VmHWM and VmPeak).

#include "audio/audiodevice.h"
#include "audio/audioserver.h"
#include "common/music/soundlibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

using namespace kalvon;
using namespace kalvon::audiowire;

namespace {

// Mixed blocks of 1024 frames: about a second on the silent driver, which mixes in real time.
// A MIDI file the synthesiser cannot read stops the mixing within a quarter of that.
constexpr int kBlocksToMix = 48;
// When mixing has stopped, the next call is made anyway after this, and hangs.
constexpr int kMixingWaitMs = 10000;
constexpr int32_t kMusic = 1;

std::atomic<int> g_mixed{ 0 };

void countMixed(int, void*, int, void*)
{
    ++g_mixed;
}

void say(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void sayMemory()
{
    std::ifstream status("/proc/self/status");
    std::string resident = "?";
    std::string addressSpace = "?";
    for (std::string line; std::getline(status, line);) {
        const auto value = [&line] { return std::to_string(std::strtoull(line.c_str() + 7, nullptr, 10)); };
        if (line.starts_with("VmHWM:"))
            resident = value();
        else if (line.starts_with("VmPeak:"))
            addressSpace = value();
    }
    say("memory: " + resident + " " + addressSpace);
}

// What the server's replies told of the music.
struct Told {
    bool refused = false;
};

void letItMix(AudioServer& server)
{
    const int from = g_mixed;
    for (int waited = 0; g_mixed - from < kBlocksToMix && waited < kMixingWaitMs; waited += 5) {
        server.look();
        SDL_Delay(5);
    }
    say("mixed " + std::to_string(g_mixed - from >= kBlocksToMix ? kBlocksToMix : g_mixed - from));
}

void probe(std::string_view mode, const char* file, const char* beep)
{
    Told told;
    AudioServer server([&told](const FromAudio& reply) {
        if (const auto* failed = std::get_if<MusicFailed>(&reply)) {
            told.refused = true;
            say("refused: " + GetSoundErrorText(failed->error));
        } else if (const auto* device = std::get_if<DeviceFailed>(&reply)) {
            say("no device: " + device->reason);
        }
    });
    server.handle(OpenDevice{});
    Mix_RegisterEffect(MIX_CHANNEL_POST, countMixed, nullptr, nullptr);
    if (mode == "sound") {
        server.handle(PlayEffect{ 1, file });
        say(Mix_Playing(AudioDevice::kEffectsChannel) ? "sound playing" : "no sound");
    } else {
        server.handle(LoadMusic{ kMusic, file }, RegularFile::open(file));
        if (!told.refused)
            server.handle(PlayMusic{ kMusic, mode == "editor" ? 1 : -1 });
        say(!told.refused && Mix_PlayingMusic() ? "music playing" : "no music");
    }
    letItMix(server);
    server.handle(ForgetEffects{});
    server.handle(PlayEffect{ 2, beep });
    say(Mix_Playing(AudioDevice::kEffectsChannel) ? "beep playing" : "no beep");
    if (mode == "music") {
        server.handle(PauseMusic{ kMusic, true });
        server.handle(PauseMusic{ kMusic, false });
    }
    server.handle(StopMusic{ kMusic });
    server.handle(FreeMusic{ kMusic });
    server.handle(ForgetEffects{});
    server.look();
    server.handle(Quit{});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        say("usage: kalvon_audioprobe music|sound|editor FILE BEEP");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The device closes with the server.
    probe(argv[1], argv[2], argv[3]);
    sayMemory();
    say("done");
    return 0;
}
