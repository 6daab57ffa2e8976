// The editor model's controls: one handler whoever sets a value, only on a real change; the
// include boxes and their frames; the type list; the part selectors and the pages.

#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editortesting.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::editor::testing::heldBytes;

namespace {

// A started editor with every preview running, so a test sees which ones a switch stops.
EditorState startedWithPreviewsRunning()
{
    EditorState state;
    StartEditor(state);
    for (Timer timer : previewTimers())
        state.setTimerEnabled(timer, true);
    return state;
}

std::set<Timer> runningTimers(const EditorState& state)
{
    std::set<Timer> running;
    for (Timer timer : previewTimers()) {
        if (state.timerEnabled(timer))
            running.insert(timer);
    }
    return running;
}

} // namespace

TEST(EditorChangeTracking, OnlyTheControlsWithoutAHandlerLeaveChangedAlone)
{
    // The sixteen text boxes and four check boxes that have no change handler.
    using T = TextBox;
    using C = CheckBox;
    const std::set<Control> untracked
        = { T::BGRoot, T::BGExt, T::IBGRoot, T::IBGExt, T::BlkRoot, T::BlkExt, T::NextRoot, T::NextExt,
              T::SWRoot, T::SWExt, T::ExplosionRoot, T::ExplosionExt, T::BombRoot, T::BombExt, T::SkinFile,
              T::ShieldSound, C::SkinTransparent, C::ExplosionTrans, C::WinTrans, C::WinInetTrans };
    const auto changes = [&](Control control, const std::function<void(EditorState&)>& edit) {
        EditorState state;
        StartEditor(state);
        edit(state);
        EXPECT_EQ(state.Changed(), !untracked.count(control)) << controlName(control);
    };
    for (TextBox box : everyControl<TextBox>())
        changes(box, [box](EditorState& state) { state.set({ box, heldBytes(state, box) + "x" }); });
    for (CheckBox box : everyControl<CheckBox>())
        changes(box, [box](EditorState& state) { state.setValue(box, 1 - state.value(box)); });
    // The part selectors are checked below.
    changes(ComboBox::Type, [](EditorState& state) { state.setListIndex(ComboBox::Type, 0); });
}

TEST(EditorChangeTracking, SameValueRaisesNothingWhoeverSetsIt)
{
    EditorState state;
    StartEditor(state);
    std::vector<Control> events;
    state.addListener([&](Control control) { events.push_back(control); });

    // The program setting the values the controls already hold (a second New) changes nothing.
    NewThemeDefaults(state);
    state.setText(TextBox::ThemeName, "Kalvon Theme");
    state.setValue(CheckBox::BG, 0);
    state.setListIndex(ComboBox::Type, 1);
    state.setListIndex(ComboBox::Misc, 0);
    EXPECT_FALSE(state.Changed());
    EXPECT_TRUE(events.empty());

    // A real change raises the handler once, and the listener hears the control.
    state.setText(TextBox::ThemeName, "Dusk");
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(events, std::vector<Control>{ TextBox::ThemeName });
}

TEST(EditorChangeTracking, PartSelectorsNeverMarkTheThemeChanged)
{
    EditorState state;
    StartEditor(state);
    state.setListIndex(ComboBox::Fields, 1);
    state.setListIndex(ComboBox::Blocks, 2);
    state.setListIndex(ComboBox::Misc, 3);
    EXPECT_FALSE(state.Changed());
}

// What is typed into a box of words becomes Windows-1252, "?" for a letter the code page lacks. A
// box of the theme's texts keeps the typed text while it has such letters, until the program sets
// the box; the letters the file cannot keep come once each, from those boxes alone.
TEST(EditorTypedTexts, TheThemesTextsKeepTheLettersTheCodePageLacksUntilTheProgramSetsThem)
{
    EditorState state;
    state.setTypedText(TextBox::ThemeName, "Dusk \xE5\xA4\x95\xE6\x9A\xAE"); // Dusk 夕暮
    state.setTypedText(TextBox::Author, "Zo\xC3\xAB \xE5\xA4\x95"); // Zoë 夕
    state.setTypedText(TextBox::BGNum, "5\xE5\xA4\x95"); // 5夕: a number box keeps nothing typed
    EXPECT_EQ(state.text(TextBox::ThemeName), "Dusk ??");
    EXPECT_EQ(state.text(TextBox::Author), "Zo\xEB ?");
    EXPECT_EQ(state.text(TextBox::BGNum), "5?");
    EXPECT_EQ(state.typedText(TextBox::ThemeName), "Dusk \xE5\xA4\x95\xE6\x9A\xAE");
    EXPECT_FALSE(state.typedText(TextBox::BGNum));
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.lettersTheFileCannotKeep(), U"\u5915\u66AE");

    state.setTypedText(TextBox::Author, "Zo\xC3\xAB"); // the letter taken out again
    EXPECT_FALSE(state.typedText(TextBox::Author));
    state.setText(TextBox::ThemeName, "Dusk ??"); // the program sets the text it already holds
    EXPECT_FALSE(state.typedText(TextBox::ThemeName));
    EXPECT_EQ(state.lettersTheFileCannotKeep(), U"");
}

