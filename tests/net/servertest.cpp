/*
 * Starts a real GameServer on a port the system picks and gives socket tests raw clients, clock
 * moves and a chat sentinel that shows nothing else came first.
 */
#include "servertest.h"

#include "net/wire/toclient.h"
#include "net/wire/toserver.h"

namespace kalvon::testing {

void ServerTest::startServer(BytesView maxClients)
{
    options.maxClients = Bytes(maxClients);
    server = std::make_unique<GameServer>(options, bans, dialogs, clock, timing);
    ASSERT_TRUE(server->startOnAnyPort()) << ::testing::PrintToString(dialogs.messages());
    port = server->listeningPort();
    ASSERT_NE(port, 0);
    // A restart from the page listens on the port it got.
    options.port = std::to_string(port);
}

std::unique_ptr<WireClient> ServerTest::connectRaw(BytesView fromAddress) const
{
    auto client = std::make_unique<WireClient>(port, fromAddress);
    EXPECT_TRUE(client->isConnected());
    return client;
}

void ServerTest::advance(int64_t ms)
{
    clock.advance(ms);
    server->runDueTimers();
}

void ServerTest::expectNothingBefore(Player& sender)
{
    // Any stray line the server sent earlier would arrive ahead of this chat line and fail the
    // check for that player.
    const Bytes sentinel = "-- sentinel --";
    sender->sendLine(encode(wire::toServer::Chat{ wire::Text::clean(sentinel) }));
    expectAllGet(encode(wire::toClient::ChatLine{ PlayerIndex{ sender.index }, sentinel }));
}

} // namespace kalvon::testing
