// The whole program over a scratch program folder with the real default theme: the loading
// window is the first thing painted, a two-player start shows both fields with their pieces,
// closing the window writes the settings and the ban list, and only a new high score writes
// scores.ini.

#include "engine/gameengine.h"
#include "engine/store/scoresfile.h"
#include "game/gamecore.h"
#include "platform/surface.h"
#include "programfolder.h"
#include "programrig.h"
#include "render/opponentboardview.h"
#include "render/windowpictures.h"
#include "support/enginestateaccess.h"
#include "support/scripteddialogs.h"
#include "window/dialogs/loadingwindow.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/fields/windowclientview.h"
#include "window/gameprogram.h"
#include "window/mainform.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::DialogCall;
using testing::ProgramFolder;
using testing::readFile;
using testing::ScriptedDialogs;

// Each test gets a fresh ProgramFolder. The program is held by a unique_ptr so that a test can
// either build it itself, as the loading-window test does, or go through start(). The ends field
// counts how many times the end-process hook is called.
class GameProgramTest : public ::testing::Test {
protected:
    // kalvon.ini is written before the GameProgram is constructed, so the program finds the
    // requested game mode there. The file holds only a [General] section with CRLF line ends. No
    // dialogs object is passed in.
    void start(int gameMode)
    {
        folder.write("kalvon.ini", "[General]\r\ngamemode=" + std::to_string(gameMode) + "\r\n");
        program
            = std::make_unique<GameProgram>(folder.path(), folder.tempDir(), nullptr, KALVON_AUDIO_PROGRAM);
        // The hook is set before start(), so every call to it from start-up onward is counted in
        // ends.
        program->setEndProcess([this] { ++ends; });
        program->start();
    }

    // The centres of the falling piece's cells of player p in the field picture.
    std::vector<QPoint> fallingCells(int p) const
    {
        // The engine state is read directly rather than from the picture. Columns are the outer
        // loop, so the centres come out column by column.
        const EngineState& state = program->core().engine().state();
        std::vector<QPoint> centres;
        for (size_t column = 0; column < kFieldColumns; ++column) {
            for (size_t row = 0; row < kFieldRows; ++row) {
                // A cell counts as falling when it is occupied and its colour code is at least
                // kFallingCodeOffset. The centre assumes 16-pixel cells: for example, column 5,
                // row 3 gives the point (88, 56).
                if (state.FieldOccupied[size_t(p)][column][row] != 0
                    && state.FieldColor[size_t(p)][column][row] >= kFallingCodeOffset)
                    centres.emplace_back(16 * int(column) + 8, 16 * int(row) + 8);
            }
        }
        return centres;
    }

    ProgramFolder folder;
    std::unique_ptr<GameProgram> program;
    int ends = 0;
};

// The first paint of any widget: which window it was in, what that window said, and whether the
// main window had been made by then.
class FirstPaintWatch final : public QObject {
public:
    // The filter is installed on the application, so it sees events for every object. The
    // destructor removes it, so later tests are not watched.
    FirstPaintWatch() { qApp->installEventFilter(this); }
    ~FirstPaintWatch() override { qApp->removeEventFilter(this); }

    QWidget* window = nullptr;
    QString loadingText;
    bool mainWindowMade = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the first paint of a widget is recorded. Once window is set, every later event
        // falls through. Returning false in every branch lets each event reach its target
        // unchanged.
        if (window || event->type() != QEvent::Paint || !widget)
            return false;
        window = widget->window();
        // The text is read at the moment of that first paint, so it is what the loading window
        // showed then, not later.
        if (auto* loading = qobject_cast<LoadingWindow*>(window))
            loadingText = loading->fileText();
        // mainWindowMade becomes true if any top-level widget was a MainWindow at that moment.
        for (QWidget* topLevel : QApplication::topLevelWidgets())
            mainWindowMade = mainWindowMade || qobject_cast<MainWindow*>(topLevel);
        return false;
    }
};

