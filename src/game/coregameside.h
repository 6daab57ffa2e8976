#pragma once
// The game's side of the main window's start-up and shut-down (game/gameside.h) over the real parts:
// the game core, the renderer and its drawing library, the opponents' boards, and the music
// module on the audio program.

#include "game/gameside.h"
#include "render/drawoptions.h"

namespace kalvon {

class AudioClient;
class Clock;
class DrawingLibrary;
class EventPump;
class GameCore;
class GameRenderer;
class OpponentBoardDrawing;
class MusicModule;
struct Options;

// The display options the renderer draws with, from the options model ("checked" is 1); the
// theme page's preview switches are kept from `draw`.
DrawOptions drawOptionsFrom(const Options& options, DrawOptions draw = {});

struct CoreGameSideParts {
    GameCore& core;
    GameRenderer& renderer;
    DrawingLibrary& library;
    DrawOptions& drawOptions;
    OpponentBoardDrawing& boards;
    MusicModule& music;
    AudioClient& audio;
    const Options& options;
    const Clock& clock;
    EventPump& pump;
};

class CoreGameSide final : public GameStartup, public GameAudio, public OptionsFollower, public GameShutdown {
public:
    explicit CoreGameSide(const CoreGameSideParts& parts);

    void KalvonGenerateFontTable() override;
    void GenerateTrail() override;
    void resetGameOptions() override;
    void setGameMode(GameMode mode) override;
    // The drawing's display options and the engine's options follow the options model.
    void optionsChanged() override;

    // The audio program started, its device opened with the [Sound Mixer] values (kept to what
    // SDL takes); a device that does not open is reported and the game goes on silent. The
    // music's "no sound" output still opens the device for the sound effects, but loads no
    // music.
    void InitSound() override;
    void LoadGameMusic(const std::filesystem::path& file) override;
    // Waits up to kAnswerWaitMs: an answer later than that is told when it comes.
    static constexpr int64_t kAnswerWaitMs = 3000;
    bool awaitAnswer(const std::function<bool()>& stop) override;
    void StopGameMusic() override;
    // The music stops and the audio program ends (within a bound, whatever it does).
    void CloseSound() override;

    void stopTimers() override;

private:
    CoreGameSideParts m;
};

} // namespace kalvon