TEST(EditorIncludeBoxes, EnableTheirFrameOnlyWhileSet)
{
    using C = CheckBox;
    using F = Frame;
    const std::vector<std::pair<CheckBox, Frame>> boxes = { { C::Iface, F::Iface }, { C::BG, F::Background },
        { C::BGAni, F::BGAni }, { C::IBG, F::IBG }, { C::IBGAni, F::IBGAni }, { C::Blk, F::Blocks },
        { C::Next, F::Next }, { C::NextAni, F::NextAni }, { C::SW, F::SW }, { C::SWAni, F::SWAni },
        { C::Explosion, F::Explosion }, { C::Bomb, F::Bomb }, { C::Color, F::Color }, { C::MImg, F::MImg },
        { C::Music, F::Music }, { C::Sounds, F::Sound } };
    for (const auto& [box, frame] : boxes) {
        EditorState state;
        StartEditor(state);
        EXPECT_FALSE(state.enabled(frame)) << controlName(frame) << " after New";
        state.setValue(box, 1);
        EXPECT_TRUE(state.enabled(frame)) << controlName(box);
        state.setValue(box, 2); // a grey box disables, like a clear one
        EXPECT_FALSE(state.enabled(frame)) << controlName(box);
    }
}

TEST(EditorIncludeBoxes, BlockAnimationFrameStaysWhileAnyOfTheFourIsSet)
{
    EditorState state;
    StartEditor(state);
    state.setValue(CheckBox::BlkAni, 1);
    state.setValue(CheckBox::InetSpecAni, 1);
    EXPECT_TRUE(state.enabled(Frame::BlkAni));
    state.setValue(CheckBox::BlkAni, 0);
    EXPECT_TRUE(state.enabled(Frame::BlkAni));
    state.setValue(CheckBox::InetSpecAni, 0);
    EXPECT_FALSE(state.enabled(Frame::BlkAni));
}

TEST(EditorTypeList, TypeZeroEnablesTheSkinFrameAndDisablesTheResourceFile)
{
    EditorState state;
    StartEditor(state);
    EXPECT_TRUE(state.enabled(TextBox::Resource));
    EXPECT_FALSE(state.enabled(Frame::Theme0));

    state.setListIndex(ComboBox::Type, 0);
    EXPECT_TRUE(state.Changed());
    EXPECT_FALSE(state.enabled(TextBox::Resource));
    EXPECT_FALSE(state.enabled(Button::BrowseResource));
    EXPECT_TRUE(state.enabled(Frame::Theme0));

    // No selection counts as "any other index": the type-1 controls.
    state.setListIndex(ComboBox::Type, -1);
    EXPECT_TRUE(state.enabled(Button::BrowseResource));
    EXPECT_FALSE(state.enabled(Frame::Theme0));
}

TEST(EditorPartSelectors, ShowOnePartAndStopThePreviewsOfTheOthers)
{
    using C = CheckBox;
    using F = Frame;
    using L = ComboBox;
    using Tm = Timer;
    struct Case {
        ComboBox list;
        int index;
        std::vector<Control> shown; // frame and include box
        std::vector<Control> hidden;
        std::set<Timer> stopped;
    };
    const std::vector<Case> cases = {
        { L::Fields, 1, { F::IBG, C::IBG }, { F::Background, C::BG }, { Tm::BGPreview } },
        { L::Fields, 0, { F::Background, C::BG }, { F::IBG, C::IBG }, { Tm::PreviewIBG } },
        { L::Blocks, 1, { F::Next, C::Next }, { F::Blocks, C::Blk, F::SW, C::SW },
            { Tm::PreviewBlk, Tm::PreviewSW } },
        { L::Blocks, 2, { F::SW, C::SW }, { F::Blocks, C::Blk, F::Next, C::Next },
            { Tm::PreviewBlk, Tm::PreviewNext } },
        { L::Misc, 1, { F::Bomb, C::Bomb }, { F::Explosion, C::Explosion, F::Color, C::Color },
            { Tm::PreviewExplosion } },
        { L::Misc, 2, { F::Color, C::Color }, { F::Explosion, C::Bomb, F::MImg, C::MImg },
            { Tm::PreviewExplosion, Tm::PreviewBomb } },
        { L::Misc, 3, { F::MImg, C::MImg }, { F::Explosion, F::Bomb, F::Color, C::Color },
            { Tm::PreviewExplosion, Tm::PreviewBomb } },
    };
    for (const Case& c : cases) {
        EditorState state = startedWithPreviewsRunning();
        if (state.listIndex(c.list) == c.index)
            state.setListIndex(c.list, c.index == 0 ? 1 : 0);
        for (Timer timer : previewTimers())
            state.setTimerEnabled(timer, true);

        state.setListIndex(c.list, c.index);
        const std::string label = controlName(c.list) + " " + std::to_string(c.index);
        for (Control element : c.shown)
            EXPECT_TRUE(state.visible(element)) << label << " " << controlName(element);
        for (Control element : c.hidden)
            EXPECT_FALSE(state.visible(element)) << label << " " << controlName(element);
        std::set<Timer> expectedRunning;
        for (Timer timer : previewTimers()) {
            if (!c.stopped.count(timer))
                expectedRunning.insert(timer);
        }
        EXPECT_EQ(runningTimers(state), expectedRunning) << label;
    }
}

