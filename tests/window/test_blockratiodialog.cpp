// The block occurrence dialog: it shows the table with its totals and the theme's samples,
// corrects special boxes while they are typed in, refuses OK with a box that is no percentage,
// stores on OK only, and follows the game's state for editing.

#include "engine/store/options.h"
#include "render/themeimages.h"
#include "render/themerecord.h"
#include "render/tilecodedtheme.h"
#include "support/scripteddialogs.h"
#include "window/server/blockratiodialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::ScriptedDialogs;

// Holds everything the dialog is built over; the tests read `table` afterwards to tell whether OK
// stored anything, since the dialog writes back into it.
struct DialogRig {
    DialogRig()
    {
        themes.CurrentTheme.themetype = 1;
        images.blocks = testing::blockSheet(1, false);
    }
    // Starts at the defaults, so equality with kDefaultBlockOccurancy after a test means nothing
    // was stored.
    BlockOccurancy table = kDefaultBlockOccurancy;
    Themes themes;
    ThemeImages images;
    ScriptedDialogs dialogs;
    bool boxesEnabled = true;

    std::unique_ptr<BlockRatioDialog> open()
    {
        // The lambda captures the rig, so `boxesEnabled` is read whenever the dialog asks, not
        // copied here; changing it after opening takes effect on the next activation, and the rig
        // must outlive the dialog.
        auto dialog = std::make_unique<BlockRatioDialog>(
            table, themes, images, dialogs, [this] { return boxesEnabled; });
        dialog->show();
        return dialog;
    }
};

