// The editor program through its real widgets (offscreen), with scripted dialogs, the fake clock
// and a recording sound: a whole session from New to Exit that writes the theme file and kvm.ini
// byte for byte; Save failures; the save question of Exit; Ctrl+A in and outside a text box;
// the default theme loaded and saved back, and saved into another folder keeping its archive;
// the splash, the pages and the About window.

#include "common/atomicfile.h"
#include "common/themefile/resourcepath.h"
#include "common/themefile/themefile.h"
#include "editor/aboutwindow.h"
#include "editor/editorprogram.h"
#include "editor/editorwindow.h"
#include "editor/model/editorstate.h"
#include "editor/model/filecommands.h"
#include "editor/previewbox.h"
#include "editor/splashwindow.h"
#include "editortesting.h"
#include "platform/qtext.h"
#include "recordingeditorsound.h"
#include "support/fakeclock.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/zipbuilder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::editor::testing::fixtureBytes;
using kalvon::editor::testing::heldBytes;
using kalvon::editor::testing::RecordingEditorSound;
using kalvon::testing::DialogCall;
using kalvon::testing::FakeClock;
using kalvon::testing::readFile;
using kalvon::testing::ScopedEnv;
using kalvon::testing::ScratchFolder;
using kalvon::testing::ScriptedDialogs;

namespace {

// The default theme file and its archive, copied into `folder`; the theme file's path.
std::filesystem::path copyDefaultTheme(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    for (const char* file : { "default.kvx", "default.zip" })
        std::filesystem::copy_file(std::filesystem::path(KALVON_DATA_DIR) / file, folder / file);
    return folder / "default.kvx";
}

struct ProgramRig {
    ScratchFolder programDir;
    ScratchFolder tempDir;
    ScriptedDialogs dialogs;
    FakeClock clock;
    RecordingEditorSound sound;
    std::vector<QString> linksOpened;
    int ended = 0;
    std::unique_ptr<EditorProgram> program;

    // The program folder is the scratch folder, or `folder` below it.
    explicit ProgramRig(const std::string& kvmIni = {}, const std::filesystem::path& folder = {})
    {
        if (!kvmIni.empty())
            programDir.write("kvm.ini", kvmIni);
        program = std::make_unique<EditorProgram>(folder.empty() ? programDir.path() : programDir / folder,
            tempDir.path(),
            EditorServices{ &dialogs, &clock, &sound,
                [this](const QString& url) { linksOpened.push_back(url); }, KALVON_AUDIO_PROGRAM });
        program->setEndProcess([this] { ++ended; });
    }

    EditorState& state() { return program->state(); }
    EditorWindow& window() { return program->window(); }

    // A control of the window, found by its name.
    template <typename T> T* widget(Control control)
    {
        T* found = window().findChild<T*>(toQString(controlName(control)));
        EXPECT_TRUE(found) << controlName(control);
        return found;
    }

    void trigger(MenuEntry entry) { window().action(entry)->trigger(); }

