/*
 * Passes Qt key and focus events to the game's keyboard state. Key events are taken only from the
 * one field object, focus loss only from that field, and window deactivation from any object this
 * filter watches.
 */
#include "window/fields/fieldkeyfilter.h"

#include "game/fieldkeyboard.h"
#include "window/widgets/virtualkeys.h"

#include <QEvent>
#include <QKeyEvent>

namespace kalvon {

FieldKeyFilter::FieldKeyFilter(FieldKeyboard& keyboard, QObject* field, QObject* parent)
    : QObject(parent)
    , m_keyboard(keyboard)
    , m_field(field)
{
}

bool FieldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const bool onField = watched == m_field;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!onField)
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = virtualKeyCode(*key);
        // keyEventUse decides from the event type, the auto-repeat flag and the code whether this
        // is a press, a release or nothing. Ignored events are still consumed below.
        switch (keyEventUse(event->type(), key->isAutoRepeat(), code)) {
        case KeyEventUse::KeyDown: m_keyboard.keyPressed(code); break;
        case KeyEventUse::KeyUp: m_keyboard.keyReleased(code); break;
        case KeyEventUse::Ignore: break;
        }
        // Consumed, so Tab does not move the focus away from the field.
        return true;
    }
    case QEvent::FocusOut:
        if (onField)
            m_keyboard.focusLost();
        break;
    // Held keys are released on deactivation whichever watched object reports it, not only the
    // field.
    case QEvent::WindowDeactivate: m_keyboard.focusLost(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kalvon
