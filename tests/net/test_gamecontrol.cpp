// Who may control a game has one rule: for every seat a client can take, and for the program
// that hosts, the built-in server obeys a start and a pause exactly when the window offers them.

#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "roomtest.h"
#include "window/controls/clientcontrols.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

TEST_F(RoomTest, TheServerObeysTheStartsAndPausesTheWindowOffersAndNoOthers)
{
    for (const bool hosting : { false, true }) {
        for (int seat = 0; seat <= kPlayingSlots; ++seat) {
            SCOPED_TRACE(std::string(hosting ? "the hosting program" : "a client") + " in seat "
                + std::to_string(seat));
            // Ann asks, from `seat`; Bob holds another spot, so a start has a player.
            openRoom();
            Player& ann = join("Ann");
            Player& bob = join("Bob");
            takeSlot(bob, seat == kPlayingSlots ? 5 : kPlayingSlots);
            if (seat > 0)
                takeSlot(ann, seat);
            ClientState state;
            state.phase = ClientPhase::Lobby;
            state.connected = true;
            state.spot = Spot{ seat };
            const auto offered = [&](GameFlags flags, bool gameRunning) {
                flags.mode = GameMode::Internet;
                return controlsFor({ flags, state, HostingState{ hosting, gameRunning } });
            };

            // The start: the hosting program gives its own command, a client sends it.
            if (hosting)
                room->ServerStartGame(kHostSender);
            else
                ann->sendLine(encode(toServer::StartGame{}));
            const bool started = room->GameRunning();
            EXPECT_EQ(offered({}, false).game.startGame, started) << "the start";
            EXPECT_EQ(offered({}, false).game.menuStart, started) << "the File menu's start";

            // The pause, in a game that runs.
            if (!started)
                room->ServerStartGame(kHostSender);
            clearAll();
            if (hosting)
                room->ServerMsgPause(kHostSender);
            else
                ann->sendLine(encode(toServer::PauseGame{}));
            const bool paused = bob->nextLine() == encode(toClient::GamePaused{});
            state.game = ClientGame::Started;
            EXPECT_EQ(offered({ .started = true, .active = true }, true).game.pauseGame, paused)
                << "the pause";
            EXPECT_EQ(offered({ .started = true, .active = true }, true).game.menuPause, paused)
                << "the File menu's pause";
        }
    }
}
