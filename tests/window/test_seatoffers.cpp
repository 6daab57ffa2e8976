// What every seat is offered at every moment of a game, on whole programs: the
// start and the pause are each one offer, which the chat page's button, its key
// (F2, F3) and the File menu's row make alike, to the seats whose starts and
// pauses the server obeys (the host, the player in spot 1, an administrator of
// an outside server), whoever started the game; and the player and spectator
// menus offer their administration items (kick, ban, move) as they open to the
// host and to an administrator alone.
//
// Four programs on the host's built-in server (a player in spot 1, the host in
// spot 2, a player in spot 3 and a spectator) and one administrator on the
// scripted outside server. Every moment (before a game, during it, paused,
// after it) is reached as a user reaches it, once with the game started by the
// program read and once by another, and every program is read then.

#include "game/gamesession.h"
#include "net/wire/toserver.h"
#include "programrig.h"
#include "support/outsideserver/outsideserver.h"
#include "window/chat/chatpagemenus.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/menus/filemenu.h"
#include "window/windowcontrols.h"

#include <QListWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace kalvon {
namespace {

using testing::menuItem;
using testing::Player;
using testing::waitFor;

enum class Moment { Before, During, Paused, After };
const char* const kMomentNames[] = { "before a game", "during it", "paused", "after it" };

// One control's offer: "start" or "stop" (or "-", none), "/", "pause" or
// "resume" (or "-").
std::string offer(bool start, bool stops, bool pause, bool resumes)
{
    return std::string(start ? (stops ? "stop" : "start") : "-") + "/"
        + (pause ? (resumes ? "resume" : "pause") : "-");
}

// What the program's start and pause offer, as each of its controls makes it:
// the chat page's buttons (by their captions), F2 and F3 (what the keys take
// and mean), and the File menu's first two rows as drawn. The offer when all
// agree, else each control's.
std::string offered(Player& p)
{
    ChatPage& chat = p.window().chatPage();
    const QPushButton& start = chat.startGameButton();
    const QPushButton& pause = chat.pauseGameButton();
    const std::string button = offer(start.isEnabled(), start.text() == QStringLiteral("Stop Game"),
        pause.isEnabled(), pause.text() == QStringLiteral("Unpause Game"));
    const GameSession& session = p.program->core().session();
    const GameOffers means = p.program->controls().offers();
    const std::string keys = offer(session.fileItemEnabled(int(FileItem::StartStop)), means.startStops,
        session.fileItemEnabled(int(FileItem::PauseResume)), means.pauseResumes);
    const FileMenuLook& look = p.window().menuBar().fileMenu().look();
    const std::string menu = offer(look.enabled[0], look.stops, look.enabled[1], look.resumes);
    if (button == keys && keys == menu)
        return button;
    return "button " + button + ", F2 and F3 " + keys + ", File menu " + menu;
}

// The administration items of the player menu (on its first line) and the
// spectator menu, as they are when each menu opens: "on" all six, "off" none,
// else the ones on.
std::string administration(Player& p)
{
    ChatPageMenus& menus = p.program->chatMenus();
    p.window().chatPage().playerList().setCurrentRow(0);
    EXPECT_TRUE(menus.openPlayerMenu(QPoint()));
    std::string on;
    int count = 0;
    for (const char* caption : { "Kick Player", "Ban Player", "Move Player" }) {
        if (menuItem(menus.playerMenu(), QString::fromLatin1(caption)).isEnabled()) {
            on += std::string(on.empty() ? "" : ", ") + caption;
            ++count;
        }
    }
    menus.playerMenu().hide();
    menus.openSpectatorMenu(QPoint());
    for (const char* caption : { "Kick Spectator", "Ban Spectator", "Move Spectator" }) {
        if (menus.spectatorMenu().isEnabled()
            && menuItem(menus.spectatorMenu(), QString::fromLatin1(caption)).isEnabled()) {
            on += std::string(on.empty() ? "" : ", ") + caption;
            ++count;
        }
    }
    menus.spectatorMenu().hide();
    return count == 6 ? "on" : count == 0 ? "off" : on;
}

// A seat: its program, and what it is offered at each moment of a game it
// started ("-": it cannot start one) and of a game another started, and its
// administration items.
struct Seat {
    const char* name;
    Player* program;
    std::map<Moment, const char*> ownGame;
    std::map<Moment, const char*> othersGame;
    const char* administration;
};

struct SeatOffersTest : ::testing::Test {
    // Every seat's program of `players` at the moment, the game started by
    // `starter`.
    void expectAt(const std::vector<Player*>& players, Moment moment, const Player* starter)
    {
        for (const Seat& seat : seats) {
            if (std::find(players.begin(), players.end(), seat.program) == players.end())
                continue;
            const bool own = seat.program == starter;
            SCOPED_TRACE(std::string(seat.name) + (own ? ", its own game" : ", another's game") + ", "
                + kMomentNames[int(moment)]);
            EXPECT_EQ(offered(*seat.program), (own ? seat.ownGame : seat.othersGame).at(moment));
            EXPECT_EQ(administration(*seat.program), seat.administration);
        }
    }
    // Waits until every program of `players` sees the game at the moment, as its
    // server told it (a program pauses at once when it asks, its play time when
    // the server's pause comes).
    static bool allAt(const std::vector<Player*>& players, Moment moment)
    {
        const auto at = [moment](Player& p) {
            const ClientGame game = p.client().state().game;
            const EngineState& s = p.state();
            switch (moment) {
            case Moment::During:
                return game == ClientGame::Started && s.GameStarted && !s.GamePaused && !s.PlayTimePaused;
            case Moment::Paused: return game == ClientGame::Started && s.GamePaused && s.PlayTimePaused;
            case Moment::After: return game == ClientGame::Stopped && !s.GameStarted;
            case Moment::Before: break;
            }
            return false;
        };
        return waitFor(
            [&] { return std::all_of(players.begin(), players.end(), [&](Player* p) { return at(*p); }); });
    }
    static void press(Player& p, Qt::Key key)
    {
        p.clickPage(MenuBarButton::Fields);
        QTest::keyClick(&p.window().fieldsPage().field(1), key);
    }
    // A click on the File menu's row, the menu opened first when it is shut.
    static void chooseFileRow(Player& p, int row)
    {
        if (!p.window().menuBar().fileMenu().isVisible())
            QTest::mouseClick(&p.window().menuBar().button(MenuBarButton::File), Qt::LeftButton);
        auto* marker = p.window().findChild<QWidget*>(QStringLiteral("menumarker(%1)").arg(row));
        ASSERT_NE(marker, nullptr);
        QTest::mouseMove(marker, QPoint(4, 4));
        QTest::mouseMove(marker, QPoint(3, 3));
        QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(3, 3));
    }
    static void click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    Player host{ "Host" };
    Player one{ "One" };
    Player three{ "Three" };
    Player watcher{ "Watcher" };
    Player admin{ "Admin" };
    testing::OutsideServer outside;

