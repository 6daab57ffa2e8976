// Rooms of outside servers, against a scripted server on loopback: the room list asked for,
// decoded and shown, the room commands' bytes and refusals, the room password box and the
// in-room notice; and the rooms alone, on the client's parts without a session: what each
// request and answer gives the state.

#include "clientparts.h"
#include "clienttest.h"

#include <QTest>
#include <functional>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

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
    toClient::RoomList room{ clients, players, running, password, Bytes(name), roomDefaults() };
    room.options[6] = 1; // specials, on only as 1
    room.options[2] = 3; // levels raised
    room.options[32] = 0; // Block Bomb, shown as "Off"
    return encode(room);
}

} // namespace

class ClientRoomsTest : public ClientTest {
protected:
    // What the client sent until the marker a vote answer sends.
    std::vector<Bytes> sentUntilMarker()
    {
        client.votes().answerVote(true);
        return server.linesUntil("_").value_or(std::vector<Bytes>{ "<the marker did not come>" });
    }
};

TEST_F(ClientRoomsTest, TheRoomListIsAskedForDecodedAndTheFirstRoomShown)
{
    join(1);
    client.rooms().RequestRoomList();
    EXPECT_LINE(&server, Bytes("i"));
    EXPECT_EQ(view.roomsCaption, "Rooms - 0");
    EXPECT_EQ(view.roomInfo, (RoomInfoText{ kNoRoomSelected, {}, {} }));

    deliver({ roomLine("den", 3, 2, true, false), roomLine("vault", 1, 0, false, true), roomLine("den", 5) });
    EXPECT_EQ(view.rooms, (std::vector<Bytes>{ "den", "vault", "den" }));
    EXPECT_EQ(view.roomsCaption, "Rooms - 3");
    EXPECT_TRUE(isOn(controls().browser.refreshRooms));
    EXPECT_EQ(view.selectedRoom, 0);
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
    EXPECT_EQ(view.roomInfo.specials,
        (std::vector<Bytes>{ "Add Line: 13%", "Block Bomb: Off", "Clear Line: 13%", "Clear Specials: 12%",
            "Drop Block: 2%", "Flash Screen: 6%", "Give Line: 6%", "Gravity: 3%", "Holy Shield: 3%",
            "Nuke Field: 2%", "Push Field: 2%", "Quake: 6%", "Random Clear: 9%", "Switch Fields: 3%",
            "Tremor: 5%", "Vertical Clear: 5%" }));

    // Names match exactly; of two rooms of one name the first is shown.
    client.rooms().ShowRoomInfo("vault");
    EXPECT_NE(view.roomInfo.rules.find("Passworded: Yes\r\nNumber of clients: 1\r\n"), Bytes::npos);
    client.rooms().ShowRoomInfo("DEN");
    EXPECT_EQ(view.roomInfo.rules, kNoRoomSelected);
    client.rooms().ShowRoomInfo("den");
    EXPECT_NE(view.roomInfo.rules.find("Number of clients: 3\r\n"), Bytes::npos);
    // A line that breaks the layout is no room.
    deliver({ wire::makeLine(toClient::MsgRoomList, pc(1) + pc(1) + pc(0) + pc(0) + "short\tdddd") });
    EXPECT_EQ(view.rooms.size(), 3u);

    // A new request starts from an empty list.
    client.rooms().RequestRoomList();
    EXPECT_LINE(&server, Bytes("i"));
    EXPECT_TRUE(view.rooms.empty());
    EXPECT_TRUE(client.rooms().listed().empty());
    EXPECT_EQ(view.roomInfo.rules, kNoRoomSelected);
}

TEST_F(ClientRoomsTest, TheRoomListStopsAtAThousandRooms)
{
    join(1);
    client.rooms().RequestRoomList();
    std::vector<Bytes> lines;
    for (int i = 0; i < Rooms::kMaxRooms + 5; ++i)
        lines.push_back(roomLine("r" + std::to_string(i)));
    deliver(lines);
    EXPECT_EQ(client.rooms().listed().size(), static_cast<std::size_t>(Rooms::kMaxRooms));
    EXPECT_EQ(view.rooms.size(), static_cast<std::size_t>(Rooms::kMaxRooms));
    EXPECT_EQ(view.roomsCaption, "Rooms - 1000");
}

