#pragma once
// The two kinds of text box: a box of words holds the theme's Windows-1252 texts (its name,
// numbers, colours), a box of names holds a file name or a part of one, as the system's bytes.
// The model reads and sets each through its own type, so asking a box of names for words, or a
// box of words for a file name, does not compile. The control itself stays a TextBox, whatever
// it holds (the catalogue, the layout, the listeners).

#include "editor/model/controlcatalogue.h"
#include "editor/model/themecontrols.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <variant>

namespace kalvon::editor {

enum class BoxHolds { Words, Names };

namespace detail {

// The one place a box's kind is decided: a box of names is the box of a key that names a file
// (themefile::namesFile) or a frame set's first-frame box; any other holds words.
constexpr BoxHolds boxHolds(TextBox box)
{
    for (const KeyControl& entry : kControls) {
        if (entry.control == Control(box))
            return themefile::namesFile(entry.key) ? BoxHolds::Names : BoxHolds::Words;
    }
    const bool firstFrame = std::any_of(std::begin(kGroupBoxes), std::end(kGroupBoxes),
        [box](const GroupBoxes& group) { return group.firstFrame && group.firstFrame->box == box; });
    return firstFrame ? BoxHolds::Names : BoxHolds::Words;
}

} // namespace detail

template <BoxHolds What> class KindOfBox {
public:
    // A box the source names (TextBox::Music, kColorBoxes[3]): a box of the other kind does not
    // compile.
    consteval KindOfBox(TextBox box)
        : m_box(checked(box))
    {
    }

    // A box known only at run time (an element of a control array at a computed index); a box of
    // the other kind is refused.
    static constexpr KindOfBox atRunTime(TextBox box) { return KindOfBox(checked(box), Checked{}); }

    constexpr TextBox box() const { return m_box; }

    friend constexpr bool operator==(KindOfBox, KindOfBox) = default;

private:
    struct Checked { };
    constexpr KindOfBox(TextBox box, Checked)
        : m_box(box)
    {
    }

    static constexpr TextBox checked(TextBox box)
    {
        if (detail::boxHolds(box) != What)
            throw std::invalid_argument(
                What == BoxHolds::Words ? "a box of names holds no words" : "a box of words holds no name");
        return box;
    }

    TextBox m_box;
};

using WordBox = KindOfBox<BoxHolds::Words>;
using NameBox = KindOfBox<BoxHolds::Names>;

// A box known only at run time, as the kind it is: for what treats every box (the binder, the
// loader, the writer).
constexpr std::variant<WordBox, NameBox> typedBox(TextBox box)
{
    if (detail::boxHolds(box) == BoxHolds::Names)
        return NameBox::atRunTime(box);
    return WordBox::atRunTime(box);
}

// An element of an array of boxes of one kind at a computed index (the colour boxes are words,
// the misc picture boxes names); a box of the other kind is refused.
constexpr WordBox wordBox(TextBox box)
{
    return WordBox::atRunTime(box);
}
constexpr NameBox nameBox(TextBox box)
{
    return NameBox::atRunTime(box);
}

} // namespace kalvon::editor
