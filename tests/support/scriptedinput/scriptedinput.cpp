// A scripted keyboard for tests that run a real program in a child process: a Qt input plug-in
// (loaded by Qt itself through QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS, so the program under
// test has no hook of its own) that presses keys as a user would, once the program shows what
// the script waits for, and tells the test how far it got on its standard output.
//
// The script is the text after the plug-in's key, steps separated by "|":
//   shown NAME   wait for a visible window whose object or class name is NAME; keys go to it
//                when nothing has the focus
//   focus NAME   wait until the widget with the keyboard focus is named NAME
//   key KEY      press and release KEY (a QKeySequence text such as "F2" or "Space")
//   click NAME   wait for a visible widget whose object name is NAME, then click its middle
//                with the left mouse button
//   title TEXT   wait until a visible window's title contains TEXT
//   label TEXT   wait until a visible label shows TEXT
//   hidden NAME  wait until no window whose object or class name is NAME is visible
//   say TEXT     print TEXT and a line end
//   closeboxes   from now on, every message box is printed ("box: " and its text, each line end
//                shown as " | ") and accepted once it shows; an input box (a name asked) is
//                printed ("asks: " and its prompt) and left open for an "answer" command
//   listen       from now on, lines on standard input are commands, run from the event loop as
//                they come: "ping N" prints "pong N" at once (a round trip through the
//                program's event loop), "key KEY" presses KEY, "answer TEXT" gives the input
//                box open now TEXT and accepts it
//   keysto NAME  the keys of "key" commands go to the visible widget whose object name is NAME
//                (wherever the focus is: a box closed under the platform's offscreen windows
//                leaves the focus nowhere)
// A key or click is delivered from the event loop after its step, and the next step waits for the
// next poll: one that opens a modal dialog (a file dialog, a message box) runs that dialog's own
// event loop, in which the script goes on, so it can drive the dialog too.
// Example: QT_QPA_GENERIC_PLUGINS="kalvonscriptedinput:focus picField(1)|key F2|say started"

#include <QApplication>
#include <QGenericPlugin>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

