// The file-dialog filters: "desc|pattern|" texts become Qt filters that match either case; the
// texts of message and input boxes break their lines at CR LF, CR and LF and are never markup;
// an input box takes only the keys pressed while it is open; boxes abandoned as the program
// ends from outside close unanswered, and later ones are never shown.

#include "common/dialogs.h"
#include "platform/ui/qtdialogs.h"
#include "support/scratchfolder.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kalvon;
using kalvon::testing::readFile;
using kalvon::testing::ScratchFolder;

TEST(FileFilter, SplitsDescriptionsAndPatterns)
{
    const auto filters = parseFileFilter("Kalvon Themes|*.kvx;*.tnp|All Files|*.*|");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Kalvon Themes");
    EXPECT_EQ(filters[0].patterns, (std::vector<Bytes>{ "*.kvx", "*.tnp" }));
    EXPECT_EQ(filters[1].patterns, (std::vector<Bytes>{ "*.*" }));
}

TEST(FileFilter, ToleratesMissingTrailingBarAndOddCount)
{
    EXPECT_EQ(parseFileFilter("Text|*.txt").size(), 1u);
    EXPECT_TRUE(parseFileFilter("lonely").empty());
    EXPECT_TRUE(parseFileFilter("").empty());
}

TEST(FileFilter, QtFilterMatchesBothCases)
{
    EXPECT_EQ(QtDialogs::qtNameFilter("Themes|*.kvx;*.TNP|"),
        QStringLiteral("Themes (*.[kK][vV][xX] *.[tT][nN][pP])"));
    EXPECT_EQ(QtDialogs::qtNameFilter("A|*.a|B|*.*|"), QStringLiteral("A (*.[aA]);;B (*.*)"));
}

TEST(BoxText, BreaksLinesAtCrLfLoneCrAndLoneLf)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Error while opening music file! \r\nFilename: a.ogg",
            "Error while opening music file! \nFilename: a.ogg" },
        { "Congratulations, you are ranked #1\rEnter your name",
            "Congratulations, you are ranked #1\nEnter your name" },
        { "one\ntwo", "one\ntwo" },
        { "one\r\r\ntwo\n\rthree", "one\n\ntwo\n\nthree" },
        { "<b>Ann</b>", "<b>Ann</b>" },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(QtDialogs::boxText(TextWithNames::words(text)), QString::fromLatin1(shown)) << text;
}

TEST(BoxText, MessageAndInputBoxesShowTheirLinesAsPlainText)
{
    QWidget parent;
    QtDialogs qtDialogs(&parent, QStringLiteral("Kalvon"));
    Dialogs& dialogs = qtDialogs;
    QStringList shown;
    // Reads the box that is open, then answers it.
    const auto answerOpenBox = [&shown] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains(QLatin1Char('#')) || label->text().contains(QLatin1Char('!'))) {
                shown << label->text();
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
        if (auto* input = qobject_cast<QInputDialog*>(box))
            input->setTextValue(QStringLiteral("Ann"));
        QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
    };

    QTimer::singleShot(0, answerOpenBox);
    dialogs.messageBox("Could not load!\r\n<i>theme.kvx</i>", "Error", MessageIcon::Critical);
    QTimer::singleShot(0, answerOpenBox);
    EXPECT_EQ(dialogs.inputBox("Congratulations, you are ranked #1\rEnter your name"), Bytes("Ann"));

    EXPECT_EQ(shown,
        (QStringList{ QStringLiteral("Could not load!\n<i>theme.kvx</i>"),
            QStringLiteral("Congratulations, you are ranked #1\nEnter your name") }));
}

// A key already held when the input box opens (Drop at the end of a game) repeats into it: the
// repeats neither type nor answer the box. Keys pressed while it is open type and repeat, a held
// key released and pressed again types too.
TEST(InputBox, KeysHeldFromBeforeItOpenedDoNotTypeIntoIt)
{
    QWidget parent;
    QtDialogs qtDialogs(&parent, QStringLiteral("Kalvon"));
    Dialogs& dialogs = qtDialogs;
    QString typedWhileOpen;
    QTimer::singleShot(0, [&typedWhileOpen] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* line = box->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        const auto key = [line](bool press, Qt::Key code, const char* text, bool repeat) {
            QTest::simulateEvent(line, press, code, Qt::NoModifier, QString::fromLatin1(text), repeat);
        };
        for (int i = 0; i < 3; ++i) {
            key(true, Qt::Key_Space, " ", true);
            key(true, Qt::Key_Return, "\r", true);
        }
        key(true, Qt::Key_A, "a", false);
        key(true, Qt::Key_A, "a", true);
        key(false, Qt::Key_A, "a", false);
        key(false, Qt::Key_Space, " ", false);
        key(true, Qt::Key_Space, " ", false);
        key(true, Qt::Key_Space, " ", true);
        key(true, Qt::Key_B, "b", false);
        typedWhileOpen = line->text();
        EXPECT_TRUE(box->isVisible()) << "the held Enter's repeats did not answer the box";
        QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
    });
    EXPECT_EQ(dialogs.inputBox("Congratulations, you are ranked #1\rEnter your name"), Bytes("aa  b"));
    EXPECT_EQ(typedWhileOpen, QStringLiteral("aa  b"));
}

