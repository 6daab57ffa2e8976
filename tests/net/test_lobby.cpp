// The lobby on the client: the welcomes, roster records and leaves, spot changes with their
// labels, lists, buttons and boards, every chat and notice form, hostile lines and the answer
// to an administrator login; and the lobby alone, on the client's parts without a session:
// what each lobby event gives the state.

#include "clientparts.h"
#include "clienttest.h"

#include <QTest>
#include <functional>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

// Builds the field requests the client is expected to send after a welcome into a running game.
// There is one request per entry, in spot order, and an empty spot is written as -1.
std::vector<Bytes> spotRequests(const std::vector<int>& holders)
{
    std::vector<Bytes> lines;
    for (int holder : holders)
        lines.push_back(encode(toServer::RequestField{ PlayerIndex{ holder } }));
    return lines;
}

// After a welcome the client asks for its index and then for the settings. The settings request is
// the last line, so the tests read up to it.
const Bytes kIndexRequest = encode(toServer::RequestIndex{});
const Bytes kSettingsRequest = encode(toServer::RequestSettings{});

} // namespace

TEST_F(ClientTest, WelcomeBringsTheClientIntoTheLobby)
{
    connect("Ann", "red");
    server.sendLine(welcomeLine(3));
    EXPECT_LINE(&server, kIndexRequest);
    EXPECT_LINE(&server, kSettingsRequest);

    // The welcome alone sets the client's index to 3 and grows the table to index 3, although
    // indices 1 and 2 were never named.
    EXPECT_EQ(client.MyIndex().value(), 3);
    EXPECT_EQ(client.roster().HighestPlayerIndex(), 3);
    EXPECT_EQ(view.chatLines(),
        std::vector<Bytes>{ "*** Connected to server(127.0.0.1:" + std::to_string(server.port()) + ")." });
    // The unnamed indices 1 and 2 stay out of the list, so only Ann, at index 3, is listed.
    EXPECT_EQ(view.spectatorList, std::vector<Bytes>{ "Ann" });
    // All six spot labels start empty, since the welcome's holders are all free.
    EXPECT_EQ(view.spotLabels.at(0), "1. (Not Playing)");
    EXPECT_EQ(view.spotLabels.at(5), "6. (Not Playing)");
    EXPECT_TRUE(isOn(controls().lobby.joinGame));
    EXPECT_TRUE(isOn(controls().lobby.teamButton));
    EXPECT_FALSE(isOn(controls().lobby.spectate, true));
    EXPECT_TRUE(isOn(controls().lobby.menuSpectate));
    // The built-in server would take a rule vote for a kick vote: no "Start Vote" here.
    EXPECT_FALSE(isOn(controls().lobby.menuStartVote));
    EXPECT_EQ(view.screen, kChatScreen);
    EXPECT_FALSE(state().GameStarted);
}

TEST_F(ClientTest, WelcomeDuringAGameWatchesIt)
{
    connect();
    const ClientControls before = controls();
    server.sendLines(
        { rosterRecord(1, "Bob"), rosterRecord(2, "Cy"), welcomeLine(3, { 1, 0, 2, 0, 0, 0 }, true) });
    // The index request comes before the field requests. After the two index requests, the field
    // requests follow for spots 1 to 6: players 1 and 2 for the held spots, -1 for the four empty
    // ones, and the settings request closes the run.
    ASSERT_TRUE(server.linesUntil(kIndexRequest));
    const std::optional<std::vector<Bytes>> sent = server.linesUntil(kSettingsRequest);
    ASSERT_TRUE(sent);
    std::vector<Bytes> expected = { kIndexRequest, kIndexRequest };
    for (const Bytes& request : spotRequests({ 1, -1, 2, -1, -1, -1 }))
        expected.push_back(request);
    expected.push_back(kSettingsRequest);
    EXPECT_EQ(*sent, expected);

    EXPECT_EQ(view.chatLines().back(), "*** There is currently a game in progress.");
    // A welcome into a running game leaves the join button as it stood before the welcome.
    EXPECT_EQ(controls().lobby.joinGame, before.lobby.joinGame);
    // The game counts as started but not active, so the client only watches it. The game timer
    // runs once for it, and the start button becomes "Stop Game".
    EXPECT_TRUE(state().GameStarted);
    EXPECT_FALSE(state().GameActive);
    EXPECT_EQ(rig.log.count("GameTimer on"), 1);
    EXPECT_EQ(controls().game.startCaption, "Stop Game");
    // Spot 1 is on the big field of a spectator, spot 3 on board 2.
    EXPECT_EQ(view.spotLabels.at(0), "1. Bob");
    EXPECT_EQ(view.spotLabels.at(2), "3. Cy");
    // A spectator sees spot 3 on board 2, so only that board is reset. Spot 1 is on the big field
    // and gets no board call.
    EXPECT_EQ(view.count("ResetLostFieldAnimation 2"), 1);
    EXPECT_EQ(view.playerList,
        (std::vector<Bytes>{ "1. Bob", "2. (Not Playing)", "3. Cy", "4. (Not Playing)", "5. (Not Playing)",
            "6. (Not Playing)" }));
}

