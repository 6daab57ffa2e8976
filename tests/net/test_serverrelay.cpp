// Messages the server answers or relays: chat, actions, teams, private messages, requests,
// slots, specials, lines and the field switch.

#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "roomtest.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

// Each of these four messages goes to every logged-in client, the sender too; the relayed line
// names the sender by its index, which follows join order (Bob 2, Cy 3).
TEST_F(RoomTest, ChatActionTeamAndLevelReachEveryoneSenderIncluded)
{
    openRoom();
    join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");

    // A semicolon and the byte 0xE9 pass through the relay unchanged, so the chat text is not
    // filtered.
    bob->sendLine(encode(toServer::Chat{ "hi; there \xe9" }));
    expectAllGet(encode(toClient::ChatLine{ PlayerIndex{ 2 }, "hi; there \xe9" }));
    bob->sendLine(encode(toServer::Action{ "waves" }));
    expectAllGet(encode(toClient::ActionLine{ PlayerIndex{ 2 }, "waves" }));
    cy->sendLine(encode(toServer::CommonLevel{ 5 }));
    expectAllGet(encode(toClient::CommonLevel{ 5 }));
    cy->sendLine(encode(toServer::SetTeam{ "blue" }));
    expectAllGet(encode(toClient::TeamChanged{ PlayerIndex{ 3 }, "blue" }));
    // The team change is kept in the server's record of the client as well as relayed.
    EXPECT_EQ(room->client(PlayerIndex{ 3 }).Team, "blue");
    expectQuiet();
}

// Teams match without regard to case, so Ann ("red") and Bob ("RED") are teammates while Cy
// ("blue") and Dee (no team) are not.
TEST_F(RoomTest, TeamChatReachesTeammatesIgnoringCase)
{
    openRoom();
    Player& ann = join("Ann", "red");
    Player& bob = join("Bob", "RED");
    join("Cy", "blue");
    Player& dee = join("Dee");

    ann->sendLine(encode(toServer::TeamChat{ "go left" }));
    const Bytes line = encode(toClient::ChatLine{ PlayerIndex{ 1 }, "go left" });
    // The sender hears its own team chat, which arrives as an ordinary ChatLine with its index 1.
    EXPECT_LINE(ann, line);
    EXPECT_LINE(bob, line);
    dee->sendLine(encode(toServer::TeamChat{ "anyone?" })); // no team: only the sender
    EXPECT_LINE(dee, encode(toClient::ChatLine{ PlayerIndex{ 4 }, "anyone?" }));
    expectQuiet();
}

TEST_F(RoomTest, PrivateMessagesGoToTheAddresseeOnly)
{
    openRoom();
    join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");

    // The addressee "bob" reaches the client named Bob, and the TAB inside the text arrives
    // unchanged.
    cy->sendLine(encode(toServer::Private{ "bob", "hello\tthere" }));
    EXPECT_LINE(bob, encode(toClient::PrivateLine{ PlayerIndex{ 3 }, "hello\tthere" }));
    cy->sendLine(encode(toServer::Private{ "nobody", "hello" })); // no such name: nothing at all
    cy->sendLine(encode(toServer::Private{ "Bob", "hello" })); // the addressee arrives in lower case
    cy->sendLine(msg(toServer::MsgPrivate, "bob")); // no TAB
    // None of the three lines before this got any answer, not even one to Cy.
    expectQuiet();
}

TEST_F(RoomTest, IndexAndSettingsRequests)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    bob->sendLine(encode(toServer::RequestIndex{}));
    EXPECT_LINE(bob, encode(toClient::YourIndex{ PlayerIndex{ 2 } }));

    // The rules are changed after the room opened, and the reply carries the changed values.
    options.rules.maxspecials = 16;
    options.rules.startheight[3] = 5;
    const Bytes settings = encode(toClient::GameSettings{ options.rules });
    ann->sendLine(encode(toServer::RequestSettings{}));
    EXPECT_LINE(ann, settings);
    // The request above answered only Ann; this broadcast sends the same line to everyone.
    room->broadcastGameSettings();
    expectAllGet(settings);
    expectQuiet();
}