TEST_F(ClientRoomsTest, RoomCommandsSendTheirBytesOrRefuseWithAMessage)
{
    join(1);
    struct Case {
        const char* what;
        std::function<bool(Rooms&)> act;
        const char* line; // nothing sent when null
        const char* error;
    };
    const auto command = [](const char* argument) {
        return [argument](Rooms& c) {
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
        { "join button", [](Rooms& c) { return c.joinRoom("den"); }, "h;den\t\r", nullptr },
        { "join button, no room", [](Rooms& c) { return c.joinRoom(""); }, nullptr,
            "You need to enter a room to join!" },
        { "quick create", [](Rooms& c) { return c.createRoom("den", "pw"); }, "h;den\tpw", nullptr },
        { "quick create, no password", [](Rooms& c) { return c.createRoom("den", ""); }, "h;den\t\r",
            nullptr },
        // Pasted line ends and TABs would smuggle in messages or shift the fields.
        { "quick create, pasted", [](Rooms& c) { return c.createRoom("d\te\r\nn", "p\tw\r\nM"); },
            "h;den\tpwM", nullptr },
        { "quick create, no name", [](Rooms& c) { return c.createRoom("", "pw"); }, nullptr,
            "You need to enter a room name!" },
        { "quick create, 13 characters", [](Rooms& c) { return c.createRoom("abcdefghijklm", ""); }, nullptr,
            "Room name must be a maximum of 12 alpha-numeric characters!" },
        { "create with options, 13 characters",
            [](Rooms& c) { return c.createRoomWithOptions("abcdefghijklm", ""); }, nullptr,
            "Room name must be a maximum of 12 alpha-numeric characters!" },
    };
    for (const Case& c : cases) {
        view.clear();
        const bool sent = c.act(client.rooms());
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
    EXPECT_FALSE(isOn(controls().browser.joinRoom, true));
    EXPECT_FALSE(isOn(controls().browser.createRoom, true));
}

TEST_F(ClientRoomsTest, CreatingARoomSendsItsNamePasswordAndOptions)
{
    join(1);
    client.rooms().roomCreateOptions().ResetRoomOptions();
    ASSERT_TRUE(client.rooms().createRoomWithOptions("den", ""));
    EXPECT_LINE(&server, encode(toServer::CreateRoom{ "den", "\r", roomDefaults() }));
    ASSERT_TRUE(client.rooms().roomCreateOptions().change(7, "5")); // Levels raised
    ASSERT_FALSE(client.rooms().roomCreateOptions().change(7, "51"));
    ASSERT_TRUE(client.rooms().createRoomWithOptions("den", "pw"));
    const std::optional<Bytes> line = server.nextLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 9), "|;den\tpw\t");
    ASSERT_EQ(line->size(), 9u + 40u);
    EXPECT_EQ(static_cast<unsigned char>((*line)[9 + 2]), 105);
}

TEST_F(ClientRoomsTest, OnePasswordBoxAtATimeAndOnlyAnAnswerIsSent)
{
    join(1, {}, false, { rosterRecord(2, "Bob") });
    const auto asked = [this](const std::string& room) {
        return QTest::qWaitFor([&] { return view.count("askRoomPassword " + room) == 1; }, kEventWaitMs);
    };
    server.sendLines({ encode(toClient::RoomPassword{ "den" }), encode(toClient::RoomPassword{ "vault" }),
        encode(toClient::ChatLine{ PlayerIndex{ 2 }, "after" }) });
    ASSERT_TRUE(asked("den"));
    // The lines after the request wait while its box is open.
    settle();
    EXPECT_EQ(view.calls, (std::vector<std::string>{ "askRoomPassword den" }));
    EXPECT_TRUE(client.rooms().roomPasswordAsked());
    client.rooms().answerRoomPassword(Bytes("open\tsesame"));
    EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "h;den\topensesame", "_" }));
    // The second request comes once the first box is answered; the chat line once it is too.
    ASSERT_TRUE(asked("vault"));
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{});
    client.rooms().answerRoomPassword(std::nullopt);
    EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "_" }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.chatLines().empty(); }, kEventWaitMs));
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "<Bob> after" });

    // Cancelled and empty answers send nothing; each answer lets the next request through.
    for (const std::optional<Bytes>& answer : { std::optional<Bytes>{}, std::optional<Bytes>{ "" } }) {
        view.clear();
        server.sendLine(encode(toClient::RoomPassword{ "vault" }));
        ASSERT_TRUE(asked("vault"));
        client.rooms().answerRoomPassword(answer);
        EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "_" }));
    }

    // A box still open when the connection ends is taken away; a late answer sends nothing.
    server.sendLine(encode(toClient::RoomPassword{ "den" }));
    ASSERT_TRUE(asked("den"));
    view.clear();
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return view.count("closeRoomPassword") == 1; }, kEventWaitMs));
    client.rooms().answerRoomPassword(Bytes("late"));
    EXPECT_FALSE(client.rooms().roomPasswordAsked());
}