class ScriptedInput final : public QObject {
public:
    explicit ScriptedInput(const QString& script)
        : m_steps(script.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    {
        // Polled: the program's windows come and go in its own time.
        connect(&m_timer, &QTimer::timeout, this, &ScriptedInput::advance);
        m_timer.start(20);
    }

private:
    void advance()
    {
        while (m_next < m_steps.size()) {
            const QString step = m_steps.at(m_next).trimmed();
            const qsizetype space = step.indexOf(QLatin1Char(' '));
            const QString verb = step.left(space);
            const QString argument = space < 0 ? QString() : step.mid(space + 1);
            if (!run(verb, argument))
                return;
            ++m_next;
            if (verb == QLatin1String("key") || verb == QLatin1String("click"))
                return;
        }
        m_timer.stop();
    }

    // False while the step waits for the program.
    bool run(const QString& verb, const QString& argument)
    {
        if (verb == QLatin1String("shown")) {
            m_target = shownWindow(argument);
            return m_target != nullptr;
        }
        if (verb == QLatin1String("hidden"))
            return shownWindow(argument) == nullptr;
        if (verb == QLatin1String("focus")) {
            const QWidget* focus = QApplication::focusWidget();
            return focus && focus->objectName() == argument;
        }
        if (verb == QLatin1String("key")) {
            QPointer<QWidget> target
                = QApplication::focusWidget() ? QApplication::focusWidget() : m_target.data();
            if (!target)
                return false;
            const QKeyCombination key = QKeySequence::fromString(argument)[0];
            deliver([target = QPointer<QWidget>(target), key] {
                if (target)
                    QTest::keyClick(target, key.key(), key.keyboardModifiers());
            });
            return true;
        }
        if (verb == QLatin1String("click")) {
            QWidget* widget = visibleWidget(argument);
            if (!widget)
                return false;
            deliver([widget = QPointer<QWidget>(widget)] {
                if (widget)
                    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            });
            return true;
        }
        if (verb == QLatin1String("title")) {
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowTitle().contains(argument))
                    return true;
            }
            return false;
        }
        if (verb == QLatin1String("label")) {
            for (const QWidget* widget : QApplication::allWidgets()) {
                const auto* label = qobject_cast<const QLabel*>(widget);
                if (label && label->isVisible() && label->text() == argument)
                    return true;
            }
            return false;
        }
        if (verb == QLatin1String("say")) {
            say(argument);
            return true;
        }
        if (verb == QLatin1String("closeboxes")) {
            qApp->installEventFilter(this);
            return true;
        }
        if (verb == QLatin1String("keysto")) {
            m_keysTo = argument;
            return true;
        }
        if (verb == QLatin1String("listen")) {
            m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(m_input, &QSocketNotifier::activated, this, &ScriptedInput::readCommands);
            return true;
        }
        std::fprintf(stderr, "scripted input: unknown step \"%s\"\n", qPrintable(verb));
        m_next = m_steps.size();
        return true;
    }

    static void say(const QString& line)
    {
        std::printf("%s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* asking = qobject_cast<QInputDialog*>(watched);
        if (asking && event->type() == QEvent::Show && !m_boxesSeen.contains(asking)) {
            m_boxesSeen.append(asking);
            say(QStringLiteral("asks: ") + oneLine(asking->labelText()));
            return false;
        }
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show && !m_boxesSeen.contains(box)) {
            m_boxesSeen.append(box);
            say(QStringLiteral("box: ") + oneLine(box->text()));
            QPointer<QMessageBox> shown(box);
            deliver([shown] {
                if (shown)
                    shown->accept();
            });
        }
        return false;
    }

    // A box's text on one line: each line end shown as " | ".
    static QString oneLine(QString text)
    {
        return text.replace(QLatin1String("\r\n"), QLatin1String(" | "))
            .replace(QLatin1Char('\n'), QLatin1String(" | "));
    }

    void readCommands()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_input->setEnabled(false);
            return;
        }
        m_pending.append(buffer, int(got));
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            const QString command = QString::fromLocal8Bit(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            if (command.startsWith(QLatin1String("ping "))) {
                say(QStringLiteral("pong ") + command.mid(5));
            } else if (command.startsWith(QLatin1String("key "))) {
                const QKeyCombination key = QKeySequence::fromString(command.mid(4))[0];
                deliver([this, key] {
                    QWidget* target
                        = QApplication::focusWidget() ? QApplication::focusWidget() : m_target.data();
                    if (!m_keysTo.isEmpty())
                        target = visibleWidget(m_keysTo);
                    if (target)
                        QTest::keyClick(target, key.key(), key.keyboardModifiers());
                });
            } else if (command.startsWith(QLatin1String("answer "))) {
                const QString text = command.mid(7);
                deliver([text] {
                    for (QWidget* window : QApplication::topLevelWidgets()) {
                        auto* asking = qobject_cast<QInputDialog*>(window);
                        if (asking && asking->isVisible()) {
                            asking->setTextValue(text);
                            asking->accept();
                        }
                    }
                });
            }
        }
    }

    // Runs `input` from the event loop, outside the poll: the poll timer is not run again while
    // its own handler runs, so a modal dialog opened inside a step would stop the script.
    void deliver(std::function<void()> input) { QTimer::singleShot(0, this, std::move(input)); }

    static QWidget* visibleWidget(const QString& name)
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    static QWidget* shownWindow(const QString& name)
    {
        const QByteArray className = name.toLatin1();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()
                && (window->objectName() == name || window->inherits(className.constData())))
                return window;
        }
        return nullptr;
    }

    QStringList m_steps;
    qsizetype m_next = 0;
    QPointer<QWidget> m_target;
    QTimer m_timer;
    QSocketNotifier* m_input = nullptr;
    QString m_keysTo;
    QByteArray m_pending;
    QList<QPointer<QDialog>> m_boxesSeen;
};

} // namespace

class ScriptedInputPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "scriptedinput.json")
public:
    QObject* create(const QString& key, const QString& script) override
    {
        if (key.compare(QLatin1String("kalvonscriptedinput"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new ScriptedInput(script);
    }
};

#include "scriptedinput.moc"
