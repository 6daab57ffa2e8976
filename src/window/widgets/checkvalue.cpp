/*
 * Shows a stored option value on a check box without emitting its signals, and turns a click into
 * a plain 0 or 1, ending the greyed third state.
 */
#include "window/widgets/checkvalue.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace kalvon {

void showCheckValue(QCheckBox& box, int16_t value)
{
    const QSignalBlocker quiet(&box);
    box.setTristate(value == 2);
    // 2 shows as partly checked, 1 as checked, and any other value as clear.
    box.setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

int16_t clickedCheckValue(QCheckBox& box, bool checked)
{
    // After this, the box only toggles between set and clear.
    box.setTristate(false);
    return checked ? 1 : 0;
}

} // namespace kalvon
