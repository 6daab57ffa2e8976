/*
 * Links a bot plug-in library from the program folder and feeds it the game: BotLink resolves the
 * plug-in's version function and its five entry points, checks the ABI version, then attaches a
 * host table whose callbacks read player 1's field. BotThink passes a falling piece's column, row
 * and orientation to the plug-in and turns the returned mask into held keys through ApplyBotKeys.
 * BotBlockUpdate and BotPieceUpdate forward changes only while m_linked is set, so every call is a
 * no-op before a successful BotLink or after BotUnlink. BotUnlink detaches only a plug-in that was
 * attached, then unloads the library; the destructor calls it.
 */
#include "game/botbridge.h"

#include "common/dialogs.h"
#include "engine/state.h"
#include "platform/qtext.h"

#include <QString>
#include <algorithm>
#include <cctype>

namespace kalvon {

namespace {

// Bit i goes with kMovementActions[i], so the two arrays must list the keys in the same order; the
// static_assert below only checks that their lengths match.
constexpr int kMovementBits[] = {
    KALVONBOT_ROTATE2,
    KALVONBOT_ROTATE,
    KALVONBOT_LEFT,
    KALVONBOT_RIGHT,
    KALVONBOT_DROP,
    KALVONBOT_DOWN,
};
static_assert(std::size(kMovementBits) == std::size(kMovementActions));

// Case-blind test of the last four bytes: "Bot.DLL" gives the tail ".dll" and true; a name shorter
// than four bytes is false.
bool endsWithDll(BytesView name)
{
    if (name.size() < 4)
        return false;
    Bytes tail(name.substr(name.size() - 4));
    std::transform(
        tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".dll";
}

bool onField(int32_t column, int32_t row)
{
    return column >= 0 && column < kFieldColumns && row >= 0 && row < kFieldRows;
}

} // namespace

std::optional<std::filesystem::path> botPluginPath(
    const std::filesystem::path& programFolder, BytesView fileName)
{
    // Refuses any name that could point outside the program folder: "." and "..", a slash,
    // backslash or drive colon, or an embedded NUL.
    if (fileName.empty() || fileName == "." || fileName == ".."
        || fileName.find_first_of("/\\:") != BytesView::npos || fileName.find('\0') != BytesView::npos)
        return std::nullopt;
    Bytes name(fileName);
    // "kalvonbot.dll" becomes "kalvonbot.so"; any other ending is kept as given.
    if (endsWithDll(name))
        name.replace(name.size() - 4, 4, ".so");
    return programFolder / std::filesystem::path(name);
}

void ApplyBotKeys(int16_t mask, LocalField p, HeldKeys& keys)
{
    // A negative mask is treated like 0, and the repeat times are left alone.
    if (mask <= 0) {
        for (KeyAction action : kMovementActions)
            keys.held(p, action) = false;
        return;
    }
    for (size_t i = 0; i < std::size(kMovementActions); ++i) {
        keys.held(p, kMovementActions[i]) = (mask & kMovementBits[i]) != 0;
        keys.lastTime(p, kMovementActions[i]) = 0;
    }
}

BotBridge::BotBridge(std::filesystem::path programFolder, const EngineState& state, HeldKeys& keys)
    : m_programFolder(std::move(programFolder))
    , m_state(state)
    , m_keys(keys)
{
    // The plug-in receives this table's address at attach and gets `this` back as context in each
    // callback, so the bridge must not move; copying is deleted.
    m_host.abi_version = KALVONBOT_ABI_VERSION;
    m_host.context = this;
    m_host.cell_occupied = &BotBridge::cellOccupied;
    m_host.cell_code = &BotBridge::cellCode;
}

BotBridge::~BotBridge()
{
    BotUnlink();
}

bool BotBridge::BotLink(BytesView fileName)
{
    // The earlier plug-in is detached and unloaded before m_library is given a new file name.
    BotUnlink();
    const auto path = botPluginPath(m_programFolder, fileName);
    std::error_code error;
    // The error_code overload does not throw; a missing or unreadable path simply gives false.
    if (!path || !std::filesystem::is_regular_file(*path, error))
        return false;
    m_library.setFileName(pathToQString(*path));
    // Every symbol bound at load, none of them visible to libraries loaded later.
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!m_library.load())
        return false;
    const auto version
        = reinterpret_cast<kalvonbot_abi_version_fn>(m_library.resolve("kalvonbot_abi_version"));
    const auto attach = reinterpret_cast<kalvonbot_attach_fn>(m_library.resolve("kalvonbot_attach"));
    m_event = reinterpret_cast<kalvonbot_event_fn>(m_library.resolve("kalvonbot_event"));
    m_blockUpdate = reinterpret_cast<kalvonbot_block_update_fn>(m_library.resolve("kalvonbot_block_update"));
    m_pieceUpdate = reinterpret_cast<kalvonbot_piece_update_fn>(m_library.resolve("kalvonbot_piece_update"));
    m_detach = reinterpret_cast<kalvonbot_detach_fn>(m_library.resolve("kalvonbot_detach"));
    // A library missing any entry point, or reporting a different ABI version, is refused and
    // unloaded.
    if (!version || !attach || !m_event || !m_blockUpdate || !m_pieceUpdate || !m_detach
        || version() != KALVONBOT_ABI_VERSION) {
        // attach was never called, so BotUnlink must not call detach; it still unloads the
        // library.
        m_detach = nullptr; // never attached
        BotUnlink();
        return false;
    }
    // m_linked is set only after attach, which is what lets BotUnlink call detach later.
    attach(&m_host);
    m_linked = true;
    return true;
}

void BotBridge::BotUnlink()
{
    // Detach is called only for a plug-in that attach reached.
    if (m_linked && m_detach)
        m_detach();
    m_linked = false;
    m_event = nullptr;
    m_blockUpdate = nullptr;
    m_pieceUpdate = nullptr;
    m_detach = nullptr;
    if (m_library.isLoaded())
        m_library.unload();
}

void BotBridge::BotThink(LocalField p)
{
    // Only local fields 1 and 2 are asked; m_event is non-null whenever m_linked is set.
    if (!m_linked || (p != LocalField{ 1 } && p != LocalField{ 2 }))
        return;
    const FallingPieceRecord& piece = m_state.Players[p.slot()].FallingPiece;
    ApplyBotKeys(m_event(piece.Column, piece.Row, piece.Orientation), p, m_keys);
}

void BotBridge::BotBlockUpdate()
{
    if (m_linked)
        m_blockUpdate();
}

void BotBridge::BotPieceUpdate(LocalField p)
{
    // The bot plays player 1; the other player's pieces are not its business.
    if (!m_linked || p != LocalField{ 1 })
        return;
    // The bot gets player 1's falling piece type and player 1's next piece.
    m_pieceUpdate(m_state.Players[1].FallingPiece.Type, m_state.NextPiece[1]);
}

void BotBridge::iconPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Dialogs& dialogs)
{
    // Only Shift, Control and Alt are compared, so Shift+Control does nothing while other modifier
    // bits do not matter.
    const Qt::KeyboardModifiers held
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (button != Qt::RightButton || held != Qt::ShiftModifier)
        return;
    if (!m_linked) {
        // A failed link shows no message.
        if (BotLink("kalvonbot.dll"))
            dialogs.messageBox("Kalvon Bot Linked!", "", MessageIcon::Information);
    } else {
        BotUnlink();
        dialogs.messageBox("Kalvon Bot Unlinked!", "", MessageIcon::Information);
    }
}

// Coordinates off the field read as empty (0); the field read is always player 1's.
int32_t BotBridge::cellOccupied(void* context, int32_t column, int32_t row)
{
    const auto* bridge = static_cast<const BotBridge*>(context);
    if (!onField(column, row))
        return 0;
    return bridge->m_state.FieldOccupied[1][size_t(column)][size_t(row)] != kCellEmpty ? 1 : 0;
}

int32_t BotBridge::cellCode(void* context, int32_t column, int32_t row)
{
    const auto* bridge = static_cast<const BotBridge*>(context);
    if (!onField(column, row))
        return 0;
    // The colour code stored for the cell, or 0 off the field.
    return bridge->m_state.FieldColor[1][size_t(column)][size_t(row)];
}

} // namespace kalvon
