#pragma once
// How a test sees that a name shows as the system spells it: in a widget's text, or as a name of
// a text the program shows (TextWithNames), whose letters are those of the name's own bytes. A
// name pasted into the program's words shows as Windows-1252 letters ("Ð¢ÐµÐ¼Ñ‹" for "Темы").

#include "common/textwithnames.h"
#include "common/utf8.h"
#include "platform/qtext.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace kalvon::testing {

// `file` as the system spells it: the letters of its UTF-8, or for a name that is no UTF-8 the
// characters that keep its bytes.
inline QString spelled(const std::filesystem::path& file)
{
    return isUtf8(file.native()) ? QString::fromStdString(file.native()) : pathToQString(file);
}

inline void expectShows(const QString& shown, const std::filesystem::path& file)
{
    EXPECT_TRUE(shown.contains(spelled(file))) << shown.toStdString() << " does not show " << file.native();
}

// A text that names `file` holds it as a name, and shows it as the system spells it.
inline void expectNames(const TextWithNames& text, const std::filesystem::path& file)
{
    const auto& parts = text.parts();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const TextWithNames::Part& part) {
        return part.kind == TextWithNames::Kind::Name && part.bytes.find(file.native()) != std::string::npos;
    })) << text.bytes();
    expectShows(shownText(text), file);
}

} // namespace kalvon::testing