    void showTab(int index)
    {
        QTabBar* bar = window().tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // Replaces a text box's text as a user would.
    void type(TextBox box, const QString& text)
    {
        QLineEdit* edit = widget<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    void click(Control button) { QTest::mouseClick(widget<QAbstractButton>(button), Qt::LeftButton); }

    Bytes resourceFile(const char* name) { return state().files().ResourceDir.native() + name; }

    // Opens the editor and loads, through Load, a copy of the default theme in themes/; the
    // copy's path.
    std::filesystem::path loadDefaultTheme()
    {
        const auto theme = copyDefaultTheme(programDir / "themes");
        program->openEditor();
        dialogs.fileAnswers.push_back(Bytes(theme.string()));
        trigger(MenuEntry::LoadTheme);
        return theme;
    }
};

} // namespace

TEST(EditorProgram, ASessionFromNewToExitWritesTheThemeAndTheConfiguration)
{
    // A configuration with a value that does not convert: that key takes its default.
    ProgramRig rig("[Sound Mixer]\r\nfrequency=22050\r\nnumchannels=lots\r\noutput=2\r\n");
    const auto archive = rig.programDir / "night.zip";
    kalvon::testing::ZipBuilder(archive).file("bg1.png", "x").file("start.wav", "x");
    rig.program->openEditor();
    EXPECT_EQ(rig.sound.calls, std::vector<std::string>{ "InitSound 22050 8 2" });
    rig.trigger(MenuEntry::NewTheme);
    EXPECT_TRUE(rig.dialogs.calls.empty());

    rig.type(TextBox::ThemeName, QStringLiteral("Night Shift"));
    rig.type(TextBox::Author, QStringLiteral("Kalvon Tester"));
    rig.type(TextBox::Version, QStringLiteral("0.9"));
    rig.dialogs.fileAnswers.push_back(Bytes(archive.string()));
    rig.click(Button::BrowseResource);
    rig.type(TextBox::Resource, QStringLiteral("night.zip"));

    rig.showTab(2);
    rig.click(CheckBox::BG);
    rig.click(CheckBox::BGAni);
    rig.dialogs.fileAnswers.push_back(rig.resourceFile("bg1.png"));
    rig.click(Button::BrowseBG);
    rig.type(TextBox::BGNum, QStringLiteral("8"));
    rig.type(TextBox::BGDelay, QStringLiteral("40"));
    rig.click(CheckBox::BGReverse);

    rig.showTab(4);
    QComboBox* sets = rig.widget<QComboBox>(ComboBox::Misc);
    QTest::keyClick(sets, Qt::Key_Down);
    QTest::keyClick(sets, Qt::Key_Down);
    EXPECT_TRUE(rig.state().visible(CheckBox::Color));
    rig.click(CheckBox::Color);
    rig.dialogs.colorAnswers.push_back(0x0000FFu);
    rig.click(kBrowseColorButtons[0]);

    rig.showTab(5);
    rig.click(CheckBox::Sounds);
    rig.dialogs.fileAnswers.push_back(rig.resourceFile("start.wav"));
    rig.click(kBrowseSoundButtons[2]);
    rig.type(TextBox::ShieldSound, QStringLiteral("shield.wav"));

    rig.showTab(0);
    rig.click(Button::GenerateDescription);
    EXPECT_TRUE(rig.state().Changed());

    const auto themeFile = rig.programDir / "night.kvx";
    rig.dialogs.fileAnswers.push_back(Bytes(themeFile.string()));
    rig.trigger(MenuEntry::SaveAs);
    EXPECT_FALSE(rig.state().Changed());
    EXPECT_EQ(rig.state().files().CurrentFile.native(), themeFile.string());
    EXPECT_TRUE(rig.dialogs.messages().empty());

    rig.trigger(MenuEntry::Exit);
    EXPECT_EQ(rig.ended, 1);
    EXPECT_EQ(rig.sound.calls.back(), "CloseSound");
    EXPECT_EQ(readFile(themeFile), fixtureBytes("session-theme.kvx"));
    EXPECT_EQ(readFile(rig.programDir / "kvm.ini"), fixtureBytes("session-kvm.ini"));
    // The save dialog starts in data/, which the game's Theme page lists, and offers theme files.
    const auto save = std::find_if(rig.dialogs.calls.begin(), rig.dialogs.calls.end(),
        [](const auto& call) { return call.kind == "save"; });
    ASSERT_NE(save, rig.dialogs.calls.end());
    EXPECT_EQ(save->file.filter, kThemeFilter);
    EXPECT_EQ(save->file.initialDir, rig.programDir / "data");
}

// Each control of the catalogue is one object of the window, named by the catalogue and of its
// kind's class; the preview timers alone are the model's, served by one timer of the program.
TEST(EditorProgram, EveryControlOfTheCatalogueIsOneObjectOfTheWindowOfItsKind)
{
    ProgramRig rig;
    rig.program->openEditor();
    EditorWindow& window = rig.window();
    const auto ofKind = [&](ControlKind kind, QObject* object) -> bool {
        auto* widget = qobject_cast<QWidget*>(object);
        switch (kind) {
        case ControlKind::TextBox:
            return qobject_cast<QLineEdit*>(object) || qobject_cast<QPlainTextEdit*>(object);
        case ControlKind::CheckBox: return qobject_cast<QCheckBox*>(object);
        case ControlKind::ComboBox: return qobject_cast<QComboBox*>(object);
        case ControlKind::Frame: return qobject_cast<QGroupBox*>(object);
        case ControlKind::Button: return qobject_cast<QPushButton*>(object);
        case ControlKind::Page: return widget && window.tabs()->indexOf(widget) >= 0;
        case ControlKind::Picture: return dynamic_cast<PreviewBox*>(object);
        case ControlKind::Swatch: return object->metaObject() == &QFrame::staticMetaObject;
        case ControlKind::Timer: return false;
        case ControlKind::MenuEntry: return qobject_cast<QAction*>(object);
        case ControlKind::TabStrip: return object == window.tabs();
        }
        return false;
    };
    for (const Control control : kalvon::editor::testing::everyCatalogueControl()) {
        if (control.kind() == ControlKind::Timer)
            continue;
        const QList<QObject*> found = window.findChildren<QObject*>(toQString(controlName(control)));
        ASSERT_EQ(found.size(), 1) << controlName(control);
        EXPECT_TRUE(ofKind(control.kind(), found.front())) << controlName(control);
    }
}

TEST(EditorProgram, AFailedSaveSaysSoAndKeepsTheEditsUnsaved)
{
    ProgramRig rig;
    rig.program->openEditor();
    rig.type(TextBox::ThemeName, QStringLiteral("Lost"));
    const Bytes unwritable = (rig.programDir / "no such folder" / "lost.kvx").string();
    rig.state().files().CurrentFile = unwritable;
    rig.trigger(MenuEntry::SaveTheme);
    EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ "Could not save " + unwritable });
    EXPECT_EQ(rig.dialogs.calls.back().title, "Error");
    EXPECT_EQ(rig.dialogs.calls.back().icon, MessageIcon::Critical);
    EXPECT_TRUE(rig.state().Changed());

