/*
 * Turns key presses and releases in the game window into game actions. F1 to F3 and, in Internet
 * games, the talk keys work whenever a key arrives; everything else only while the game ticker
 * runs. Movement keys go into HeldKeys for the tick to act on, the discard key pops the special at
 * hand, and in Internet games the target and revenge keys send specials through the client.
 * Releases and lost focus clear held keys, so nothing stays held across a mode change or a focus
 * loss.
 */
#include "game/fieldkeyboard.h"

#include "engine/gameengine.h"
#include "engine/store/options.h"
#include "game/gamesession.h"
#include "game/gamewindow.h"
#include "game/heldkeys.h"
#include "game/internetparts.h"
#include "platform/gameticker.h"

namespace kalvon {

namespace {

constexpr KeyAction kSpecialTargetKeys[] = {
    KeyAction::Ispec1,
    KeyAction::Ispec2,
    KeyAction::Ispec3,
    KeyAction::Ispec4,
    KeyAction::Ispec5,
    KeyAction::Ispec6,
};

} // namespace

FieldKeyboard::FieldKeyboard(const FieldKeyboardParts& parts)
    : m(parts)
{
}

void FieldKeyboard::keyPressed(int keyCode)
{
    const ControlSettings& controls = m.options.controls;
    const GameMode mode = m.engine.state().GameMode;
    // F2 and F3 act only when their File menu item is enabled, so a key never does what the menu
    // would refuse.
    if (keyCode == kVkF2 && m.session.fileItemEnabled(int(FileItem::StartStop)))
        m.session.fileMenuItemClicked(int(FileItem::StartStop));
    if (keyCode == kVkF3 && m.session.fileItemEnabled(int(FileItem::PauseResume)))
        m.session.fileMenuItemClicked(int(FileItem::PauseResume));
    if (keyCode == kVkF1)
        m.pages.ShowHelp();

    if (mode == GameMode::Internet) {
        const int team = controls.binding(1, KeyAction::Italkteam);
        // The talk keys are player 1's bindings; while a talk line is open, pressing them again
        // does not open a second one.
        if ((keyCode == controls.binding(1, KeyAction::Italk) || keyCode == team) && !m_talkActive) {
            m.talkBox.openTalkBox(keyCode == team);
            m_talkActive = true;
        }
        if (keyCode == kVkEscape && m_talkActive)
            closeTalkLine();
    }

    // The rest only while the game timer runs (a game runs and is not paused).
    if (!m.ticker.isActive())
        return;
    if (mode == GameMode::Internet)
        internetKeys(keyCode);
    // Only field 1 reads keys outside two-player games.
    const int players = mode == GameMode::TwoPlayers ? 2 : 1;
    for (LocalField p : localPlayerFields(players)) {
        // Every action bound to the key is pressed, so one key bound to two actions presses both.
        for (KeyAction action : kRepeatableActions)
            if (controls.binding(p.value(), action) == keyCode)
                m.keys.press(p, action);
        // RefreshSpecialBar pops the special at hand without using it.
        if (controls.binding(p.value(), KeyAction::Discard) == keyCode)
            m.engine.RefreshSpecialBar(p.value());
    }
}

void FieldKeyboard::closeTalkLine()
{
    m_talkActive = false;
    m.talkBox.closeTalkBox();
}

void FieldKeyboard::internetKeys(int keyCode)
{
    const ControlSettings& controls = m.options.controls;
    ClientRequests& client = m.internet.parts().client;
    // The target keys are matched by spot: spot slot 1 uses Ispec1, slot 6 uses Ispec6.
    for (const Spot spot : kPlayingSpots)
        if (controls.binding(1, kSpecialTargetKeys[spot.slot() - 1]) == keyCode)
            client.SendSpecial(spot);
    if (controls.binding(1, KeyAction::Irevenge) == keyCode) {
        // Nobody has attacked yet (0), or a value from the wire that names no slot.
        const Spot attacker = client.RevengeSlot();
        if (isPlayingSpot(attacker))
            client.SendSpecial(attacker);
    }
}

void FieldKeyboard::keyReleased(int keyCode)
{
    // Both players in every mode, so a key released after a mode change is not left held.
    for (LocalField p : kLocalPlayerFields) {
        // Resetting the repeat time makes the next press of the key act at once.
        for (KeyAction action : kRepeatableActions) {
            if (m.options.controls.binding(p.value(), action) == keyCode) {
                m.keys.held(p, action) = false;
                m.keys.lastTime(p, action) = 0;
            }
        }
    }
}

void FieldKeyboard::focusLost()
{
    // Releases every held key, so none stays held while the window lacks focus.
    m.keys.releaseAll();
}

} // namespace kalvon
