#pragma once
// Which control of the editing window shows each key of the theme file, and the include box of
// each group. The keys themselves (names, kinds, groups, defaults) are the theme file's own
// table (common/themefile/themekeys.h); the writer and the loader both go through this one.

#include "common/themefile/themekeys.h"
#include "editor/model/controlcatalogue.h"

#include <optional>

namespace kalvon::editor {

using themefile::ThemeGroup;
using themefile::ThemeKey;

// The box the loader composes a frame set's first frame in, from the set's file-name and
// extension keys ("bg" and "bmp" give "bg1.bmp"); nothing for groups that are no frame set.
struct FirstFrameBox {
    TextBox box;
    ThemeKey root;
    ThemeKey extension;
};

namespace detail {

// The tables behind the functions below, in the header so that what a box holds is known when
// the program is compiled.

using K = ThemeKey;
using G = ThemeGroup;
using T = TextBox;
using C = CheckBox;

struct KeyControl {
    ThemeKey key;
    Control control; // a text box, or the check box of a flag
};

// clang-format off
inline constexpr KeyControl kControls[] = {
    {K::Name, T::ThemeName}, {K::Developer, T::Author}, {K::Version, T::Version},
    {K::ResourceFile, T::Resource},

    {K::IfaceMain, T::IMain}, {K::IfaceOptions, T::IOptions}, {K::IfaceChat, T::IChat},
    {K::IfaceConnect, T::IClient}, {K::IfaceServer, T::IServer}, {K::IfaceThemes, T::ITheme},
    {K::IfaceMisc, T::IMisc}, {K::IfaceHighScore, T::IHighScore}, {K::IfaceInet, T::IInternet},
    {K::IfaceMenu, T::IMenu}, {K::IfaceMenuTransparent, C::IMenuTransparent},

    {K::SkinFile, T::SkinFile}, {K::SkinTransparency, C::SkinTransparent},

    {K::BgAnimated, C::BGAni}, {K::BgFilename, T::BGRoot}, {K::BgExtension, T::BGExt},
    {K::BgFrameCount, T::BGNum}, {K::BgStartingFrame, T::BGStart}, {K::BgStillFrame, T::BGStill},
    {K::BgReverseAnimation, C::BGReverse}, {K::BgDelayBetweenFrames, T::BGDelay},

    {K::AnimateBlocks, C::BlkAni}, {K::AnimateSpecials, C::SpecAni},
    {K::AnimateInetBlocks, C::InetBlkAni}, {K::AnimateInetSpecials, C::InetSpecAni},
    {K::BlkTransparency, C::BlkTrans}, {K::BlkFilename, T::BlkRoot}, {K::BlkExtension, T::BlkExt},
    {K::BlkFrameCount, T::BlkNum}, {K::BlkStartingFrame, T::BlkStartImage},
    {K::BlkStillFrame, T::BlkStill}, {K::BlkReverseAnimation, C::BlkReverse},
    {K::BlkDelayBetweenFrames, T::BlkDelay},

    {K::InetBgAnimated, C::IBGAni}, {K::InetBgFilename, T::IBGRoot}, {K::InetBgExtension, T::IBGExt},
    {K::InetBgFrameCount, T::IBGNum}, {K::InetBgStartingFrame, T::IBGStart},
    {K::InetBgStillFrame, T::IBGStill}, {K::InetBgReverseAnimation, C::IBGReverse},
    {K::InetBgDelayBetweenFrames, T::IBGDelay},

    {K::SpecialWindowAnimated, C::SWAni}, {K::SpecialWindowFilename, T::SWRoot},
    {K::SpecialWindowExtension, T::SWExt}, {K::SpecialWindowFrameCount, T::SWNum},
    {K::SpecialWindowStartingFrame, T::SWStart}, {K::SpecialWindowStillFrame, T::SWStill},
    {K::SpecialWindowReverseAnimation, C::SWReverse}, {K::SpecialWindowDelayBetweenFrames, T::SWDelay},

    {K::NextBlkAnimated, C::NextAni}, {K::NextBlkFilename, T::NextRoot}, {K::NextBlkExtension, T::NextExt},
    {K::NextBlkFrameCount, T::NextNum}, {K::NextBlkStartingFrame, T::NextStart},
    {K::NextBlkStillFrame, T::NextStill}, {K::NextBlkReverseAnimation, C::NextReverse},
    {K::NextBlkDelayBetweenFrames, T::NextDelay},

    {K::ExplodeTransparency, C::ExplosionTrans}, {K::ExplodeFilename, T::ExplosionRoot},
    {K::ExplodeFileExtension, T::ExplosionExt}, {K::ExplodeFrameCount, T::ExplosionNum},
    {K::ExplodeDelayBetweenFrames, T::ExplosionDelay},

    {K::BombTransparency, C::BombTrans}, {K::BombFilename, T::BombRoot},
    {K::BombFileExtension, T::BombExt}, {K::BombFrameCount, T::BombNum},
    {K::BombDelayBetweenFrames, T::BombDelay},

    {K::Door1, kMiscImageBoxes[0]}, {K::Door2, kMiscImageBoxes[1]}, {K::InternetDoor, kMiscImageBoxes[2]},
    {K::WinImg, kMiscImageBoxes[3]}, {K::WinTransparent, C::WinTrans}, {K::InetWinImg, kMiscImageBoxes[4]},
    {K::InetWinTransparent, C::WinInetTrans}, {K::HeightLed, kMiscImageBoxes[5]},
    {K::Warning, kMiscImageBoxes[6]}, {K::TeamFont, kMiscImageBoxes[7]},

    {K::ColorTitle, kColorBoxes[0]}, {K::ColorFields, kColorBoxes[1]}, {K::ColorOptions, kColorBoxes[2]},
    {K::ColorTheme, kColorBoxes[3]}, {K::ColorServer, kColorBoxes[4]}, {K::ColorConnect, kColorBoxes[5]},
    {K::ColorInternet, kColorBoxes[6]}, {K::ColorHighScoreTitle, kColorBoxes[7]},
    {K::ColorHighScoreNormal, kColorBoxes[8]}, {K::ColorHighScoreFirst, kColorBoxes[9]},
    {K::ColorHighScoreSecond, kColorBoxes[10]}, {K::ColorHighScoreThird, kColorBoxes[11]},

    {K::Midi, T::Music},

    {K::StartGame, T::Start}, {K::Rotate, T::Rotate}, {K::Drop, T::Drop}, {K::LineClear, T::Line},
    {K::Quad, T::QuadSound}, {K::Explode, T::ExplosionSound}, {K::Win, T::WinGame},
    {K::Lose, T::Lose}, {K::Chat, T::ChatSound}, {K::Click, T::Click}, {K::HolyShield, T::ShieldSound},
};
// clang-format on

struct GroupBoxes {
    ThemeGroup group;
    CheckBox includeBox;
    std::optional<FirstFrameBox> firstFrame;
};

inline constexpr GroupBoxes kGroupBoxes[] = {
    { G::Interface, CheckBox::Iface, std::nullopt },
    { G::Background, CheckBox::BG, FirstFrameBox{ TextBox::BStart, K::BgFilename, K::BgExtension } },
    { G::Blocks, CheckBox::Blk, FirstFrameBox{ TextBox::BlkStart, K::BlkFilename, K::BlkExtension } },
    { G::InternetBackground, CheckBox::IBG,
        FirstFrameBox{ TextBox::IBGImage, K::InetBgFilename, K::InetBgExtension } },
    { G::SpecialWindow, CheckBox::SW,
        FirstFrameBox{ TextBox::SWImage, K::SpecialWindowFilename, K::SpecialWindowExtension } },
    { G::NextBlock, CheckBox::Next,
        FirstFrameBox{ TextBox::NextImage, K::NextBlkFilename, K::NextBlkExtension } },
    { G::Explosion, CheckBox::Explosion,
        FirstFrameBox{ TextBox::ExplosionImage, K::ExplodeFilename, K::ExplodeFileExtension } },
    { G::Bomb, CheckBox::Bomb, FirstFrameBox{ TextBox::BombImage, K::BombFilename, K::BombFileExtension } },
    { G::MiscImages, CheckBox::MImg, std::nullopt },
    { G::Colors, CheckBox::Color, std::nullopt },
    { G::Music, CheckBox::Music, std::nullopt },
    { G::Sounds, CheckBox::Sounds, std::nullopt },
};

constexpr const Control* controlOf(ThemeKey key)
{
    for (const KeyControl& entry : kControls) {
        if (entry.key == key)
            return &entry.control;
    }
    return nullptr;
}

} // namespace detail

// The text box that shows a key's value, and the check box of a flag key; nothing for a key of
// the other kind, for `themetype` (the type list) and for the type-0 picture flags that no
// control shows (SkinPictureKeys).
constexpr std::optional<TextBox> textBoxOf(ThemeKey key)
{
    const Control* control = detail::controlOf(key);
    if (!control || !control->is<TextBox>())
        return std::nullopt;
    return control->as<TextBox>();
}

constexpr std::optional<CheckBox> checkBoxOf(ThemeKey key)
{
    const Control* control = detail::controlOf(key);
    if (!control || !control->is<CheckBox>())
        return std::nullopt;
    return control->as<CheckBox>();
}

// The check box that says whether a group is part of the theme.
constexpr CheckBox includeBoxOf(ThemeGroup group)
{
    return detail::kGroupBoxes[size_t(group)].includeBox;
}

// A frame set's first-frame box; nothing for groups that are no frame set.
constexpr std::optional<FirstFrameBox> firstFrameBoxOf(ThemeGroup group)
{
    return detail::kGroupBoxes[size_t(group)].firstFrame;
}

} // namespace kalvon::editor
