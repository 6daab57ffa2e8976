/*
 * Maps a Qt key event to a Windows virtual-key code and decides whether the event counts as a key
 * down, a key up or nothing. virtualKeyCode(event) passes the native scan code only on evdev
 * platforms and hands it, with the key and modifiers, to the other overload. That overload tries
 * the keypad first, then the scan-code table, then the letter, digit and F-key ranges, then the
 * main table. keyEventUse then filters auto-repeat by the code that results.
 */
#include "window/widgets/virtualkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>
#include <utility>

namespace kalvon {

namespace {

struct KeyCode {
    int qtKey;
    int vk;
};

// Keys off the keypad. Shifted symbols of a US layout give the code of their unshifted key.
constexpr KeyCode kMainKeys[] = {
    // editing and control keys
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Tab, 9 },
    { Qt::Key_Backtab, 9 },
    { Qt::Key_Clear, 12 },
    { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },
    { Qt::Key_Pause, 19 },
    { Qt::Key_CapsLock, 20 },
    { Qt::Key_Escape, 27 },
    { Qt::Key_Space, 32 },
    { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },
    { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },
    { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },
    { Qt::Key_Down, 40 },
    { Qt::Key_Print, 44 },
    { Qt::Key_Insert, 45 },
    { Qt::Key_Delete, 46 },
    { Qt::Key_Help, 47 },
    { Qt::Key_Menu, 93 },
    { Qt::Key_NumLock, 144 },
    { Qt::Key_ScrollLock, 145 },
    // modifiers alone
    { Qt::Key_Shift, 16 },
    { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 18 },
    { Qt::Key_AltGr, 18 },
    { Qt::Key_Meta, 91 },
    { Qt::Key_Super_L, 91 },
    { Qt::Key_Super_R, 92 },
    // shifted digits
    { Qt::Key_ParenRight, '0' },
    { Qt::Key_Exclam, '1' },
    { Qt::Key_At, '2' },
    { Qt::Key_NumberSign, '3' },
    { Qt::Key_Dollar, '4' },
    { Qt::Key_Percent, '5' },
    { Qt::Key_AsciiCircum, '6' },
    { Qt::Key_Ampersand, '7' },
    { Qt::Key_Asterisk, '8' },
    { Qt::Key_ParenLeft, '9' },
    // OEM punctuation, plain and shifted
    { Qt::Key_Semicolon, 186 },
    { Qt::Key_Colon, 186 },
    { Qt::Key_Equal, 187 },
    { Qt::Key_Plus, 187 },
    { Qt::Key_Comma, 188 },
    { Qt::Key_Less, 188 },
    { Qt::Key_Minus, 189 },
    { Qt::Key_Underscore, 189 },
    { Qt::Key_Period, 190 },
    { Qt::Key_Greater, 190 },
    { Qt::Key_Slash, 191 },
    { Qt::Key_Question, 191 },
    { Qt::Key_QuoteLeft, 192 },
    { Qt::Key_AsciiTilde, 192 },
    { Qt::Key_BracketLeft, 219 },
    { Qt::Key_BraceLeft, 219 },
    { Qt::Key_Backslash, 220 },
    { Qt::Key_Bar, 220 },
    { Qt::Key_BracketRight, 221 },
    { Qt::Key_BraceRight, 221 },
    { Qt::Key_Apostrophe, 222 },
    { Qt::Key_QuoteDbl, 222 },
};

// Keypad keys with NumLock on (without it they arrive as the editing keys above).
constexpr KeyCode kKeypadKeys[] = {
    { Qt::Key_Asterisk, 106 },
    { Qt::Key_Plus, 107 },
    { Qt::Key_Minus, 109 },
    { Qt::Key_Period, 110 },
    { Qt::Key_Comma, 110 },
    { Qt::Key_Slash, 111 },
    { Qt::Key_Enter, 13 },
};

// Evdev keycodes + 8 of the keys whose symbol depends on the layout: the top-row digits and
// the OEM keys of a 104-key keyboard.
constexpr std::pair<quint32, int> kScanCodes[] = {
    { 10, '1' },
    { 11, '2' },
    { 12, '3' },
    { 13, '4' },
    { 14, '5' },
    { 15, '6' },
    { 16, '7' },
    { 17, '8' },
    { 18, '9' },
    { 19, '0' },
    { 20, 189 },
    { 21, 187 },
    { 34, 219 },
    { 35, 221 },
    { 47, 186 },
    { 48, 222 },
    { 49, 192 },
    { 51, 220 },
    { 59, 188 },
    { 60, 190 },
    { 61, 191 },
};

// A linear search where the first matching entry wins. 0 means no entry, which is the same value
// callers treat as no code.
template <size_t N> int lookUp(const KeyCode (&table)[N], int qtKey)
{
    for (const KeyCode& entry : table)
        if (entry.qtKey == qtKey)
            return entry.vk;
    return 0;
}

} // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode)
{
    // The keypad is resolved before the scan-code table is consulted. Its digits become 96 to 105:
    // for example, Key_7 gives 96 + 7 = 103.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        // Operators take their keypad codes. Keys matching neither, such as Key_Home sent with the
        // keypad modifier while NumLock is off, fall back to the main table and give 36.
        if (const int vk = lookUp(kKeypadKeys, qtKey))
            return vk;
        return lookUp(kMainKeys, qtKey);
    }
    // A scan code overrides the symbol, so position decides. On any layout the key with scan code
    // 10 gives '1', whatever character it types. A scan code of 0 matches no entry and is skipped.
    for (const auto& [code, vk] : kScanCodes)
        if (code == scanCode)
            return vk;
    // Letters give their upper-case ASCII code: Key_C gives 'A' + 2 = 'C'.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // F-keys are consecutive from kVkF1, so Key_F5 gives kVkF1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kVkF1 + (qtKey - Qt::Key_F1);
    return lookUp(kMainKeys, qtKey);
}

int virtualKeyCode(const QKeyEvent& event)
{
    // Only these platforms report evdev-based keycodes; elsewhere the symbol decides.
    const QString platform = QGuiApplication::platformName();
    // xcb, or any platform whose name begins with wayland, counts as evdev. Elsewhere 0 is passed,
    // so no scan-code entry can match.
    const bool evdev = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    return virtualKeyCode(event.key(), event.modifiers(), evdev ? event.nativeScanCode() : 0);
}

KeyEventUse keyEventUse(QEvent::Type type, bool autoRepeat, int virtualKey)
{
    // A key without a code is ignored whatever the event type.
    if (virtualKey == 0)
        return KeyEventUse::Ignore;
    // Auto-repeated releases are dropped, so a held key yields a single KeyUp, when it is really
    // let go.
    if (type == QEvent::KeyRelease)
        return autoRepeat ? KeyEventUse::Ignore : KeyEventUse::KeyUp;
    // Any other event type, such as a shortcut override, is ignored.
    if (type != QEvent::KeyPress)
        return KeyEventUse::Ignore;
    // Auto-repeated presses of other keys still pass as further KeyDowns.
    if (autoRepeat && (virtualKey == kVkF2 || virtualKey == kVkF3))
        return KeyEventUse::Ignore;
    return KeyEventUse::KeyDown;
}

} // namespace kalvon