TEST_F(ClientTest, RosterRecordsArePrintedAndListed)
{
    // The client joins as index 3 (Ann). Each case clears the chat first, so the runs checked are
    // those of that line alone.
    join(3);
    struct Case {
        Bytes line;
        std::vector<ChatRun> chat;
    };
    // A team of "\r" is printed as "is playing alone." A real team is printed as "is on team"
    // followed by the team's name. A plain roster record prints nothing.
    const std::vector<Case> cases = {
        { encode(toClient::PlayerJoined{ PlayerIndex{ 7 }, "Bob", "\r" }),
            { { "\r\nBob", true, ChatColour::Player }, { " has connected", false, ChatColour::Normal },
                { "\r\nBob", true, ChatColour::Player }, { " is playing ", false, ChatColour::Normal },
                { "alone.", true, ChatColour::Team } } },
        { encode(toClient::PlayerEnteredRoom{ PlayerIndex{ 5 }, "Cy", "red" }),
            { { "\r\nCy", true, ChatColour::Player }, { " has entered the room.", false, ChatColour::Normal },
                { "\r\nCy", true, ChatColour::Player }, { " is on team ", false, ChatColour::Normal },
                { "red", true, ChatColour::Team } } },
        { rosterRecord(1, "Di", "blue"), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.line));
        view.chat.clear();
        deliver({ c.line });
        EXPECT_EQ(view.chat, c.chat);
    }
    // The table grew to index 7; the indices never named stay out of the lists.
    EXPECT_EQ(client.roster().HighestPlayerIndex(), 7);
    // The list is in index order: Di at 1, Ann at 3, Cy at 5 and Bob at 7. Indices 2, 4 and 6 have
    // no names and are not listed.
    EXPECT_EQ(view.spectatorList, (std::vector<Bytes>{ "Di", "Ann", "Cy", "Bob" }));

    // Bob (7) takes spot 2 and Cy (5) takes spot 4. Only Cy's line gets the " - red" suffix,
    // because Bob's team is the no-team "\r". Both then leave the spectator list.
    deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 7 }, Spot{ 2 } }),
        encode(toClient::SpotChanged{ PlayerIndex{ 5 }, Spot{ 4 } }) });
    EXPECT_EQ(view.playerList,
        (std::vector<Bytes>{ "1. (Not Playing)", "2. Bob", "3. (Not Playing)", "4. Cy - red",
            "5. (Not Playing)", "6. (Not Playing)" }));
    EXPECT_EQ(view.spectatorList, (std::vector<Bytes>{ "Di", "Ann" }));
    EXPECT_EQ(view.spotLabels.at(1), "2. Bob");
    EXPECT_EQ(view.spotLabels.at(3), "4. Cy");
}

