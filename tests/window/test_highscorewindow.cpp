// The high-score window: a ranked one-player score fills it and shows it over the theme's
// high-score picture in the theme's colours; a missing picture leaves it without one; the
// close and minimise boxes work; each showing reads the theme again. The About window's text.

#include "game/highscores.h"
#include "render/themerecord.h"
#include "support/highscorefakes.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "window/dialogs/aboutwindow.h"
#include "window/dialogs/highscorewindow.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::RecordingHighScoreStore;
using testing::ScratchFolder;
using testing::ScriptedDialogs;

// Reads the colour a label draws its text in, the role the theme's colours are checked against
// below.
QColor textColor(QLabel& label)
{
    return label.palette().color(QPalette::WindowText);
}

void writePicture(const std::filesystem::path& file, QColor color)
{
    QImage picture(320, 372, QImage::Format_RGB32);
    picture.fill(color);
    // A failed ASSERT here ends only this helper, not the calling test, so a picture that cannot
    // be written shows up as a failure while the test runs on.
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
}

struct HighScoreRig {
    HighScoreRig()
    {
        // The picture is written as lowercase "scores.png" with no leading backslash, so the pixel
        // check below passes only if the window resolves this stored form to that file.
        themes.CurrentTheme.ifacehighscore = "\\Scores.png"; // a stored path, relative to the program
        // Index 7 is read by the header row, 8 to 10 by ranks 1 to 3, and 11 by every later row;
        // the second test changes index 11 and row 9 follows it.
        themes.ThemeColors = { 0, 0, 0, 0, 0, 0, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x808080 };
        writePicture(folder / "scores.png", QColor(10, 20, 30));
    }
    // Members are built in declaration order, so the folder, themes and options exist before the
    // window that takes them, and the window before the high scores that fill it.
    ScratchFolder folder;
    Themes themes;
    Options options;
    ScriptedDialogs dialogs;
    RecordingHighScoreStore store;
    HighScoreWindow window{ themes, options, folder.path() };
    HighScores highScores{ dialogs, store, window };
};

TEST(HighScoreWindow, RankedScoreShowsTheTableOverTheThemesPictureInItsColours)
{
    HighScoreRig rig;
    // Setting the table fills the labels without showing the window.
    rig.highScores.setTable(defaultHighScores());
    EXPECT_FALSE(rig.window.isVisible()) << "filled at start-up, not shown";
    EXPECT_EQ(rig.window.nameLabel(15).text(), QStringLiteral("Kalvon"));

    rig.dialogs.inputAnswers.push_back(Bytes("Ann"));
    // A score of 240 ranks above every default entry, so it takes row 1 and pushes the old first
    // entry, "Kalvon" with 0, down to row 2.
    rig.highScores.CheckHighScore(240);
    ASSERT_TRUE(rig.window.isVisible());
    // Row 0 holds the column headers, not a score.
    EXPECT_EQ(rig.window.rankLabel(0).text(), QStringLiteral("Rank"));
    EXPECT_EQ(rig.window.scoreLabel(0).text(), QStringLiteral("Score"));
    EXPECT_EQ(rig.window.nameLabel(0).text(), QStringLiteral("Name"));
    EXPECT_EQ(rig.window.rankLabel(1).text(), QStringLiteral("1."));
    EXPECT_EQ(rig.window.nameLabel(1).text(), QStringLiteral("Ann"));
    EXPECT_EQ(rig.window.scoreLabel(1).text(), QStringLiteral("240"));
    EXPECT_EQ(rig.window.nameLabel(2).text(), QStringLiteral("Kalvon"));
    EXPECT_EQ(rig.window.scoreLabel(2).text(), QStringLiteral("0"));

    EXPECT_EQ(rig.window.background().pixel(100, 100), qRgb(10, 20, 30));
    // Colours are red + 256 green + 65536 blue: 0x0000FF is red.
    const std::pair<int, QColor> rows[] = { { 0, Qt::red }, { 1, Qt::green }, { 2, Qt::blue },
        { 3, Qt::yellow }, { 4, QColor(128, 128, 128) }, { 15, QColor(128, 128, 128) } };
    for (const auto& [row, color] : rows) {
        EXPECT_EQ(textColor(rig.window.rankLabel(row)), color) << row;
        EXPECT_EQ(textColor(rig.window.nameLabel(row)), color) << row;
    }
}

TEST(HighScoreWindow, EachShowingReadsTheThemeAgainAMissingPictureLeavesNone)
{
    HighScoreRig rig;
    rig.window.showHighScoreWindow();
    // The close box is a label named lblClose, so it is found by name and clicked like a button.
    QTest::mouseClick(rig.window.findChild<QWidget*>(QStringLiteral("lblClose")), Qt::LeftButton);
    EXPECT_FALSE(rig.window.isVisible());

    // The file and the grey colour change between showings, and the next showing picks up both:
    // red pixels and white text in row 9.
    writePicture(rig.folder / "scores.png", QColor(200, 0, 0));
    rig.themes.ThemeColors[11] = 0xFFFFFF;
    rig.window.showHighScoreWindow();
    EXPECT_EQ(rig.window.background().pixel(5, 5), qRgb(200, 0, 0));
    EXPECT_EQ(textColor(rig.window.nameLabel(9)), QColor(Qt::white));

    rig.themes.CurrentTheme.ifacehighscore = "missing.png";
    rig.window.close();
    rig.window.showHighScoreWindow();
    EXPECT_TRUE(rig.window.isVisible());
    // A missing picture still shows the window, only with a null background.
    EXPECT_TRUE(rig.window.background().isNull());

    QTest::mouseClick(rig.window.findChild<QWidget*>(QStringLiteral("lblMini")), Qt::LeftButton);
    EXPECT_TRUE(rig.window.isMinimized());
    // A further showing restores a minimised window.
    rig.window.showHighScoreWindow();
    EXPECT_FALSE(rig.window.isMinimized()) << "shown again from the File menu";
}

TEST(AboutWindow, TextLinksAndOk)
{
    // The text's lines are joined with carriage returns.
    EXPECT_EQ(aboutText("1.91"),
        "Kalvon v1.91\rWritten by the Kalvon Project\r(kalvon@example.org)\r\rBuild Date: 1-14-2003\r"
        "Artwork: the Kalvon Project");

    std::vector<QString> opened;
    AboutWindow about(
        "1.91", KALVON_DATA_DIR "/images", [&opened](const QString& link) { opened.push_back(link); });
    about.show();
    const QString shown = about.findChild<QLabel*>(QStringLiteral("lblAbout"))->text();
    // The label splits on newlines, and the empty line counts: title 0, author 1, address 2, blank
    // 3, so the build date is at index 4.
    EXPECT_EQ(shown.split(QLatin1Char('\n')).value(4), QStringLiteral("Build Date: 1-14-2003"));
    QLabel* picture = about.findChild<QLabel*>(QStringLiteral("picAbout"));
    EXPECT_FALSE(picture->pixmap().isNull());
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<QString>{ QString::fromLatin1(kGamePage) });
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace kalvon
