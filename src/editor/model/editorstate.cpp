/*
 * Keeps the editor's model: control values in arrays indexed by each control's handle, and
 * enabled, visible, timer and menu-check flags in maps whose keys the constructor seeds. Every
 * setter compares the new value with the stored one and returns early when they match. Otherwise
 * it stores the value, tells the listeners about the control, and then runs the control's change
 * handler. Handlers call further setters (frames enabled, selector parts shown, timers stopped,
 * pages switched), and each of those notifies in turn. UTF-8 typed into a box of words is stored
 * as Windows-1252; a theme-text box that loses characters also keeps the UTF-8 it was given.
 */
#include "editor/model/editorstate.h"

#include "common/colortext.h"
#include "common/cp1252.h"
#include "common/overloaded.h"
#include "common/utf8.h"

#include <algorithm>
#include <stdexcept>

namespace kalvon::editor {

namespace {

// The handle becomes an index and goes through at(), so a handle beyond the array throws
// std::out_of_range. m_texts and m_names share the same TextBox indices.
template <typename Values, ControlHandle Handle> auto& slotOf(Values& values, Handle handle)
{
    return values.at(static_cast<size_t>(handle));
}

// A linear search of the four theme-text boxes; only these keep their typed UTF-8 beside the
// bytes.
bool holdsThemeText(WordBox box)
{
    return std::find(std::begin(kThemeTextBoxes), std::end(kThemeTextBoxes), box)
        != std::end(kThemeTextBoxes);
}

// UTF-8 as Windows-1252, "?" for a character the code page lacks (and for a byte that is no UTF-8);
// `lost` gets each character the code page lacks.
Bytes toWindows1252(std::string_view utf8, std::u32string& lost)
{
    Bytes bytes;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(utf8, at);
        // An undecodable byte is skipped one byte at a time, so decoding resumes at the next byte;
        // it adds "?" but nothing to `lost`, since it is no character.
        if (!character) {
            bytes += '?';
            ++at;
            continue;
        }
        // For example, "é" (two UTF-8 bytes) becomes one byte, while "中" becomes "?" and is
        // appended to `lost`.
        if (const std::optional<unsigned char> byte = unicodeToCp1252(character->codePoint)) {
            bytes += char(*byte);
        } else {
            bytes += '?';
            lost += character->codePoint;
        }
        at += character->length;
    }
    return bytes;
}

} // namespace

// Every swatch starts white, one per colour index.
EditorState::EditorState()
    : m_swatches(kColorCount, static_cast<uint32_t>(kWhite))
{
    // -1 is "no selection" for every list.
    m_lists.fill(-1);
    // Only the keys seeded here are accepted later: flagIn throws for any element that is not in
    // these maps. emplace keeps the first value when an element is listed twice.
    for (Control element : enableableElements())
        m_enabled.emplace(element, true);
    for (const SelectorInfo& selector : selectorTable()) {
        for (const SelectorPart& part : selector.parts) {
            m_visible.emplace(part.frame, true);
            m_visible.emplace(part.includeBox, true);
        }
    }
    for (const PageInfo& page : pageTable()) {
        m_visible.emplace(page.page, true);
        m_menuChecks.emplace(page.menuEntry, false);
    }
    for (Timer timer : previewTimers())
        m_timers.emplace(timer, false);
}

