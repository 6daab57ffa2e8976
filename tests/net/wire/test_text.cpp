// The texts of the messages to the server: what each factory keeps and drops, and the none of
// a team or password.

#include "net/wire/text.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::wire;

TEST(WireText, FactoriesDropLineBreaksAndFieldsTabsToo)
{
    struct Case {
        const char* name;
        Bytes typed;
        Bytes text;
        Bytes field;
        Bytes fieldOrNone; // a lone CR for none
    };
    const Case cases[] = {
        { "plain", "Ann", "Ann", "Ann", "Ann" },
        { "CR", "a\rb", "ab", "ab", "ab" },
        { "LF", "a\nb", "ab", "ab", "ab" },
        { "TAB", "a\tb", "a\tb", "ab", "ab" },
        { "CR LF", "line\r\nnext\r\n", "linenext", "linenext", "linenext" },
        { "mixed", "\r\n\ta\r\tb\n\n\rc", "\ta\tbc", "abc", "abc" },
        { "empty", "", "", "", "\r" },
        { "breaks only", "\r\n\t\r", "\t", "", "\r" },
        { "lone CR", "\r", "", "", "\r" },
        // Windows-1252 bytes and other control bytes are kept as they are.
        { "high bytes", "\xe9t\xe9 \x80\x85\x8d\xa0\xff", "\xe9t\xe9 \x80\x85\x8d\xa0\xff",
            "\xe9t\xe9 \x80\x85\x8d\xa0\xff", "\xe9t\xe9 \x80\x85\x8d\xa0\xff" },
        { "other controls", Bytes("\x01\v\f\0;,", 6), Bytes("\x01\v\f\0;,", 6), Bytes("\x01\v\f\0;,", 6),
            Bytes("\x01\v\f\0;,", 6) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::clean(c.typed).bytes(), c.text);
        EXPECT_EQ(Field::clean(c.typed).bytes(), c.field);
        const FieldOrNone fieldOrNone = FieldOrNone::cleanOrNone(c.typed);
        EXPECT_EQ(fieldOrNone.bytes(), c.fieldOrNone);
        EXPECT_EQ(fieldOrNone.isNone(), c.field.empty());
        // Cleaning what is clean changes nothing.
        EXPECT_EQ(Text::clean(c.text).bytes(), c.text);
        EXPECT_EQ(Field::clean(c.field).bytes(), c.field);
    }
}

TEST(WireText, LiteralsEqualTheirCleanTextAndCrIsNone)
{
    EXPECT_EQ(Text("a\tb\xe9"), Text::clean("a\tb\xe9"));
    EXPECT_EQ(Field("red"), Field::clean("r\ted\r\n"));
    EXPECT_NE(Text("red"), Text("Red"));
    EXPECT_EQ(FieldOrNone("\r"), FieldOrNone::none());
    EXPECT_EQ(FieldOrNone("blue"), FieldOrNone(Field::clean("blue")));
    // An empty field is not none: it travels as nothing, none as a lone CR.
    const FieldOrNone empty{ Field() };
    EXPECT_FALSE(empty.isNone());
    EXPECT_EQ(empty.bytes(), "");
    EXPECT_NE(empty, FieldOrNone::none());
    EXPECT_EQ(FieldOrNone::none().bytes(), "\r");
}