    // clang-format off
    const std::map<Moment, const char*> controls{
        { Moment::Before, "start/-" }, { Moment::During, "stop/pause" }, { Moment::Paused, "stop/resume" },
        { Moment::After, "start/-" } };
    const std::map<Moment, const char*> none{
        { Moment::Before, "-/-" }, { Moment::During, "-/-" }, { Moment::Paused, "-/-" }, { Moment::After, "-/-" } };
    std::vector<Seat> seats{
        //  seat            program    its own game  another's game  administration
        { "the host",       &host,     controls,     controls,       "on" },
        { "spot 1",         &one,      controls,     controls,       "off" },
        { "another spot",   &three,    {},           none,           "off" },
        { "a spectator",    &watcher,  {},           none,           "off" },
        { "administrator",  &admin,    controls,     controls,       "on" },
    };
    // clang-format on
};

TEST_F(SeatOffersTest, EverySeatIsOfferedWhatItsServerObeysAtEveryMoment)
{
    const quint16 port = host.hostOnFreePort();
    ASSERT_NE(port, 0) << host.chat().toStdString();
    for (Player* p : { &one, &three, &watcher }) {
        p->connectTo(port);
        ASSERT_TRUE(waitFor([&] { return p->window().CurrentScreen() == Screen::Chat; }));
    }
    const std::vector<Player*> onServer{ &host, &one, &three, &watcher };
    int spot = 0;
    for (Player* p : { &one, &host, &three }) {
        ++spot;
        click(p->window().chatPage().joinGameButton());
        for (Player* other : onServer)
            ASSERT_TRUE(
                waitFor([&] { return other->client().roster().spotPlayer(Spot{ spot }) != kNoPlayer; }));
    }
    ASSERT_TRUE(outside.listen());
    admin.connectTo(outside.port());
    ASSERT_TRUE(waitFor([&] { return admin.window().CurrentScreen() == Screen::Chat; }));
    admin.say(QStringLiteral("/admin secret"));
    ASSERT_TRUE(waitFor([&] { return admin.client().IsAdmin(); }));

    expectAt({ &host, &one, &three, &watcher, &admin }, Moment::Before, nullptr);

    // The host starts with F2 and pauses with F3 on its field, resumes and stops
    // in the File menu.
    press(host, Qt::Key_F2);
    ASSERT_TRUE(allAt(onServer, Moment::During));
    expectAt(onServer, Moment::During, &host);
    press(host, Qt::Key_F3);
    ASSERT_TRUE(allAt(onServer, Moment::Paused));
    expectAt(onServer, Moment::Paused, &host);
    chooseFileRow(host, 1);
    ASSERT_TRUE(allAt(onServer, Moment::During));
    chooseFileRow(host, 0);
    ASSERT_TRUE(allAt(onServer, Moment::After));
    expectAt(onServer, Moment::After, &host);

    // The player in spot 1 does all of it with the chat page's buttons.
    for (Player* p : onServer)
        p->clickPage(MenuBarButton::Chat);
    ChatPage& chat = one.window().chatPage();
    click(chat.startGameButton());
    ASSERT_TRUE(allAt(onServer, Moment::During));
    expectAt(onServer, Moment::During, &one);
    click(chat.pauseGameButton());
    ASSERT_TRUE(allAt(onServer, Moment::Paused));
    expectAt(onServer, Moment::Paused, &one);
    click(chat.pauseGameButton());
    ASSERT_TRUE(allAt(onServer, Moment::During));
    click(chat.startGameButton());
    ASSERT_TRUE(allAt(onServer, Moment::After));
    expectAt(onServer, Moment::After, &one);

    // The administrator's own game, with F2 and F3: each request the outside
    // server gets, it carries out. Then one the server's other players start,
    // pause and stop.
    const auto obeyed = [&](const Bytes& request, int times, void (testing::OutsideServer::*answer)()) {
        ASSERT_TRUE(waitFor([&] {
            return std::count(outside.received().begin(), outside.received().end(), request) == times;
        })) << request;
        (outside.*answer)();
    };
    press(admin, Qt::Key_F2);
    obeyed(encode(wire::toServer::StartGame{}), 1, &testing::OutsideServer::startGame);
    ASSERT_TRUE(allAt({ &admin }, Moment::During));
    expectAt({ &admin }, Moment::During, &admin);
    press(admin, Qt::Key_F3);
    obeyed(encode(wire::toServer::PauseGame{}), 1, &testing::OutsideServer::pauseGame);
    ASSERT_TRUE(allAt({ &admin }, Moment::Paused));
    expectAt({ &admin }, Moment::Paused, &admin);
    press(admin, Qt::Key_F3);
    obeyed(encode(wire::toServer::ResumeGame{}), 1, &testing::OutsideServer::resumeGame);
    ASSERT_TRUE(allAt({ &admin }, Moment::During));
    press(admin, Qt::Key_F2);
    obeyed(encode(wire::toServer::StopGame{}), 1, &testing::OutsideServer::stopGame);
    ASSERT_TRUE(allAt({ &admin }, Moment::After));
    expectAt({ &admin }, Moment::After, &admin);

    outside.startGame();
    ASSERT_TRUE(allAt({ &admin }, Moment::During));
    expectAt({ &admin }, Moment::During, nullptr);
    outside.pauseGame();
    ASSERT_TRUE(allAt({ &admin }, Moment::Paused));
    expectAt({ &admin }, Moment::Paused, nullptr);
    outside.resumeGame();
    ASSERT_TRUE(allAt({ &admin }, Moment::During));
    outside.stopGame();
    ASSERT_TRUE(allAt({ &admin }, Moment::After));
    expectAt({ &admin }, Moment::After, nullptr);
    for (Player* p : { &host, &one, &three, &watcher, &admin })
        EXPECT_TRUE(p->dialogs.messages().empty()) << p->chat().toStdString();
}

} // namespace
} // namespace kalvon
