/*
 * Adapts the game's InternetPlay port to the built-in server, the internet client, the boards view
 * and the renderer. Each method forwards to one of them, most client calls through the client's
 * game object or roster. The opponent boards' three effects are read and ended through member
 * pointers picked by fieldsOf. Board-index checks keep out-of-range boards away from the effect
 * arrays and from the renderer's markers.
 */
#include "game/networkplay.h"

#include "engine/netboardsview.h"
#include "net/gameserver.h"
#include "net/internetclient.h"
#include "render/gamerenderer.h"
#include "render/internetview.h"

namespace kalvon {

namespace {

// A pair of member pointers into OpponentBoards, one effect's active flags and its start times, so
// one code path serves all three effects.
struct EffectFields {
    OpponentBoards::PerBoard<bool> OpponentBoards::*active;
    OpponentBoards::PerBoard<int64_t> OpponentBoards::*start;
};

EffectFields fieldsOf(RemoteEffect effect)
{
    // Flash and Tremor return their own fields; Shield, and any value outside the enum, reaches
    // the shield fields after the switch, so every value yields a usable pair.
    switch (effect) {
    case RemoteEffect::Flash: return { &OpponentBoards::NetFlashActive, &OpponentBoards::NetFlashStart };
    case RemoteEffect::Tremor: return { &OpponentBoards::NetTremorActive, &OpponentBoards::NetTremorStart };
    case RemoteEffect::Shield: break;
    }
    return { &OpponentBoards::NetShieldActive, &OpponentBoards::NetShieldStart };
}

} // namespace

NetworkPlay::NetworkPlay(
    GameServer& server, InternetClient& client, NetBoardsView& boards, GameRenderer& renderer)
    : m_server(server)
    , m_client(client)
    , m_boards(boards)
    , m_renderer(renderer)
{
}

// Hosting means the built-in server is running, whatever the state of the client's connection.
bool NetworkPlay::IsHostingServer() const
{
    return m_server.isRunning();
}
bool NetworkPlay::Connected() const
{
    return m_client.Connected();
}
void NetworkPlay::ServerStartGame(int client)
{
    m_server.ServerStartGame(client);
}
void NetworkPlay::ServerStopGame()
{
    m_server.ServerStopGame();
}
void NetworkPlay::ServerMsgPause(int client)
{
    m_server.ServerMsgPause(client);
}
void NetworkPlay::ServerMsgResume(int client)
{
    m_server.ServerMsgResume(client);
}
void NetworkPlay::requestStartGame()
{
    m_client.game().requestStartGame();
}
void NetworkPlay::requestStopGame()
{
    m_client.game().requestStopGame();
}
void NetworkPlay::leaveServer()
{
    m_client.leaveServer();
}

int NetworkPlay::SpotPlayer(int slot) const
{
    return m_client.roster().spotPlayer(slot);
}
int NetworkPlay::MySpot() const
{
    return m_client.roster().MySpot;
}
// A spot without a board (the big field's, or one never mapped) is board 0, which no board is.
int NetworkPlay::SpotBoard(int slot) const
{
    return m_client.roster().boardOf(slot).value_or(0);
}
bool NetworkPlay::Spectating() const
{
    return m_client.roster().Spectating;
}
int NetworkPlay::LastAttacker() const
{
    return m_client.game().RevengeSlot();
}

void NetworkPlay::SendSpecial(int slot)
{
    m_client.game().SendSpecial(slot);
}

void NetworkPlay::sendPauseGame()
{
    m_client.game().sendPauseGame();
}
void NetworkPlay::sendResumeGame()
{
    m_client.game().sendResumeGame();
}
void NetworkPlay::sendPlayerLost()
{
    m_client.game().sendPlayerLost();
}
void NetworkPlay::addLinesToAll(int lines)
{
    m_client.game().addLinesToAll(lines);
}

void NetworkPlay::SendFieldUpdate()
{
    m_client.game().SendFieldUpdate();
}
void NetworkPlay::ResetSentField()
{
    m_client.game().ResetSentField();
}
void NetworkPlay::CheckLevelUp()
{
    m_client.game().CheckLevelUp();
}
void NetworkPlay::MarkMyPlayerDead()
{
    m_client.game().MarkMyPlayerDead();
}

// A board that fails OpponentBoards::isBoard reads as inactive here and with start 0 below; a
// valid board number indexes the arrays directly.
bool NetworkPlay::remoteEffectActive(int board, RemoteEffect effect) const
{
    return OpponentBoards::isBoard(board)
        && (m_client.game().boards().*fieldsOf(effect).active)[size_t(board)];
}

int64_t NetworkPlay::remoteEffectStart(int board, RemoteEffect effect) const
{
    return OpponentBoards::isBoard(board) ? (m_client.game().boards().*fieldsOf(effect).start)[size_t(board)]
                                          : 0;
}

// Only the active flag is cleared; the effect's start time is left as it was.
void NetworkPlay::endRemoteEffect(int board, RemoteEffect effect)
{
    if (OpponentBoards::isBoard(board))
        (m_client.game().boards().*fieldsOf(effect).active)[size_t(board)] = false;
}

void NetworkPlay::DrawNetPlayerField(int board)
{
    m_boards.DrawNetPlayerField(board);
}
void NetworkPlay::UpdateNetBoardMarkers(int board)
{
    // An out-of-range board returns before the renderer is reached, while DrawNetPlayerField
    // passes any board number on to the boards view.
    if (!OpponentBoards::isBoard(board))
        return;
    m_renderer.UpdateNetBoardMarkers(board);
}

} // namespace kalvon
