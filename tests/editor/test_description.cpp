// The description generator: the "//" summary of the theme's parts.

#include "editor/model/description.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editortesting.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::editor::testing::fill;

namespace {

// Ends every line with CRLF, the last included, so blocks joined with + stay line-aligned and
// compare exactly with the generator's text.
std::string lines(std::initializer_list<std::string_view> list)
{
    std::string out;
    for (std::string_view line : list) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// The identity lines a freshly started editor is expected to produce.
const std::string kOpening = lines({ "//Theme Name: Kalvon Theme", "//Developer: Author", "//Version: 1.0" });
// The type-1 and type-0 headers differ only in the "Theme Type" line; both end with "Theme
// Contents:" before the part lines.
const std::string kTypeOne = lines({ "//Theme Type: 1", "//---------------------------",
    "//!!!!ENTER YOUR DESCRIPTION HERE!!!!", "//---------------------------", "//Theme Contents:" });
const std::string kTypeZero = lines({ "//Theme Type: 0", "//---------------------------",
    "//!!!!ENTER YOUR DESCRIPTION HERE!!!!", "//---------------------------", "//Theme Contents:" });

} // namespace

TEST(Description, SummarisesTheIncludedParts)
{
    struct Case {
        const char* what;
        std::vector<ControlValue> values;
        std::string expected;
    };
    // The first case counts 3 + 5 + 13 = 21 lines. The second shows sub-lines under included parts
    // only: Internet Background is not included, so its ticked animate box gives no line, while
    // Blocks brings four animated lines. The type-0 cases list background and blocks only when a
    // skin is set. There, misc box 0 has no line, box 2 gives Internet Door and box 7 Team Font.
    const std::vector<Case> cases = {
        { "a type-1 theme with nothing included: 21 lines", {},
            kOpening + kTypeOne
                + lines({ "//Interface: No", "//Background: No", "//Internet Background: No", "//Blocks: No",
                    "//Next Window: No", "//Special Window: No", "//Explosion: No", "//Block Bomb: No",
                    "//Miscellaenous Images: No", "//Colors: No", "//Sounds: No", "//Music: No",
                    "//---------------------------" }) },
        { "sub-lines only under an included part",
            { { CheckBox::Iface, 1 }, { CheckBox::BG, 1 }, { CheckBox::BGAni, 1 }, { CheckBox::IBGAni, 1 },
                { CheckBox::Blk, 1 }, { CheckBox::SpecAni, 1 }, { CheckBox::Bomb, 1 },
                { CheckBox::Music, 1 } },
            kOpening + kTypeOne
                + lines({ "//Interface: Yes", "//Background: Yes", "//Background Animated: Yes",
                    "//Internet Background: No", "//Blocks: Yes", "//Animated Blocks: No",
                    "//Animated Specials: Yes", "//Animated Internet Blocks: No",
                    "//Animated Internet Specials: No", "//Next Window: No", "//Special Window: No",
                    "//Explosion: No", "//Block Bomb: Yes", "//Miscellaenous Images: No", "//Colors: No",
                    "//Sounds: No", "//Music: Yes", "//---------------------------" }) },
        { "type 0 without a skin", { { ComboBox::Type, 0 }, { CheckBox::BG, 1 } },
            kOpening + kTypeZero
                + lines({ "//Interface: No", "//Skin File: No", "//Miscellaenous Images: No", "//Colors: No",
                    "//Sounds: No", "//Music: No", "//---------------------------" }) },
        { "type 0 with a skin; the first door image has no line",
            { { ComboBox::Type, 0 }, { TextBox::SkinFile, "s.bmp" }, { CheckBox::MImg, 1 },
                { kMiscImageBoxes[0], "d1.bmp" }, { kMiscImageBoxes[2], "id.bmp" },
                { kMiscImageBoxes[7], "f.bmp" }, { CheckBox::Color, 1 }, { CheckBox::Sounds, 1 } },
            kOpening + kTypeZero
                + lines({ "//Interface: No", "//Skin File: Yes", "//Background: Yes", "//Blocks: Yes",
                    "//Special Window Image: Yes", "//Next Block Image: Yes", "//Game Door: No",
                    "//Internet Door: Yes", "//Win Game Image: No", "//Internet Win Game Image: No",
                    "//Height Led: No", "//Warning Image: No", "//Team Font: Yes", "//Colors: Yes",
                    "//Sounds: Yes", "//Music: No", "//---------------------------" }) },
    };
    // Each case fills a freshly started theme, so only the listed values differ from a new theme.
    for (const Case& c : cases) {
        EditorState state;
        StartEditor(state);
        fill(state, c.values);
        EXPECT_EQ(DescriptionText(state), c.expected) << c.what;
    }
}

TEST(Description, EmptyIdentityStaysEmptyAndNoTypeReadsMinusOne)
{
    EditorState state;
    StartEditor(state);
    fill(state, { { TextBox::ThemeName, "" }, { ComboBox::Type, -1 } });
    const std::string text = DescriptionText(state);
    // The text up to "//Developer" is the whole first line, so an empty name leaves nothing after
    // "Theme Name: ".
    EXPECT_EQ(text.substr(0, text.find("//Developer")), "//Theme Name: \r\n");
    // Type -1 is printed as the number. It takes the same branch as type 0, as the "Skin File"
    // line checked next shows.
    EXPECT_NE(text.find("\r\n//Theme Type: -1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n//Skin File: No\r\n"), std::string::npos);
}

TEST(Description, GeneratingReplacesTypedTextAndMarksChangedOnlyWhenItDiffers)
{
    EditorState state;
    StartEditor(state);
    state.setText(TextBox::Description, "typed by hand");
    // Generating overwrites the hand-typed text with the generated one. Because they differ, the
    // theme is marked changed.
    GenerateDescription(state);
    EXPECT_EQ(state.text(TextBox::Description), DescriptionText(state));
    EXPECT_TRUE(state.Changed());

    state.setChanged(false);
    // This second run writes the same text again, so the changed flag stays cleared.
    GenerateDescription(state);
    EXPECT_FALSE(state.Changed());
}
