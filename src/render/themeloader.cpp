#include "render/themeloader.h"

#include "common/paths.h"
#include "common/themefile/resourcepath.h"
#include "common/themefile/themefile.h"
#include "common/themefile/thememessages.h"
#include "render/themepaths.h"
#include "render/themewindow.h"

#include <algorithm>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

namespace kalvon {

using themefile::KeyInfo;
using themefile::ThemeFile;
using themefile::ThemeGroup;
using themefile::ThemeKey;

namespace {

// The key's value as its record field holds it; nothing when missing or when it does not
// convert. File names are joined to `prefix` where the key asks for it (resourceFilePath).
template <typename T>
std::optional<T> fieldValue(const ThemeFile& file, ThemeKey key, const std::filesystem::path& prefix)
{
    if constexpr (std::is_same_v<T, std::filesystem::path>) {
        std::optional<std::filesystem::path> name = file.fileName(key);
        if (name && joinedToThemeFolder(key))
            name = themefile::resourceFilePath(prefix, *name);
        return name;
    } else if constexpr (std::is_same_v<T, Bytes>) {
        return file.text(key);
    } else if constexpr (std::is_same_v<T, bool>) {
        return file.flag(key);
    } else {
        // The key table gives a key a field that holds its kind's range, so the number fits.
        const std::optional<int32_t> number = file.number(key);
        return number ? std::optional<T>(T(*number)) : std::nullopt;
    }
}

// Reads `key` into its field of `record`; false (and the field untouched) when missing.
bool readKey(const ThemeFile& file, ThemeKey key, ThemeRecord& record, const std::filesystem::path& prefix)
{
    return std::visit(
        [&](auto place) {
            auto& field = place.in(record);
            using T = std::remove_reference_t<decltype(field)>;
            std::optional<T> value = fieldValue<T>(file, key, prefix);
            if (!value)
                return false;
            field = std::move(*value);
            return true;
        },
        *recordField(key));
}

// A picture whose flags belong to it: when the picture is named, each flag is read, a missing
// one as false; otherwise the picture and its flags keep their values.
void readWithFlags(
    const ThemeFile& file, ThemeKey picture, ThemeRecord& record, const std::filesystem::path& prefix)
{
    if (!readKey(file, picture, record, prefix))
        return;
    for (const KeyInfo& info : themefile::allKeys()) {
        if (info.parent == picture)
            std::get<RecordMember<bool>>(*recordField(info.key)).in(record)
                = file.flag(info.key).value_or(false);
    }
}

struct AnimationSwitch {
    RecordMember<bool> flag;
    AnimationBox box;
};

// A set of frames: its group of keys, where its frames go, and the check boxes that its animate
// flags enable. A frame set's count, starting and still frame are held to what its sheet can
// hold; so is the explosion's and the bomb's count.
struct FrameSetReading {
    ThemeGroup group;
    const FrameGeometry& geometry;
    FrameSet ThemeRecord::*set; // nullptr for the explosion and the bomb
    int16_t ThemeRecord::*framecount; // the explosion's and the bomb's
    std::span<const AnimationSwitch> switches;
};

using R = ThemeRecord;

const AnimationSwitch kBackgroundSwitches[]
    = { { { &R::background, &FrameSet::animated }, AnimationBox::chkBGAni } };
const AnimationSwitch kSpecialWindowSwitches[]
    = { { { &R::specialWindow, &FrameSet::animated }, AnimationBox::chkSpecWin } };
const AnimationSwitch kInternetBackgroundSwitches[]
    = { { { &R::internetBackground, &FrameSet::animated }, AnimationBox::chkAniInetBG } };
const AnimationSwitch kBlockSwitches[] = {
    { &R::animateblocks, AnimationBox::chkblkani },
    { &R::animatespecials, AnimationBox::chkAniSpec },
    { &R::animateinetblocks, AnimationBox::chkAniInetBlks },
    { &R::animateinetspecials, AnimationBox::chkInetSpec },
};
const AnimationSwitch kNextPieceSwitches[]
    = { { { &R::nextBlocks, &FrameSet::animated }, AnimationBox::chkNextBlk } };

// The sets of a type-1 theme, in the order they are read.
const FrameSetReading kTypeOneSets[] = {
    { ThemeGroup::Background, kBackgroundFrames, &R::background, nullptr, kBackgroundSwitches },
    { ThemeGroup::SpecialWindow, kSpecialWindowFrames, &R::specialWindow, nullptr, kSpecialWindowSwitches },
    { ThemeGroup::InternetBackground, kInternetBackgroundFrames, &R::internetBackground, nullptr,
        kInternetBackgroundSwitches },
    { ThemeGroup::Blocks, kBlockFrames, &R::blocks, nullptr, kBlockSwitches },
    { ThemeGroup::NextBlock, kNextPieceFrames, &R::nextBlocks, nullptr, kNextPieceSwitches },
};
// The sets of every theme type.
const FrameSetReading kEffectSets[] = {
    { ThemeGroup::Explosion, kExplodeFrames, nullptr, &R::explodeframecount, {} },
    { ThemeGroup::Bomb, kBombFrames, nullptr, &R::bombframecount, {} },
};

// Stores the set only when every key of it is present and converts; false otherwise.
bool readFrameSet(const ThemeFile& file, const FrameSetReading& set, ThemeRecord& theme, ThemeWindow& window)
{
    const std::span<const KeyInfo> keys = themefile::groupKeys(set.group);
    ThemeRecord staged = theme;
    for (const KeyInfo& key : keys) {
        if (!readKey(file, key.key, staged, {}))
            return false;
    }
    for (const KeyInfo& key : keys)
        std::visit([&](auto place) { place.in(theme) = std::move(place.in(staged)); }, *recordField(key.key));

    if (set.set) {
        FrameSet& frames = theme.*set.set;
        frames.framecount = clampFrameCount(frames.framecount, set.geometry);
        for (int16_t* number : { &frames.startingframe, &frames.stillframe })
            *number = int16_t(std::clamp<int>(*number, 0, set.geometry.maxFrames()));
    } else {
        theme.*set.framecount = clampFrameCount(theme.*set.framecount, set.geometry);
    }
    for (const AnimationSwitch& animation : set.switches) {
        if (animation.flag.in(theme))
            window.setAnimationBoxEnabled(animation.box, true);
    }
    return true;
}

} // namespace

std::filesystem::path themeMusicFile(const std::filesystem::path& stored, const std::filesystem::path& folder)
{
    if (toLower(stored.native()) == "[none]")
        return stored;
    // A name that names no file here stays as the theme names it, for the box (a drive letter),
    // or names none at all (a NUL would cut the name short at the system call).
    if (stored.native().find('\0') != std::string::npos)
        return {};
    return paths::findStored(stored.native(), folder).value_or(stored);
}

bool joinedToThemeFolder(ThemeKey key)
{
    const KeyInfo& info = themefile::keyInfo(key);
    return info.kind == themefile::ValueKind::FileName
        && (info.group != ThemeGroup::Interface || key == ThemeKey::IfaceHighScore);
}

ThemeLoadResult LoadTheme(ThemeLoading& loading, const std::filesystem::path& file, ThemeRecord& theme,
    SoundTable& sounds, BytesView subfolder)
{
    ThemeRecord& current = loading.themes.CurrentTheme;
    const ThemeFile themeFile = ThemeFile::load(file);

    // The sub-folder is the program's own name in the design's form ("preview\").
    theme.themefolder = namePrefix(loading.folders.tempDir / paths::toSlashes(subfolder));
    std::filesystem::path prefix = theme.themefolder;

    for (ThemeKey identity : { ThemeKey::Name, ThemeKey::Developer, ThemeKey::Version })
        std::get<RecordMember<Bytes>>(*recordField(identity)).in(theme) = themeFile.textOrDefault(identity);

    if (const std::optional<std::filesystem::path> archive = themeFile.fileName(ThemeKey::ResourceFile)) {
        theme.resourcefile = themefile::resourceArchivePath(file, *archive);
        UnpackThemeResources(theme.resourcefile, subfolder, loading.folders, loading.dialogs);
    } else {
        prefix.clear();
    }

    // Each on its own: a missing menu transparency keeps its flag even when the menu is named.
    for (const KeyInfo& key : themefile::groupKeys(ThemeGroup::Interface))
        readKey(themeFile, key.key, current, prefix);

    const std::optional<int32_t> type = themeFile.number(ThemeKey::ThemeType);
    if (!type) {
        themefile::showThemeError(loading.dialogs, themefile::missingThemeTypeMessage(file));
        return ThemeLoadResult::NoThemeType;
    }
    if (*type == 1 && prefix.empty()) {
        themefile::showThemeError(loading.dialogs, themefile::kResourceFileRequiredMessage);
        return ThemeLoadResult::NoResourceFile;
    }
    theme.themetype = int16_t(*type);

    if (*type == 0) {
        for (AnimationBox box : kAnimationBoxes)
            loading.window.setAnimationBoxEnabled(box, false);
        readWithFlags(themeFile, ThemeKey::SkinFile, theme, prefix);
    } else if (*type == 1) {
        for (AnimationBox box : kAnimationBoxes)
            loading.window.setAnimationBoxEnabled(box, true);
        for (const FrameSetReading& set : kTypeOneSets)
            readFrameSet(themeFile, set, theme, loading.window);
    }
    for (const FrameSetReading& set : kEffectSets)
        readFrameSet(themeFile, set, theme, loading.window);

    for (const KeyInfo& key : themefile::groupKeys(ThemeGroup::MiscImages)) {
        if (!key.parent)
            readWithFlags(themeFile, key.key, theme, prefix);
    }

    for (const KeyInfo& key : themefile::groupKeys(ThemeGroup::Colors))
        loading.themes.ThemeColors[*colorIndex(key.key)] = themeFile.color(key.key);

    if (const std::optional<std::filesystem::path> music = themeFile.fileName(ThemeKey::Midi))
        loading.themes.ThemeMusic
            = themeMusicFile(*music, prefix.empty() ? loading.folders.programDir : prefix);
    for (const KeyInfo& key : themefile::groupKeys(ThemeGroup::Sounds)) {
        if (const std::optional<std::filesystem::path> value = themeFile.fileName(key.key))
            sounds[size_t(*soundSlot(key.key))] = themefile::resourceFilePath(prefix, *value);
    }
    return ThemeLoadResult::Loaded;
}

} // namespace kalvon