TEST_F(ClientTest, PlayersLeavingEmptyTheirSpotsAndBoards)
{
    // Ann is player 1, Bob holds spot 2, and Cy is only a record. Ann then takes spot 1, and the
    // view is cleared so only the effects of the leaves are checked.
    join(1, { 0, 2, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob"), rosterRecord(3, "Cy") });
    deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 1 } }) });
    view.clear();

    // Bob in spot 2 leaves while this client plays in spot 1: his board 1 shuts at once.
    deliver({ encode(toClient::PlayerLeft{ PlayerIndex{ 2 } }),
        encode(toClient::PlayerLeftRoom{ PlayerIndex{ 3 } }),
        encode(toClient::PlayerLeft{ PlayerIndex{ 1 } }) });
    // Ann's own leave adds no chat line, so only Bob's and Cy's departures are printed.
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "Bob has disconnected.", "Cy has left the room." }));
    // When Ann plays in spot 1, spot 2 is on board 1. Bob's leave runs that board's whole
    // lost-field sequence at once: start, update, draw, finish.
    EXPECT_EQ(view.calls,
        (std::vector<std::string>{ "StartLostFieldAnimation 1", "UpdateInternetFieldBlocks 1",
            "DrawNetPlayerField 1", "finishLostFieldAnimation 1" }));
    EXPECT_EQ(view.spotLabels.at(1), "2. (Not Playing)");
    EXPECT_EQ(client.roster().spotPlayer(Spot{ 2 }), kNoPlayer);
    // The list is empty because Cy has left the room and Bob and Ann were seated.
    EXPECT_EQ(view.spectatorList, std::vector<Bytes>{});
}

TEST_F(ClientTest, TakingASpotEnablesStartOnlyWhereTheServerObeys)
{
    struct Case {
        int spot;
        bool hosting;
        bool startEnabled;
    };
    // Start is enabled for a client in spot 1 and for the host in any spot, but not for a client
    // in spot 3.
    for (const Case& c : { Case{ 1, false, true }, Case{ 3, false, false }, Case{ 3, true, true } }) {
        SCOPED_TRACE(c.spot);
        // The hosting flag is set before the join so that the controls are worked out with it from
        // the start.
        builtInServer.running = c.hosting;
        join(2, { 0, 0, 0, 0, 0, 0 }, false, { rosterRecord(1, "Bob") });
        deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 2 }, Spot{ c.spot } }) });
        EXPECT_EQ(isOn(controls().game.startGame), c.startEnabled);
        EXPECT_EQ(isOn(controls().game.menuStart), c.startEnabled);
        EXPECT_FALSE(isOn(controls().lobby.joinGame, true));
        EXPECT_TRUE(isOn(controls().lobby.spectate));
        // Once the client plays, the first label shows its own spot, whichever number that spot
        // has.
        EXPECT_EQ(view.spotLabels.at(0), std::to_string(c.spot) + ". Ann");
        EXPECT_EQ(view.chat,
            (std::vector<ChatRun>{ { "\r\nAnn", true, ChatColour::Player },
                { " has joined the game as ", false, ChatColour::Player },
                { "Player " + std::to_string(c.spot), true, ChatColour::Player } }));

        // Bob taking spot 1 opens his board; his moving to the spectators closes it again and
        // leaves this client's buttons alone.
        view.clear();
        const ClientControls before = controls();
        // Bob takes whichever of spots 1 and 2 Ann does not hold. In both cases that spot shows on
        // board 1: spot 2 when Ann is in 1, and spot 1 when Ann is in 3. His move to spot 0 then
        // starts that board's lost animation.
        deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ c.spot == 1 ? 2 : 1 } }),
            encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 0 } }) });
        EXPECT_EQ(view.calls,
            (std::vector<std::string>{ "ResetLostFieldAnimation 1", "StartLostFieldAnimation 1" }));
        // Another player's moves must not change this client's buttons.
        EXPECT_EQ(controls(), before);
        EXPECT_EQ(view.chatLines().back(), "Bob is now Spectating");
        // Each case disconnects and clears the view, so the next case's join starts from a fresh
        // session.
        client.disconnectFromServer();
        view.clear();
    }
}

