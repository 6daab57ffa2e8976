// Windows-1252 bytes to QString and back, as widgets show and return text.

#include "platform/qtext.h"

#include <gtest/gtest.h>

using namespace kalvon;

TEST(QText, CodePageCharactersBothWays)
{
    struct Case {
        const char* bytes;
        QString text;
    };
    const Case cases[] = {
        { "\x99", QString(QChar(0x2122)) }, // ™
        { "\x80", QString(QChar(0x20AC)) }, // €
        { "\x9D", QString(QChar(0x009D)) }, // undefined: kept as is
        { "Th\xE8me \x8A\x9F", QStringLiteral(u"Thème ŠŸ") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQString(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(fromQString(c.text), c.bytes) << c.bytes;
    }
}

TEST(QText, EveryByteSurvivesAWidget)
{
    Bytes all;
    for (int code = 0; code < 256; ++code)
        all.push_back(byteChar(code));
    const QString text = toQString(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(fromQString(text), all);
}

TEST(QText, CharactersWithoutAByteBecomeQuestionMarks)
{
    // A CJK character, an emoji (two UTF-16 units, one "?"), a lone surrogate.
    const QString text = QStringLiteral(u"a\u4E2Db\U0001F600c") + QChar(0xD800);
    EXPECT_EQ(fromQString(text), "a?b?c?");
}

// File names are the system's bytes: a name in UTF-8 shows as the system spells it, in any
// script, and a name that is no UTF-8 keeps every byte through a widget and back.
TEST(QText, NamesShowAsTheSystemSpellsThemAndKeepTheirBytes)
{
    const struct {
        const char* label;
        std::string native;
        QString shown; // empty: only the round trip is asked
    } cases[] = {
        { "Windows-1252 letters",
            "/home/ann/Donn\xC3\xA9"
            "es",
            QStringLiteral(u"/home/ann/Données") },
        { "Cyrillic", "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8",
            QStringLiteral(u"Загрузки") },
        { "Japanese", "\xE3\x83\x80\xE3\x82\xA6\xE3\x83\xB3\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\x89",
            QStringLiteral(u"ダウンロード") },
        { "emoji", "\xF0\x9F\x8E\xAE.kvx", QStringLiteral(u"\U0001F3AE.kvx") },
        { "no UTF-8", "caf\xE9 \xFF/\xC0\xAF\xED\xA0\x80", {} },
        { "a cut character", "x\xE3\x83", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString text = pathToQString(std::filesystem::path(c.native));
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(text, c.shown);
        }
        EXPECT_EQ(pathFromQString(text).native(), c.native);
        EXPECT_EQ(shownText(TextWithNames::name(std::filesystem::path(c.native))), text);
    }
    // Typed text is a name in UTF-8, whatever the characters.
    EXPECT_EQ(pathFromQString(QStringLiteral(u"Grün ダ \U0001F3AE")).native(),
        "Gr\xC3\xBCn \xE3\x83\x80 \xF0\x9F\x8E\xAE");
}

// A text that names files shows the program's words as Windows-1252 and the names as the system
// spells them.
TEST(QText, ATextWithNamesShowsEachPartInItsOwnEncoding)
{
    const TextWithNames text = "Could not load "
        + TextWithNames::name(std::filesystem::path("/\xD0\xA4/Th\xC3\xA8me.kvx")) + ".\rLocation: \x99"
        + TextWithNames::letters(U"\u5915");
    EXPECT_EQ(shownText(text), QStringLiteral(u"Could not load /Ф/Thème.kvx.\rLocation: ™夕"));
    EXPECT_EQ(text.bytes(), "Could not load /\xD0\xA4/Th\xC3\xA8me.kvx.\rLocation: \x99\xE5\xA4\x95");
}
