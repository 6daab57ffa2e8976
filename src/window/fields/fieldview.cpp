/*
 * Field picture that takes strong focus and reports each time it gains it.
 */
#include "window/fields/fieldview.h"

namespace kalvon {

FieldView::FieldView(QWidget* parent)
    : PictureView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool FieldView::focusNextPrevChild(bool)
{
    // Refusing traversal keeps Tab on the field.
    return false;
}

void FieldView::focusInEvent(QFocusEvent* event)
{
    PictureView::focusInEvent(event);
    emit focusGained();
}

} // namespace kalvon
