#pragma once
// A whole program connected to the scripted outside server on loopback, on its chat page, and
// the messages it sent there, decoded: the fixture of the tests that follow the chat page's
// buttons, menus and panels to the wire.

#include "net/wire/toserver.h"
#include "programrig.h"
#include "support/outsideserver/outsideserver.h"

#include <gtest/gtest.h>

namespace kalvon::testing {

struct OutsideClient : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        player.connectTo(server.port());
        ASSERT_TRUE(waitFor([&] { return player.window().CurrentScreen() == Screen::Chat; }));
    }

    ChatPage& page() { return player.window().chatPage(); }
    bool shown(QWidget& widget) { return widget.isVisibleTo(&player.window()); }

    // The messages of type M the client sent so far.
    template <class M> std::vector<M> sent() const
    {
        std::vector<M> found;
        for (const Bytes& line : server.received()) {
            const std::optional<wire::toServer::Message> message = wire::toServer::decode(line);
            if (message && std::holds_alternative<M>(*message))
                found.push_back(std::get<M>(*message));
        }
        return found;
    }
    // Waits until the client has sent `count` messages of type M; all of them.
    template <class M> std::vector<M> sentWhen(size_t count)
    {
        waitFor([&] { return sent<M>().size() >= count; });
        return sent<M>();
    }

    OutsideServer server;
    Player player{ "Ann" };
};

} // namespace kalvon::testing
