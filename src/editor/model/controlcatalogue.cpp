/*
 * Builds a control's widget name from its catalogue row, adding "(i)" for an element of a control
 * array.
 */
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

} // namespace kalvon::editor