    // Save As to a file that cannot be written: the same message, the current file kept.
    const Bytes elsewhere = (rig.programDir / "missing" / "other.kvx").string();
    rig.dialogs.fileAnswers.push_back(elsewhere);
    rig.trigger(MenuEntry::SaveAs);
    EXPECT_EQ(rig.dialogs.messages().back(), "Could not save " + elsewhere);
    EXPECT_TRUE(rig.state().Changed());
    EXPECT_EQ(rig.state().files().CurrentFile.native(), unwritable);
}

TEST(EditorProgram, ExitAsksBeforeThrowingEditsAway)
{
    struct Case {
        std::vector<MessageAnswer> answers;
        bool ends;
    };
    const Case cases[] = {
        { { MessageAnswer::Cancel }, false },
        { { MessageAnswer::No }, true },
        // Yes, then the Save As dialog cancelled: the editor stays.
        { { MessageAnswer::Yes }, false },
    };
    for (const Case& c : cases) {
        ProgramRig rig;
        rig.program->openEditor();
        rig.window().show();
        rig.type(TextBox::Author, QStringLiteral("Me"));
        rig.dialogs.messageAnswers.assign(c.answers.begin(), c.answers.end());
        rig.window().close();
        EXPECT_EQ(rig.dialogs.calls.front().text, kDiscardQuestion);
        EXPECT_EQ(rig.dialogs.calls.front().title, "Caution");
        EXPECT_EQ(rig.dialogs.calls.front().buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(rig.ended, c.ends ? 1 : 0);
        EXPECT_EQ(rig.window().isVisible(), !c.ends);
        EXPECT_EQ(std::filesystem::exists(rig.programDir / "kvm.ini"), c.ends);
    }
}

// Ended from outside (a logout, a kill), the editor asks nothing: the edited theme stays
// unsaved, kvm.ini is written once. Before the editing window opened nothing is written.
TEST(EditorProgram, AnEndFromOutsideAsksNothingAndWritesOnlyTheConfiguration)
{
    const std::string kvmIni = "[Sound Mixer]\nfrequency=22050\n";
    const struct {
        const char* name;
        bool open;
        bool duringTheQuestion; // the end comes while Exit's save question is shown
    } cases[] = {
        { "editing", true, false },
        { "during the save question", true, true },
        { "behind the splash", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRig rig(kvmIni);
        rig.program->start();
        const auto themeFile = rig.programDir / "mine.kvx";
        if (c.open) {
            rig.program->openEditor();
            rig.type(TextBox::Author, QStringLiteral("Me"));
            rig.state().files().CurrentFile = themeFile.string();
        }
        if (c.duringTheQuestion) {
            // The box closes with the program, unanswered (the No it was given is never taken):
            // nothing runs a second time.
            rig.dialogs.whileMessageShown = [&] { rig.program->endWithoutQuestion(); };
            rig.dialogs.messageAnswers.push_back(MessageAnswer::No);
            rig.trigger(MenuEntry::Exit);
        } else {
            rig.program->endWithoutQuestion();
            EXPECT_TRUE(rig.dialogs.calls.empty());
        }
        rig.program->endWithoutQuestion();

        EXPECT_EQ(rig.ended, 1);
        EXPECT_FALSE(rig.window().isVisible());
        EXPECT_FALSE(rig.program->splash()->isVisible());
        EXPECT_FALSE(std::filesystem::exists(themeFile));
        if (c.open) {
            EXPECT_EQ(std::count(rig.sound.calls.begin(), rig.sound.calls.end(), "CloseSound"), 1);
            // Rewritten in the program's own form, the user's frequency kept.
            EXPECT_THAT(readFile(rig.programDir / "kvm.ini"),
                ::testing::HasSubstr("[Sound Mixer]\r\nfrequency=22050\r\n"));
        } else {
            EXPECT_TRUE(rig.sound.calls.empty());
            EXPECT_EQ(readFile(rig.programDir / "kvm.ini"), kvmIni);
            // A key on the splash afterwards opens nothing.
            QTest::keyClick(rig.program->splash(), Qt::Key_Space);
            EXPECT_FALSE(rig.window().isVisible());
        }
    }
}

// Ended from outside while the editing window's start tells that the sound device would not
// open: the box closes unanswered, kvm.ini (read by then) is written, and the window stays shut.
TEST(EditorProgram, AnEndFromOutsideWhileTheSoundsFailureIsToldOpensNoWindow)
{
    ProgramRig rig("[Sound Mixer]\nfrequency=22050\n");
    rig.sound.onInitSound = [&rig] {
        rig.dialogs.messageBox("Could not initialize sound/music subsystem!", "ERROR", MessageIcon::Critical,
            MessageButtons::Ok);
    };
    rig.dialogs.whileMessageShown = [&rig] { rig.program->endWithoutQuestion(); };
    rig.program->start();
    rig.program->openEditor();

    EXPECT_TRUE(rig.dialogs.abandoned);
    EXPECT_EQ(rig.dialogs.calls.size(), 1U);
    EXPECT_EQ(rig.ended, 1);
    EXPECT_FALSE(rig.window().isVisible());
    EXPECT_FALSE(rig.program->splash()->isVisible());
    EXPECT_THAT(readFile(rig.programDir / "kvm.ini"), ::testing::HasSubstr("frequency=22050\r\n"));
}

// kvm.ini that cannot be written at the end is reported; the editor still ends. Ended from
// outside, the report goes to standard error: a box would keep the program waiting for nobody.
TEST(EditorProgram, ASettingsFileThatCannotBeWrittenAtExitIsReported)
{
    for (const bool fromOutside : { false, true }) {
        SCOPED_TRACE(fromOutside ? "from outside" : "Exit");
        ProgramRig rig;
        rig.program->openEditor();
        rig.window().show();
        const auto config = rig.program->configFile();
        setAtomicWriteFaultForTesting([](std::string_view step) { return step != "open"; });
        ::testing::internal::CaptureStderr();
        if (fromOutside)
            rig.program->endWithoutQuestion();
        else
            rig.trigger(MenuEntry::Exit);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        setAtomicWriteFaultForTesting(nullptr);

        const std::string text = "Could not save the settings to " + config.string() + "!";
        if (fromOutside) {
            EXPECT_TRUE(rig.dialogs.calls.empty());
            EXPECT_THAT(errors, ::testing::HasSubstr(text + "\n"));
        } else {
            ASSERT_EQ(rig.dialogs.calls.size(), 1U);
            EXPECT_EQ(rig.dialogs.calls[0].text, text);
            EXPECT_EQ(rig.dialogs.calls[0].title, "Error");
            EXPECT_EQ(rig.dialogs.calls[0].icon, MessageIcon::Critical);
        }
        EXPECT_FALSE(std::filesystem::exists(config));
        EXPECT_EQ(rig.sound.calls.back(), "CloseSound");
        EXPECT_EQ(rig.ended, 1);
        EXPECT_FALSE(rig.window().isVisible());
    }
}

TEST(EditorProgram, CtrlASelectsTheTextOfATextBoxAndIsSaveAsElsewhere)
{
    ProgramRig rig;
    rig.program->openEditor();
    EditorWindow& window = rig.window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto saveDialogs = [&] {
        return std::count_if(rig.dialogs.calls.begin(), rig.dialogs.calls.end(),
            [](const auto& call) { return call.kind == "save"; });
    };

    QLineEdit* name = rig.widget<QLineEdit>(TextBox::ThemeName);
    name->setFocus();
    name->setCursorPosition(0);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(name->selectedText(), QStringLiteral("Kalvon Theme"));
    EXPECT_EQ(saveDialogs(), 0);

    QTabBar* tabs = window.tabs()->tabBar();
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(saveDialogs(), 1);
    // Nothing was edited: the cancelled Save As leaves the theme unchanged, and Exit asks nothing.
    EXPECT_FALSE(rig.state().Changed());
    window.close();
    EXPECT_EQ(rig.ended, 1);
    EXPECT_TRUE(rig.dialogs.messages().empty());
}

// A cancelled Save As (from Save As, or from Save of a theme without a file) leaves the changed
// flag as it was: Exit asks to save exactly when something was edited.
TEST(EditorProgram, ACancelledSaveAsLeavesTheChangedFlagAsItWas)
{
    const struct Case {
        bool edited;
        MenuEntry command;
    } cases[] = {
        { false, MenuEntry::SaveAs },
        { true, MenuEntry::SaveAs },
        { false, MenuEntry::SaveTheme },
        { true, MenuEntry::SaveTheme },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << controlName(c.command) << (c.edited ? " edited" : " unedited"));
        ProgramRig rig;
        rig.program->openEditor();
        rig.window().show();
        if (c.edited)
            rig.type(TextBox::Author, QStringLiteral("Me"));
        ASSERT_EQ(rig.state().Changed(), c.edited);
        rig.trigger(c.command);
        ASSERT_EQ(rig.dialogs.calls.back().kind, "save");
        EXPECT_EQ(rig.state().Changed(), c.edited);

        rig.dialogs.messageAnswers.push_back(MessageAnswer::No);
        rig.window().close();
        EXPECT_EQ(rig.ended, 1);
        EXPECT_EQ(rig.dialogs.messages(),
            c.edited ? std::vector<Bytes>{ Bytes(kDiscardQuestion) } : std::vector<Bytes>{});
    }
}

TEST(EditorProgram, TheDefaultThemeLoadsAndSavesBackUnchanged)
{
    ProgramRig rig;
    const auto theme = rig.loadDefaultTheme();
    EXPECT_EQ(rig.dialogs.calls.front().file.initialDir, rig.programDir / "data");
    EXPECT_TRUE(rig.dialogs.messages().empty());
    // A load changes the controls: the theme counts as changed.
    EXPECT_TRUE(rig.state().Changed());
    rig.trigger(MenuEntry::SaveTheme);
    EXPECT_FALSE(rig.state().Changed());
    EXPECT_EQ(readFile(theme), readFile(std::filesystem::path(KALVON_DATA_DIR) / "default.kvx"));
}

// The default theme names its archive beside it ("default.zip"). Saved into another folder, by
// Save As or by the save question's Save As, it names the archive by its full path, which the
// editor's resource box shows and from which the game finds the archive beside the old file.
TEST(EditorProgram, ASaveAsIntoAnotherFolderKeepsTheThemesArchive)
{
    const struct {
        const char* label;
        MenuEntry command;
        bool keepsTheTheme; // false: New goes on to a new theme after the save
    } routes[] = {
        { "Save As", MenuEntry::SaveAs, true },
        { "New, saving the edits first", MenuEntry::NewTheme, false },
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.label);
        ProgramRig rig;
        rig.loadDefaultTheme();
        const Bytes archive = (rig.programDir / "themes" / "default.zip").string();
        std::filesystem::create_directories(rig.programDir / "mine");
        const Bytes saved = (rig.programDir / "mine" / "copy.kvx").string();
        ASSERT_EQ(rig.state().fileName(TextBox::Resource).native(), "default.zip");

        rig.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
        rig.dialogs.fileAnswers.push_back(saved);
        rig.trigger(route.command);
        EXPECT_EQ(rig.dialogs.calls.back().kind, "save");
        EXPECT_FALSE(rig.state().Changed());
        const std::optional<Bytes> stored
            = themefile::ThemeFile::load(saved).text(themefile::ThemeKey::ResourceFile);
        EXPECT_EQ(stored, archive);
        EXPECT_EQ(themefile::resourceArchivePath(saved, stored.value_or("")), archive);
        EXPECT_EQ(fromQString(rig.widget<QLineEdit>(TextBox::Resource)->text()),
            route.keepsTheTheme ? archive : Bytes("KalvonTheme.zip"));
        EXPECT_EQ(rig.state().files().CurrentFile.native(), route.keepsTheTheme ? saved : Bytes());
        EXPECT_EQ(rig.dialogs.messages(),
            route.keepsTheTheme ? std::vector<Bytes>{} : std::vector<Bytes>{ Bytes(kDiscardQuestion) });
    }
}

