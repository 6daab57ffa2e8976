// The catalogue of the editor's controls: names, kinds and order are static_asserts of the
// catalogue itself; here the names of control array elements, which are composed at run time,
// and the handles of the arrays.

#include "editor/model/controlcatalogue.h"
#include "editortesting.h"

#include <gtest/gtest.h>
#include <set>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::editor::testing::everyCatalogueControl;

TEST(ControlCatalogue, EveryControlHasANameOfItsOwn)
{
    std::set<Bytes> seen;
    for (const Control control : everyCatalogueControl()) {
        const Bytes name = controlName(control);
        EXPECT_TRUE(seen.insert(name).second) << name << " names two controls";
    }
    // The list the window's test goes through holds every control of the catalogue.
    size_t rows = 0;
    for (const ControlRow& row : controlRows())
        rows += static_cast<size_t>(row.span());
    EXPECT_EQ(seen.size(), rows);
}

TEST(ControlCatalogue, ArrayElementsAreNamedByTheirIndex)
{
    const struct {
        Control control;
        const char* name;
    } cases[] = {
        { kColorBoxes[0], "txtColor(0)" },
        { kColorBoxes[11], "txtColor(11)" },
        { kMiscImageBoxes[7], "txtMiscImage(7)" },
        { TextBox::BGRoot, "txtBGRoot" }, // the first box after the arrays
        { kColorSwatches[4], "picPreviewColor(4)" },
        { kBrowseIfaceButtons[9], "cmdBrowseIface(9)" },
        { kPreviewIfaceButtons[0], "cmdPreviewIface(0)" },
        { Button::BrowseBG, "cmdBrowseBG" },
        { kBrowseColorButtons[11], "cmdBrowseColor(11)" },
        { kBrowseMiscButtons[0], "cmdBrowseMisc(0)" },
        { kPreviewMiscButtons[7], "cmdPreviewMisc(7)" },
        { kBrowseSoundButtons[10], "cmdBrowseSound(10)" },
        { kPlaySoundButtons[3], "cmdPlaySound(3)" },
        { Button::BrowseMusic, "cmdBrowseMusic" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlName(c.control), c.name);
}

TEST(ControlCatalogue, AnArrayHandleGivesOnlyItsOwnElements)
{
    EXPECT_EQ(kPlaySoundButtons.indexOf(kPlaySoundButtons[10]), 10);
    EXPECT_EQ(kPlaySoundButtons.indexOf(kBrowseSoundButtons[10]), std::nullopt);
    EXPECT_EQ(kPlaySoundButtons.indexOf(Button::BrowseMusic), std::nullopt);
    EXPECT_EQ(kColorSwatches.indexOf(kColorBoxes[2]), std::nullopt); // same index, another kind
    EXPECT_THROW(kColorBoxes[12], std::invalid_argument);
    EXPECT_THROW(kColorBoxes[-1], std::invalid_argument);
    EXPECT_THROW(Control(CheckBox::BG).as<TextBox>(), std::invalid_argument);
}
