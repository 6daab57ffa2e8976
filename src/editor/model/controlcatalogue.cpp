#include "editor/model/controlcatalogue.h"

#include <string>

namespace kalvon::editor {

Bytes controlName(Control control)
{
    const ControlRow& row = rowOf(control);
    if (row.elements == 0)
        return Bytes(row.name);
    return Bytes(row.name) + "(" + std::to_string(control.index() - row.control.index()) + ")";
}

namespace {

template <ControlHandle Handle> Control element(Control first, int offset)
{
    return static_cast<Handle>(first.index() + offset);
}

Control elementOf(Control first, int offset)
{
    switch (first.kind()) {
    case ControlKind::TextBox: return element<TextBox>(first, offset);
    case ControlKind::CheckBox: return element<CheckBox>(first, offset);
    case ControlKind::ComboBox: return element<ComboBox>(first, offset);
    case ControlKind::Frame: return element<Frame>(first, offset);
    case ControlKind::Button: return element<Button>(first, offset);
    case ControlKind::Page: return element<Page>(first, offset);
    case ControlKind::Picture: return element<Picture>(first, offset);
    case ControlKind::Swatch: return element<Swatch>(first, offset);
    case ControlKind::Timer: return element<Timer>(first, offset);
    case ControlKind::MenuEntry: return element<MenuEntry>(first, offset);
    case ControlKind::TabStrip: return element<TabStrip>(first, offset);
    }
    return first;
}

} // namespace

std::optional<Control> controlNamed(BytesView name)
{
    for (const ControlRow& row : controlRows()) {
        if (!name.starts_with(row.name))
            continue;
        const BytesView rest = name.substr(row.name.size());
        if (row.elements == 0) {
            if (rest.empty())
                return row.control;
            continue;
        }
        for (int i = 0; i < row.elements; ++i) {
            if (rest == "(" + std::to_string(i) + ")")
                return elementOf(row.control, i);
        }
    }
    return std::nullopt;
}

} // namespace kalvon::editor