// A welcome seats this client among the spectators whatever spot it held before, on the last
// server or in the last room: the roster's own place, the state's seat, the big field's label,
// the boards and the lobby's buttons all say it watches, and hold no spot of it.
TEST_F(ClientTest, AWelcomeSeatsTheClientAmongTheSpectatorsWhateverItHeldBefore)
{
    // All spots free, for the welcome to another room.
    const toClient::SlotHolders noHolders = [] {
        toClient::SlotHolders holders{};
        holders.fill(kNoPlayer);
        return holders;
    }();
    struct Case {
        const char* what;
        std::function<void()> welcomeAgain;
    };
    const Case cases[] = {
        { "a new connection",
            [this] {
                client.disconnectFromServer();
                join(1);
            } },
        { "another room of the server",
            [&] {
                deliver({ encode(toClient::InRoom{ "den" }),
                    encode(toClient::WelcomeRoom{ PlayerIndex{ 1 }, noHolders, false }) });
            } },
        { "a second welcome", [this] { deliver({ welcomeLine(1) }); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Before each welcome the client is seated in spot 3, and the two assertions check that
        // the seat took hold in both the roster and the state.
        seat(3);
        ASSERT_EQ(client.roster().MySpot(), Spot{ 3 });
        ASSERT_EQ(client.state().seat(), ClientSeat::OtherSpot);
        c.welcomeAgain();
        const ClientRoster& roster = client.roster();
        EXPECT_EQ(roster.MySpot(), kSpectatorsSpot);
        EXPECT_TRUE(roster.spotsOf(roster.MyIndex()).empty());
        EXPECT_EQ(client.state().spot, kSpectatorsSpot);
        EXPECT_EQ(client.state().seat(), ClientSeat::Spectators);
        EXPECT_EQ(view.spotLabels.at(0), "1. (Not Playing)");
        // For a spectator, spot 3 is on board 2. For a player in spot 3 it had no board, so this
        // shows the mapping was redone.
        EXPECT_EQ(roster.boardOf(Spot{ 3 }), Board{ 2 }) << "spot 3 shows on a board again";
        EXPECT_TRUE(isOn(controls().lobby.joinGame));
        EXPECT_FALSE(isOn(controls().lobby.spectate, true));
        client.disconnectFromServer();
        view.clear();
    }
}

// The state's seat is the roster's at every step: each lobby message that moves this client,
// and each that moves others, leaves the state's spot equal to the roster's own place.
TEST_F(ClientTest, TheStatesSeatIsTheRostersAtEveryStep)
{
    join(1, { 0, 0, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob") });
    // Taking spot 1 from Bob unseats him, and his taking it back sends Ann to the spectators. A
    // new record of her own also drops her seat, as the roster test with a second record shows.
    const std::vector<std::pair<const char*, Bytes>> steps = {
        { "to spot 2", encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 2 } }) },
        { "Bob to spot 1", encode(toClient::SpotChanged{ PlayerIndex{ 2 }, Spot{ 1 } }) },
        { "to spot 1, Bob's", encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 1 } }) },
        { "Bob takes spot 1 back", encode(toClient::SpotChanged{ PlayerIndex{ 2 }, Spot{ 1 } }) },
        { "to spot 5", encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 5 } }) },
        { "an own record again", rosterRecord(1, "Ann") },
        { "to spot 4", encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 4 } }) },
        { "to the spectators", encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 0 } }) },
        { "to spot 6", encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 6 } }) },
        { "told it left", encode(toClient::PlayerLeft{ PlayerIndex{ 1 } }) },
    };
    for (const auto& [what, line] : steps) {
        SCOPED_TRACE(what);
        deliver({ line });
        const ClientRoster& roster = client.roster();
        EXPECT_EQ(client.state().spot, roster.MySpot());
        const std::vector<Spot> held = roster.spotsOf(PlayerIndex{ 1 });
        // The first spot held, or the spectators' spot when none is held, must match the roster's
        // own place. No player may hold more than one spot.
        EXPECT_EQ(held.empty() ? kSpectatorsSpot : held.front(), roster.MySpot());
        EXPECT_LE(held.size(), 1u);
    }
}

