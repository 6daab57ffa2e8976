#include "editor/model/themecontrols.h"

#include <algorithm>
#include <span>

namespace kalvon::editor {

namespace {

using K = ThemeKey;
using G = ThemeGroup;
using T = TextBox;
using C = CheckBox;

struct KeyControl {
    ThemeKey key;
    Control control; // a text box, or the check box of a flag
};

// clang-format off
constexpr KeyControl kControls[] = {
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

constexpr GroupBoxes kGroupBoxes[] = {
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

// Every key a control can show has one control, a flag a check box and anything else a text
// box; every group has its include box, listed in the group order.
constexpr bool bindingIsWhole()
{
    for (const themefile::KeyInfo& info : themefile::allKeys()) {
        size_t controls = 0;
        for (const KeyControl& entry : kControls) {
            if (entry.key != info.key)
                continue;
            ++controls;
            const bool checkBox = entry.control.is<CheckBox>();
            if (checkBox != (info.kind == themefile::ValueKind::Flag))
                return false;
        }
        const bool shown
            = info.key != K::ThemeType && info.key != K::SpecialWindowPic && info.key != K::NextBlockPic;
        if (controls != (shown ? 1u : 0u))
            return false;
    }
    for (size_t i = 0; i < std::size(kGroupBoxes); ++i) {
        if (kGroupBoxes[i].group != ThemeGroup(i))
            return false;
    }
    return std::size(kGroupBoxes) == themefile::kThemeGroupCount;
}
static_assert(bindingIsWhole(), "every key and group of the theme file has its control");

const Control* controlOf(ThemeKey key)
{
    for (const KeyControl& entry : kControls) {
        if (entry.key == key)
            return &entry.control;
    }
    return nullptr;
}

} // namespace

std::optional<TextBox> textBoxOf(ThemeKey key)
{
    const Control* control = controlOf(key);
    if (!control || !control->is<TextBox>())
        return std::nullopt;
    return control->as<TextBox>();
}

std::optional<CheckBox> checkBoxOf(ThemeKey key)
{
    const Control* control = controlOf(key);
    if (!control || !control->is<CheckBox>())
        return std::nullopt;
    return control->as<CheckBox>();
}

CheckBox includeBoxOf(ThemeGroup group)
{
    return kGroupBoxes[size_t(group)].includeBox;
}

std::optional<FirstFrameBox> firstFrameBoxOf(ThemeGroup group)
{
    return kGroupBoxes[size_t(group)].firstFrame;
}

bool holdsFileName(TextBox box)
{
    for (const KeyControl& entry : kControls) {
        if (entry.control == Control(box))
            return themefile::namesFile(entry.key);
    }
    return std::any_of(std::begin(kGroupBoxes), std::end(kGroupBoxes),
        [box](const GroupBoxes& group) { return group.firstFrame && group.firstFrame->box == box; });
}

} // namespace kalvon::editor
