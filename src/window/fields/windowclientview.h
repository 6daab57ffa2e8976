#pragma once
// What the internet client shows of its lobby and its games: the spot labels over the fields,
// the chat page's player and spectator lists, the game music and player 1's active-level label.
// The pages and the caption are the main window's own (ClientPages, WindowCaption).

#include "net/clientview.h"

class QListWidget;

namespace kalvon {

class FieldsPage;
class MusicModule;
struct Options;
struct Themes;

struct WindowClientViewParts {
    FieldsPage& fields;
    // The chat page's lists of the players and the spectators.
    QListWidget& players;
    QListWidget& spectators;
    const Options& options;
    Themes& themes;
    MusicModule& music;
};

class WindowClientView final : public LobbyView, public NetGameView {
public:
    explicit WindowClientView(WindowClientViewParts parts);

    void setSpotLabel(Board board, BytesView text) override;
    void setPlayerList(const std::vector<Bytes>& lines) override;
    void setSpectatorList(const std::vector<Bytes>& names) override;

    void PlayGameMusic() override;
    void StopMusic() override;
    void showActiveLevel(bool visible) override;

private:
    WindowClientViewParts m;
};

} // namespace kalvon
