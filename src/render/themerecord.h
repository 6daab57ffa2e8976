#pragma once
// The theme record: everything a theme file says, as the loader stored it. Where its animated
// sets stand while they play is the drawing's (ThemeAnimation), not the record's. Two records
// exist, the current theme and the theme page's preview (see Themes). Fields filled from one
// key of the theme file bear that key's name, and members of its frame sets the end of it
// (FrameSet). Texts are Windows-1252 bytes; file names are paths (as the theme file reader gives a
// name), joined to the theme folder where the theme has a resource archive.

#include "common/bytes.h"
#include "common/themefile/frameset.h"
#include "common/themefile/themekeys.h"
#include "engine/types.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>

namespace kalvon {

using themefile::FrameSet;

struct ThemeRecord {
    using Name = std::filesystem::path;

    int16_t themetype = 0; // 0: one skin bitmap; 1: resource archive with frame sets
    Name skinfile;

    // Interface images. Every load writes them into the current theme (see Themes).
    Name ifacemain, ifaceoptions, ifacemisc, ifaceserver, ifacethemes, ifaceconnect, ifacechat,
        ifacehighscore;
    bool ifacemenutransparent = false;
    Name ifacemenu, ifaceinet;

    // The five animated sets of a type-1 theme (see FrameSet): the field background (bg keys),
    // an opponent's board background (inetbg), the blocks (blk; switched on by the animate
    // flags below, not by a flag of the set), the next-piece window (nextblk) and the special
    // window (specialwindow).
    FrameSet background;
    FrameSet internetBackground;
    FrameSet blocks;
    FrameSet nextBlocks;
    FrameSet specialWindow;

    // Line explosion frames.
    bool explodetransparency = false;
    int32_t explodedelaybetweenframes = 0;
    Name explodefilename;
    int16_t explodeframecount = 0;
    Name explodefileextension;

    Name heightled, door1, door2, internetdoor, warning;

    Bytes developer, version, name;
    Name resourcefile; // full path of the archive
    Name themefolder; // the folder the archive is unpacked into, ending in a separator

    // Bomb frames.
    int32_t bombdelaybetweenframes = 0;
    bool bombtransparency = false;
    Name bombfilename, bombfileextension;
    int16_t bombframecount = 0;

    // How the blocks animate: normal blocks and specials on the fields, and on the internet
    // boards; drawn through their mask.
    bool animateblocks = false, animatespecials = false, animateinetblocks = false,
         animateinetspecials = false;
    bool blktransparency = false; // for a type-0 theme the skin's ("skintransparency")

    // Type 0: the skin also holds a special-window / next-piece picture.
    bool specialwindowpic = false;
    bool nextblockpic = false;

    Name winimg;
    bool wintransparent = false;
    Name inetwinimg;
    bool inetwintransparent = false;

    Name teamfont;
};

// Sound paths by slot (SoundSlot, the engine's names of the slots): 0 drop, 1 rotate, 2 explode,
// 3 lineclear, 4 startgame, 5 lose, 6 win, 7 quad, 8 chat, 9 none (never filled or played),
// 10 click, 11 holyshield.
using SoundTable = std::array<std::filesystem::path, kSoundSlots>;

// Colours as red + 256 green + 65536 blue, by index: 0 title, 1 theme page, 2 fields page,
// 3 options page, 4 server page, 5 connect page, 6 internet, 7 high-score title, 8 first,
// 9 second, 10 third, 11 normal high-score rows.
using ColorTable = std::array<int32_t, 12>;

// The theme state of the game: the current and the preview theme with their sound tables, and
// what exists once, for the current theme: colours and music (and the interface images inside
// CurrentTheme), which every load writes, a preview load too.
struct Themes {
    ThemeRecord CurrentTheme;
    ThemeRecord PreviewTheme;
    SoundTable ThemeSounds;
    SoundTable PreviewSounds;
    ColorTable ThemeColors{};
    std::filesystem::path ThemeMusic;
};

// Where the game keeps the value of a theme file key: a field of the theme record (the field
// that bears the key's name; "skintransparency" fills blktransparency), a member of one of its
// frame sets (the member its key's name ends in: "bgfilename" fills background.filename), an
// entry of the colour table, or a slot of the sound table. "midi" fills ThemeMusic.
template <typename T> struct RecordMember {
    T ThemeRecord::*field = nullptr; // a field of the record, or
    FrameSet ThemeRecord::*set = nullptr; // a set of the record
    T FrameSet::*member = nullptr; // and its member

    constexpr RecordMember(T ThemeRecord::*recordField)
        : field(recordField)
    {
    }
    constexpr RecordMember(FrameSet ThemeRecord::*frameSet, T FrameSet::*setMember)
        : set(frameSet)
        , member(setMember)
    {
    }
    T& in(ThemeRecord& record) const { return set ? (record.*set).*member : record.*field; }
    const T& in(const ThemeRecord& record) const { return set ? (record.*set).*member : record.*field; }
};
using RecordField = std::variant<RecordMember<bool>, RecordMember<int16_t>, RecordMember<int32_t>,
    RecordMember<Bytes>, RecordMember<std::filesystem::path>>;
std::optional<RecordField> recordField(themefile::ThemeKey key);
std::optional<size_t> colorIndex(themefile::ThemeKey key);
std::optional<SoundSlot> soundSlot(themefile::ThemeKey key);

// Frames of a set stack downwards in one sheet whose height, frames x frame height + 5, must
// fit a 16-bit signed number: the most frames a set of that frame height can have (93 field
// backgrounds, 186 internet backgrounds, 409 block frames, 425 next-piece windows, 511
// explosions or bombs, 2047 special windows).
constexpr int maxFramesForHeight(int frameHeight)
{
    return (32767 - 5) / frameHeight;
}

// The sheet of a frame set: its width, and the size of one frame.
struct FrameGeometry {
    int sheetWidth;
    int frameWidth;
    int frameHeight;
    constexpr int maxFrames() const { return maxFramesForHeight(frameHeight); }
};
inline constexpr FrameGeometry kBackgroundFrames{ 193, 192, 352 };
inline constexpr FrameGeometry kInternetBackgroundFrames{ 101, 96, 176 };
inline constexpr FrameGeometry kBlockFrames{ 112, 96, 80 };
inline constexpr FrameGeometry kNextPieceFrames{ 90, 77, 77 };
inline constexpr FrameGeometry kSpecialWindowFrames{ 160, 160, 16 };
inline constexpr FrameGeometry kExplodeFrames{ 197, 192, 64 };
inline constexpr FrameGeometry kBombFrames{ 64, 64, 64 };

// A frame count as a sheet can hold it: 0 to the set's maximum.
int16_t clampFrameCount(int count, const FrameGeometry& geometry);

} // namespace kalvon