// A server floods the client with password requests in one arrival. The requests that waited
// behind a box do not open its room's box again and bring at most one box for another room,
// so the player meets two boxes, not one per request, and the server gets exactly the answers
// the player gave. A request that comes after the flood opens the box again, once.
TEST_F(ClientRoomsTest, PasswordRequestsThatWaitedBehindTheBoxDoNotOpenItAgain)
{
    join(1, {}, false, { rosterRecord(2, "Bob") });
    struct Case {
        const char* name;
        std::vector<Bytes> requests; // the rooms, in the order the server asks
        std::vector<std::optional<Bytes>> answers; // the player's, box by box
        std::vector<std::string> boxes; // the rooms of the boxes the player meets
        std::vector<Bytes> sent;
    };
    std::vector<Bytes> oneRoom(60, "den");
    oneRoom.push_back("vault");
    std::vector<Bytes> manyRooms;
    for (int i = 1; i <= 1000; ++i)
        manyRooms.push_back("room" + std::to_string(i));
    const Case cases[] = {
        { "60 for one room and one for another", oneRoom, { Bytes("sesame"), Bytes("open") },
            { "den", "vault" }, { "h;den\tsesame", "h;vault\topen" } },
        { "1,000 for different rooms", manyRooms, { std::nullopt, Bytes("pw") }, { "room1", "room2" },
            { "h;room2\tpw" } },
    };
    const auto boxesMet = [this] {
        std::vector<std::string> rooms;
        for (const std::string& call : view.calls) {
            if (call.starts_with("askRoomPassword "))
                rooms.push_back(call.substr(call.find(' ') + 1));
        }
        return rooms;
    };
    const auto chatAfter = encode(toClient::ChatLine{ PlayerIndex{ 2 }, "after" });
    // The player answers each box as it comes, until the chat line after the requests shows.
    const auto answerUntilTheChatLine = [&](const std::vector<std::optional<Bytes>>& answers) {
        for (std::size_t box = 0;; ++box) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return client.rooms().roomPasswordAsked() || !view.chatLines().empty(); },
                kEventWaitMs));
            if (!client.rooms().roomPasswordAsked())
                return;
            ASSERT_LT(box, answers.size()) << "more boxes than the player answers";
            client.rooms().answerRoomPassword(answers[box]);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.clear();
        std::vector<Bytes> lines;
        for (const Bytes& room : c.requests)
            lines.push_back(encode(toClient::RoomPassword{ room }));
        lines.push_back(chatAfter);
        server.sendLines(lines);
        answerUntilTheChatLine(c.answers);
        EXPECT_EQ(boxesMet(), c.boxes);
        std::vector<Bytes> sent = c.sent;
        sent.emplace_back("_");
        EXPECT_EQ(sentUntilMarker(), sent);
        EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "<Bob> after" });

        view.clear();
        server.sendLines({ encode(toClient::RoomPassword{ c.requests.front() }), chatAfter });
        answerUntilTheChatLine({ Bytes("again") });
        EXPECT_EQ(boxesMet(), std::vector<std::string>{ c.requests.front() });
        EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "h;" + c.requests.front() + "\tagain", "_" }));
    }
}

TEST_F(ClientRoomsTest, TheRoomAPasswordIsAskedForGoesBackWithoutLineBreaksOrTabs)
{
    // A line break in the room the server names would end the join early and send the rest as
    // a line of its own; a TAB would move the password.
    join(1);
    const Bytes room = "d\te\rn\n";
    server.sendLine(encode(toClient::RoomPassword{ room }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.count("askRoomPassword " + room) == 1; }, kEventWaitMs));
    client.rooms().answerRoomPassword(Bytes("pw"));
    EXPECT_EQ(sentUntilMarker(), (std::vector<Bytes>{ "h;den\tpw", "_" }));
}

