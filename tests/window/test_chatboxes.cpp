// The chat box and the specials log grow at their end: written a run at a time past their line
// limit, they hold what a box written at once from the chat buffer holds (its last lines, each
// run in its weight and colour), and the buffer the chat menu saves keeps every run.

#include "programrig.h"
#include "window/chat/windowchatview.h"
#include "window/fields/fieldspage.h"

#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::Player;

struct TextRun {
    QString text;
    bool bold = false;
    QColor colour;
};

// The runs of each line of a box, block by block.
std::vector<std::vector<TextRun>> linesOf(const QTextDocument& document)
{
    std::vector<std::vector<TextRun>> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::vector<TextRun>& runs = lines.emplace_back();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            runs.push_back({ fragment.fragment().text(), format.fontWeight() == QFont::Bold,
                format.foreground().color() });
        }
    }
    return lines;
}

TEST(ChatBoxes, WrittenPastTheLineLimitTheyHoldWhatABoxWrittenAtOnceHolds)
{
    Player player("Ann");
    WindowChatView& view = player.program->chatView();
    const Bytes bannerText = view.chatBuffer().text();
    // Each line begins with a line break, as the client writes them: a name run and a text run,
    // or (every third line) one notice run in another colour.
    constexpr int kLines = kChatLineLimit + 500;
    Bytes written;
    for (int i = 0; i < kLines; ++i) {
        const Bytes number = std::to_string(i);
        if (i % 3 == 0) {
            view.AddChatText("\r\n*** notice " + number, false, ChatColour::Server);
            written += "\r\n*** notice " + number;
            continue;
        }
        view.AddChatText("\r\n<Bob> ", true, ChatColour::Other);
        view.AddChatText("line " + number, false, ChatColour::Normal);
        written += "\r\n<Bob> line " + number;
    }
    // The buffer, which Save Buffer writes, has every run.
    EXPECT_EQ(view.chatBuffer().text(), bannerText + written);

    // The same runs written at once into an empty box, then cut to the limit.
    QPlainTextEdit whole;
    QTextCursor cursor(whole.document());
    for (const ChatBufferRun& run : view.chatBuffer().runs()) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setForeground(QColor(run.colour & 0xFF, (run.colour >> 8) & 0xFF, (run.colour >> 16) & 0xFF));
        QString text = QString::fromLatin1(run.text.data(), qsizetype(run.text.size()));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        cursor.insertText(text, format);
    }
    std::vector<std::vector<TextRun>> expected = linesOf(*whole.document());
    ASSERT_GT(expected.size(), std::size_t(kChatLineLimit));
    expected.erase(expected.begin(), expected.end() - kChatLineLimit);

    for (QPlainTextEdit* box :
        { &player.window().chatPage().chatBox(), &player.window().fieldsPage().specialsLog() }) {
        SCOPED_TRACE(box->objectName().toStdString());
        const std::vector<std::vector<TextRun>> shown = linesOf(*box->document());
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t line = 0; line < shown.size(); ++line) {
            ASSERT_EQ(shown[line].size(), expected[line].size()) << line;
            for (std::size_t run = 0; run < shown[line].size(); ++run) {
                EXPECT_EQ(shown[line][run].text, expected[line][run].text) << line;
                EXPECT_EQ(shown[line][run].bold, expected[line][run].bold) << line;
                EXPECT_EQ(shown[line][run].colour, expected[line][run].colour) << line;
            }
        }
        // Scrolled to the newest line.
        EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
    }
}

} // namespace
} // namespace kalvon
