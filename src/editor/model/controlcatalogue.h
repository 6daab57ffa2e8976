#pragma once
// The catalogue of the editing window's controls: the one place their names are written. Each
// control is reached through a typed handle, an enumerator of its kind's enum (TextBox::ThemeName,
// CheckBox::BG, Frame::Background, ...), so a misspelt control does not compile and a text box
// cannot be read as a check box. Control is any handle of any kind, for what treats every kind
// alike (the model's listeners, the Enabled and Visible flags).
//
// A control array (the twelve colour boxes, ...) is one row of the table: its enumerator is the
// first element, the elements follow it in the enum, and element i is named "txtColor(i)". Its
// ControlArray handle (kColorBoxes) gives the elements: kColorBoxes[3].
//
// The names remain for the widgets' object names, by which tests and tools find a control.
//
// To add a control: an enumerator in its kind's enum and a row in kControlRows, each in the same
// place of its kind's order; the static_asserts below check names, kinds and order. The storage
// of each kind is as long as its rows, so a last enumerator without a row is refused at run time.

#include "common/bytes.h"

#include <array>
#include <compare>
#include <concepts>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace kalvon::editor {

enum class ControlKind {
    TextBox,
    CheckBox,
    ComboBox,
    Frame,
    Button,
    Page, // the picture box that holds a page of the tab strip
    Picture, // a preview picture
    Swatch, // a colour swatch beside a colour box
    Timer, // a preview timer: the model's, no widget of its own
    MenuEntry,
    TabStrip,
};

inline constexpr int kInterfaceBoxCount = 10; // the interface boxes and their buttons
inline constexpr int kColorCount = 12; // the colour boxes and their swatches
inline constexpr int kMiscImageCount = 8; // the misc picture boxes
inline constexpr int kSoundBoxCount = 11; // the sound boxes and their buttons

// clang-format off
enum class TextBox {
    ThemeName, Author, Version, Description, Resource,
    IMain, IOptions, ITheme, IServer, IChat, IClient, IHighScore, IMisc, IMenu, IInternet,
    BStart, BGNum, BGStart, BGStill, BGDelay,
    IBGImage, IBGNum, IBGStart, IBGStill, IBGDelay,
    BlkStart, BlkNum, BlkStartImage, BlkStill, BlkDelay,
    NextImage, NextNum, NextStart, NextStill, NextDelay,
    SWImage, SWNum, SWStart, SWStill, SWDelay,
    ExplosionImage, ExplosionNum, ExplosionDelay,
    BombImage, BombNum, BombDelay,
    Music, Rotate, Drop, Start, Lose, WinGame, Line, QuadSound, ExplosionSound, ChatSound, Click,
    Color, // kColorBoxes
    MiscImage = Color + kColorCount, // kMiscImageBoxes
    BGRoot = MiscImage + kMiscImageCount, BGExt, IBGRoot, IBGExt, BlkRoot, BlkExt, NextRoot, NextExt,
    SWRoot, SWExt, ExplosionRoot, ExplosionExt, BombRoot, BombExt,
    SkinFile, ShieldSound,
};

enum class CheckBox {
    Iface, IMenuTransparent,
    BG, BGAni, BGReverse, IBG, IBGAni, IBGReverse,
    Blk, BlkReverse, BlkTrans, Next, NextAni, NextReverse, SW, SWAni, SWReverse,
    Explosion, Bomb, BombTrans, Color, MImg, Music, Sounds,
    BlkAni, SpecAni, InetBlkAni, InetSpecAni,
    SkinTransparent, ExplosionTrans, WinTrans, WinInetTrans,
};

enum class ComboBox { Type, Fields, Blocks, Misc };

enum class Frame {
    Theme0, Iface, Background, BGAni, IBG, IBGAni, Blocks, BlkAni, Next, NextAni, SW, SWAni,
    Explosion, Bomb, Color, MImg, Music, Sound,
};

