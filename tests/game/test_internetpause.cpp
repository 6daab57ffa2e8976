// The engine's pause in internet play by the game's own route: a program that hosts pauses and
// resumes its own server as the host (-1); any other asks the server through the client.

#include "support/game/gamerig.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

TEST(InternetPause, TheHostPausesItsOwnServerAClientAsksTheServer)
{
    struct Case {
        const char* name;
        bool hosting;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { "a client asks the server", false, { "sendPauseGame", "sendResumeGame", "FocusField" } },
        { "the host calls its own server", true,
            { "ServerMsgPause -1", "ServerMsgResume -1", "FocusField" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig rig(GameMode::Internet);
        rig.internet.hosting = c.hosting;
        rig.internet.connected = true;

        rig.core.engine().PauseGame();
        EXPECT_TRUE(rig.state().GamePaused);
        EXPECT_TRUE(rig.window.flags.paused) << "the window is told";
        rig.core.engine().ResumeGame();

        EXPECT_FALSE(rig.state().GamePaused);
        EXPECT_FALSE(rig.window.flags.paused);
        EXPECT_EQ(rig.log.calls, c.calls);
    }
}