TEST_F(ClientTest, SpotChangesDuringAGame)
{
    // Ann takes spot 1 and starts a game, which must be active before the mid-game moves below.
    join(1, { 0, 0, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob") });
    deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 1 } }) });
    startGame();
    ASSERT_TRUE(state().GameActive);

    // A player who takes a spot during a game sits it out on a board of random blocks.
    deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 2 }, Spot{ 3 } }) });
    // With Ann in spot 1, spot 3 is on board 2. That board is filled with random blocks, and Bob
    // is marked dead for the rest of this game.
    EXPECT_TRUE(client.roster().player(PlayerIndex{ 2 })->Dead);
    EXPECT_EQ(view.count("FillLostFieldRandom 2"), 1);

    // Moving to the spectators ends this client's own game; the server is told it lost.
    const std::vector<Bytes> sent = deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 0 } }) });
    EXPECT_EQ(sent, std::vector<Bytes>{ encode(toServer::PlayerLost{}) });
    EXPECT_FALSE(state().GameActive);
    EXPECT_TRUE(client.roster().Spectating());
    EXPECT_TRUE(isOn(controls().lobby.joinGame));
    EXPECT_FALSE(isOn(controls().game.startGame, true));
    EXPECT_EQ(view.chatLines().back(), "Ann is now Spectating");
}

TEST_F(ClientTest, ChatAndNoticeForms)
{
    join(1, {}, false, { rosterRecord(2, "Bob") });
    struct Case {
        Bytes line;
        std::vector<ChatRun> chat;
        bool sound;
    };
    // A chat line from the client's own index uses the Client colour, and one from others uses
    // Other. An empty text still gets its own run. Only chat, team chat and action lines make a
    // sound. The settings line names the special multiplier only while special blocks are enabled.
    const std::vector<Case> cases = {
        { encode(toClient::ChatLine{ PlayerIndex{ 1 }, "hi;there" }),
            { { "\r\n<Ann> ", true, ChatColour::Client }, { "hi;there", false, ChatColour::Normal } }, true },
        { encode(toClient::ChatLine{ PlayerIndex{ 2 }, "" }),
            { { "\r\n<Bob> ", true, ChatColour::Other }, { "", false, ChatColour::Normal } }, true },
        { encode(toClient::TeamChatLine{ PlayerIndex{ 2 }, "go" }),
            { { "\r\n(Bob) ", true, ChatColour::Other }, { "go", false, ChatColour::Normal } }, true },
        { encode(toClient::ActionLine{ PlayerIndex{ 2 }, "waves" }),
            { { "\r\n*Bob waves", false, ChatColour::Action } }, true },
        { encode(toClient::PrivateLine{ PlayerIndex{ 2 }, "psst" }),
            { { "\r\nMessage from Bob: psst", false, ChatColour::RecvMsg } }, false },
        { encode(toClient::PrivateUndelivered{}),
            { { "\r\n***User is not connected to server.", false, ChatColour::SendMsg } }, false },
        { encode(toClient::AlreadyVoted{}), { { "\r\nYou have already voted!", false, ChatColour::Vote } },
            false },
        { encode(toClient::AdminsOnly{}),
            { { "\r\n*** Only server administrators may use that command!", true, ChatColour::Server } },
            false },
        { encode(toClient::ServerText{ "Welcome" }),
            { { "\r\n*<Server>* ", true, ChatColour::Server }, { "Welcome", false, ChatColour::Normal } },
            false },
        { encode(toClient::TeamChanged{ PlayerIndex{ 2 }, "red" }),
            { { "\r\nBob", true, ChatColour::Player }, { " is on team ", false, ChatColour::Normal },
                { "red", true, ChatColour::Player } },
            false },
        { encode(toClient::TeamChanged{ PlayerIndex{ 2 }, "\r" }),
            { { "\r\nBob", true, ChatColour::Player }, { " is playing ", false, ChatColour::Normal },
                { "alone.", true, ChatColour::Player } },
            false },
        { encode(toClient::GameSettings{ {} }),
            { { "\r\n*** Game Settings - Special Blocks Disabled, Classic Mode Disabled, Common Level "
                "Disabled",
                false, ChatColour::Server } },
            false },
        { encode(toClient::GameSettings{ { .specials = 0, .classic = 1, .samelevel = 1, .linespecial = 1 } }),
            { { "\r\n*** Game Settings - Special Blocks Disabled, Classic Mode Enabled, Common Level Enabled",
                false, ChatColour::Server } },
            false },
        { encode(toClient::GameSettings{ { .specials = 1, .linespecial = 1 } }),
            { { "\r\n*** Game Settings - Special Blocks Enabled, Special Multiplier Enabled, Classic Mode "
                "Disabled, Common Level Disabled",
                false, ChatColour::Server } },
            false },
        { encode(toClient::GameSettings{ { .specials = 1 } }),
            { { "\r\n*** Game Settings - Special Blocks Enabled, Special Multiplier Disabled, Classic Mode "
                "Disabled, Common Level Disabled",
                false, ChatColour::Server } },
            false },
    };
    // Sounds are switched on so that the presence or absence of the chat sound can be seen. The
    // sound log is cleared per case, like the chat.
    state().Options.sounds = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.line));
        view.chat.clear();
        rig.log.sounds.clear();
        deliver({ c.line });
        EXPECT_EQ(view.chat, c.chat);
        EXPECT_EQ(
            rig.log.sounds, c.sound ? std::vector<SoundSlot>{ SoundSlot::Chat } : std::vector<SoundSlot>{});
    }
    // The last team change stored "\r" as the team, unchanged; it is shown as playing alone.
    EXPECT_EQ(client.roster().player(PlayerIndex{ 2 })->Team, "\r");
    // The last settings line, with specials set to 1, is kept in the state's rules.
    EXPECT_TRUE(state().Rules.specials);

    // Boxes: a taken spot, no players, a bad room name.
    deliver(
        { encode(toClient::SpotTaken{}), encode(toClient::NoPlayers{}), encode(toClient::BadRoomName{}) });
    // Each of the three messages opens its own box, in order, because their texts differ.
    EXPECT_EQ(view.errors,
        (std::vector<Bytes>{ "That player spot is not available!", "No players available, can't start game!",
            "Room name must be alpha-numeric and no longer than 12 characters!" }));
}

