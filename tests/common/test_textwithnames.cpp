// A text shown to the user keeps the program's words and the names of files apart, and only a
// path makes a name: a name held in bytes and pasted into words does not compile.

#include "common/dialogs.h"
#include "common/textwithnames.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kalvon;

namespace {

// "Filename: " + name, as a message of the program would paste it.
template <typename Name>
concept PastesIntoWords = requires(Name name)
{
    TextWithNames("Filename: ") + name;
};
// The text a box is given.
template <typename Text>
concept ShownInABox = requires(Dialogs& dialogs, Text text)
{
    dialogs.messageBox(text, "Error", MessageIcon::Critical);
};
template <typename Name>
concept MakesAName = requires(Name name)
{
    TextWithNames::name(name);
};

static_assert(!PastesIntoWords<Bytes>);
static_assert(!PastesIntoWords<BytesView>);
static_assert(!PastesIntoWords<const char*>);
static_assert(!PastesIntoWords<std::filesystem::path>);
static_assert(PastesIntoWords<TextWithNames>);

// "Filename: " + Bytes(name) is a std::string: no box takes it.
static_assert(!ShownInABox<Bytes>);
static_assert(!ShownInABox<BytesView>);
static_assert(!ShownInABox<const char*>);
static_assert(!ShownInABox<std::filesystem::path>);
static_assert(ShownInABox<const char (&)[16]>);
static_assert(ShownInABox<TextWithNames>);

static_assert(!MakesAName<Bytes>);
static_assert(!MakesAName<BytesView>);
static_assert(!MakesAName<const char*>);
static_assert(MakesAName<std::filesystem::path>);

using Kind = TextWithNames::Kind;

} // namespace

TEST(TextWithNames, EachPartKeepsItsKindAndNeighboursOfOneKindAreOnePart)
{
    const std::filesystem::path folder("/home/player/\xD0\xA2\xD0\xB5\xD0\xBC\xD1\x8B"); // Темы
    const TextWithNames text = "Error while opening music file! " + TextWithNames::words("\r\nFilename: ")
        + TextWithNames::name(folder) + TextWithNames::name(std::filesystem::path("/caf\xE9.ogg"))
        + "\r\nError: " + TextWithNames::words("File not found") + TextWithNames::letters(U"\u5915\u66AE");
    const std::vector<TextWithNames::Part> expected{
        { "Error while opening music file! \r\nFilename: ", Kind::Words },
        { folder.native() + "/caf\xE9.ogg", Kind::Name },
        { "\r\nError: File not found", Kind::Words },
        { "\xE5\xA4\x95\xE6\x9A\xAE", Kind::Letters },
    };
    EXPECT_EQ(text.parts(), expected);
    EXPECT_EQ(text.bytes(), expected[0].bytes + expected[1].bytes + expected[2].bytes + expected[3].bytes);
}

TEST(TextWithNames, AnEmptyPartAddsNothing)
{
    EXPECT_EQ(
        "Could not load " + TextWithNames::name(std::filesystem::path()) + "." + TextWithNames::words(""),
        TextWithNames("Could not load ."));
    EXPECT_TRUE(TextWithNames().empty());
    EXPECT_TRUE(TextWithNames::name(std::filesystem::path()).empty());
}
