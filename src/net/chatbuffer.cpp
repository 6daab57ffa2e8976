/*
 * Keeps the chat as styled runs and renders them for saving. append merges text into the last run
 * when the weight and colour match. chatRtf builds a font table, then a colour table of the
 * distinct colours in first-use order, then each run with its colour index and bold switch.
 * saveChatBuffer picks plain or rich text by the file name and writes the file atomically.
 */
#include "net/chatbuffer.h"

#include "common/atomicfile.h"
#include "common/vbconv.h"

#include <algorithm>

namespace kalvon {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Text of a run or of the font name in RTF: line breaks become paragraphs, control bytes
// other than TAB are dropped.
void appendRtfText(Bytes& out, BytesView text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            // CR LF, a lone CR and a lone LF are each one line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\par\r\n";
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c > 127) {
            // Byte 0xE9 becomes \'e9: the high nibble, then the low one.
            out += "\\'";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        } else if (c >= 32) {
            out += static_cast<char>(c);
        }
    }
}

} // namespace

void ChatBuffer::append(BytesView text, bool bold, int32_t colour)
{
    // An empty text adds no run, so no empty run can ever split two runs of one style.
    if (text.empty())
        return;
    if (!m_runs.empty() && m_runs.back().bold == bold && m_runs.back().colour == colour) {
        m_runs.back().text += text;
        return;
    }
    m_runs.push_back({ Bytes(text), bold, colour });
}

Bytes ChatBuffer::text() const
{
    Bytes all;
    for (const ChatBufferRun& run : m_runs)
        all += run.text;
    return all;
}

std::vector<ChatBufferRun> chatBanner(BytesView version)
{
    constexpr int32_t kBlack = 0;
    // Colours are packed as R + 256 G + 65536 B, so kNavy is blue 128, kMaroon red 128 and kGrey
    // 128 in all three.
    constexpr int32_t kNavy = 128 * 65536;
    constexpr int32_t kGrey = 128 + 128 * 256 + 128 * 65536;
    constexpr int32_t kMaroon = 128;
    return { { "--- ", false, kBlack }, { "Kalvon", true, kNavy }, { " v" + Bytes(version), false, kGrey },
        { " By ", false, kBlack }, { "The Kalvon Project", true, kMaroon }, { " ---", false, kBlack } };
}

Bytes chatRtf(const ChatBuffer& buffer, BytesView fontName)
{
    std::vector<int32_t> colours;
    for (const ChatBufferRun& run : buffer.runs()) {
        if (std::find(colours.begin(), colours.end(), run.colour) == colours.end())
            colours.push_back(run.colour);
    }
    Bytes out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    // A font name is read up to its ";" and cannot hold groups: those bytes are left out.
    Bytes font;
    for (char c : fontName) {
        if (c != ';' && c != '{' && c != '}' && c != '\\')
            font += c;
    }
    appendRtfText(out, font);
    // The ';' right after \colortbl is table entry 0, the automatic colour, so the first listed
    // colour is entry 1.
    out += ";}}\r\n{\\colortbl ;";
    for (int32_t colour : colours) {
        // Navy, 8388608, is written as \red0\green0\blue128;.
        out += "\\red" + vb::formatInt(colour & 0xFF) + "\\green" + vb::formatInt((colour >> 8) & 0xFF)
            + "\\blue" + vb::formatInt((colour >> 16) & 0xFF) + ";";
    }
    out += "}\r\n\\pard\\f0\\fs20 ";
    for (const ChatBufferRun& run : buffer.runs()) {
        // Always found, since the table was built from these same runs; an index of 0 plus one
        // gives \cf1.
        const auto entry = std::find(colours.begin(), colours.end(), run.colour) - colours.begin() + 1;
        out += "\\cf" + vb::formatInt(entry) + (run.bold ? "\\b " : "\\b0 ");
        appendRtfText(out, run.text);
    }
    out += "\\par\r\n}\r\n";
    return out;
}

ChatFileForm chatFileForm(BytesView fileName)
{
    // The size test makes a name of just ".rtf" plain text, while "A.RTF" is rich text.
    if (fileName.size() >= 5 && toLower(fileName.substr(fileName.size() - 4)) == ".rtf")
        return ChatFileForm::RichText;
    return ChatFileForm::Text;
}

bool saveChatBuffer(
    const std::filesystem::path& file, BytesView fileName, const ChatBuffer& buffer, BytesView fontName)
{
    Bytes bytes
        = chatFileForm(fileName) == ChatFileForm::RichText ? chatRtf(buffer, fontName) : buffer.text();
    bytes += "\r\n";
    return writeFileAtomically(file, bytes).ok;
}

} // namespace kalvon