TEST(EditorPartSelectors, NoSelectionChangesNothingExceptForTheBackgroundList)
{
    EditorState state = startedWithPreviewsRunning();
    state.setListIndex(ComboBox::Blocks, -1);
    state.setListIndex(ComboBox::Misc, -1);
    EXPECT_TRUE(state.visible(Frame::Blocks));
    EXPECT_TRUE(state.visible(Frame::Explosion));
    EXPECT_EQ(runningTimers(state).size(), previewTimers().size());

    // The background list shows the internet background for any index but 0.
    state.setListIndex(ComboBox::Fields, -1);
    EXPECT_TRUE(state.visible(Frame::IBG));
    EXPECT_FALSE(state.timerEnabled(Timer::BGPreview));
}

TEST(EditorPages, TabAndMenuShowThePageWithItsHeightsAndPreviews)
{
    using Tm = Timer;
    struct Case {
        int tab;
        Page page;
        MenuEntry menu;
        int windowHeight;
        int tabHeight;
        std::set<Timer> running;
    };
    const std::vector<Case> cases = {
        { 1, Page::General, MenuEntry::General, 6475, 5730, {} },
        { 2, Page::Iface, MenuEntry::Iface, 6475, 5730, {} },
        { 3, Page::Fields, MenuEntry::BG, 7315, 6575, { Tm::BGPreview, Tm::PreviewIBG } },
        { 4, Page::Blocks, MenuEntry::BLK, 6475, 5730, { Tm::PreviewBlk, Tm::PreviewNext, Tm::PreviewSW } },
        { 5, Page::Misc, MenuEntry::Misc, 6475, 5730, { Tm::PreviewExplosion, Tm::PreviewBomb } },
        { 6, Page::Sound, MenuEntry::Sounds, 6475, 5730, {} },
    };
    for (bool fromMenu : { false, true }) {
        for (const Case& c : cases) {
            EditorState state = startedWithPreviewsRunning();
            if (fromMenu)
                state.chooseMenuPage(c.tab);
            else
                state.selectTab(c.tab);
            const std::string label = std::string(fromMenu ? "menu " : "tab ") + std::to_string(c.tab);
            EXPECT_EQ(state.selectedTab(), c.tab) << label;
            for (const PageInfo& page : pageTable()) {
                EXPECT_EQ(state.visible(page.page), page.page == c.page)
                    << label << " " << controlName(page.page);
                EXPECT_EQ(state.menuChecked(page.menuEntry), page.menuEntry == c.menu) << label;
            }
            EXPECT_EQ(state.windowHeightTwips(), c.windowHeight) << label;
            EXPECT_EQ(state.tabStripHeightTwips(), c.tabHeight) << label;
            EXPECT_EQ(runningTimers(state), c.running) << label;
        }
    }
}

TEST(EditorPages, NoTabSelectedLeavesThePageAsItWas)
{
    EditorState state = startedWithPreviewsRunning();
    state.selectTab(3);
    state.setTimerEnabled(Timer::BGPreview, true);
    state.selectTab(0);
    EXPECT_EQ(state.shownPage(), 3);
    EXPECT_TRUE(state.visible(Page::Fields));
    EXPECT_TRUE(state.timerEnabled(Timer::BGPreview));
}

// A control named by a string, or read as the wrong kind, does not compile.
template <typename Handle>
concept ReadsAsText = requires(const EditorState& state, Handle handle)
{
    state.text(handle);
};
template <typename Handle>
concept ReadsAsCheckBox = requires(const EditorState& state, Handle handle)
{
    state.value(handle);
};
template <typename Handle>
concept ReadsAsList = requires(const EditorState& state, Handle handle)
{
    state.listIndex(handle);
};
template <typename Handle>
concept ReadsAsTimer = requires(const EditorState& state, Handle handle)
{
    state.timerEnabled(handle);
};
static_assert(ReadsAsText<WordBox> && !ReadsAsText<CheckBox> && !ReadsAsText<const char*>);
static_assert(ReadsAsCheckBox<CheckBox> && !ReadsAsCheckBox<TextBox> && !ReadsAsCheckBox<const char*>);
static_assert(ReadsAsList<ComboBox> && !ReadsAsList<CheckBox> && !ReadsAsList<int>);
static_assert(ReadsAsTimer<Timer> && !ReadsAsTimer<Frame> && !ReadsAsTimer<const char*>);

