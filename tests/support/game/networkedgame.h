#pragma once
// The game core on the real internet client, built-in server (not started) and renderer, as
// the program wires them; the opponents' boards are drawn by a recording board drawing.

#include "game/internetpause.h"
#include "net/banlist.h"
#include "net/gameserver.h"
#include "net/hostoptions.h"
#include "net/internetclient.h"
#include "render/boarddrawing.h"
#include "render/drawinglibrary.h"
#include "render/drawoptions.h"
#include "render/gamerenderer.h"
#include "render/internetview.h"
#include "render/previewpictures.h"
#include "render/renderhooks.h"
#include "render/windowpictures.h"
#include "support/game/gamerig.h"
#include "support/recordingclientview.h"

namespace kalvon::testing {

class NoRenderHooks final : public RenderHooks {
public:
    bool BotLinked() const override { return false; }
    void BotBlockUpdate() override { }
    void PlaySoundFile(const std::filesystem::path&) override { }
    void GenerateThemePreview(LocalField) override { }
};

// "DrawNetPlayerField 2" for each board redrawn.
class RecordingBoardDrawing final : public OpponentBoardDrawing {
public:
    CallLog log;
    void DrawNetPlayerField(int board) override { log.add("DrawNetPlayerField " + std::to_string(board)); }
};

// Made in the order the program makes them: the core, the boards, then what reads them; the
// engine and the core are then wired to the renderer, the server and the client.
struct NetworkedGame {
    ThemeImages images;
    WindowPictures pictures;
    PreviewPictures preview;
    DrawOptions drawOptions;
    HostOptions hostOptions;
    BanList bans;
    ScriptedDialogs serverDialogs;
    RecordingClientView view;
    GameRig rig{ GameMode::Internet };
    DrawingLibrary library{ rig.clock };
    NoRenderHooks hooks;
    StandardRandom drawRandom{ 7 };
    // The opponents' boards: the client fills them, the renderer draws them.
    OpponentBoards boards;
    InternetView drawn{ boards, rig.core.fieldTeams() };
    GameRenderer renderer{ RenderContext{ rig.core.engine(), rig.core.fieldAnimations(), rig.themes, images,
        library, pictures, preview, drawOptions, drawn, hooks, rig.pump, rig.clock, drawRandom } };
    GameServer server{ hostOptions, bans, serverDialogs, rig.clock };
    InternetClient client{ view.views(), rig.core.engine(),
        NetGamePorts{
            renderer, renderer, rig.core.sounds(), rig.pump, rig.core.session(), rig.core.specials() },
        boards, rig.clock };
    RecordingBoardDrawing boardDrawing;
    InternetPause pause{ server, client.game() };

    NetworkedGame()
    {
        rig.drawWith(renderer);
        rig.core.engine().wire({ .network = &client.game(), .pause = &pause });
        client.setBuiltInServer(&server);
        rig.core.internet().connect(
            { server, client.game(), client, client.roster(), boards, boardDrawing, renderer });
    }
};

} // namespace kalvon::testing
