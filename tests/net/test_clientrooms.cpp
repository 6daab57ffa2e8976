// Rooms of outside servers, against a scripted server on loopback: the room list asked for,
// decoded and shown, the room commands' bytes and refusals, the room password box, the
// in-room notice, and the answer to an administrator login.

#include "clienttest.h"

#include <QTest>
#include <functional>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

// Fresh room-creation options after their reset, used both as the rules a listed room carries and
// as the payload a create without changes must send.
wire::RoomOptions roomDefaults()
{
    RoomCreateOptions options;
    options.ResetRoomOptions();
    return options.values;
}

// A room as a server lists it, with the room-creation defaults as its rules (whose switches
// are -1, so the room list reads them as off) and a few rules of its own.
Bytes roomLine(BytesView name, int clients = 2, int players = 1, bool running = false, bool password = false)
{
    // Field order here is clients, players, running, password, name, then the option values.
    toClient::RoomList room{ clients, players, running, password, Bytes(name), roomDefaults() };
    room.options[6] = 1; // specials, on only as 1
    room.options[2] = 3; // levels raised
    room.options[32] = 0; // Block Bomb, shown as "Off"
    return encode(room);
}

} // namespace

// Adds a helper that marks the end of what a step sent.
class ClientRoomsTest : public ClientTest {
protected:
    // What the client sent until the marker a vote answer sends.
    std::vector<Bytes> sentUntilMarker()
    {
        // A yes vote sends the line "_"; lines reach the server in the order sent, so everything
        // before it came from the step under test, and a step that sent nothing yields just { "_"
        // }.
        client.votes().answerVote(true);
        // A missing marker becomes a one-line placeholder, so the comparison fails with a readable
        // value instead of reading an empty optional.
        return server.linesUntil("_").value_or(std::vector<Bytes>{ "<the marker did not come>" });
    }
};

// Before any reply the list is empty and no room is described; once replies arrive, the first room
// listed is selected and its rules, piece shares and specials are shown.
TEST_F(ClientRoomsTest, TheRoomListIsAskedForDecodedAndTheFirstRoomShown)
{
    join(1);
    client.RequestRoomList();
    EXPECT_LINE(&server, Bytes("i"));
    EXPECT_EQ(view.roomsCaption, "Rooms - 0");
    EXPECT_EQ(view.roomInfo, (RoomInfoText{ kNoRoomSelected, {}, {} }));

    // Two rooms share the name "den" but differ in client count, so the later checks can tell
    // which of them is shown.
    deliver({ roomLine("den", 3, 2, true, false), roomLine("vault", 1, 0, false, true), roomLine("den", 5) });
    EXPECT_EQ(view.rooms, (std::vector<Bytes>{ "den", "vault", "den" }));
    EXPECT_EQ(view.roomsCaption, "Rooms - 3");
    EXPECT_TRUE(isOn(controls().refreshRooms));
    EXPECT_EQ(view.selectedRoom, 0);
    // Specials reads Yes only because option 6 is 1, and levels raised shows the 3 set in
    // roomLine; the switches left at -1 read as No.
    EXPECT_EQ(view.roomInfo.rules,
        "Room Name: den\r\nPassworded: No\r\nNumber of clients: 3\r\nNumber of players: 2\r\n"
        "Game currently in progress: Yes\r\nSpecials enabled: Yes\r\nSame level: No\r\nClassic mode: No\r\n"
        "Special multiplier: No\r\nPiece delay: 0\r\nStarting Level: 1\r\nSpecial inventory size: 16\r\n"
        "Lines needed to raise level: 1\r\nNumber of levels raised: 3\r\nLines needed to create special: "
        "1\r\n"
        "Number of specials created: 1\r\n");
    EXPECT_EQ(view.roomInfo.pieces,
        "'Line' block occurancy: 15%\r\n'Square' block occurancy: 15%\r\n'T' block occurancy: 14%\r\n"
        "'S' block occurancy: 14%\r\n'Z' block occurancy: 14%\r\n'L' block occurancy: 14%\r\n"
        "'Backwards L' block occurancy: 14%\r\n");
    // The specials are listed by name in alphabetical order; Block Bomb reads "Off" because
    // roomLine set it to 0.
    EXPECT_EQ(view.roomInfo.specials,
        (std::vector<Bytes>{ "Add Line: 13%", "Block Bomb: Off", "Clear Line: 13%", "Clear Specials: 12%",
            "Drop Block: 2%", "Flash Screen: 6%", "Give Line: 6%", "Gravity: 3%", "Holy Shield: 3%",
            "Nuke Field: 2%", "Push Field: 2%", "Quake: 6%", "Random Clear: 9%", "Switch Fields: 3%",
            "Tremor: 5%", "Vertical Clear: 5%" }));

    // Names match exactly; of two rooms of one name the first is shown.
    client.ShowRoomInfo("vault");
    EXPECT_NE(view.roomInfo.rules.find("Passworded: Yes\r\nNumber of clients: 1\r\n"), Bytes::npos);
    // Lookup is case-sensitive: "DEN" matches neither den room, so the no-room text is shown.
    client.ShowRoomInfo("DEN");
    EXPECT_EQ(view.roomInfo.rules, kNoRoomSelected);
    // This shows 3 clients, not 5, so the first of the two den rooms is the one found.
    client.ShowRoomInfo("den");
    EXPECT_NE(view.roomInfo.rules.find("Number of clients: 3\r\n"), Bytes::npos);
    // A line that breaks the layout is no room.
    deliver({ wire::makeLine(toClient::MsgRoomList, pc(1) + pc(1) + pc(0) + pc(0) + "short\tdddd") });
    EXPECT_EQ(view.rooms.size(), 3u);

    // A new request starts from an empty list.
    client.RequestRoomList();
    EXPECT_LINE(&server, Bytes("i"));
    EXPECT_TRUE(view.rooms.empty());
    EXPECT_TRUE(client.rooms().empty());
    EXPECT_EQ(view.roomInfo.rules, kNoRoomSelected);
}

