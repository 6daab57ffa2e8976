#include "platform/qtext.h"

#include "common/cp1252.h"
#include "common/utf8.h"

namespace kalvon {

QString toQString(BytesView bytes)
{
    const std::u16string wide = decodeCp1252(bytes);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

Bytes fromQString(const QString& text)
{
    return encodeCp1252(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

namespace {

// A byte of a name that is no UTF-8 stands in a widget as the lone surrogate U+DC80..U+DCFF, which
// no character of a name in UTF-8 is, and turns back into its byte: any name of this system
// keeps its bytes through a box, a list or a label.
constexpr char16_t kEscapedByte = 0xDC00;

bool isEscapedByte(char16_t c)
{
    return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF;
}

// The system's bytes of a name as a widget shows them.
QString nameToQString(std::string_view native)
{
    QString text;
    text.reserve(static_cast<qsizetype>(native.size()));
    for (size_t at = 0; at < native.size();) {
        if (const std::optional<Utf8Character> character = utf8CharacterAt(native, at)) {
            const char32_t codePoint = character->codePoint;
            text.append(QString::fromUcs4(&codePoint, 1));
            at += character->length;
        } else {
            text.append(QChar(char16_t(kEscapedByte + static_cast<unsigned char>(native[at]))));
            ++at;
        }
    }
    return text;
}

} // namespace

QString pathToQString(const std::filesystem::path& path)
{
    return nameToQString(path.native());
}

std::filesystem::path pathFromQString(const QString& text)
{
    std::string native;
    native.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            appendUtf8(native, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            ++i;
        } else if (isEscapedByte(unit)) {
            native.push_back(static_cast<char>(unit - kEscapedByte));
        } else {
            appendUtf8(native, QChar::isSurrogate(unit) ? char32_t(0xFFFD) : char32_t(unit));
        }
    }
    return std::filesystem::path(std::move(native));
}

QString shownText(const TextWithNames& text)
{
    QString shown;
    for (const TextWithNames::Part& part : text.parts()) {
        switch (part.kind) {
        case TextWithNames::Kind::Words: shown += toQString(part.bytes); break;
        case TextWithNames::Kind::Name: shown += nameToQString(part.bytes); break;
        case TextWithNames::Kind::Letters: shown += QString::fromUtf8(part.bytes); break;
        }
    }
    return shown;
}

} // namespace kalvon
