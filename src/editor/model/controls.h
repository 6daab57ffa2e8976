#pragma once
// What the editing window's controls do as the model knows them: the handler that runs when a
// value changes, and the frames, pages, part selectors and preview timers that those handlers
// switch. The controls are the catalogue's (controlcatalogue.h); EditorState holds the values.

#include "editor/model/controlcatalogue.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kalvon::editor {

// What runs when a control's value really changes (set by the user or by the program alike).
enum class ChangeHandler {
    None, // nothing: the value changes and that is all
    SetsChanged, // sets Changed
    IncludeBox, // sets Changed; its frame (when it has one) is enabled while the value is 1
    BlockAnimation, // sets Changed; the block animation frame is enabled while any of its four boxes is 1
    TypeList, // the theme type list: sets Changed and switches the type-dependent controls
    PartSelector, // the fields, blocks and misc part lists: shows one part of the page
};

ChangeHandler changeHandler(TextBox box);
ChangeHandler changeHandler(CheckBox box);
ChangeHandler changeHandler(ComboBox list);
// The frame an include box enables, or the block animation frame of its four boxes; nothing for
// a box without one.
std::optional<Frame> frameOf(CheckBox box);

// The frames whose Enabled state the handlers and the new-theme defaults set, and the two
// controls the type list enables.
std::span<const Control> enableableElements();

// The four block animation boxes that share the block animation frame.
std::span<const CheckBox> blockAnimationBoxes();

// The seven animation preview timers.
std::span<const Timer> previewTimers();

struct PageInfo {
    int tab; // 1 to 6
    std::string_view caption;
    std::string_view toolTip;
    Page page; // the picture box that holds the page
    MenuEntry menuEntry; // its entry of the "&Theme Data" menu
    std::string_view menuCaption;
    int windowHeightTwips;
    int tabStripHeightTwips;
    std::vector<Timer> timersKept; // previews that keep running on this page
};
std::span<const PageInfo> pageTable();

// One part a selector can show: its frame, its include box and its preview timer, if any.
struct SelectorPart {
    Frame frame;
    CheckBox includeBox;
    std::optional<Timer> timer;
    std::string_view entry; // the list entry that shows it
};
struct SelectorInfo {
    ComboBox list;
    std::vector<SelectorPart> parts; // in list order
    // When true an index outside the list shows the last part (the fields list: "any other");
    // otherwise such an index changes nothing.
    bool otherIndexShowsLast;
};
std::span<const SelectorInfo> selectorTable();

// The entries of a list, as the start-up fills them.
std::span<const std::string_view> listEntries(ComboBox list);

} // namespace kalvon::editor
