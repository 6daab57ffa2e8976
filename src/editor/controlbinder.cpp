/*
 * Connects widgets and EditorState both ways. Each factory creates a widget, connects its user
 * signal to a model setter, and records it under its control in a multimap, so one control may
 * have several bindings. The constructor registers modelChanged as a state listener, so each
 * reported change redraws every binding of that control through show, with the widget's signals
 * blocked. bind shows the model's value at once, so a new widget starts in step.
 */
#include "editor/controlbinder.h"

#include "common/overloaded.h"
#include "editor/model/boxkinds.h"
#include "editor/model/controls.h"
#include "editor/model/editorstate.h"
#include "platform/qtext.h"
#include "platform/surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <variant>

namespace kalvon::editor {

// The listener captures this; the stored handle lets the destructor unregister it, so the model
// never calls a destroyed binder.
ControlBinder::ControlBinder(EditorState& state)
    : m_state(state)
    , m_listener(state.addListener([this](Control control) { modelChanged(control); }))
{
}

ControlBinder::~ControlBinder()
{
    m_state.removeListener(m_listener);
}

void ControlBinder::bind(Control control, Role role, QWidget* widget)
{
    // Tests and tools find a control by its name.
    if (widget->objectName().isEmpty())
        widget->setObjectName(toQString(controlName(control)));
    // A multimap never replaces, so several widgets or roles under one control all stay bound.
    const auto entry = m_bindings.emplace(control, Binding{ role, widget });
    show(control, entry->second);
}

namespace {

// A box's text as its widget shows it, and what the user typed as the model keeps it: a file
// name as the system spells it, any other text in Windows-1252 (a theme's text as typed while the
// code page lacks some of its letters).
QString shownBoxText(const EditorState& state, TextBox box)
{
    return std::visit(Overloaded{ [&](NameBox name) { return pathToQString(state.fileName(name)); },
                          [&](WordBox words) {
                              // Text the model holds as typed is shown as is; otherwise the
                              // model's text goes through toQString.
                              if (const std::optional<std::string> typed = state.typedText(words))
                                  return QString::fromStdString(*typed);
                              return toQString(state.text(words));
                          } },
        typedBox(box));
}

void typedBoxText(EditorState& state, TextBox box, const QString& text)
{
    std::visit(Overloaded{ [&](NameBox name) { state.setFileName(name, pathFromQString(text)); },
                   [&](WordBox words) { state.setTypedText(words, text.toStdString()); } },
        typedBox(box));
}

} // namespace

QLineEdit* ControlBinder::lineEdit(TextBox box, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // textEdited fires only for the user's edits, not for setText, so show never feeds back here.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
        [this, box](const QString& text) { typedBoxText(m_state, box, text); });
    bind(box, Role::Text, edit);
    return edit;
}

QPlainTextEdit* ControlBinder::textArea(WordBox box, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    // textChanged also fires on setPlainText; the QSignalBlocker in show keeps that from reaching
    // the model.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
        [this, edit, box] { m_state.setTypedText(box, toModelLines(edit->toPlainText().toStdString())); });
    bind(box.box(), Role::TextArea, edit);
    return edit;
}

QCheckBox* ControlBinder::checkBox(CheckBox box, const QString& caption, QWidget* parent)
{
    auto* check = new QCheckBox(caption, parent);
    // A click sets a clear or grey box and clears a set one; the model decides what shows.
    QObject::connect(check, &QCheckBox::clicked, check,
        [this, box] { m_state.setValue(box, m_state.value(box) == 1 ? 0 : 1); });
    bind(box, Role::Check, check);
    return check;
}

QComboBox* ControlBinder::comboBox(ComboBox list, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    for (std::string_view entry : listEntries(list))
        combo->addItem(toQString(entry));
    QObject::connect(
        combo, &QComboBox::activated, combo, [this, list](int index) { m_state.setListIndex(list, index); });
    bind(list, Role::List, combo);
    return combo;
}

QWidget* ControlBinder::swatch(int index, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    // index must lie within kColorSwatches; its entry is the control bound.
    bind(kColorSwatches[index], Role::Swatch, frame);
    return frame;
}

void ControlBinder::followEnabled(Control element, QWidget* widget)
{
    bind(element, Role::Enabled, widget);
}

void ControlBinder::followVisible(Control element, QWidget* widget)
{
    bind(element, Role::Visible, widget);
}

void ControlBinder::modelChanged(Control control)
{
    // Refreshes every widget bound to the control; a control with no bindings does nothing.
    const auto range = m_bindings.equal_range(control);
    for (auto it = range.first; it != range.second; ++it)
        show(control, it->second);
}

void ControlBinder::show(Control control, const Binding& binding)
{
    QWidget* widget = binding.widget;
    // QPointer becomes null once the widget is destroyed, so that binding is skipped.
    if (!widget)
        return;
    const QSignalBlocker quiet(widget);
    switch (binding.role) {
    case Role::Text: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const TextBox box = control.as<TextBox>();
        const QString text = shownBoxText(m_state, box);
        // Setting only on a difference keeps the cursor while the user types, since the model
        // echoes each edit back.
        if (edit->text() != text)
            edit->setText(text);
        return;
    }
    case Role::TextArea: {
        auto* edit = static_cast<QPlainTextEdit*>(widget);
        const WordBox box = wordBox(control.as<TextBox>());
        const std::optional<std::string> typed = m_state.typedText(box);
        const QString text = typed ? QString::fromStdString(toWidgetLines(*typed))
                                   : toQString(toWidgetLines(m_state.text(box)));
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        return;
    }
    case Role::Check: {
        auto* box = static_cast<QCheckBox*>(widget);
        const int value = m_state.value(control.as<CheckBox>());
        // Tri-state is on only while the value is 2, so Qt shows grey only when the model says so.
        box->setTristate(value == 2);
        box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
        return;
    }
    case Role::List:
        static_cast<QComboBox*>(widget)->setCurrentIndex(m_state.listIndex(control.as<ComboBox>()));
        return;
    case Role::Swatch: {
        // value() throws for a control outside kColorSwatches; only swatch binds this role.
        const int index = kColorSwatches.indexOf(control).value();
        QPalette palette = widget->palette();
        // The Window colour is what autoFillBackground paints.
        palette.setColor(QPalette::Window, QColor::fromRgb(rgbFromColorRef(m_state.swatchColor(index))));
        widget->setPalette(palette);
        return;
    }
    case Role::Enabled: widget->setEnabled(m_state.enabled(control)); return;
    case Role::Visible: widget->setVisible(m_state.visible(control)); return;
    }
}

// Turns every line break into CR LF: a CR LF pair counts as one break, and a lone CR or LF as one
// each. Example: "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd".
Bytes toModelLines(BytesView text)
{
    Bytes out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the CR of a pair; the LF after it writes the single CR LF.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

// The reverse: a CR LF pair and a lone CR both become LF. Example: "a\r\nb\rc" becomes "a\nb\nc".
Bytes toWidgetLines(BytesView text)
{
    Bytes out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

} // namespace kalvon::editor