// A Save As that cannot write its file leaves the resource box and the changed flag as they were,
// though the name would have become the archive's full path in that folder.
TEST(EditorProgram, AFailedSaveAsLeavesTheResourceNameAsItWas)
{
    ProgramRig rig;
    const auto theme = rig.loadDefaultTheme();
    rig.trigger(MenuEntry::SaveTheme);
    ASSERT_FALSE(rig.state().Changed());

    const Bytes unwritable = (rig.programDir / "missing" / "copy.kvx").string();
    rig.dialogs.fileAnswers.push_back(unwritable);
    rig.trigger(MenuEntry::SaveAs);
    EXPECT_EQ(rig.dialogs.messages(), std::vector<Bytes>{ "Could not save " + unwritable });
    EXPECT_EQ(fromQString(rig.widget<QLineEdit>(TextBox::Resource)->text()), "default.zip");
    EXPECT_FALSE(rig.state().Changed());
    EXPECT_EQ(rig.state().files().CurrentFile.native(), theme.string());
}

// Where each theme file dialog starts: a copy with its own data/ opens and saves there, where the
// game's Theme page lists themes; an installed copy opens and saves in the user's themes folder,
// made when a dialog first needs it (no user can write in the installed data folder).
TEST(EditorProgram, AnInstalledCopysThemeDialogsStartInTheUsersThemesFolder)
{
    ScratchFolder home;
    ScopedEnv dataHome("XDG_DATA_HOME", (home / "data").string());
    ScopedEnv configHome("XDG_CONFIG_HOME", (home / "config").string());
    const std::filesystem::path own = home / "data/kalvon/themes";
    const struct {
        const char* label;
        MenuEntry command;
        bool edited;
        const char* dialog;
    } commands[] = {
        { "Load", MenuEntry::LoadTheme, false, "open" },
        { "Save As", MenuEntry::SaveAs, false, "save" },
        { "New, saving the edits first", MenuEntry::NewTheme, true, "save" },
    };
    for (const bool installed : { false, true }) {
        for (const auto& c : commands) {
            SCOPED_TRACE(::testing::Message() << c.label << (installed ? " installed" : " unpacked"));
            std::filesystem::remove_all(home / "data");
            ProgramRig rig({}, installed ? "usr/share/games/kalvon" : "");
            std::filesystem::create_directories(
                rig.programDir / (installed ? "usr/share/games/kalvon/data" : "data"));
            rig.program->openEditor();
            if (c.edited)
                rig.type(TextBox::Author, QStringLiteral("Me"));
            rig.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
            EXPECT_FALSE(std::filesystem::exists(home / "data")) << "made before it was needed";
            rig.trigger(c.command);
            ASSERT_FALSE(rig.dialogs.calls.empty());
            const DialogCall& dialog = rig.dialogs.calls.back();
            EXPECT_EQ(dialog.kind, c.dialog);
            EXPECT_EQ(dialog.file.initialDir, installed ? own : rig.programDir / "data");
            EXPECT_EQ(std::filesystem::is_directory(own), installed);
        }
    }
}