TEST_F(ClientTest, HostileLinesLeaveTheClientRunning)
{
    // Ann is player 1 and Bob holds spot 1. Each hostile line below is either truncated or names
    // an index or spot outside what the client knows.
    join(1, { 2, 0, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob") });
    using namespace toClient;
    const Bytes shortDump(263, static_cast<char>(wire::kEmptyCellByte));
    const char addLine = wire::specialCode(SpecialType::AddLine);
    const char blockBomb = wire::specialCode(SpecialType::BlockBomb);
    toClient::SlotHolders freeSlots;
    freeSlots.fill(kNoPlayer);
    // Players 3 and up are unknown here; indices below 1 name nobody.
    const std::vector<Bytes> hostile = {
        msg(MsgSpotChanged, pc(1)),
        encode(SpotChanged{ PlayerIndex{ 105 }, Spot{ 1 } }),
        encode(SpotChanged{ PlayerIndex{ 2 }, Spot{ 7 } }),
        encode(SpotChanged{ PlayerIndex{ 2 }, Spot{ -1 } }),
        Bytes(1, MsgTeamChanged),
        encode(TeamChanged{ PlayerIndex{ -118 }, "red" }),
        Bytes(1, MsgPlayerLeft),
        encode(PlayerLeft{ PlayerIndex{ 42 } }),
        encode(PlayerLeftRoom{ PlayerIndex{ -134 } }),
        Bytes(1, MsgPlayerOut),
        encode(PlayerOut{ PlayerIndex{ 3 } }),
        Bytes(1, MsgPlayerJoined),
        encode(PlayerJoined{ PlayerIndex{ -134 }, "name", "team" }),
        msg(MsgPlayerInfo, ""),
        msg(MsgWelcome, ""),
        encode(Welcome{ PlayerIndex{ 0 }, freeSlots, false }),
        msg(MsgWelcomeRoom, pc(1)),
        msg(MsgFullField, pc(2) + shortDump),
        encode(FullField{ PlayerIndex{ 90 }, wire::FieldCells{} }),
        msg(MsgFieldRelay, pc(2) + "\x01\x02\x03"),
        encode(FieldRelay{ PlayerIndex{ 3 }, { { 10, 10, wire::kEmptyCell } } }),
        Bytes(1, MsgFieldRelay),
        Bytes(1, MsgCommonLevel),
        encode(CommonLevel{ -134 }),
        Bytes(1, MsgLinesRelay),
        msg(MsgLinesRelay, pc(2)),
        encode(LinesRelay{ PlayerIndex{ 2 }, 105 }),
        encode(LinesRelay{ PlayerIndex{ -134 }, 1 }),
        Bytes(1, addLine),
        msg(addLine, pc(1)),
        msg(blockBomb, pc(105)),
        encode(SpecialRelay{ SpecialType::AddLine, PlayerIndex{ 90 }, PlayerIndex{ 91 } }),
        encode(SpecialRelay{ SpecialType::BlockBomb, PlayerIndex{ 90 }, PlayerIndex{ 91 } }),
        encode(GameOver{ { PlayerIndex{ 2 } } }),
        msg(MsgSwapField, "abc"),
        Bytes(1, MsgSwapField),
        msg(MsgGameSettings, "short"),
        Bytes(1, MsgChatLine),
        encode(ChatLine{ PlayerIndex{ 88 }, "hi" }),
        encode(ActionLine{ PlayerIndex{ -134 }, "" }),
        msg(MsgPrivateLine, ""),
        encode(TeamChatLine{ PlayerIndex{ -149 }, "" }),
        // Codes that only clients send, and bytes that are no code at all.
        Bytes(1, toServer::MsgPlayerLost),
        Bytes(1, toServer::MsgRequestField),
        "~",
        "\x01",
        "S",
        "T",
        ";",
        "\x97;x",
        "w;\x97",
        "(",
        "4;\x98",
        encode(LostAck{}),
    };
    // The only answers: Add Line and Block Bomb between two unknown players are still logged
    // and reported on, as for any special aimed at someone else.
    const Bytes noChange = encode(toServer::FieldUpdate{});
    // The deliver call returns every line the client sent while handling the batch.
    EXPECT_EQ(deliver(hostile), (std::vector<Bytes>{ noChange, noChange }));
    EXPECT_TRUE(client.Connected());
    // None of the out-of-range indices grew the table, so Bob in spot 1 keeps his name and his
    // no-team "\r".
    EXPECT_EQ(client.roster().HighestPlayerIndex(), 2);
    EXPECT_EQ(client.roster().spotPlayer(Spot{ 1 }).value(), 2);
    EXPECT_EQ(client.roster().player(PlayerIndex{ 2 })->Name, "Bob");
    EXPECT_EQ(client.roster().player(PlayerIndex{ 2 })->Team, "\r");
    EXPECT_EQ(client.MyIndex().value(), 1);
    EXPECT_TRUE(view.errors.empty());
    // None of the field messages wrote a cell, no effect ran, and the common level stays 0 despite
    // the negative one sent.
    for (const auto& column : state().FieldOccupied[1])
        for (int16_t cell : column)
            EXPECT_EQ(cell, kCellEmpty);
    EXPECT_TRUE(rig.effects.calls.empty());
    EXPECT_EQ(state().ActiveLevel, 0);
}

TEST_F(ClientTest, AnAcceptedAdministratorLoginGivesTheGameButtonsAndAdministration)
{
    // Reads the six administration menu items from fresh controls on each call, so every check
    // sees the current state.
    const auto adminItems = [this] {
        const ClientControls shown = controls();
        return std::vector<std::pair<const char*, bool>>{ { "MenuBanPlayer", shown.lobby.menuBanPlayer },
            { "MenuBanSpec", shown.lobby.menuBanSpec }, { "MenuKickPlayer", shown.lobby.menuKickPlayer },
            { "MenuKickSpec", shown.lobby.menuKickSpec }, { "MenuPlayerMove", shown.lobby.menuPlayerMove },
            { "MenuSpecMove", shown.lobby.menuSpecMove } };
    };
    join(1);
    // A refused login prints its notice and enables neither the start nor any administration item.
    deliver({ encode(toClient::AdminReply{ false }) });
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "*** Invalid admin password." }));
    EXPECT_FALSE(client.IsAdmin());
    EXPECT_FALSE(isOn(controls().game.startGame));
    for (const auto& [name, enabled] : adminItems())
        EXPECT_FALSE(enabled) << name;

    view.clear();
    deliver({ encode(toClient::AdminReply{ true }) });
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "*** Password accepted, administrator status given." }));
    EXPECT_TRUE(client.IsAdmin());
    // The accepted login enables the start even for Ann, who joined without a spot. Pause stays
    // off because no game runs.
    EXPECT_TRUE(isOn(controls().game.startGame));
    EXPECT_TRUE(isOn(controls().game.menuStart));
    EXPECT_FALSE(isOn(controls().game.pauseGame)); // no game runs
    for (const auto& [name, enabled] : adminItems())
        EXPECT_TRUE(enabled) << name;
}