// Five rooms over the limit are delivered; the rest are dropped, and the caption showing 1000
// means kMaxRooms is 1000.
TEST_F(ClientRoomsTest, TheRoomListStopsAtAThousandRooms)
{
    join(1);
    client.RequestRoomList();
    std::vector<Bytes> lines;
    for (int i = 0; i < InternetClient::kMaxRooms + 5; ++i)
        lines.push_back(roomLine("r" + std::to_string(i)));
    deliver(lines);
    EXPECT_EQ(client.rooms().size(), static_cast<std::size_t>(InternetClient::kMaxRooms));
    EXPECT_EQ(view.rooms.size(), static_cast<std::size_t>(InternetClient::kMaxRooms));
    EXPECT_EQ(view.roomsCaption, "Rooms - 1000");
}

// The bytes sent are "h;", the room name, a tab, then the password, or "\r" when there is none.
// "lobby " with only a trailing space counts as no password. Names of 12 characters pass and 13
// are refused, with differently worded texts for the command and for creating.
TEST_F(ClientRoomsTest, RoomCommandsSendTheirBytesOrRefuseWithAMessage)
{
    join(1);
    struct Case {
        const char* what;
        std::function<bool(InternetClient&)> act;
        const char* line; // nothing sent when null
        const char* error;
    };
    // JoinRoomCommand's result is not used here; the wrapper always returns true, which the sent
    // check below allows for with the '/' cases.
    const auto command = [](const char* argument) {
        return [argument](InternetClient& c) {
            c.JoinRoomCommand(argument);
            return true;
        };
    };
    const Case cases[] = {
        { "/join lobby", command("lobby"), "h;lobby\t\r", nullptr },
        { "/join with a password", command("lobby secret"), "h;lobby\tsecret", nullptr },
        { "/join with a space only", command("lobby "), "h;lobby\t\r", nullptr },
        { "/join 12 characters", command("abcdefghijkl pw"), "h;abcdefghijkl\tpw", nullptr },
        { "/join 13 characters", command("abcdefghijklm"), nullptr,
            "Room name must be no longer than 12 alpha-numeric characters!" },
        { "join button", [](InternetClient& c) { return c.joinRoom("den"); }, "h;den\t\r", nullptr },
        { "join button, no room", [](InternetClient& c) { return c.joinRoom(""); }, nullptr,
            "You need to enter a room to join!" },
        { "quick create", [](InternetClient& c) { return c.createRoom("den", "pw"); }, "h;den\tpw", nullptr },
        { "quick create, no password", [](InternetClient& c) { return c.createRoom("den", ""); }, "h;den\t\r",
            nullptr },
        // Pasted line ends and TABs would smuggle in messages or shift the fields.
        { "quick create, pasted", [](InternetClient& c) { return c.createRoom("d\te\r\nn", "p\tw\r\nM"); },
            "h;den\tpwM", nullptr },
        { "quick create, no name", [](InternetClient& c) { return c.createRoom("", "pw"); }, nullptr,
            "You need to enter a room name!" },
        { "quick create, 13 characters", [](InternetClient& c) { return c.createRoom("abcdefghijklm", ""); },
            nullptr, "Room name must be a maximum of 12 alpha-numeric characters!" },
        { "create with options, 13 characters",
            [](InternetClient& c) { return c.createRoomWithOptions("abcdefghijklm", ""); }, nullptr,
            "Room name must be a maximum of 12 alpha-numeric characters!" },
    };
    for (const Case& c : cases) {
        view.clear();
        // The action runs first and the marker after, so its lines come before "_".
        const bool sent = c.act(client);
        const std::vector<Bytes> lines = sentUntilMarker();
        std::vector<Bytes> expected;
        if (c.line)
            expected.emplace_back(c.line);
        expected.emplace_back("_");
        EXPECT_EQ(lines, expected) << c.what;
        EXPECT_EQ(view.errors, c.error ? std::vector<Bytes>{ c.error } : std::vector<Bytes>{}) << c.what;
        // The buttons tell whether they sent (the command always answers true here).
        EXPECT_EQ(sent, c.line != nullptr || c.what[0] == '/') << c.what;
    }
    // The join button's controls wait for the server's answer.
    EXPECT_FALSE(isOn(controls().joinRoom, true));
    EXPECT_FALSE(isOn(controls().createRoom, true));
}