// A box that holds a file name shows it as the system spells it, in any script, and keeps a name
// that is no UTF-8 byte for byte; the theme's texts are Windows-1252, in their boxes as in the
// file.
TEST(EditorProgram, NameBoxesShowNamesAsTheSystemSpellsThemAndTextBoxesTheirWindows1252)
{
    ProgramRig rig;
    rig.program->openEditor();
    const struct {
        TextBox box;
        Bytes held;
        QString shown;
    } shownCases[] = {
        { TextBox::SkinFile, "/\xE3\x83\x80/skin.bmp", QStringLiteral(u"/ダ/skin.bmp") },
        { TextBox::Resource, "/\xD0\x97/dusk.zip", QStringLiteral(u"/З/dusk.zip") },
        { TextBox::BGRoot, "fond\xC3\xA9", QStringLiteral(u"fondé") },
        { kMiscImageBoxes[0], "door\xF0\x9F\x9A\xAA.png", QStringLiteral(u"door\U0001F6AA.png") },
        { TextBox::ThemeName, "Th\xE8me", QStringLiteral(u"Thème") },
        { TextBox::Author, "Zo\xEB", QStringLiteral(u"Zoë") },
    };
    for (const auto& c : shownCases) {
        SCOPED_TRACE(controlName(c.box));
        rig.state().set({ c.box, c.held });
        EXPECT_EQ(rig.widget<QLineEdit>(c.box)->text(), c.shown);
        // Typed through the input method, as characters of any script are.
        QLineEdit* edit = rig.widget<QLineEdit>(c.box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QInputMethodEvent typed;
        typed.setCommitString(c.shown);
        QApplication::sendEvent(edit, &typed);
        EXPECT_EQ(heldBytes(rig.state(), c.box), c.held) << "typed back";
    }
    const std::filesystem::path notUtf8 = "/caf\xE9/\xFF.bmp";
    rig.state().setFileName(TextBox::SkinFile, notUtf8);
    QLineEdit* skin = rig.widget<QLineEdit>(TextBox::SkinFile);
    skin->end(false);
    QTest::keyClick(skin, Qt::Key_Backspace);
    QTest::keyClicks(skin, QStringLiteral("p"));
    EXPECT_EQ(rig.state().fileName(TextBox::SkinFile).native(), "/caf\xE9/\xFF.bmp")
        << "edited, the other bytes stay";
}

// The theme's texts are Windows-1252 in the file. Letters the code page lacks, typed into the
// name, the author or the description, stay in their boxes; Save and Save As first name them and
// ask, and write "?" for them only on Yes; No writes nothing and keeps the edits unsaved. Texts
// the code page holds are saved without a question.
TEST(EditorProgram, SavingTheThemesTextsAsksFirstWhenTheFileCannotKeepTheirLetters)
{
    const QString dusk = QStringLiteral(u"Dusk 夕暮れ");
    const struct {
        const char* what;
        QString name, author, description;
        std::u32string letters; // asked about; none: no question
        const char* savedName;
        const char* savedAuthor;
    } texts[] = {
        { "plain", QStringLiteral("Dusk"), QStringLiteral("Ann"), QStringLiteral("Evening"), U"", "Dusk",
            "Ann" },
        { "Windows-1252 letters", QStringLiteral(u"Crème"), QStringLiteral(u"Zoë"), QStringLiteral(u"Thé"),
            U"", "Cr\xE8me", "Zo\xEB" },
        { "Japanese name", dusk, QStringLiteral("Ann"), QStringLiteral("Evening"), U"\u5915\u66AE\u308C",
            "Dusk ???", "Ann" },
        { "every text, each letter once", dusk, QStringLiteral(u"Анна"), QStringLiteral(u"夕焼け\nSunset"),
            U"\u5915\u66AE\u308C\u0410\u043D\u0430\u713C\u3051", "Dusk ???", "????" },
    };
    for (const auto& t : texts) {
        for (const bool saveAs : { true, false }) {
            for (const MessageAnswer answer : { MessageAnswer::Yes, MessageAnswer::No }) {
                if (t.letters.empty() && answer == MessageAnswer::No)
                    continue;
                SCOPED_TRACE(std::string(t.what) + (saveAs ? ", Save As" : ", Save")
                    + (answer == MessageAnswer::Yes ? ", Yes" : ", No"));
                ProgramRig rig;
                rig.program->openEditor();
                const std::filesystem::path file = rig.programDir / "dusk.kvx";
                if (!saveAs) {
                    rig.programDir.write("dusk.kvx", "old bytes");
                    rig.state().files().CurrentFile = file;
                }
                // Typed through the input method, as letters of any script are.
                const auto type = [&rig](TextBox box, const QString& text) {
                    QWidget* edit = rig.widget<QWidget>(box);
                    edit->setFocus();
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(edit, Qt::Key_Delete);
                    QInputMethodEvent typed;
                    typed.setCommitString(text);
                    QApplication::sendEvent(edit, &typed);
                };
                type(TextBox::ThemeName, t.name);
                type(TextBox::Author, t.author);
                type(TextBox::Description, t.description);
                EXPECT_EQ(rig.widget<QLineEdit>(TextBox::ThemeName)->text(), t.name)
                    << "the box keeps its letters";
                EXPECT_EQ(rig.widget<QPlainTextEdit>(TextBox::Description)->toPlainText(), t.description);
                EXPECT_EQ(rig.state().text(TextBox::ThemeName), t.savedName);

                rig.dialogs.messageAnswers.push_back(answer);
                rig.dialogs.fileAnswers.push_back(file);
                rig.trigger(saveAs ? MenuEntry::SaveAs : MenuEntry::SaveTheme);

                const bool asked = !t.letters.empty();
                ASSERT_EQ(rig.dialogs.calls.empty(), !asked && !saveAs);
                if (asked) {
                    const DialogCall& question = rig.dialogs.calls.front();
                    EXPECT_EQ(question.kind, "message");
                    EXPECT_EQ(question.message,
                        kLostLettersQuestion + TextWithNames::letters(t.letters) + kLostLettersQuestionEnd);
                    EXPECT_EQ(question.title, "Caution");
                    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
                    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
                }
                const bool written = answer == MessageAnswer::Yes;
                // No file dialog once the question is answered No.
                EXPECT_EQ(rig.dialogs.calls.size(), size_t(asked) + size_t(saveAs && written));
                const std::string bytes = readFile(file);
                if (written) {
                    EXPECT_NE(bytes.find("\r\nname=" + std::string(t.savedName) + "\r\n"), std::string::npos)
                        << bytes;
                    EXPECT_NE(bytes.find("\r\ndeveloper=" + std::string(t.savedAuthor) + "\r\n"),
                        std::string::npos);
                    EXPECT_FALSE(rig.state().Changed());
                    EXPECT_EQ(rig.state().files().CurrentFile, file);
                } else {
                    EXPECT_EQ(bytes, saveAs ? "" : "old bytes") << "nothing written";
                    EXPECT_FALSE(saveAs && std::filesystem::exists(file));
                    EXPECT_TRUE(rig.state().Changed());
                }
            }
        }
    }
}

// A name typed without an extension is saved as a theme file, which the Theme page lists; a name
// with an extension of its own keeps it.
TEST(EditorProgram, SaveAsAddsTheThemeExtensionToANameWithoutOne)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        { "dusk", "dusk.kvx" },
        { "dusk.kvx", "dusk.kvx" },
        { "dusk.KVX", "dusk.KVX" },
        { "dusk.theme", "dusk.theme" },
        { "\xE5\xA4\x95\xE6\x9A\xAE\xE3\x82\x8C", "\xE5\xA4\x95\xE6\x9A\xAE\xE3\x82\x8C.kvx" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgramRig rig;
        rig.program->openEditor();
        rig.dialogs.fileAnswers.push_back(rig.programDir / c.typed);
        rig.trigger(MenuEntry::SaveAs);
        EXPECT_EQ(rig.state().files().CurrentFile, (rig.programDir / c.saved).native());
        EXPECT_TRUE(std::filesystem::is_regular_file(rig.programDir / c.saved));
        EXPECT_FALSE(rig.state().Changed());
    }
}