// Select-all then Backspace empties the box key by key, as a user would, so a special box first
// shows its corrected "100" and the typed text then replaces it.
void retype(QLineEdit& box, const QString& text)
{
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

void click(BlockRatioDialog& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

TEST(BlockRatioDialog, ShowsTheTableTotalsAndTheThemesSamples)
{
    DialogRig rig;
    const auto dialog = rig.open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Block Occurancy"));
    // Boxes 0 to 6 are the seven shapes and 7 onward the specials; the default sixth special, box
    // 7 + 5, holds 11.
    EXPECT_EQ(dialog->box(0).text(), QStringLiteral("14"));
    EXPECT_EQ(dialog->box(7 + 5).text(), QStringLiteral("11"));
    EXPECT_EQ(dialog->shapeTotal(), QStringLiteral("Total Percent: 100"));
    // The default specials add up to 99, not 100, while the shapes add up to 100.
    EXPECT_EQ(dialog->specialTotal(), QStringLiteral("Total Percent: 99"));

    // The line piece's row shows block colour 0, the T's colour 1; Holy Shield's icon is tile 21.
    const auto pixelOf = [&dialog](const char* name) {
        return dialog->findChild<QLabel*>(QString::fromLatin1(name))->pixmap().toImage().pixel(7, 7);
    };
    EXPECT_EQ(pixelOf("picBlock2(3)"), testing::tileColor(testing::Area::LargeTile, 0));
    EXPECT_EQ(pixelOf("picBlock1(0)"), testing::tileColor(testing::Area::LargeTile, 1));
    EXPECT_EQ(pixelOf("picSpecials(15)"), testing::tileColor(testing::Area::LargeTile, 21));
}

TEST(BlockRatioDialog, SpecialBoxesCorrectThemselvesAsTheyAreTyped)
{
    DialogRig rig;
    const auto dialog = rig.open();
    QLineEdit& nuke = dialog->box(7 + 2);
    // Each case is set in one call: empty and non-numbers become 100, values are clamped into 0 to
    // 100, and decimals are kept.
    const std::pair<const char*, const char*> cases[] = {
        { "", "100" },
        { "250", "100" },
        { "-5", "0" },
        { "abc", "100" },
        { "2.5", "2.5" },
    };
    for (const auto& [entered, shown] : cases) {
        nuke.setText(QString::fromLatin1(entered));
        EXPECT_EQ(nuke.text(), QString::fromLatin1(shown)) << entered;
    }
    // Typed key by key: the "100" a cleared box shows is replaced by what comes next.
    retype(nuke, QStringLiteral("7"));
    EXPECT_EQ(nuke.text(), QStringLiteral("7"));
    retype(nuke, QStringLiteral("350"));
    EXPECT_EQ(nuke.text(), QStringLiteral("100"));
    QTest::keyClicks(&nuke, QStringLiteral("12"));
    EXPECT_EQ(nuke.text(), QStringLiteral("12"));
    // The nuke box defaults to 2, so the specials total 99 - 2 + 12 = 109.
    EXPECT_EQ(dialog->specialTotal(), QStringLiteral("Total Percent: 109"));
    EXPECT_EQ(rig.table, kDefaultBlockOccurancy) << "nothing is stored while typing";
}

TEST(BlockRatioDialog, OkRefusesABoxWithoutAPercentageAndStoresOtherwise)
{
    DialogRig rig;
    const auto dialog = rig.open();
    retype(dialog->box(3), QStringLiteral("abc"));
    click(*dialog, "cmdOK");
    ASSERT_EQ(
        rig.dialogs.messages(), std::vector<Bytes>{ "You need to enter a number for block percentage!" });
    EXPECT_EQ(rig.dialogs.calls[0].title, "Error");
    EXPECT_EQ(rig.dialogs.calls[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rig.table, kDefaultBlockOccurancy);

    retype(dialog->box(3), QStringLiteral("200"));
    click(*dialog, "cmdOK");
    // A second refusal adds a second message, so the count is 2, not 1.
    EXPECT_EQ(rig.dialogs.messages().size(), 2u) << "a shape above 100 is refused too";

    const char* shapes[] = { "50", "50", "50", "0", "0", "0", "2.5" };
    for (int i = 0; i < 7; ++i)
        retype(dialog->box(i), QString::fromLatin1(shapes[i]));
    // 50 × 3 + 2.5 = 152.5, shown as 152; totals above 100 do not block OK.
    EXPECT_EQ(dialog->shapeTotal(), QStringLiteral("Total Percent: 152"));
    click(*dialog, "cmdOK");
    EXPECT_FALSE(dialog->isVisible());
    const BlockOccurancy expected{ 50, 50, 50, 0, 0, 0, 2, 13, 13, 2, 9, 3, 11, 3, 9, 2, 6, 2, 6, 5, 5, 7,
        3 };
    // The 2.5 is stored as 2, and the untouched specials keep their defaults.
    EXPECT_EQ(rig.table, expected);
}

TEST(BlockRatioDialog, ResetThenCancelStoresNothing)
{
    DialogRig rig;
    const auto dialog = rig.open();
    click(*dialog, "cmdDefault");
    // Reset shows values that differ from the stored defaults (12 instead of 11, total 100 instead
    // of 99), which makes Cancel's leaving the table untouched visible.
    EXPECT_EQ(dialog->box(7 + 5).text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->specialTotal(), QStringLiteral("Total Percent: 100"));
    click(*dialog, "cmdCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(rig.table, kDefaultBlockOccurancy);
}

TEST(BlockRatioDialog, BoxesFollowTheGameState)
{
    DialogRig rig;
    rig.boxesEnabled = false; // opened during a one-player game
    const auto dialog = rig.open();
    QGroupBox* normal = dialog->findChild<QGroupBox*>(QStringLiteral("fraNormal"));
    QGroupBox* specials = dialog->findChild<QGroupBox*>(QStringLiteral("fraSpecials"));
    EXPECT_FALSE(normal->isEnabled());
    EXPECT_FALSE(specials->isEnabled());
    EXPECT_FALSE(dialog->box(0).isEnabled());

    rig.boxesEnabled = true; // the game stopped; the dialog becomes active again
    // Enabling is re-read when the window becomes active, so the test waits for activation before
    // checking.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_TRUE(normal->isEnabled());
    EXPECT_TRUE(specials->isEnabled());

    // Calling setBoxesEnabled directly disables the boxes at once, without waiting for an
    // activation.
    dialog->setBoxesEnabled(false); // a game starts while it is open
    EXPECT_FALSE(dialog->box(7).isEnabled());
}

} // namespace
} // namespace kalvon