enum class Button {
    BrowseResource, GenerateDescription, BrowseSkin,
    BrowseIface, // kBrowseIfaceButtons
    PreviewIface = BrowseIface + kInterfaceBoxCount, // kPreviewIfaceButtons
    BrowseBG = PreviewIface + kInterfaceBoxCount, PreviewBG, BrowseIBG, PreviewIBG,
    BrowseBlocks, PreviewBlocks, BrowseNext, PreviewNext, BrowseSpec, PreviewSpec,
    BrowseExplosion, PreviewExplosion, BrowseBomb, PreviewBomb,
    BrowseColor, // kBrowseColorButtons
    BrowseMisc = BrowseColor + kColorCount, // kBrowseMiscButtons
    PreviewMisc = BrowseMisc + kMiscImageCount, // kPreviewMiscButtons
    BrowseSound = PreviewMisc + kMiscImageCount, // kBrowseSoundButtons
    PlaySound = BrowseSound + kSoundBoxCount, // kPlaySoundButtons
    BrowseMusic = PlaySound + kSoundBoxCount, PlayMusic,
};

enum class Page { General, Iface, Fields, Blocks, Misc, Sound };

enum class Picture { PreviewBG, PreviewBlk, PreviewNext, PreviewSW, PreviewExplosion, PreviewBomb, IPreview,
    PreviewMisc };

enum class Swatch { PreviewColor }; // kColorSwatches

enum class Timer { BGPreview, PreviewIBG, PreviewBlk, PreviewNext, PreviewSW, PreviewExplosion, PreviewBomb };

enum class MenuEntry { NewTheme, LoadTheme, SaveTheme, SaveAs, Exit, General, Iface, BG, BLK, Misc, Sounds,
    About };

enum class TabStrip { Main };

constexpr ControlKind kindOf(TextBox) { return ControlKind::TextBox; }
constexpr ControlKind kindOf(CheckBox) { return ControlKind::CheckBox; }
constexpr ControlKind kindOf(ComboBox) { return ControlKind::ComboBox; }
constexpr ControlKind kindOf(Frame) { return ControlKind::Frame; }
constexpr ControlKind kindOf(Button) { return ControlKind::Button; }
constexpr ControlKind kindOf(Page) { return ControlKind::Page; }
constexpr ControlKind kindOf(Picture) { return ControlKind::Picture; }
constexpr ControlKind kindOf(Swatch) { return ControlKind::Swatch; }
constexpr ControlKind kindOf(Timer) { return ControlKind::Timer; }
constexpr ControlKind kindOf(MenuEntry) { return ControlKind::MenuEntry; }
constexpr ControlKind kindOf(TabStrip) { return ControlKind::TabStrip; }
// clang-format on

template <typename Handle>
concept ControlHandle = std::is_enum_v<Handle> && std::same_as<decltype(kindOf(Handle{})), ControlKind>;

// Any control, whatever its kind.
class Control {
public:
    template <ControlHandle Handle>
    constexpr Control(Handle handle)
        : m_kind(kindOf(handle))
        , m_index(static_cast<int>(handle))
    {
    }

    constexpr ControlKind kind() const { return m_kind; }
    // The position among the controls of its kind.
    constexpr int index() const { return m_index; }

    template <ControlHandle Handle> constexpr bool is() const { return m_kind == kindOf(Handle{}); }
    // The typed handle; a control of another kind is refused.
    template <ControlHandle Handle> constexpr Handle as() const
    {
        if (!is<Handle>())
            throw std::invalid_argument("an editor control of another kind");
        return static_cast<Handle>(m_index);
    }

    friend constexpr bool operator==(const Control&, const Control&) = default;
    friend constexpr auto operator<=>(const Control&, const Control&) = default;

private:
    ControlKind m_kind;
    int m_index;
};

struct ControlRow {
    Control control; // the control, or the first element of a control array
    std::string_view name; // a control array's name has no "(i)"
    int elements = 0; // the elements of a control array; 0 for a single control

