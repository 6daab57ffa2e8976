/*
 * Passes the internet client's lobby and game calls on to the window: spot labels onto the fields
 * page, list lines into the chat page's lists, and music through the music module under the stored
 * sound options. The parts are held by reference, so they must outlive this view.
 */
#include "window/fields/windowclientview.h"

#include "common/music/gamemusic.h"
#include "engine/store/options.h"
#include "platform/qtext.h"
#include "render/themerecord.h"
#include "window/fields/fieldspage.h"

#include <QLabel>
#include <QListWidget>

namespace kalvon {

namespace {

void setList(QListWidget& list, const std::vector<Bytes>& lines)
{
    // Cleared first, so each call replaces the whole list rather than adding to it.
    list.clear();
    for (const Bytes& line : lines)
        list.addItem(toQString(line));
}

} // namespace

WindowClientView::WindowClientView(WindowClientViewParts parts)
    : m(std::move(parts))
{
}

// --- lobby ---

void WindowClientView::setSpotLabel(Board board, BytesView text)
{
    FieldsPage& fields = m.fields;
    // The big field's label is player 1's name label; a spot that is no board changes nothing.
    if (board == kBigFieldLabel)
        fields.nameLabel(1).setText(toQString(text));
    else if (isBoard(board))
        fields.internetName(board.value()).setText(toQString(text));
}

void WindowClientView::setPlayerList(const std::vector<Bytes>& lines)
{
    setList(m.players, lines);
}

void WindowClientView::setSpectatorList(const std::vector<Bytes>& names)
{
    setList(m.spectators, names);
}

// --- music ---

void WindowClientView::PlayGameMusic()
{
    // The music box's text goes in as a copy: the theme's music only stands in for it here.
    std::filesystem::path music = m.options.sound.lastMusic;
    kalvon::PlayGameMusic(m.music, MusicOptions{ m.options.sound.playMusic, m.options.sound.useThemeMusic },
        m.themes.ThemeMusic, music);
}

void WindowClientView::StopMusic()
{
    kalvon::StopGameMusic(m.music);
}

// --- the game's labels ---

void WindowClientView::showActiveLevel(bool visible)
{
    // Only player 1's label changes.
    m.fields.label(LabelId::ActiveLevel, 1).setVisible(visible);
}

} // namespace kalvon
