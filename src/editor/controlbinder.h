#pragma once
// Binds the editing window's widgets to the model by the controls' handles. The model owns every
// value: an edit by the user goes to the model (which runs the control's handler), and every
// change the model reports is mirrored into the widgets with their signals quiet, so a value
// set by the program never reaches the model a second time.

#include "common/bytes.h"
#include "editor/model/boxkinds.h"

#include <QPointer>
#include <QString>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kalvon::editor {

class EditorState;

class ControlBinder {
public:
    explicit ControlBinder(EditorState& state);
    ~ControlBinder();
    ControlBinder(const ControlBinder&) = delete;
    ControlBinder& operator=(const ControlBinder&) = delete;

    // A box of words or of names, each shown and kept as its kind is (boxkinds.h).
    QLineEdit* lineEdit(TextBox box, QWidget* parent);
    // A multi-line box of words; its lines are kept in the model with CR LF between them.
    QPlainTextEdit* textArea(WordBox box, QWidget* parent);
    QCheckBox* checkBox(CheckBox box, const QString& caption, QWidget* parent);
    // A list filled with the model's entries of `list`.
    QComboBox* comboBox(ComboBox list, QWidget* parent);
    // The colour swatch `index`, beside its colour box.
    QWidget* swatch(int index, QWidget* parent);
    // `widget` follows the model's Enabled or Visible flag of `element`.
    void followEnabled(Control element, QWidget* widget);
    void followVisible(Control element, QWidget* widget);

private:
    enum class Role { Text, TextArea, Check, List, Swatch, Enabled, Visible };
    struct Binding {
        Role role;
        QPointer<QWidget> widget;
    };

    void bind(Control control, Role role, QWidget* widget);
    void modelChanged(Control control);
    void show(Control control, const Binding& binding);

    EditorState& m_state;
    int m_listener;
    std::multimap<Control, Binding> m_bindings;
};

// Line breaks as the model keeps them (CR LF) and as a text widget shows them (LF).
Bytes toModelLines(BytesView text);
Bytes toWidgetLines(BytesView text);

} // namespace kalvon::editor