namespace {

// Tests the lobby on parts without a session. Each test gets fresh parts, so the steps of one test
// share its state in order.
struct LobbyPartsTest : ::testing::Test {
    ClientParts parts;
};

} // namespace

// Each lobby event gives the state the facts of what the lobby offers: joining and watching as
// the spot goes, the team while no game it saw start runs, the start to spot 1, the host and an
// administrator (taken back by a move to the spectators or a new room, unless administrator).
TEST_F(LobbyPartsTest, EveryLobbyEventGivesTheStateItsOffers)
{
    struct Step {
        const char* what;
        std::function<void(ClientParts&)> act;
        // Each of the four words is "on" or "off", in the order join, spectate, team, start.
        const char* offers; // join, spectate, team, start; then whether administrator
        bool administrator;
    };
    // The hosting flag is set on every call, so a step built without it sets hosting back to
    // false, as "to the spectators again" does.
    const auto spot = [](int taken, bool hosting = false) {
        return [taken, hosting](ClientParts& p) {
            p.hosting = hosting;
            p.lobby.ClientMsgSpotChange({ PlayerIndex{ 1 }, Spot{ taken } });
        };
    };
    // Taking a spot swaps join for spectate. Start opens in spot 1 or for the host, and is off
    // again among the spectators until administrator status enables it; that status survives a new
    // room.
    const Step steps[] = {
        { "welcomed", [](ClientParts& p) { p.lobby.ClientMsgConnected(welcomeOf(1)); }, "on off on off",
            false },
        { "in spot 3", spot(3), "off on on off", false },
        { "to the spectators", spot(0), "on off on off", false },
        { "in spot 1", spot(1), "off on on on", false },
        { "in spot 3 as the host", spot(3, true), "off on on on", false },
        { "to the spectators again", spot(0), "on off on off", false },
        { "administrator", [](ClientParts& p) { p.lobby.ClientMsgAdminReply({ true }); }, "on off on on",
            true },
        { "in a room", [](ClientParts& p) { p.lobby.enterRoom(); }, "on off on on", true },
        { "disconnected",
            [](ClientParts& p) {
                p.hosting = false;
                // The lobby's disconnect leaves the phase as it was. The step then takes the state
                // offline itself, after which every offer is off and the state no longer reports
                // administrator.
                p.lobby.disconnected(false);
                EXPECT_EQ(p.state().phase, ClientPhase::Lobby) << "the session, not the lobby, goes offline";
                p.status.change([](ClientState& s) {
                    s.phase = ClientPhase::Offline;
                    s.connected = false;
                });
            },
            "off off off off", false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(parts);
        const ClientState& s = parts.state();
        // The controls are worked out from the window's flags, the state and the hosting flag,
        // with no game running.
        const ClientControls c
            = controlsFor({ parts.rig.ports.window.flags, s, HostingState{ parts.hosting, false } });
        const std::string offers = shownOffer(c.lobby.joinGame) + " " + shownOffer(c.lobby.spectate) + " "
            + shownOffer(c.lobby.teamButton) + " " + shownOffer(c.game.startGame);
        EXPECT_EQ(offers, step.offers);
        EXPECT_EQ(s.administrator, step.administrator);
    }
}
