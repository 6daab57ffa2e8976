/*
 * Decides which handler runs when an editing-window control's value changes, and holds the fixed
 * tables those handlers use: the elements they enable, the pages, the part selectors and the list
 * entries. A check box's handler depends on which of three lists it is in. A compile-time check
 * proves that every catalogued check box is in exactly one list, so a check box that is added but
 * not listed stops the build. Text boxes set Changed unless they are in the untracked list. The
 * page and selector tables are function-local statics built on their first call, and the returned
 * spans point into them for the rest of the run.
 */
#include "editor/model/controls.h"

#include <algorithm>
#include <array>

namespace kalvon::editor {

namespace {

using T = TextBox;
using C = CheckBox;
using F = Frame;

// Text boxes without a change handler: the frame sets' root and extension boxes, the skin
// file box (its Browse button sets Changed itself) and the Shield sound box. Every other text
// box sets Changed.
constexpr TextBox kUntrackedTexts[] = {
    T::BGRoot,
    T::BGExt,
    T::IBGRoot,
    T::IBGExt,
    T::BlkRoot,
    T::BlkExt,
    T::NextRoot,
    T::NextExt,
    T::SWRoot,
    T::SWExt,
    T::ExplosionRoot,
    T::ExplosionExt,
    T::BombRoot,
    T::BombExt,
    T::SkinFile,
    T::ShieldSound,
};

// Pairs an include box with the frame its handler enables; the frame is nullopt for a box that
// enables none, such as BGReverse.
struct BoxEntry {
    CheckBox box;
    std::optional<Frame> frame;
};

// Check boxes whose click handler sets Changed (and enables their frame, when they have one).
constexpr BoxEntry kIncludeBoxes[] = {
    { C::Iface, F::Iface },
    { C::IMenuTransparent, std::nullopt },
    { C::BG, F::Background },
    { C::BGAni, F::BGAni },
    { C::BGReverse, std::nullopt },
    { C::IBG, F::IBG },
    { C::IBGAni, F::IBGAni },
    { C::IBGReverse, std::nullopt },
    { C::Blk, F::Blocks },
    { C::BlkReverse, std::nullopt },
    { C::BlkTrans, std::nullopt },
    { C::Next, F::Next },
    { C::NextAni, F::NextAni },
    { C::NextReverse, std::nullopt },
    { C::SW, F::SW },
    { C::SWAni, F::SWAni },
    { C::SWReverse, std::nullopt },
    { C::Explosion, F::Explosion },
    { C::Bomb, F::Bomb },
    { C::BombTrans, std::nullopt },
    { C::Color, F::Color },
    { C::MImg, F::MImg },
    { C::Music, F::Music },
    { C::Sounds, F::Sound },
};

// These four share the single frame Frame::BlkAni, which frameOf returns for each of them.
constexpr CheckBox kBlockAnimationBoxes[] = { C::BlkAni, C::SpecAni, C::InetBlkAni, C::InetSpecAni };

// Check boxes without a click handler.
constexpr CheckBox kUntrackedBoxes[]
    = { C::SkinTransparent, C::ExplosionTrans, C::WinTrans, C::WinInetTrans };

// A linear search that stops at the first match; it is constexpr so the static_assert below can
// run it.
template <typename Range, typename Handle> constexpr bool listed(const Range& range, Handle handle)
{
    return std::find(std::begin(range), std::end(range), handle) != std::end(range);
}

// Returns a pointer into the static kIncludeBoxes array, so it never dangles; it returns nullptr
// when the box is not an include box.
constexpr const BoxEntry* includeEntry(CheckBox box)
{
    for (const BoxEntry& entry : kIncludeBoxes) {
        if (entry.box == box)
            return &entry;
    }
    return nullptr;
}

// Each check box has one handler: it is an include box, a block animation box or a box without
// a handler, and only one of them.
constexpr bool everyCheckBoxHasOneHandler()
{
    for (CheckBox box : everyControl<CheckBox>()) {
        // Each bool counts as 0 or 1; for C::BG this gives 1 + 0 + 0 = 1.
        const int lists = (includeEntry(box) != nullptr) + listed(kBlockAnimationBoxes, box)
            + listed(kUntrackedBoxes, box);
        if (lists != 1)
            return false;
    }
    // Catches a box listed twice in the same list, which the per-box count above misses because
    // find stops at the first copy. For example, 24 include boxes + 4 + 4 must equal the
    // catalogue's check box count.
    return std::size(kIncludeBoxes) + std::size(kBlockAnimationBoxes) + std::size(kUntrackedBoxes)
        == static_cast<size_t>(kControlCount<CheckBox>);
}
static_assert(everyCheckBoxHasOneHandler(), "every check box is listed once");

// Holds frames together with a text box and a button, so it is typed as Control, which each of
// these initializes.
constexpr Control kEnableable[] = {
    F::Theme0,
    F::Iface,
    F::Background,
    F::BGAni,
    F::IBG,
    F::IBGAni,
    F::Blocks,
    F::BlkAni,
    F::Next,
    F::NextAni,
    F::SW,
    F::SWAni,
    F::Explosion,
    F::Bomb,
    F::Color,
    F::MImg,
    F::Music,
    F::Sound,
    T::Resource,
    Button::BrowseResource,
};

// Built at compile time from the catalogue, so the timers come in catalogue order.
constexpr auto kTimers = everyControl<Timer>();

constexpr std::string_view kTypeEntries[] = { "Theme Type 0", "Theme Type 1" };
// The selector table takes its part entries from these arrays, so each part's entry is exactly the
// text the list shows.
constexpr std::string_view kFieldsEntries[] = { "Background", "Internet Background" };
constexpr std::string_view kBlocksEntries[] = { "Game Blocks", "Next Block Window", "Special Window" };
constexpr std::string_view kMiscEntries[] = { "Explosion", "Block Bomb", "Theme Colors", "Misc. Images" };

} // namespace

ChangeHandler changeHandler(TextBox box)
{
    // A text box added to the catalogue sets Changed unless it is also added to kUntrackedTexts.
    return listed(kUntrackedTexts, box) ? ChangeHandler::None : ChangeHandler::SetsChanged;
}

ChangeHandler changeHandler(CheckBox box)
{
    // The static_assert guarantees that at most one list matches, so the order of these tests does
    // not change the result.
    if (includeEntry(box))
        return ChangeHandler::IncludeBox;
    if (listed(kBlockAnimationBoxes, box))
        return ChangeHandler::BlockAnimation;
    return ChangeHandler::None;
}

ChangeHandler changeHandler(ComboBox list)
{
    // Every list other than Type (Fields, Blocks, Misc) is treated as a part selector.
    return list == ComboBox::Type ? ChangeHandler::TypeList : ChangeHandler::PartSelector;
}

std::optional<Frame> frameOf(CheckBox box)
{
    // An include box whose frame is nullopt returns nothing, the same as a box without a handler.
    if (const BoxEntry* entry = includeEntry(box))
        return entry->frame;
    // All four animation boxes give the same frame, so a caller enabling it must look at all four.
    if (listed(kBlockAnimationBoxes, box))
        return Frame::BlkAni;
    return std::nullopt;
}

std::span<const Control> enableableElements()
{
    return kEnableable;
}

std::span<const CheckBox> blockAnimationBoxes()
{
    return kBlockAnimationBoxes;
}

std::span<const Timer> previewTimers()
{
    return kTimers;
}

std::span<const PageInfo> pageTable()
{
    using Tm = Timer;
    // Each row holds the tab, caption, tooltip, page, menu entry, menu caption, window and tab
    // strip heights in twips, and the timers kept. For example, the Background page is taller
    // (7315 and 6575 against 6475 and 5730) and keeps BGPreview and PreviewIBG running.
    static const std::vector<PageInfo> pages = {
        { 1, "General", "General Theme Information", Page::General, MenuEntry::General, "&General", 6475,
            5730, {} },
        { 2, "IFace", "Graphical Interface Configuration", Page::Iface, MenuEntry::Iface, "&Interface", 6475,
            5730, {} },
        { 3, "Background", "Game Background Configuration", Page::Fields, MenuEntry::BG, "&Background", 7315,
            6575, { Tm::BGPreview, Tm::PreviewIBG } },
        { 4, "Blocks", "Game Block Configuration", Page::Blocks, MenuEntry::BLK, "Bl&ocks", 6475, 5730,
            { Tm::PreviewBlk, Tm::PreviewNext, Tm::PreviewSW } },
        { 5, "Misc. GFX", "Miscellaneous graphics", Page::Misc, MenuEntry::Misc, "&Misceallenous Graphics",
            6475, 5730, { Tm::PreviewExplosion, Tm::PreviewBomb } },
        { 6, "Sounds/Music", "Sounds and Music configuration", Page::Sound, MenuEntry::Sounds,
            "&Sounds and Music", 6475, 5730, {} },
    };
    return pages;
}

std::span<const SelectorInfo> selectorTable()
{
    using Tm = Timer;
    // Only the Fields list sends an out-of-range index to its last part. Color and MImg have no
    // preview timer.
    static const std::vector<SelectorInfo> selectors = {
        { ComboBox::Fields,
            { { F::Background, C::BG, Tm::BGPreview, kFieldsEntries[0] },
                { F::IBG, C::IBG, Tm::PreviewIBG, kFieldsEntries[1] } },
            true },
        { ComboBox::Blocks,
            { { F::Blocks, C::Blk, Tm::PreviewBlk, kBlocksEntries[0] },
                { F::Next, C::Next, Tm::PreviewNext, kBlocksEntries[1] },
                { F::SW, C::SW, Tm::PreviewSW, kBlocksEntries[2] } },
            false },
        { ComboBox::Misc,
            { { F::Explosion, C::Explosion, Tm::PreviewExplosion, kMiscEntries[0] },
                { F::Bomb, C::Bomb, Tm::PreviewBomb, kMiscEntries[1] },
                { F::Color, C::Color, std::nullopt, kMiscEntries[2] },
                { F::MImg, C::MImg, std::nullopt, kMiscEntries[3] } },
            false },
    };
    return selectors;
}

std::span<const std::string_view> listEntries(ComboBox list)
{
    switch (list) {
    case ComboBox::Type: return kTypeEntries;
    case ComboBox::Fields: return kFieldsEntries;
    case ComboBox::Blocks: return kBlocksEntries;
    case ComboBox::Misc: return kMiscEntries;
    }
    // Reached only for a value outside the four enumerators, and gives an empty span.
    return {};
}

} // namespace kalvon::editor