// A theme file named on the command line (the menu entry's "%f" of a file manager's "Open With")
// is loaded once the editor opens, as Load loads the file its dialog chose.
TEST(EditorProgram, TheThemeFileItIsStartedWithLoadsWhenTheEditorOpens)
{
    ProgramRig rig;
    const auto theme = copyDefaultTheme(rig.programDir.path());
    rig.program->start(Bytes(theme.string()));
    EXPECT_TRUE(rig.state().files().CurrentFile.empty()) << "loaded before the editor opened";
    QTest::keyClick(rig.program->splash(), Qt::Key_Space);
    EXPECT_TRUE(rig.window().isVisible());
    EXPECT_EQ(rig.state().files().CurrentFile.native(), theme.string());
    EXPECT_EQ(rig.state().text(TextBox::ThemeName), "Kalvon");
    EXPECT_TRUE(rig.dialogs.calls.empty());
}

TEST(EditorProgram, TheSplashOpensTheEditorOnceOnAClickOrAKey)
{
    ProgramRig rig;
    rig.program->start();
    SplashWindow* splash = rig.program->splash();
    ASSERT_TRUE(splash->isVisible());
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("lblCredits")), Qt::LeftButton);
    QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_TRUE(rig.window().isVisible());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(rig.sound.calls, std::vector<std::string>{ "InitSound 44100 8 1" });
    EXPECT_EQ(
        splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.0"));
}