    constexpr int span() const { return elements > 0 ? elements : 1; }
    constexpr bool holds(Control c) const
    {
        return c.kind() == control.kind() && c.index() >= control.index()
            && c.index() < control.index() + span();
    }
};

namespace detail {
using T = TextBox;
using C = CheckBox;
using L = ComboBox;
using F = Frame;
using B = Button;
using P = Page;
using I = Picture;
using M = MenuEntry;
// clang-format off
inline constexpr ControlRow kControlRows[] = {
    {T::ThemeName, "txtThemeName"}, {T::Author, "txtAuthor"}, {T::Version, "txtVersion"},
    {T::Description, "txtDescription"}, {T::Resource, "txtResource"},
    {T::IMain, "txtIMain"}, {T::IOptions, "txtIOptions"}, {T::ITheme, "txtITheme"}, {T::IServer, "txtIServer"},
    {T::IChat, "txtIChat"}, {T::IClient, "txtIClient"}, {T::IHighScore, "txtIHighScore"},
    {T::IMisc, "txtIMisc"}, {T::IMenu, "txtIMenu"}, {T::IInternet, "txtIInternet"},
    {T::BStart, "txtBStart"}, {T::BGNum, "txtBGNum"}, {T::BGStart, "txtBGStart"}, {T::BGStill, "txtBGStill"},
    {T::BGDelay, "txtBGDelay"},
    {T::IBGImage, "txtIBGImage"}, {T::IBGNum, "txtIBGNum"}, {T::IBGStart, "txtIBGStart"},
    {T::IBGStill, "txtIBGStill"}, {T::IBGDelay, "txtIBGDelay"},
    {T::BlkStart, "txtBlkStart"}, {T::BlkNum, "txtBlkNum"}, {T::BlkStartImage, "txtBlkStartImage"},
    {T::BlkStill, "txtBlkStill"}, {T::BlkDelay, "txtBlkDelay"},
    {T::NextImage, "txtNextImage"}, {T::NextNum, "txtNextNum"}, {T::NextStart, "txtNextStart"},
    {T::NextStill, "txtNextStill"}, {T::NextDelay, "txtNextDelay"},
    {T::SWImage, "txtSWImage"}, {T::SWNum, "txtSWNum"}, {T::SWStart, "txtSWStart"}, {T::SWStill, "txtSWStill"},
    {T::SWDelay, "txtSWDelay"},
    {T::ExplosionImage, "txtExplosionImage"}, {T::ExplosionNum, "txtExplosionNum"},
    {T::ExplosionDelay, "txtExplosionDelay"},
    {T::BombImage, "txtBombImage"}, {T::BombNum, "txtBombNum"}, {T::BombDelay, "txtBombDelay"},
    {T::Music, "txtMusic"}, {T::Rotate, "txtRotate"}, {T::Drop, "txtDrop"}, {T::Start, "txtStart"},
    {T::Lose, "txtLose"}, {T::WinGame, "txtWinGame"}, {T::Line, "txtLine"}, {T::QuadSound, "txtQuadSound"},
    {T::ExplosionSound, "txtExplosionSound"}, {T::ChatSound, "txtChatSound"}, {T::Click, "txtClick"},
    {T::Color, "txtColor", kColorCount}, {T::MiscImage, "txtMiscImage", kMiscImageCount},
    {T::BGRoot, "txtBGRoot"}, {T::BGExt, "txtBGExt"}, {T::IBGRoot, "txtIBGRoot"}, {T::IBGExt, "txtIBGExt"},
    {T::BlkRoot, "txtBlkRoot"}, {T::BlkExt, "txtBlkExt"}, {T::NextRoot, "txtNextRoot"},
    {T::NextExt, "txtNextExt"}, {T::SWRoot, "txtSWRoot"}, {T::SWExt, "txtSWExt"},
    {T::ExplosionRoot, "txtExplosionRoot"}, {T::ExplosionExt, "txtExplosionExt"},
    {T::BombRoot, "txtBombRoot"}, {T::BombExt, "txtBombExt"},
    {T::SkinFile, "txtSkinFile"}, {T::ShieldSound, "txtShieldSound"},

    {C::Iface, "chkIface"}, {C::IMenuTransparent, "chkIMenuTransparent"},
    {C::BG, "chkBG"}, {C::BGAni, "chkBGAni"}, {C::BGReverse, "chkBGReverse"},
    {C::IBG, "chkIBG"}, {C::IBGAni, "chkIBGAni"}, {C::IBGReverse, "chkIBGReverse"},
    {C::Blk, "chkBlk"}, {C::BlkReverse, "chkBlkReverse"}, {C::BlkTrans, "chkBlkTrans"},
    {C::Next, "chkNext"}, {C::NextAni, "chkNextAni"}, {C::NextReverse, "chkNextReverse"},
    {C::SW, "chkSW"}, {C::SWAni, "chkSWAni"}, {C::SWReverse, "chkSWReverse"},
    {C::Explosion, "chkExplosion"}, {C::Bomb, "chkBomb"}, {C::BombTrans, "chkBombTrans"},
    {C::Color, "chkColor"}, {C::MImg, "chkMImg"}, {C::Music, "chkMusic"}, {C::Sounds, "chkSounds"},
    {C::BlkAni, "chkBlkAni"}, {C::SpecAni, "chkSpecAni"}, {C::InetBlkAni, "chkInetBlkAni"},
    {C::InetSpecAni, "chkInetSpecAni"},
    {C::SkinTransparent, "chkSkinTransparent"}, {C::ExplosionTrans, "chkExplosionTrans"},
    {C::WinTrans, "chkWinTrans"}, {C::WinInetTrans, "chkWinInetTrans"},

    {L::Type, "cmbType"}, {L::Fields, "cmbFields"}, {L::Blocks, "cmbBlocks"}, {L::Misc, "cmbMisc"},

    {F::Theme0, "fraTheme0"}, {F::Iface, "fraIface"}, {F::Background, "fraBackground"}, {F::BGAni, "fraBGAni"},
    {F::IBG, "fraIBG"}, {F::IBGAni, "fraIBGAni"}, {F::Blocks, "fraBlocks"}, {F::BlkAni, "fraBlkAni"},
    {F::Next, "fraNext"}, {F::NextAni, "fraNextAni"}, {F::SW, "fraSW"}, {F::SWAni, "fraSWAni"},
    {F::Explosion, "fraExplosion"}, {F::Bomb, "fraBomb"}, {F::Color, "fraColor"}, {F::MImg, "fraMImg"},
    {F::Music, "fraMusic"}, {F::Sound, "fraSound"},

    {B::BrowseResource, "cmdBrowseResource"}, {B::GenerateDescription, "cmdGenerateDescription"},
    {B::BrowseSkin, "cmdBrowseSkin"},
    {B::BrowseIface, "cmdBrowseIface", kInterfaceBoxCount}, {B::PreviewIface, "cmdPreviewIface", kInterfaceBoxCount},
    {B::BrowseBG, "cmdBrowseBG"}, {B::PreviewBG, "cmdPreviewBG"}, {B::BrowseIBG, "cmdBrowseIBG"},
    {B::PreviewIBG, "cmdPreviewIBG"}, {B::BrowseBlocks, "cmdBrowseBlocks"}, {B::PreviewBlocks, "cmdPreviewBlocks"},
    {B::BrowseNext, "cmdBrowseNext"}, {B::PreviewNext, "cmdPreviewNext"}, {B::BrowseSpec, "cmdBrowseSpec"},
    {B::PreviewSpec, "cmdPreviewSpec"}, {B::BrowseExplosion, "cmdBrowseExplosion"},
    {B::PreviewExplosion, "cmdPreviewExplosion"}, {B::BrowseBomb, "cmdBrowseBomb"},
    {B::PreviewBomb, "cmdPreviewBomb"},
    {B::BrowseColor, "cmdBrowseColor", kColorCount}, {B::BrowseMisc, "cmdBrowseMisc", kMiscImageCount},
    {B::PreviewMisc, "cmdPreviewMisc", kMiscImageCount}, {B::BrowseSound, "cmdBrowseSound", kSoundBoxCount},
    {B::PlaySound, "cmdPlaySound", kSoundBoxCount},
    {B::BrowseMusic, "cmdBrowseMusic"}, {B::PlayMusic, "cmdPlayMusic"},

    {P::General, "picGeneral"}, {P::Iface, "picIface"}, {P::Fields, "picFields"}, {P::Blocks, "picBlocks"},
    {P::Misc, "picMisc"}, {P::Sound, "picSound"},

    {I::PreviewBG, "picPreviewBG"}, {I::PreviewBlk, "picPreviewBlk"}, {I::PreviewNext, "picPreviewNext"},
    {I::PreviewSW, "picPreviewSW"}, {I::PreviewExplosion, "picPreviewExplosion"},
    {I::PreviewBomb, "picPreviewBomb"}, {I::IPreview, "imgIPreview"}, {I::PreviewMisc, "imgPreviewMisc"},

    {Swatch::PreviewColor, "picPreviewColor", kColorCount},

    {Timer::BGPreview, "tmrBGPreview"}, {Timer::PreviewIBG, "tmrPreviewIBG"}, {Timer::PreviewBlk, "tmrPreviewBlk"},
    {Timer::PreviewNext, "tmrPreviewNext"}, {Timer::PreviewSW, "tmrPreviewSW"},
    {Timer::PreviewExplosion, "tmrPreviewExplosion"}, {Timer::PreviewBomb, "tmrPreviewBomb"},

    {M::NewTheme, "mnuNewTheme"}, {M::LoadTheme, "mnuLoadTheme"}, {M::SaveTheme, "mnuSaveTheme"},
    {M::SaveAs, "mnuSaveAs"}, {M::Exit, "mnuExit"}, {M::General, "mnuGeneral"}, {M::Iface, "mnuIface"},
    {M::BG, "mnuBG"}, {M::BLK, "mnuBLK"}, {M::Misc, "mnuMisc"}, {M::Sounds, "mnuSounds"}, {M::About, "mnuAbout"},

    {TabStrip::Main, "tabMain"},
};
// clang-format on
} // namespace detail

