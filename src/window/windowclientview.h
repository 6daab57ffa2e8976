#pragma once
// What the internet client shows of its lobby and its games on the main window's widgets: the
// spot labels over the fields, the player and spectator lists, the game music and player 1's
// active-level label. The pages and the caption are the main window's own (ClientPages,
// WindowCaption).

#include "net/clientview.h"

namespace kalvon {

class MainWindow;
class MusicModule;
struct Options;
struct Themes;

struct WindowClientViewParts {
    MainWindow& window;
    const Options& options;
    Themes& themes;
    MusicModule& music;
};

class WindowClientView final : public LobbyView, public NetGameView {
public:
    explicit WindowClientView(WindowClientViewParts parts);

    void setSpotLabel(int board, BytesView text) override;
    void setPlayerList(const std::vector<Bytes>& lines) override;
    void setSpectatorList(const std::vector<Bytes>& names) override;

    void PlayGameMusic() override;
    void StopMusic() override;
    void showActiveLevel(bool visible) override;

private:
    WindowClientViewParts m;
};

} // namespace kalvon
