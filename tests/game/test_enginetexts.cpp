// The words the player reads for the engine's numbers: each label's text for its value and every
// special's name.

#include "game/enginetexts.h"

#include <gtest/gtest.h>

using namespace kalvon;

// Counts and levels carry a worded prefix, and Score is shown bare. Spec values outside the
// special codes give an empty text, while kNoSpecialAtHand gives "(None)".
TEST(EngineTexts, EachLabelWordsItsValue)
{
    struct Case {
        LabelId label;
        int64_t value;
        const char* text;
    };
    // The Score case 2147483647 is the largest 32-bit int, passed as int64_t.
    const Case cases[] = {
        { LabelId::Lines, 0, "Lines: 0" },
        { LabelId::Lines, 13, "Lines: 13" },
        { LabelId::Lines, 73, "Lines: 73" },
        { LabelId::Quads, 0, "Quads: 0" },
        { LabelId::Quads, 1, "Quads: 1" },
        { LabelId::Score, 0, "0" },
        { LabelId::Score, 80, "80" },
        { LabelId::Score, 26410, "26410" },
        { LabelId::Score, 2147483647, "2147483647" },
        { LabelId::Level, 3, "Level: 3" },
        { LabelId::Level, 100, "Level: 100" },
        { LabelId::ActiveLevel, 0, "Active Level: 0" },
        { LabelId::ActiveLevel, 4, "Active Level: 4" },
        { LabelId::ActiveLevel, 100, "Active Level: 100" },
        { LabelId::Spec, kNoSpecialAtHand, "(None)" },
        { LabelId::Spec, -1, "" },
        { LabelId::Spec, kFirstSpecialCode - 1, "" },
        { LabelId::Spec, kLastSpecialCode + 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(labelText(c.label, c.value), c.text);
    }
}

TEST(EngineTexts, EverySpecialAtHandShowsItsName)
{
    // The names follow the special types' order, counting from kFirstSpecialCode.
    const char* names[] = { "(Add Line)", "(Clear Line)", "(Nuke Field)", "(Random Clear)", "(Switch Blocks)",
        "(Clear Specials)", "(Block Gravity)", "(Block Quake)", "(Push Field)", "(Flash Screen)",
        "(Drop Block)", "(Give Line)", "(Tremor)", "(Vertical Clear)", "(Block Bomb)", "(Holy Shield)" };
    // Fails the build if the list and kSpecialTypes ever differ in length.
    static_assert(std::size(names) == kSpecialTypes);
    for (int type = 0; type < kSpecialTypes; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(labelText(LabelId::Spec, kFirstSpecialCode + type), names[type]);
    }
}