TEST_F(ClientRoomsTest, PlacedInARoomTheChatComesBackAndTheRosterStartsAgain)
{
    join(1, { 2, 0, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob"), rosterRecord(3, "Cy") });
    EXPECT_FALSE(isOn(controls().lobby.menuStartVote));
    deliver({ encode(toClient::InRoom{ "den" }) });
    EXPECT_EQ(view.count("showChatBox"), 1);
    const ClientControls shown = controls();
    for (const auto& [name, flag] : std::initializer_list<std::pair<const char*, std::optional<bool>>>{
             { "CreateRoom", shown.browser.createRoom }, { "JoinRoom", shown.browser.joinRoom },
             { "JoinRoomBox", shown.browser.joinRoomBox }, { "RoomNameBox", shown.browser.roomNameBox },
             { "RoomPasswordBox", shown.browser.roomPasswordBox },
             { "RoomBrowser", shown.browser.roomBrowser }, { "RoomList", shown.browser.roomList },
             { "MenuRoomBrowser", shown.browser.menuRoomBrowser },
             { "MenuStartVote", shown.lobby.menuStartVote } })
        EXPECT_TRUE(isOn(flag)) << name;
    EXPECT_EQ(client.roster().HighestPlayerIndex(), 1);
    EXPECT_TRUE(view.spectatorList.empty());
    EXPECT_FALSE(isOn(controls().game.startGame, true));
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "*** You are in room \"den\"" }));
    EXPECT_EQ(view.chat.back().colour, ChatColour::Server);
}

TEST_F(ClientTest, StartVoteIsOfferedOnlyInsideARoom)
{
    join(1);
    EXPECT_FALSE(isOn(controls().lobby.menuStartVote));
    deliver({ encode(toClient::InRoom{ "lobby" }) });
    EXPECT_TRUE(isOn(controls().lobby.menuStartVote));
}

// Each request and answer gives the state what the client asked of the rooms: a request waits
// until a room places the client; a fresh list leaves the browser's join and create controls to
// the browser; the end of the connection forgets everything.
TEST(RoomsAlone, EveryRequestAndAnswerGivesTheStateItsAsks)
{
    ClientParts parts;
    parts.lobby.ClientMsgConnected(welcomeOf(1));
    struct Step {
        const char* what;
        std::function<void(Rooms&)> act;
        const char* asked; // asked, join asked, create asked, in a room, listed
    };
    const Step steps[] = {
        { "the list", [](Rooms& r) { r.RequestRoomList(); }, "on off off off off" },
        { "a room listed",
            [](Rooms& r) {
                r.ClientMsgRoomList({ 1, 0, false, false, "den", {} });
            },
            "on off off off on" },
        { "the join button", [](Rooms& r) { r.joinRoom("den"); }, "on on off off on" },
        { "the quick create as well", [](Rooms& r) { r.createRoom("mine", ""); }, "on on on off on" },
        { "the list again", [](Rooms& r) { r.RequestRoomList(); }, "on off off off on" },
        { "placed in a room", [](Rooms& r) { r.ClientMsgInRoom({ "den" }); }, "off off off on on" },
        { "a refused join", [](Rooms& r) { r.joinRoom(""); }, "off off off on on" },
        { "the password box", [](Rooms& r) { r.ClientMsgRoomPassword({ "vault" }); }, "off off off on on" },
        { "its answer", [](Rooms& r) { r.answerRoomPassword(Bytes("pw")); }, "on off off on on" },
        { "placed again", [](Rooms& r) { r.ClientMsgInRoom({ "vault" }); }, "off off off on on" },
        { "the chat command", [](Rooms& r) { r.JoinRoomCommand("vault pw"); }, "on off off on on" },
        { "placed a third time", [](Rooms& r) { r.ClientMsgInRoom({ "vault" }); }, "off off off on on" },
        { "the panel's create", [](Rooms& r) { r.createRoomWithOptions("panel", ""); }, "on off off on on" },
        { "disconnected", [](Rooms& r) { r.disconnected(); }, "off off off off off" },
    };
    const auto on = [](bool flag) { return std::string(flag ? "on" : "off"); };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(parts.rooms);
        const ClientState& s = parts.state();
        EXPECT_EQ(on(s.roomAsked) + " " + on(s.joinRoomAsked) + " " + on(s.createRoomAsked) + " "
                + on(s.inRoom) + " " + on(s.roomsListed),
            step.asked);
    }
    EXPECT_EQ(parts.view.errors, std::vector<Bytes>{ "You need to enter a room to join!" });
}
