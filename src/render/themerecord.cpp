#include "render/themerecord.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string_view>

namespace kalvon {

namespace {

using themefile::KeyInfo;
using themefile::ThemeKey;
using themefile::ValueKind;
using K = ThemeKey;
using R = ThemeRecord;

struct KeyField {
    ThemeKey key;
    RecordField field;
};

// The keys filled into fields of the record itself.
// clang-format off
constexpr KeyField kRecordFields[] = {
    {K::Name, &R::name}, {K::Developer, &R::developer}, {K::Version, &R::version},
    {K::ResourceFile, &R::resourcefile}, {K::ThemeType, &R::themetype},

    {K::IfaceMain, &R::ifacemain}, {K::IfaceOptions, &R::ifaceoptions}, {K::IfaceChat, &R::ifacechat},
    {K::IfaceConnect, &R::ifaceconnect}, {K::IfaceServer, &R::ifaceserver}, {K::IfaceThemes, &R::ifacethemes},
    {K::IfaceMisc, &R::ifacemisc}, {K::IfaceHighScore, &R::ifacehighscore}, {K::IfaceInet, &R::ifaceinet},
    {K::IfaceMenu, &R::ifacemenu}, {K::IfaceMenuTransparent, &R::ifacemenutransparent},

    {K::SkinFile, &R::skinfile}, {K::SkinTransparency, &R::blktransparency},
    {K::SpecialWindowPic, &R::specialwindowpic}, {K::NextBlockPic, &R::nextblockpic},

    {K::AnimateBlocks, &R::animateblocks}, {K::AnimateSpecials, &R::animatespecials},
    {K::AnimateInetBlocks, &R::animateinetblocks}, {K::AnimateInetSpecials, &R::animateinetspecials},
    {K::BlkTransparency, &R::blktransparency},

    {K::ExplodeTransparency, &R::explodetransparency}, {K::ExplodeFilename, &R::explodefilename},
    {K::ExplodeFileExtension, &R::explodefileextension}, {K::ExplodeFrameCount, &R::explodeframecount},
    {K::ExplodeDelayBetweenFrames, &R::explodedelaybetweenframes},

    {K::BombTransparency, &R::bombtransparency}, {K::BombFilename, &R::bombfilename},
    {K::BombFileExtension, &R::bombfileextension}, {K::BombFrameCount, &R::bombframecount},
    {K::BombDelayBetweenFrames, &R::bombdelaybetweenframes},

    {K::Door1, &R::door1}, {K::Door2, &R::door2}, {K::InternetDoor, &R::internetdoor},
    {K::WinImg, &R::winimg}, {K::WinTransparent, &R::wintransparent}, {K::InetWinImg, &R::inetwinimg},
    {K::InetWinTransparent, &R::inetwintransparent}, {K::HeightLed, &R::heightled},
    {K::Warning, &R::warning}, {K::TeamFont, &R::teamfont},
};
// clang-format on

// The members of a frame set and the names their keys end in.
using F = FrameSet;
using SetMember = std::variant<bool F::*, int16_t F::*, int32_t F::*, Bytes F::*, std::filesystem::path F::*>;
struct SetMemberInfo {
    SetMember member;
    std::string_view name;
};
constexpr SetMemberInfo kSetMembers[] = {
    { &F::filename, "filename" },
    { &F::extension, "extension" },
    { &F::framecount, "framecount" },
    { &F::startingframe, "startingframe" },
    { &F::stillframe, "stillframe" },
    { &F::animated, "animated" },
    { &F::reverseanimation, "reverseanimation" },
    { &F::delaybetweenframes, "delaybetweenframes" },
};
constexpr size_t kSetMemberCount = std::size(kSetMembers);

// The keys of each frame set of the record: one per member, in the order of kSetMembers,
// nothing for a member the set's group has no key for. Every key of a set is named by the
// set's prefix and its member's name.
struct SetKeys {
    FrameSet ThemeRecord::*set;
    themefile::ThemeGroup group;
    std::string_view prefix;
    std::array<std::optional<ThemeKey>, kSetMemberCount> keys;
};
// clang-format off
constexpr SetKeys kSetKeys[] = {
    {&R::background, themefile::ThemeGroup::Background, "bg",
        {K::BgFilename, K::BgExtension, K::BgFrameCount, K::BgStartingFrame, K::BgStillFrame,
         K::BgAnimated, K::BgReverseAnimation, K::BgDelayBetweenFrames}},
    {&R::internetBackground, themefile::ThemeGroup::InternetBackground, "inetbg",
        {K::InetBgFilename, K::InetBgExtension, K::InetBgFrameCount, K::InetBgStartingFrame,
         K::InetBgStillFrame, K::InetBgAnimated, K::InetBgReverseAnimation, K::InetBgDelayBetweenFrames}},
    // The blocks are switched on by their four animate keys, which fill fields of the record.
    {&R::blocks, themefile::ThemeGroup::Blocks, "blk",
        {K::BlkFilename, K::BlkExtension, K::BlkFrameCount, K::BlkStartingFrame, K::BlkStillFrame,
         std::nullopt, K::BlkReverseAnimation, K::BlkDelayBetweenFrames}},
    {&R::nextBlocks, themefile::ThemeGroup::NextBlock, "nextblk",
        {K::NextBlkFilename, K::NextBlkExtension, K::NextBlkFrameCount, K::NextBlkStartingFrame,
         K::NextBlkStillFrame, K::NextBlkAnimated, K::NextBlkReverseAnimation, K::NextBlkDelayBetweenFrames}},
    {&R::specialWindow, themefile::ThemeGroup::SpecialWindow, "specialwindow",
        {K::SpecialWindowFilename, K::SpecialWindowExtension, K::SpecialWindowFrameCount,
         K::SpecialWindowStartingFrame, K::SpecialWindowStillFrame, K::SpecialWindowAnimated,
         K::SpecialWindowReverseAnimation, K::SpecialWindowDelayBetweenFrames}},
};
// clang-format on

struct KeyColor {
    ThemeKey key;
    size_t index;
};
constexpr KeyColor kColorIndices[] = {
    { K::ColorTitle, 0 },
    { K::ColorTheme, 1 },
    { K::ColorFields, 2 },
    { K::ColorOptions, 3 },
    { K::ColorServer, 4 },
    { K::ColorConnect, 5 },
    { K::ColorInternet, 6 },
    { K::ColorHighScoreTitle, 7 },
    { K::ColorHighScoreFirst, 8 },
    { K::ColorHighScoreSecond, 9 },
    { K::ColorHighScoreThird, 10 },
    { K::ColorHighScoreNormal, 11 },
};

struct KeySound {
    ThemeKey key;
    SoundSlot slot;
};
constexpr KeySound kKeySounds[] = {
    { K::StartGame, SoundSlot::StartGame },
    { K::Rotate, SoundSlot::Rotate },
    { K::Drop, SoundSlot::Drop },
    { K::LineClear, SoundSlot::LineClear },
    { K::Explode, SoundSlot::Explode },
    { K::Quad, SoundSlot::Quad },
    { K::Win, SoundSlot::Win },
    { K::Lose, SoundSlot::Lose },
    { K::Chat, SoundSlot::Chat },
    { K::Click, SoundSlot::Click },
    { K::HolyShield, SoundSlot::HolyShield },
};

template <typename Entry> constexpr const Entry* findKey(std::span<const Entry> table, ThemeKey key)
{
    for (const Entry& entry : table) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// The place of a set's key: its set and member.
struct SetPlace {
    const SetKeys* set = nullptr;
    size_t member = 0;
};
constexpr SetPlace findSetKey(ThemeKey key)
{
    for (const SetKeys& set : kSetKeys) {
        for (size_t member = 0; member < kSetMemberCount; ++member) {
            if (set.keys[member] == key)
                return { &set, member };
        }
    }
    return {};
}

// Whether a field of the variant alternative `type` (bool, int16, int32, Bytes, path) holds every
// value of the key: a name of a file is a path, any other text bytes.
constexpr bool holds(ThemeKey key, size_t type)
{
    if (themefile::namesFile(key))
        return type == 4;
    switch (themefile::keyInfo(key).kind) {
    case ValueKind::Flag: return type == 0;
    case ValueKind::Int16: return type == 1 || type == 2;
    case ValueKind::Int32: return type == 2;
    case ValueKind::Text:
    case ValueKind::FileName: return type == 3;
    case ValueKind::Color: return false;
    }
    return false;
}

// A field holds what its key's kind decodes to; every key of a frame set has a place, since a
// set is stored whole; no key has two places; every colour and sound key has its place.
constexpr bool bindingMatchesKeyTable()
{
    for (const KeyField& entry : kRecordFields) {
        if (!holds(entry.key, entry.field.index()) || findSetKey(entry.key).set)
            return false;
    }
    for (const SetKeys& set : kSetKeys) {
        for (size_t member = 0; member < kSetMemberCount; ++member) {
            if (set.keys[member] && !holds(*set.keys[member], kSetMembers[member].member.index()))
                return false;
        }
    }
    for (const KeyInfo& info : themefile::allKeys()) {
        const bool frameSet = info.group
            && themefile::groupInfo(*info.group).layout == themefile::GroupLayout::EveryKey
            && info.kind != ValueKind::Color;
        if (frameSet && !findKey<KeyField>(kRecordFields, info.key) && !findSetKey(info.key).set)
            return false;
        if (info.kind == ValueKind::Color && !findKey<KeyColor>(kColorIndices, info.key))
            return false;
        if (info.group == themefile::ThemeGroup::Sounds && !findKey<KeySound>(kKeySounds, info.key))
            return false;
    }
    return true;
}
static_assert(bindingMatchesKeyTable(), "every key the game reads has a place of its kind");

// Each key of a set belongs to the set's group and is named by the set's prefix and its member's
// name, so no two keys fill one member and no key fills another member than its name says; each
// set has a group of its own.
constexpr bool setKeysNamedByTheirMembers()
{
    for (size_t i = 0; i < std::size(kSetKeys); ++i) {
        const SetKeys& set = kSetKeys[i];
        for (size_t j = 0; j < i; ++j) {
            if (kSetKeys[j].group == set.group || kSetKeys[j].set == set.set)
                return false;
        }
        for (size_t member = 0; member < kSetMemberCount; ++member) {
            if (!set.keys[member])
                continue;
            const KeyInfo& info = themefile::keyInfo(*set.keys[member]);
            const std::string_view name = kSetMembers[member].name;
            if (info.group != set.group || info.name.size() != set.prefix.size() + name.size()
                || !info.name.starts_with(set.prefix) || !info.name.ends_with(name))
                return false;
        }
    }
    return true;
}
static_assert(setKeysNamedByTheirMembers(), "a set's keys fill the members their names end in");

} // namespace

std::optional<RecordField> recordField(ThemeKey key)
{
    if (const KeyField* found = findKey<KeyField>(kRecordFields, key))
        return found->field;
    const SetPlace place = findSetKey(key);
    if (!place.set)
        return std::nullopt;
    return std::visit([&](auto member) { return RecordField(RecordMember(place.set->set, member)); },
        kSetMembers[place.member].member);
}

std::optional<size_t> colorIndex(ThemeKey key)
{
    const KeyColor* found = findKey<KeyColor>(kColorIndices, key);
    return found ? std::optional<size_t>(found->index) : std::nullopt;
}

std::optional<SoundSlot> soundSlot(ThemeKey key)
{
    const KeySound* found = findKey<KeySound>(kKeySounds, key);
    return found ? std::optional<SoundSlot>(found->slot) : std::nullopt;
}

int16_t clampFrameCount(int count, const FrameGeometry& geometry)
{
    return int16_t(std::clamp(count, 0, geometry.maxFrames()));
}

} // namespace kalvon