TEST_F(RoomTest, SlotsAreTakenFreedAndRefused)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");

    takeSlot(ann, 1);
    const Bytes spotTaken = encode(toClient::SpotTaken{});
    bob->sendLine(encode(toServer::TakeSpot{ Spot{ 1 } }));
    EXPECT_LINE(bob, spotTaken);
    ann->sendLine(encode(toServer::TakeSpot{ Spot{ 1 } })); // the requester's own slot is taken too
    EXPECT_LINE(ann, spotTaken);
    takeSlot(ann, 3); // moving frees the old slot
    EXPECT_EQ(room->PlayerSlot(Spot{ 1 }).value(), -1);
    EXPECT_EQ(room->PlayerSlot(Spot{ 3 }).value(), ann.index);
    takeSlot(bob, 1);

    // Spot 0 is the spectators' place: taking it frees spot 3 and leaves Ann holding
    // kSpectatorsSpot.
    ann->sendLine(encode(toServer::TakeSpot{ Spot{ 0 } }));
    expectAllGet(encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 0 } }));
    EXPECT_EQ(room->PlayerSlot(Spot{ 3 }).value(), -1);
    EXPECT_EQ(room->heldSlot(PlayerIndex{ ann.index }), kSpectatorsSpot);

    // The host moves a player as if it had asked itself.
    room->ServerMsgTakeSlot(PlayerIndex{ ann.index }, Spot{ 6 });
    expectAllGet(encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 6 } }));

    // None of these is answered: spots 7 and -1 lie outside 0 to 6, one has an empty payload, one
    // has none at all, and one is built from two pc calls where one is expected.
    for (const Bytes& bad : { encode(toServer::TakeSpot{ Spot{ 7 } }),
             encode(toServer::TakeSpot{ Spot{ -1 } }), msg(toServer::MsgTakeSpot, ""),
             Bytes(1, toServer::MsgTakeSpot), msg(toServer::MsgTakeSpot, pc(2) + pc(2)) })
        bob->sendLine(bad);
    expectQuiet();
    // Bob still holds spot 1, so no bad request moved him.
    EXPECT_EQ(room->PlayerSlot(Spot{ 1 }).value(), bob.index);
}

TEST_F(RoomTest, SpecialsAndLinesGoToTheOthersWithTheSender)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");
    struct Case {
        Bytes sent;
        Bytes relayed;
        char code;
    };
    // The first case is the lines sent to all; the loop below adds one case per special type.
    std::vector<Case> cases = { { encode(toServer::LinesToAll{ 1 }),
        encode(toClient::LinesRelay{ PlayerIndex{ 2 }, 1 }), toServer::MsgLinesToAll } };
    for (int i = 0; i < kSpecialTypes; ++i) {
        const auto special = static_cast<SpecialType>(i);
        // SwitchBlocks is left out here; besides its relay it makes the server send SwapField
        // lines, which the next test checks.
        if (special != SpecialType::SwitchBlocks)
            cases.push_back({ encode(toServer::Special{ special, PlayerIndex{ 1 } }),
                encode(toClient::SpecialRelay{ special, PlayerIndex{ 2 }, PlayerIndex{ 1 } }),
                wire::specialCode(special) });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        bob->sendLine(c.sent);
        // Only Ann and Cy get the relay; the expectQuiet at the end shows Bob got nothing back,
        // and that the malformed lines were dropped.
        EXPECT_LINE(ann, c.relayed);
        EXPECT_LINE(cy, c.relayed);
        // Without the one byte of the target or the lines, or with two: not relayed.
        bob->sendLine(Bytes(1, c.code));
        bob->sendLine(msg(c.code, pc(1) + pc(3)));
    }
    expectQuiet();
}

TEST_F(RoomTest, FieldSwitchSendsEachSideTheOthersField)
{
    auto [ann, bob, cy] = startAGame(2);

    // The expected fields hold the single cell each side sent in its FieldUpdate, so the swap
    // sends the field the server built from those updates.
    wire::FieldCells annField;
    annField.set(0, 21, 3);
    wire::FieldCells bobField;
    bobField.set(5, 5, 6);
    ann->sendLine(encode(toServer::FieldUpdate{ { { 0, 21, 3 } } }));
    bob->sendLine(encode(toServer::FieldUpdate{ { { 5, 5, 6 } } }));
    // The lines the updates caused are dropped, so only what the switch sends is checked below.
    clearAll();

    const auto switchOn = [](int target) {
        return encode(toServer::Special{ SpecialType::SwitchBlocks, PlayerIndex{ target } });
    };
    const auto switched = [](int sender, int target) {
        return encode(toClient::SpecialRelay{
            SpecialType::SwitchBlocks, PlayerIndex{ sender }, PlayerIndex{ target } });
    };
    ann->sendLine(switchOn(bob.index));
    const Bytes relayed = switched(ann.index, bob.index);
    EXPECT_LINE(bob, relayed);
    EXPECT_LINE(cy, relayed);
    // After the relay to the others, each side of the switch gets the other's field: Bob gets
    // Ann's, Ann gets Bob's.
    EXPECT_LINE(bob, encode(toClient::SwapField{ annField }));
    EXPECT_LINE(ann, encode(toClient::SwapField{ bobField }));

    // On oneself, or on a player without a slot: relayed, no fields exchanged.
    ann->sendLine(switchOn(ann.index));
    EXPECT_LINE(bob, switched(ann.index, ann.index));
    EXPECT_LINE(cy, switched(ann.index, ann.index));
    ann->sendLine(switchOn(cy.index));
    EXPECT_LINE(bob, switched(ann.index, cy.index));
    EXPECT_LINE(cy, switched(ann.index, cy.index));
    // No SwapField followed either of the last two switches, and Ann, the sender, got no relay of
    // them.
    expectQuiet();
}