// The first create, with reset options, must send exactly the defaults and "\r" for the missing
// password. After changing option 7 to 5 (51 is refused and leaves it unchanged), the line starts
// "|;den\tpw\t": 2 + 3 + 1 + 2 + 1 = 9 bytes, followed by 40 option bytes.
TEST_F(ClientRoomsTest, CreatingARoomSendsItsNamePasswordAndOptions)
{
    join(1);
    client.roomCreateOptions().ResetRoomOptions();
    ASSERT_TRUE(client.createRoomWithOptions("den", ""));
    EXPECT_LINE(&server, encode(toServer::CreateRoom{ "den", "\r", roomDefaults() }));
    ASSERT_TRUE(client.roomCreateOptions().change(7, "5")); // Levels raised
    ASSERT_FALSE(client.roomCreateOptions().change(7, "51"));
    ASSERT_TRUE(client.createRoomWithOptions("den", "pw"));
    const std::optional<Bytes> line = server.nextLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 9), "|;den\tpw\t");
    ASSERT_EQ(line->size(), 9u + 40u);
    EXPECT_EQ(static_cast<unsigned char>((*line)[9 + 2]), 105);
}

// Two password requests and a chat line arrive together; only the first opens a box and everything
// after it waits until that box is answered. A tab in the answer is dropped, so "open\tsesame" is
// sent as "opensesame".
TEST_F(ClientRoomsTest, OnePasswordBoxAtATimeAndOnlyAnAnswerIsSent)
{
    join(1, {}, false, { rosterRecord(2, "Bob") });
    // Waits for exactly one box for the room, so a second box for the same request would make this
    // fail.
    const auto asked = [this](const std::string& room) {
        return QTest::qWaitFor([&] { return view.count("askRoomPassword " + room) == 1; }, kEventWaitMs);
    };
    server.sendLines({ encode(toClient::RoomPassword{ "den" }), encode(toClient::RoomPassword{ "vault" }),
        encode(toClient::ChatLine{ 2, "after" }) });
    ASSERT_TRUE(asked("den"));
    // The lines after the request wait while its box is open.
    settle();
    EXPECT_EQ(view.calls, (std::vector<std::string>{ "askRoomPassword den" }));
    EXPECT_TRUE(client.roomPasswordAsked());
    client.answerRoomPassword(Bytes("open\tsesame"));
    EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "h;den\topensesame", "_" }));
    // The second request comes once the first box is answered; the chat line once it is too.
    ASSERT_TRUE(asked("vault"));
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{});
    // A cancelled answer sends nothing, but it still releases the queued chat line.
    client.answerRoomPassword(std::nullopt);
    EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "_" }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.chatLines().empty(); }, kEventWaitMs));
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "<Bob> after" });

    // Cancelled and empty answers send nothing; each answer lets the next request through.
    for (const std::optional<Bytes>& answer : { std::optional<Bytes>{}, std::optional<Bytes>{ "" } }) {
        view.clear();
        server.sendLine(encode(toClient::RoomPassword{ "vault" }));
        ASSERT_TRUE(asked("vault"));
        client.answerRoomPassword(answer);
        EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "_" }));
    }

    // A box still open when the connection ends is taken away; a late answer sends nothing.
    server.sendLine(encode(toClient::RoomPassword{ "den" }));
    ASSERT_TRUE(asked("den"));
    view.clear();
    server.close();
    // When the connection ends with a box open, the client closes the box itself and stops
    // waiting, so the answer that comes after is dropped.
    ASSERT_TRUE(QTest::qWaitFor([this] { return view.count("closeRoomPassword") == 1; }, kEventWaitMs));
    client.answerRoomPassword(Bytes("late"));
    EXPECT_FALSE(client.roomPasswordAsked());
}

