// A child program of the damaged-audio tests: gives one file to the audio program's music or
// sound-effect path (the audio layer, as the audio program drives it) on SDL's silent driver, lets the mixer
// play on for about a second, then makes the calls a game makes next (the first sound effect cuts the effects
// channel, then the music is looped, paused, resumed, stopped and freed) and closes the device. Each step is
// a line on standard output, the last "done"; a file that hangs the mixer leaves the program without that
// line, one that crashes it ends it by a signal.
//
//     kalvon_audioprobe music|sound|editor FILE BEEP
//
// music: the game's music module (MusicPlayer, over the audio program's SdlSoundLibrary by
// handles) plays FILE; sound: the
// sound effects play FILE; editor: the theme editor's music tryout plays FILE (once, its box
// telling why a file does not open). BEEP is a wave file played as the next effect. The
// message boxes shown are printed as "box: " lines.

#include "audio/audiodevice.h"
#include "audio/sdlsoundeffects.h"
#include "audio/sdlsoundlibrary.h"
#include "common/music/handlesoundlibrary.h"
#include "common/music/musicplayer.h"
#include "support/scripteddialogs.h"
#include "support/sdlmusichandles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace kalvon;

namespace {

// Mixed blocks of 1024 frames: about a second on the silent driver, which mixes in real time.
// A MIDI file the synthesiser cannot read stops the mixing within a quarter of that.
constexpr int kBlocksToMix = 48;
// When mixing has stopped, the next call is made anyway after this, and hangs.
constexpr int kMixingWaitMs = 10000;

std::atomic<int> g_mixed{ 0 };

void countMixed(void*, Uint8*, int)
{
    ++g_mixed;
}

void say(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void sayBoxes(testing::ScriptedDialogs& dialogs)
{
    for (const testing::DialogCall& call : dialogs.calls)
        say("box: " + call.text);
    dialogs.calls.clear();
}

void letItMix()
{
    const int from = g_mixed;
    for (int waited = 0; g_mixed - from < kBlocksToMix && waited < kMixingWaitMs; waited += 5)
        SDL_Delay(5);
    say("mixed " + std::to_string(g_mixed - from >= kBlocksToMix ? kBlocksToMix : g_mixed - from));
}

int playGame(std::string_view mode, const char* file, const char* beep)
{
    AudioDevice device;
    if (!device.open({})) {
        say("no device: " + device.lastError());
        return 2;
    }
    Mix_SetPostMix(countMixed, nullptr);
    testing::ScriptedDialogs dialogs;
    SdlSoundLibrary library(device);
    testing::SdlMusicHandles handles(device, library);
    HandleSoundLibrary calls(handles, "/");
    MusicPlayer music(calls, calls, calls, dialogs);
    SdlSoundEffects effects(device);
    if (mode == "music") {
        music.LoadMusic(file);
        sayBoxes(dialogs);
        music.PlayMusic();
        say(music.MusicChannel() != 0 ? "music playing" : "no music");
    } else {
        effects.play(file);
        say(Mix_Playing(AudioDevice::kEffectsChannel) ? "sound playing" : "no sound");
    }
    letItMix();
    effects.play(beep);
    say(Mix_Playing(AudioDevice::kEffectsChannel) ? "beep playing" : "no beep");
    music.CheckMusicLoop();
    music.PauseMusic();
    music.ResumeMusic();
    music.StopMusic();
    music.FreeMusic();
    effects.flush();
    device.close();
    say("done");
    return 0;
}

int tryInEditor(const char* file, const char* beep)
{
    AudioDevice device;
    if (!device.open({})) {
        say("no device: " + device.lastError());
        return 2;
    }
    Mix_SetPostMix(countMixed, nullptr);
    SdlSoundLibrary library(device);
    testing::SdlMusicHandles handles(device, library);
    SdlSoundEffects effects(device);
    const int32_t music = handles.loadMusic(file);
    if (music == 0)
        say("box: Error while opening sound\r\n" + GetSoundErrorText(handles.GetError()));
    say(music != 0 && handles.playMusic(music, 1) ? "music playing" : "no music");
    letItMix();
    effects.flush();
    say(effects.play(beep) ? "beep playing" : "no beep");
    handles.stopMusic(music);
    handles.freeMusic(music);
    effects.flush();
    device.close();
    say("done");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        say("usage: kalvon_audioprobe music|sound|editor FILE BEEP");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string_view mode = argv[1];
    return mode == "editor" ? tryInEditor(argv[2], argv[3]) : playGame(mode, argv[2], argv[3]);
}