TEST_F(GameProgramTest, TheLoadingWindowIsPaintedBeforeTheRestIsMadeAndClosesWhenLoaded)
{
    FirstPaintWatch firstPaint;
    // The program is built without start() and without writing kalvon.ini. This checks that the
    // constructor alone has already painted the loading window.
    program = std::make_unique<GameProgram>(folder.path(), folder.tempDir(), nullptr, KALVON_AUDIO_PROGRAM);
    program->setEndProcess([this] { ++ends; });

    auto* loading = qobject_cast<LoadingWindow*>(firstPaint.window);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(firstPaint.mainWindowMade);
    EXPECT_EQ(firstPaint.loadingText, QStringLiteral("Initializing Controls"));
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(program->window().isVisible());

    // start() does the rest of the loading. Afterwards the loading window must be hidden at 100
    // percent, and the main window must be shown.
    program->start();
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(loading->progress(), 100);
    EXPECT_TRUE(program->window().isVisible());
}

TEST_F(GameProgramTest, TwoPlayerStartShowsBothFieldsWithTheirPieces)
{
    start(2);
    MainWindow& window = program->window();
    const EngineState& state = program->core().engine().state();
    ASSERT_EQ(state.GameMode, GameMode::TwoPlayers);
    // These are value copies of both field pictures taken before StartGame. Index 0 is left empty
    // so that the indexes match player numbers 1 and 2.
    const Surface closedDoors[3]
        = { {}, *window.fieldsPage().field(1).surface(), *window.fieldsPage().field(2).surface() };

    program->core().session().StartGame();
    // The doors open, the pieces come in and the caption shows the game time over a few ticks,
    // however busy the machine is.
    const auto piecesShown = [&] {
        // Any failed check returns false: the caption prefix, exactly four falling cells per
        // player, or a cell centre whose pixel still equals the closed-door picture. The whole
        // condition is then checked again.
        if (!window.caption().startsWith(QStringLiteral("Kalvon v1.91 - Game Time: ")))
            return false;
        for (int p = 1; p <= 2; ++p) {
            const std::vector<QPoint> cells = fallingCells(p);
            if (cells.size() != 4u)
                return false;
            for (const QPoint& cell : cells) {
                if (window.fieldsPage().field(p).surface()->pixel(cell.x(), cell.y())
                    == closedDoors[p].pixel(cell.x(), cell.y()))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(testing::waitFor(piecesShown));

    EXPECT_TRUE(state.GameStarted);
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(window.fieldsPage().field(p).isVisible());
        EXPECT_TRUE(window.fieldsPage().sidePanel(p).isVisible());
        EXPECT_TRUE(window.fieldsPage().nextPiece(p).isVisible());
        EXPECT_TRUE(state.Players[size_t(p)].PieceInPlay);
        // Four cells of a piece, drawn over the open field where the closed doors were.
        const std::vector<QPoint> cells = fallingCells(p);
        ASSERT_EQ(cells.size(), 4u);
        for (const QPoint& cell : cells)
            EXPECT_NE(window.fieldsPage().field(p).surface()->pixel(cell.x(), cell.y()),
                closedDoors[p].pixel(cell.x(), cell.y()));
    }
    // In two-player mode, the score label of player 1 stays hidden.
    EXPECT_FALSE(window.fieldsPage().label(LabelId::Score, 1).isVisible());
    EXPECT_TRUE(window.caption().startsWith(QStringLiteral("Kalvon v1.91 - Game Time: ")));
}

TEST_F(GameProgramTest, ClosingTheWindowWritesTheSettingsAndBanListAndEnds)
{
    start(1);
    // Both files are deleted first, so their presence after closing shows that closing wrote them.
    for (const char* file : { "kalvon.ini", "banlist.txt" })
        std::filesystem::remove(folder / file);
    program->window().close();
    // The second close must not end the program again: ends has to stay at 1.
    program->window().close();

    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(program->form().unloading());
    for (const char* file : { "kalvon.ini", "banlist.txt" })
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
    // Nothing was scored, so no scores file may appear.
    EXPECT_FALSE(std::filesystem::exists(folder / "scores.ini"));
}

// scores.ini stays byte for byte through a start and an exit, also when it did not load (one
// damaged line makes the table the defaults): only a new high score writes it, the whole table
// then, over whatever file was there.
TEST(StoredScores, OnlyANewHighScoreWritesScoresIni)
{
    const Bytes ann = "6:552Fss\r\n"; // 1500-Ann
    HighScoreTable annFirst = defaultHighScores();
    // This is the table expected when the file holding only the ann line loads: the defaults with
    // the first entry replaced.
    annFirst[0] = { "Ann", 1500 };
    // std::nullopt means no scores.ini is written at all, while "" writes an empty file. In the
    // third case a valid first line is followed by a line encoded without a minus, and the whole
    // table loads as the defaults.
    const struct {
        const char* name;
        std::optional<Bytes> file;
        HighScoreTable table; // as it loads
    } cases[] = {
        { "missing", std::nullopt, defaultHighScores() },
        { "empty", "", defaultHighScores() },
        { "a line without a minus", ann + EncodeScoreText("1200Bo") + "\r\n", defaultHighScores() },
        { "valid", ann, annFirst },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        folder.write("kalvon.ini", "[General]\r\ngamemode=1\r\n");
        if (c.file)
            folder.write("scores.ini", *c.file);
        // Each run builds a complete program over the same folder, so the second run reads
        // whatever the first left behind. The scripted dialogs answer the first input request with
        // Bob. The run returns every dialog call made.
        const auto run = [&folder](const std::function<void(GameProgram&)>& play) {
            ScriptedDialogs dialogs;
            dialogs.inputAnswers.push_back(Bytes("Bob"));
            GameProgram program(folder.path(), folder.tempDir(), &dialogs, KALVON_AUDIO_PROGRAM);
            program.setEndProcess([] {});
            program.start();
            play(program);
            program.window().close();
            EXPECT_TRUE(program.form().unloading());
            return dialogs.calls;
        };

        // The first run plays nothing: the file must stay byte for byte as written, or still be
        // absent.
        run([](GameProgram&) {});
        if (c.file)
            EXPECT_EQ(readFile(folder / "scores.ini"), *c.file);
        else
            EXPECT_FALSE(std::filesystem::exists(folder / "scores.ini"));

        // A one-player game lost with a score above the table's first.
        const std::vector<DialogCall> asked = run([](GameProgram& program) {
            GameEngine& engine = program.core().engine();
            // The score is set only after a piece is in play, so the game is running when
            // PlayerLost ends it.
            program.core().session().StartGame();
            ASSERT_TRUE(testing::waitFor([&] { return engine.state().Players[1].PieceInPlay; }));
            testing::writableState(engine).Score = 9000;
            engine.PlayerLost(1);
        });
        // Exactly one dialog must come up: the name request for rank 1.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "Congratulations, you are ranked #1\rEnter your name");
        HighScoreTable expected = c.table;
        // copy_backward moves each entry one place down and drops the last one; Bob then takes
        // first place. For a table A, B, C this gives Bob, A, B. Because expected starts from the
        // table as loaded, the Ann line is gone from the written file in the damaged case.
        std::copy_backward(expected.begin(), expected.end() - 1, expected.end());
        expected[0] = { "Bob", 9000 };
        EXPECT_EQ(readFile(folder / "scores.ini"), highScoresText(expected));
    }
}

} // namespace
} // namespace kalvon