// Joined as player 1 with Bob and Cy listed, the InRoom notice shows the chat box, turns on the
// room controls and the start vote, and cuts the roster back to the client alone with no
// spectators.
TEST_F(ClientRoomsTest, PlacedInARoomTheChatComesBackAndTheRosterStartsAgain)
{
    join(1, { 2, 0, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob"), rosterRecord(3, "Cy") });
    EXPECT_FALSE(isOn(controls().menuStartVote));
    deliver({ encode(toClient::InRoom{ "den" }) });
    EXPECT_EQ(view.count("showChatBox"), 1);
    const ClientControls shown = controls();
    for (const auto& [name, flag] : std::initializer_list<std::pair<const char*, std::optional<bool>>>{
             { "CreateRoom", shown.createRoom }, { "JoinRoom", shown.joinRoom },
             { "JoinRoomBox", shown.joinRoomBox }, { "RoomNameBox", shown.roomNameBox },
             { "RoomPasswordBox", shown.roomPasswordBox }, { "RoomBrowser", shown.roomBrowser },
             { "RoomList", shown.roomList }, { "MenuRoomBrowser", shown.menuRoomBrowser },
             { "MenuStartVote", shown.menuStartVote } })
        EXPECT_TRUE(isOn(flag)) << name;
    EXPECT_EQ(client.roster().HighestPlayerIndex(), 1);
    EXPECT_TRUE(view.spectatorList.empty());
    EXPECT_FALSE(isOn(controls().startGame, true));
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "*** You are in room \"den\"" }));
    // The notice uses the server colour, not a player's.
    EXPECT_EQ(view.chat.back().colour, ChatColour::Server);
}

// A refused login only prints its text and leaves the client without admin rights; an accepted one
// gives admin rights and turns on the start controls and the six administration menu items, while
// pause stays off because no game runs.
TEST_F(ClientRoomsTest, AnAcceptedAdministratorLoginGivesTheGameButtonsAndAdministration)
{
    // Reads the controls afresh at each call, so the same helper reports the state before and
    // after the accepted login.
    const auto adminItems = [this] {
        const ClientControls shown = controls();
        return std::vector<std::pair<const char*, bool>>{ { "MenuBanPlayer", shown.menuBanPlayer },
            { "MenuBanSpec", shown.menuBanSpec }, { "MenuKickPlayer", shown.menuKickPlayer },
            { "MenuKickSpec", shown.menuKickSpec }, { "MenuPlayerMove", shown.menuPlayerMove },
            { "MenuSpecMove", shown.menuSpecMove } };
    };
    join(1);
    deliver({ encode(toClient::AdminReply{ false }) });
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "*** Invalid admin password." }));
    EXPECT_FALSE(client.IsAdmin());
    EXPECT_FALSE(isOn(controls().startGame));
    for (const auto& [name, enabled] : adminItems())
        EXPECT_FALSE(enabled) << name;

    view.clear();
    deliver({ encode(toClient::AdminReply{ true }) });
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "*** Password accepted, administrator status given." }));
    EXPECT_TRUE(client.IsAdmin());
    EXPECT_TRUE(isOn(controls().startGame));
    EXPECT_TRUE(isOn(controls().menuStart));
    EXPECT_FALSE(isOn(controls().pauseGame)); // no game runs
    for (const auto& [name, enabled] : adminItems())
        EXPECT_TRUE(enabled) << name;
}

// A fresh client does not offer the start vote until an InRoom notice arrives, even for the room
// named "lobby".
TEST_F(ClientTest, StartVoteIsOfferedOnlyInsideARoom)
{
    join(1);
    EXPECT_FALSE(isOn(controls().menuStartVote));
    deliver({ encode(toClient::InRoom{ "lobby" }) });
    EXPECT_TRUE(isOn(controls().menuStartVote));
}