// The program ends from outside while a box of any kind is open: the box closes unanswered, and
// a box asked after that is answered so at once, never shown.
TEST(AbandonedBoxes, AnOpenBoxClosesUnansweredAndLaterOnesAreNeverShown)
{
    const struct {
        const char* kind;
        std::function<bool(Dialogs&)> unanswered;
    } boxes[] = {
        { "message",
            [](Dialogs& d) {
                return d.messageBox("Convert?", "Convert File?", MessageIcon::None, MessageButtons::YesNo)
                    == MessageAnswer::Cancel;
            } },
        { "input", [](Dialogs& d) { return !d.inputBox("Enter your name", {}, "Ann"); } },
        { "open",
            [](Dialogs& d) {
                return !d.openFile({ "Open", "All|*.*|", {}, {} });
            } },
        { "save",
            [](Dialogs& d) {
                return !d.saveFile({ "Save", "All|*.*|", {}, "chat.txt" });
            } },
        { "colour", [](Dialogs& d) { return !d.chooseColor(0x336699); } },
        { "font", [](Dialogs& d) { return !d.chooseFont({ "DejaVu Sans" }); } },
    };
    // A box that stays open is closed after a generous bound, and the test fails.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->done(QDialog::Rejected);
    });
    watchdog.start(30000);
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.kind);
        QWidget parent;
        QtDialogs qtDialogs(&parent, QStringLiteral("Kalvon"));
        Dialogs& dialogs = qtDialogs;
        QPointer<QWidget> open;
        bool hiddenAtOnce = false;
        QTimer::singleShot(0, [&] {
            open = QApplication::activeModalWidget();
            dialogs.abandonBoxes();
            hiddenAtOnce = open && !open->isVisible();
        });
        EXPECT_TRUE(box.unanswered(dialogs));
        EXPECT_TRUE(hiddenAtOnce) << "the box was open and closed";

        // Any box that shows from now on is answered by this timer and counted.
        int shown = 0;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&shown] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++shown;
                modal->accept();
            }
        });
        answerer.start(0);
        EXPECT_TRUE(box.unanswered(dialogs));
        answerer.stop();
        EXPECT_EQ(shown, 0);
    }
}

// A standard dialog may open a box of its own: the save dialog asks before it replaces a file.
// An end from outside while that question is open closes it and the dialog under it, and the
// save is cancelled.
TEST(AbandonedBoxes, ABoxAStandardDialogOpenedInsideItselfClosesToo)
{
    ScratchFolder folder;
    const std::filesystem::path existing = folder.write("old.bmp", "BM");
    QWidget parent;
    QtDialogs dialogs(&parent, QStringLiteral("Kalvon"));
    // The dialog is told to accept its proposed name, which exists: it asks whether to replace it.
    QPointer<QWidget> fileDialog;
    QPointer<QWidget> question; // gone once the dialog that asked it returns
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!fileDialog && qobject_cast<QFileDialog*>(modal)) {
            fileDialog = modal;
            QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
        } else if (fileDialog && !question && qobject_cast<QMessageBox*>(modal)) {
            question = modal;
            asked = true;
            dialogs.abandonBoxes();
        }
    });
    poll.start(10);
    // A box that stays open is closed after a generous bound, and the test fails.
    bool stayedOpen = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&stayedOpen] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            stayedOpen = true;
            modal->done(QDialog::Rejected);
        }
    });
    watchdog.start(30000);
    EXPECT_EQ(dialogs.saveFile({ "Save Skin File", "Bitmap (*.BMP)|*.BMP|", folder.path(), existing }),
        std::nullopt);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(asked) << "the replace question was asked";
    EXPECT_FALSE(question && question->isVisible());
    EXPECT_EQ(readFile(existing), "BM");
}

// An error box shown without waiting closes when the program ends from outside, and its end is
// told; one asked after that is never shown, and told closed at once.
TEST(AbandonedBoxes, ABoxShownWithoutWaitingClosesAndLaterOnesAreNeverShown)
{
    QWidget parent;
    QtDialogs dialogs(&parent, QStringLiteral("Kalvon"));
    int closed = 0;
    dialogs.showWithoutWaiting(
        "*** Disconnected from server.", "Error", MessageIcon::Critical, [&] { ++closed; });
    QPointer<QWidget> box = QApplication::activeModalWidget();
    ASSERT_TRUE(qobject_cast<QMessageBox*>(box));
    EXPECT_EQ(closed, 0) << "the caller went on while it shows";
    dialogs.abandonBoxes();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 30000));
    EXPECT_FALSE(box && box->isVisible());
    dialogs.showWithoutWaiting("Room full", "Error", MessageIcon::Critical, [&] { ++closed; });
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