inline constexpr std::span<const ControlRow> controlRows()
{
    return detail::kControlRows;
}

// The row of a control or of the array it is an element of.
constexpr const ControlRow& rowOf(Control control)
{
    for (const ControlRow& row : detail::kControlRows) {
        if (row.holds(control))
            return row;
    }
    throw std::invalid_argument("no such editor control");
}

// How many controls a kind has, counting each element of an array.
constexpr int controlCount(ControlKind kind)
{
    int count = 0;
    for (const ControlRow& row : detail::kControlRows)
        count += row.control.kind() == kind ? row.span() : 0;
    return count;
}
template <ControlHandle Handle> inline constexpr int kControlCount = controlCount(kindOf(Handle{}));

// Every control of a kind, in the order of its enum.
template <ControlHandle Handle> constexpr std::array<Handle, kControlCount<Handle>> everyControl()
{
    std::array<Handle, kControlCount<Handle>> all{};
    for (int i = 0; i < kControlCount<Handle>; ++i)
        all[static_cast<size_t>(i)] = static_cast<Handle>(i);
    return all;
}

// The elements of a control array, from the enumerator of its first element.
template <ControlHandle Handle, int Count> class ControlArray {
public:
    constexpr explicit ControlArray(Handle first)
        : m_first(first)
    {
    }

    static constexpr int size() { return Count; }
    // Element `index`; an index outside the array is refused.
    constexpr Handle operator[](int index) const
    {
        if (index < 0 || index >= Count)
            throw std::invalid_argument("no such element of an editor control array");
        return static_cast<Handle>(static_cast<int>(m_first) + index);
    }
    // The index of `control` in the array, or nothing for a control outside it.
    constexpr std::optional<int> indexOf(Control control) const
    {
        const Control first = m_first;
        if (control.kind() != first.kind() || control.index() < first.index()
            || control.index() >= first.index() + Count)
            return std::nullopt;
        return control.index() - first.index();
    }

private:
    Handle m_first;
};