TEST(EditorProgram, PagesSetTheWindowHeightAndStopThePreviewsTheyHide)
{
    ProgramRig rig;
    rig.program->openEditor();
    const int usual = rig.window().height();
    rig.showTab(2);
    EXPECT_EQ(rig.window().height() - usual, (7315 - 6475) / 15);
    EXPECT_TRUE(rig.window().action(MenuEntry::BG)->isChecked());

    rig.click(CheckBox::BG);
    rig.click(CheckBox::BGAni);
    rig.type(TextBox::BGNum, QStringLiteral("2"));
    rig.type(TextBox::BStart, QStringLiteral("bg1.bmp"));
    rig.click(Button::PreviewBG);
    EXPECT_TRUE(rig.state().timerEnabled(Timer::BGPreview));

    rig.window().action(MenuEntry::BLK)->trigger();
    EXPECT_EQ(rig.window().tabs()->currentIndex(), 3);
    EXPECT_FALSE(rig.state().timerEnabled(Timer::BGPreview));
    EXPECT_EQ(rig.window().height(), usual);
}

TEST(EditorProgram, TheAboutWindowIsOneWindowWithItsLink)
{
    ProgramRig rig;
    rig.program->openEditor();
    rig.trigger(MenuEntry::About);
    AboutWindow* about = rig.program->about();
    ASSERT_TRUE(about);
    rig.trigger(MenuEntry::About);
    EXPECT_EQ(rig.window().findChildren<AboutWindow*>().size(), 1);
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Kalvon Theme Maker"));
    emit about->findChild<QLabel*>(QStringLiteral("lblLink"))
        ->linkActivated(QStringLiteral("https://kalvon.example.org/"));
    EXPECT_EQ(rig.linksOpened, std::vector<QString>{ QStringLiteral("https://kalvon.example.org/") });
}