namespace kalvon {
namespace {

// Only visible windows match, so a form that was created but hidden counts as absent.
QWidget* topLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

TEST_F(GameProgramTest, FileMenuShowsTheHighScoresAndHelpMenuTheAboutWindow)
{
    start(1);
    // The high score form already exists but is hidden, so topLevel does not find it.
    EXPECT_EQ(topLevel("frmHighScore"), nullptr) << "filled at start-up, not shown";
    emit program->window().fileMarkerClicked(3);
    QWidget* scores = topLevel("frmHighScore");
    ASSERT_NE(scores, nullptr);
    // The folder has no scores.ini, so the first name label shows the default table's first entry.
    EXPECT_EQ(scores->findChild<QLabel*>(QStringLiteral("lblName(1)"))->text(), QStringLiteral("Kalvon"));

    emit program->window().aboutRequested();
    // The request is sent twice on purpose.
    emit program->window().aboutRequested();
    QWidget* about = topLevel("frmAbout");
    ASSERT_NE(about, nullptr);
    int abouts = 0;
    // Hidden windows are counted here too, so a second About form would be caught even if it were
    // hidden.
    for (QWidget* widget : QApplication::topLevelWidgets())
        abouts += widget->objectName() == QLatin1String("frmAbout") ? 1 : 0;
    EXPECT_EQ(abouts, 1) << "one About window at a time";
}

// The game core's internet play is the program's own: its built-in server, its client with
// the client's roster and boards, and the window's boards, each board's redraw reaching its own
// picture only.
TEST(GameProgramInternet, TheCoreReachesTheProgramsOwnServerClientAndBoards)
{
    testing::Player player("Ann");
    GameProgram& program = *player.program;
    // Each address comparison goes through a static_cast to the part's own type. Equal addresses
    // mean the core holds the program's own objects, not copies.
    const InternetParts& net = program.core().internet().parts();
    EXPECT_EQ(&net.server, static_cast<HostedGame*>(&program.server()));
    EXPECT_EQ(&net.client, static_cast<ClientRequests*>(&program.client().game()));
    EXPECT_EQ(&net.session, static_cast<ClientSession*>(&program.client()));
    EXPECT_EQ(&net.roster, &program.client().roster());
    EXPECT_EQ(&net.boards, &program.client().game().boards());

    // The field screen is shown first so that the internet fields have surfaces to draw on.
    player.window().ShowFieldScreen();
    FieldsPage& fields = player.window().fieldsPage();
    OpponentBoards& boards = program.client().game().boards();
    // The pictures are kept in board order at index board - 1. A board without a surface gives a
    // null QImage.
    const auto pictures = [&] {
        std::vector<QImage> shown;
        for (int board = 1; board <= kInternetFields; ++board) {
            const Surface* surface = fields.internetField(board).surface();
            shown.push_back(surface ? surface->image().copy() : QImage());
        }
        return shown;
    };
    // Every board is marked in use and drawn once, so before holds drawn pictures rather than
    // blank ones.
    for (int board = 1; board <= kInternetFields; ++board) {
        program.netBoards().setBoardInUse(board, true);
        program.netBoards().UpdateInternetFieldBlocks(board);
        net.boardDrawing.DrawNetPlayerField(board);
    }
    std::vector<QImage> before = pictures();
    for (int board = 1; board <= kInternetFields; ++board) {
        SCOPED_TRACE(board);
        // Every cell of this board is set to occupied with colour 3, which must change its
        // picture.
        for (auto& column : boards.InetFieldOccupied[size_t(board)])
            column.fill(kCellOccupied);
        for (auto& column : boards.InetFieldColor[size_t(board)])
            column.fill(3);
        program.netBoards().UpdateInternetFieldBlocks(board);
        net.boardDrawing.DrawNetPlayerField(board);
        const std::vector<QImage> after = pictures();
        for (int b = 1; b <= kInternetFields; ++b)
            EXPECT_EQ(after[size_t(b - 1)] != before[size_t(b - 1)], b == board) << "board " << b;
        // The next board is then compared against the latest pictures, so each round checks only
        // its own board's change.
        before = after;
    }
}

} // namespace
} // namespace kalvon