// A box of names is never read or set as words, nor a box of words as a file name: a name is held
// as a path, words as bytes, and neither is handed the other.
template <typename Handle>
concept ReadsAsFileName = requires(const EditorState& state, Handle handle)
{
    state.fileName(handle);
};
template <typename Value>
concept SetAsWords = requires(EditorState& state, Value value)
{
    state.setText(WordBox(TextBox::ThemeName), value);
};
template <typename Value>
concept SetAsFileName = requires(EditorState& state, Value value)
{
    state.setFileName(NameBox(TextBox::Music), value);
};
static_assert(!ReadsAsText<NameBox> && ReadsAsFileName<NameBox> && !ReadsAsFileName<WordBox>);
static_assert(SetAsWords<BytesView> && SetAsWords<const Bytes&> && !SetAsWords<std::filesystem::path>);
static_assert(SetAsFileName<const std::filesystem::path&> && SetAsFileName<const char*>);
static_assert(!SetAsFileName<Bytes> && !SetAsFileName<BytesView>);

// A box the source names is taken only as what it holds, so state.text(TextBox::Music) and
// state.fileName(TextBox::ThemeName) do not compile. Names: the files a key names (Music, a
// miscellaneous picture), the resource archive and a frame set's parts (texts of their keys),
// and a first-frame box, which no key has.
template <TextBox Box>
concept NamedAsWords = requires
{
    typename std::integral_constant<TextBox, WordBox(Box).box()>;
};
template <TextBox Box>
concept NamedAsName = requires
{
    typename std::integral_constant<TextBox, NameBox(Box).box()>;
};
template <TextBox... Boxes> constexpr bool holdWords = ((NamedAsWords<Boxes> && !NamedAsName<Boxes>)&&...);
template <TextBox... Boxes> constexpr bool holdNames = ((NamedAsName<Boxes> && !NamedAsWords<Boxes>)&&...);
static_assert(
    holdWords<TextBox::ThemeName, TextBox::Description, TextBox::BGNum, TextBox::BGDelay, kColorBoxes[3]>);
static_assert(holdNames<TextBox::Music, TextBox::ShieldSound, TextBox::SkinFile, kMiscImageBoxes[3],
    TextBox::Resource, TextBox::BGRoot, TextBox::BGExt, TextBox::BStart, TextBox::ExplosionImage>);

TEST(EditorControls, BadValuesAndElementsWithoutTheStateAreRefused)
{
    EditorState state;
    EXPECT_THROW(state.setValue(CheckBox::BG, 3), std::invalid_argument);
    EXPECT_THROW(state.setListIndex(ComboBox::Type, 2), std::invalid_argument);
    EXPECT_THROW(state.text(wordBox(kColorBoxes[12])), std::invalid_argument);
    // Only frames and the two type-1 controls are enabled by the model, and only the parts of
    // the selectors and the pages are shown or hidden.
    EXPECT_THROW(state.enabled(TextBox::ThemeName), std::invalid_argument);
    EXPECT_THROW(state.setEnabled(CheckBox::BG, false), std::invalid_argument);
    EXPECT_THROW(state.visible(Frame::Theme0), std::invalid_argument);
    EXPECT_THROW(state.menuChecked(MenuEntry::NewTheme), std::invalid_argument);
}

// An element of a control array at a computed index is taken as what it holds, and refused as
// the other kind.
TEST(EditorControls, ABoxKnownAtRunTimeIsTakenOnlyAsWhatItHolds)
{
    for (int i = 0; i < kColorCount; ++i) {
        EXPECT_TRUE(std::holds_alternative<WordBox>(typedBox(kColorBoxes[i]))) << i;
        EXPECT_EQ(wordBox(kColorBoxes[i]).box(), kColorBoxes[i]) << i;
        EXPECT_THROW(nameBox(kColorBoxes[i]), std::invalid_argument) << i;
    }
    for (int i = 0; i < kMiscImageCount; ++i) {
        EXPECT_TRUE(std::holds_alternative<NameBox>(typedBox(kMiscImageBoxes[i]))) << i;
        EXPECT_EQ(nameBox(kMiscImageBoxes[i]).box(), kMiscImageBoxes[i]) << i;
        EXPECT_THROW(wordBox(kMiscImageBoxes[i]), std::invalid_argument) << i;
    }
}
