#pragma once
// What the internet client shows of its lobby and its games on the main window's widgets: the
// spot labels over the fields, the player and spectator lists, the page switches, the game
// music, player 1's active-level label and the window caption.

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

class WindowClientView final : public LobbyView, public ScreenView {
public:
    explicit WindowClientView(WindowClientViewParts parts);

    void setSpotLabel(int board, BytesView text) override;
    void setPlayerList(const std::vector<Bytes>& lines) override;
    void setSpectatorList(const std::vector<Bytes>& names) override;

    int currentScreen() const override;
    void ShowChatScreen() override;
    void ShowFieldScreen() override;
    void PlayGameMusic() override;
    void StopMusic() override;
    void showActiveLevel(bool visible) override;
    void setWindowCaption(BytesView caption) override;

private:
    WindowClientViewParts m;
};

} // namespace kalvon