int EditorState::addListener(Listener listener)
{
    // Handles start at 1 and only grow, so a removed handle is never handed out again.
    const int handle = m_nextListener++;
    m_listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void EditorState::removeListener(int handle)
{
    // An unknown handle removes nothing.
    std::erase_if(m_listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void EditorState::notify(Control control)
{
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_listeners;
    // Because the loop runs over the copy, a listener removed during this call still receives it,
    // and one added during it does not.
    for (const auto& [handle, listener] : listeners)
        listener(control);
}

const Bytes& EditorState::text(WordBox box) const
{
    return slotOf(m_texts, box.box());
}

void EditorState::setText(WordBox box, BytesView value)
{
    // The typed text is erased before storing, so a widget notified by storeText already sees no
    // typed text. When the bytes are unchanged, storeText notifies nobody, hence the separate
    // notify.
    const bool forgotTyping = m_typedTexts.erase(box.box()) > 0;
    // The widget shows the text again, not what was typed.
    if (!storeText(box, value) && forgotTyping)
        notify(box.box());
}

bool EditorState::storeText(WordBox box, BytesView value)
{
    Bytes& slot = slotOf(m_texts, box.box());
    // An equal value returns before boxChanged, so no listener is told and no handler runs.
    if (slot == value)
        return false;
    slot = Bytes(value);
    boxChanged(box.box());
    return true;
}

// Listeners are told first and then the handler runs, so handler side effects notify after the box
// itself.
void EditorState::boxChanged(TextBox box)
{
    notify(box);
    runHandler(changeHandler(box), box);
}

// Typing "中" into ThemeName stores "?" and keeps "中" in m_typedTexts. The same typing into a box
// outside kThemeTextBoxes stores "?" and keeps nothing.
void EditorState::setTypedText(WordBox box, std::string_view utf8)
{
    std::u32string lost;
    const Bytes value = toWindows1252(utf8, lost);
    // Kept first: the widget, told of the new text, shows what was typed.
    if (holdsThemeText(box) && !lost.empty())
        m_typedTexts[box.box()] = std::string(utf8);
    else
        m_typedTexts.erase(box.box());
    storeText(box, value);
}

std::optional<std::string> EditorState::typedText(WordBox box) const
{
    const auto found = m_typedTexts.find(box.box());
    return found == m_typedTexts.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Each kept UTF-8 text is converted again only to collect its lost letters. Duplicates are dropped
// with a search, so "中中文" in one box and "文" in another give "中文".
std::u32string EditorState::lettersTheFileCannotKeep() const
{
    std::u32string letters;
    for (WordBox box : kThemeTextBoxes) {
        const std::optional<std::string> typed = typedText(box);
        if (!typed)
            continue;
        std::u32string lost;
        toWindows1252(*typed, lost);
        for (char32_t letter : lost) {
            if (letters.find(letter) == std::u32string::npos)
                letters += letter;
        }
    }
    return letters;
}

const std::filesystem::path& EditorState::fileName(NameBox box) const
{
    return slotOf(m_names, box.box());
}

void EditorState::setFileName(NameBox box, const std::filesystem::path& name)
{
    // The same bytes are the same name; "a//b" is not "a/b" here.
    std::filesystem::path& slot = slotOf(m_names, box.box());
    if (slot.native() == name.native())
        return;
    slot = name;
    // A changed name runs the same notify-then-handler path as a changed text.
    boxChanged(box.box());
}

int EditorState::value(CheckBox box) const
{
    return slotOf(m_checks, box);
}

void EditorState::setValue(CheckBox box, int value)
{
    // The value is checked before anything is stored, so a throw leaves the box and its handler
    // untouched.
    if (value < 0 || value > 2)
        throw std::invalid_argument("a check box takes 0, 1 or 2");
    int& slot = slotOf(m_checks, box);
    if (slot == value)
        return;
    slot = value;
    notify(box);
    runHandler(changeHandler(box), box);
}

int EditorState::listIndex(ComboBox list) const
{
    return slotOf(m_lists, list);
}

void EditorState::setListIndex(ComboBox list, int index)
{
    const int count = static_cast<int>(listEntries(list).size());
    // The valid range is -1 to count - 1, so a list with no entries accepts only -1.
    if (index < -1 || index >= count)
        throw std::invalid_argument("no such list entry");
    int& slot = slotOf(m_lists, list);
    if (slot == index)
        return;
    slot = index;
    notify(list);
    runHandler(changeHandler(list), list);
}

void EditorState::set(const ControlValue& value)
{
    switch (value.control.kind()) {
    case ControlKind::TextBox:
        // typedBox decides whether the text box holds words or names; for a box of names, the
        // string_view's bytes become a path.
        std::visit(Overloaded{ [&](WordBox box) { setText(box, value.text); },
                       [&](NameBox box) { setFileName(box, std::filesystem::path(value.text)); } },
            typedBox(value.control.as<TextBox>()));
        return;
    case ControlKind::CheckBox: setValue(value.control.as<CheckBox>(), value.number); return;
    case ControlKind::ComboBox: setListIndex(value.control.as<ComboBox>(), value.number); return;
    // Any control other than a text box, check box or list throws, naming the control.
    default: throw std::invalid_argument("a control without a value: " + controlName(value.control));
    }
}

void EditorState::runHandler(ChangeHandler handler, Control control)
{
    switch (handler) {
    case ChangeHandler::None: return;
    case ChangeHandler::SetsChanged: m_changed = true; return;
    // The frame is enabled only for the value 1, so a grey box (2) disables it just as a clear box
    // does. A box without a frame changes only the changed flag.
    case ChangeHandler::IncludeBox: {
        m_changed = true;
        const CheckBox box = control.as<CheckBox>();
        if (const std::optional<Frame> frame = frameOf(box))
            setEnabled(*frame, value(box) == 1);
        return;
    }
    case ChangeHandler::BlockAnimation: {
        m_changed = true;
        const auto boxes = blockAnimationBoxes();
        // The frame stays enabled while at least one of the block animation boxes is set to 1.
        const bool any
            = std::any_of(boxes.begin(), boxes.end(), [&](CheckBox box) { return value(box) == 1; });
        setEnabled(*frameOf(control.as<CheckBox>()), any);
        return;
    }
    case ChangeHandler::TypeList: themeTypeChosen(); return;
    // Switching a selector only changes what is shown, so it does not mark the theme changed.
    case ChangeHandler::PartSelector: {
        const ComboBox list = control.as<ComboBox>();
        applySelector(list, listIndex(list));
        return;
    }
    }
}

void EditorState::themeTypeChosen()
{
    m_changed = true;
    // Any index other than 0, including -1, counts as a type other than 0.
    const bool typeZero = listIndex(ComboBox::Type) == 0;
    setEnabled(TextBox::Resource, !typeZero);
    setEnabled(Button::BrowseResource, !typeZero);
    setEnabled(Frame::Theme0, typeZero);
}

void EditorState::applySelector(ComboBox list, int index)
{
    const auto selectors = selectorTable();
    const auto selector = std::find_if(
        selectors.begin(), selectors.end(), [&](const SelectorInfo& s) { return s.list == list; });
    const int count = static_cast<int>(selector->parts.size());
    int shown = index;
    // With three parts, an index of 5 or -1 shows part 2 when otherIndexShowsLast is set;
    // otherwise the visibility stays as it was.
    if (index < 0 || index >= count) {
        if (!selector->otherIndexShowsLast)
            return;
        shown = count - 1;
    }
    for (int i = 0; i < count; ++i) {
        const SelectorPart& part = selector->parts[static_cast<size_t>(i)];
        setVisible(part.frame, i == shown);
        setVisible(part.includeBox, i == shown);
        // A hidden part's timer is stopped, while the shown part's timer is left as it is rather
        // than started.
        if (i != shown && part.timer)
            setTimerEnabled(*part.timer, false);
    }
}

void EditorState::selectTab(int tab)
{
    // The tab is stored even when it is out of range; applyPage then changes nothing, so the
    // previous page stays shown.
    m_selectedTab = tab;
    applyPage(tab);
}

void EditorState::chooseMenuPage(int tab)
{
    // The page is applied twice. The second pass finds every flag already set, so only the tab
    // strip is notified again.
    applyPage(tab);
    selectTab(tab);
}

void EditorState::applyPage(int tab)
{
    const auto pages = pageTable();
    // Tabs are 1-based: tab 3 takes its heights and kept timers from pages[2]. Visibility compares
    // page.tab with the tab, not the position.
    if (tab < 1 || tab > static_cast<int>(pages.size()))
        return;
    const PageInfo& shown = pages[static_cast<size_t>(tab - 1)];
    for (const PageInfo& page : pages)
        setVisible(page.page, page.tab == tab);
    m_shownPage = tab;
    m_windowHeightTwips = shown.windowHeightTwips;
    m_tabStripHeightTwips = shown.tabStripHeightTwips;
    // Timers missing from the shown page's timersKept are stopped; kept timers are not started.
    for (Timer timer : previewTimers()) {
        const bool kept
            = std::find(shown.timersKept.begin(), shown.timersKept.end(), timer) != shown.timersKept.end();
        if (!kept)
            setTimerEnabled(timer, false);
    }
    for (const PageInfo& page : pages)
        setFlag(m_menuChecks, page.menuEntry, page.tab == tab);
    notify(TabStrip::Main);
}

// One template serves both the const getters and the setters. An element absent from the map
// throws invalid_argument with its name.
template <typename FlagMap> auto& EditorState::flagIn(FlagMap& map, Control element)
{
    const auto found = map.find(element);
    if (found == map.end())
        throw std::invalid_argument("no such editor element: " + controlName(element));
    return found->second;
}

// Unlike the value setters, a flag change notifies but runs no handler.
void EditorState::setFlag(Flags& map, Control element, bool value)
{
    bool& current = flagIn(map, element);
    if (current == value)
        return;
    current = value;
    notify(element);
}

bool EditorState::enabled(Control element) const
{
    return flagIn(m_enabled, element);
}

void EditorState::setEnabled(Control element, bool enabled)
{
    setFlag(m_enabled, element, enabled);
}

bool EditorState::visible(Control element) const
{
    return flagIn(m_visible, element);
}

void EditorState::setVisible(Control element, bool visible)
{
    setFlag(m_visible, element, visible);
}

bool EditorState::timerEnabled(Timer timer) const
{
    return flagIn(m_timers, timer);
}

void EditorState::setTimerEnabled(Timer timer, bool enabled)
{
    setFlag(m_timers, timer, enabled);
}

bool EditorState::menuChecked(MenuEntry entry) const
{
    return flagIn(m_menuChecks, entry);
}

uint32_t EditorState::swatchColor(int index) const
{
    // at() throws for an index outside 0 to kColorCount - 1.
    return m_swatches.at(static_cast<size_t>(index));
}

void EditorState::setSwatchColor(int index, uint32_t color)
{
    uint32_t& current = m_swatches.at(static_cast<size_t>(index));
    if (current == color)
        return;
    current = color;
    notify(kColorSwatches[index]);
}

} // namespace kalvon::editor
