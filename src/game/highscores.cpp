#include "game/highscores.h"

#include <algorithm>
#include <string>

namespace kalvon {

HighScores::HighScores(Dialogs& dialogs, HighScoreStore& store, HighScoreView& view)
    : m_dialogs(dialogs)
    , m_store(store)
    , m_view(view)
{
}

void HighScores::setTable(const HighScoreTable& table)
{
    m_table = table;
    m_view.ShowHighScores(m_table);
}

void HighScores::CheckHighScore(int32_t score)
{
    const std::optional<int> rank = placeHighScore(m_table, score);
    if (!rank)
        return;
    const auto index = static_cast<size_t>(*rank - 1);

    const Bytes prompt
        = "Congratulations, you are ranked #" + std::to_string(*rank) + "\r" + "Enter your name";
    Bytes name = m_dialogs.inputBox(prompt).value_or("");
    // Control bytes would end a line of the score file (or become a line end once shifted).
    std::erase_if(name, [](char c) { return byteCode(c) < 32; });
    // Spaces around the name are not kept: a player still holding Drop types them.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    m_table[index] = { name.empty() ? Bytes("Unknown") : name, score };

    const bool saved = m_store.SaveHighScores(m_table);
    m_view.ShowHighScores(m_table);
    m_view.showHighScoreWindow();
    // The entry stays in the table shown, but the next start would not have it.
    if (!saved)
        m_dialogs.messageBox(kHighScoresNotSaved, "Error", MessageIcon::Critical);
}

} // namespace kalvon