template <ControlHandle auto First> constexpr auto controlArray()
{
    return ControlArray<decltype(First), rowOf(First).elements>(First);
}

inline constexpr auto kColorBoxes = controlArray<TextBox::Color>();
inline constexpr auto kMiscImageBoxes = controlArray<TextBox::MiscImage>();
inline constexpr auto kColorSwatches = controlArray<Swatch::PreviewColor>();
inline constexpr auto kBrowseIfaceButtons = controlArray<Button::BrowseIface>();
inline constexpr auto kPreviewIfaceButtons = controlArray<Button::PreviewIface>();
inline constexpr auto kBrowseColorButtons = controlArray<Button::BrowseColor>();
inline constexpr auto kBrowseMiscButtons = controlArray<Button::BrowseMisc>();
inline constexpr auto kPreviewMiscButtons = controlArray<Button::PreviewMisc>();
inline constexpr auto kBrowseSoundButtons = controlArray<Button::BrowseSound>();
inline constexpr auto kPlaySoundButtons = controlArray<Button::PlaySound>();

// The name of a control: "txtBGRoot", or "txtColor(3)" for an element of a control array.
Bytes controlName(Control control);

namespace detail {

constexpr bool nameFitsKind(const ControlRow& row)
{
    const std::string_view name = row.name;
    const auto prefixed = [&](std::string_view prefix) {
        return name.size() > prefix.size() && name.starts_with(prefix) && name[prefix.size()] >= 'A'
            && name[prefix.size()] <= 'Z';
    };
    switch (row.control.kind()) {
    case ControlKind::TextBox: return prefixed("txt");
    case ControlKind::CheckBox: return prefixed("chk");
    case ControlKind::ComboBox: return prefixed("cmb");
    case ControlKind::Frame: return prefixed("fra");
    case ControlKind::Button: return prefixed("cmd");
    case ControlKind::Page: return prefixed("pic");
    case ControlKind::Picture: return prefixed("pic") || prefixed("img");
    case ControlKind::Swatch: return prefixed("pic");
    case ControlKind::Timer: return prefixed("tmr");
    case ControlKind::MenuEntry: return prefixed("mnu");
    case ControlKind::TabStrip: return prefixed("tab");
    }
    return false;
}

constexpr bool everyNameFitsItsKind()
{
    for (const ControlRow& row : kControlRows) {
        if (!nameFitsKind(row))
            return false;
    }
    return true;
}
static_assert(everyNameFitsItsKind(), "each control's name starts with its kind's prefix");

constexpr bool namesAreUnique()
{
    for (size_t i = 0; i < std::size(kControlRows); ++i) {
        for (size_t j = i + 1; j < std::size(kControlRows); ++j) {
            if (kControlRows[i].name == kControlRows[j].name)
                return false;
        }
    }
    return true;
}
static_assert(namesAreUnique(), "no two controls share a name");

// Within each kind the rows follow the enum: each row's handle comes right after the previous
// row's control or array, so the names stay in step with the enumerators they belong to.
constexpr bool rowsFollowTheirEnums()
{
    std::array<int, static_cast<size_t>(ControlKind::TabStrip) + 1> next{};
    for (const ControlRow& row : kControlRows) {
        int& expected = next[static_cast<size_t>(row.control.kind())];
        if (row.control.index() != expected || row.elements == 1 || row.elements < 0)
            return false;
        expected += row.span();
    }
    return true;
}
static_assert(rowsFollowTheirEnums(), "the rows list every control of each kind in the order of its enum");

} // namespace detail

} // namespace kalvon::editor
