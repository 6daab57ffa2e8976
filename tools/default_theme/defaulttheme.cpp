/*
 * Builds the default theme in two matching halves: editorTheme fills an EditorState box by box as
 * the theme editor would, and defaultThemeFile turns it into the theme text, while
 * themeArchiveMembers draws every picture and gathers the sounds and music as archive members. The
 * frame counts for bg, inetbg, blk, nextblk, specialwindow, explode and bomb come from the same
 * constants on both sides, so the counts the text names agree with the numbered files added.
 * builtinImages and desktopIcons make pictures outside the theme, under images/ and hicolor
 * folders. Each function builds its result afresh and shares no state.
 */
#include "defaulttheme.h"

#include "audio.h"
#include "blocks.h"
#include "editor/model/controlcatalogue.h"
#include "editor/model/description.h"
#include "editor/model/editorstate.h"
#include "editor/model/themewriter.h"
#include "effects.h"
#include "extras.h"
#include "fieldart.h"
#include "iface.h"
#include "pages.h"
#include "paint.h"

namespace kalvon::themegen {

namespace {

using editor::CheckBox;
using editor::ComboBox;
using editor::EditorState;
using editor::NameBox;
using editor::TextBox;
using editor::WordBox;

// Stored without a dot; used as the extension box of every frame set, both effects and the blocks.
const std::filesystem::path kPng = "png";

// The QString name reaches the editor as a path built from its Latin-1 bytes; used for the sound
// names, which arrive as QStrings.
void setFileName(EditorState& s, NameBox box, const QString& value)
{
    s.setFileName(box, std::filesystem::path(value.toLatin1().toStdString()));
}
void setNumber(EditorState& s, WordBox box, int value)
{
    // Numbers are held as decimal text, so 250 becomes "250".
    s.setText(box, std::to_string(value));
}

// A box of names and the file it names.
struct BoxFile {
    NameBox box;
    // Points at a string literal in the tables below; nothing is owned.
    const char* file;
};

// A type-1 frame set's boxes.
struct FrameSetBoxes {
    CheckBox animated;
    NameBox root, extension;
    // count is the number of frames; frameSet sets start and still to 1.
    WordBox count, start, still;
    CheckBox reverse;
    WordBox delay;
};
// Aggregate initialisation follows the field order (animated, root, extension, count, start,
// still, reverse, delay), so a box in the wrong place would set a different control.
constexpr FrameSetBoxes kBackgroundBoxes = { CheckBox::BGAni, TextBox::BGRoot, TextBox::BGExt, TextBox::BGNum,
    TextBox::BGStart, TextBox::BGStill, CheckBox::BGReverse, TextBox::BGDelay };
constexpr FrameSetBoxes kInternetBackgroundBoxes = { CheckBox::IBGAni, TextBox::IBGRoot, TextBox::IBGExt,
    TextBox::IBGNum, TextBox::IBGStart, TextBox::IBGStill, CheckBox::IBGReverse, TextBox::IBGDelay };
constexpr FrameSetBoxes kSpecialWindowBoxes = { CheckBox::SWAni, TextBox::SWRoot, TextBox::SWExt,
    TextBox::SWNum, TextBox::SWStart, TextBox::SWStill, CheckBox::SWReverse, TextBox::SWDelay };
constexpr FrameSetBoxes kNextBlockBoxes = { CheckBox::NextAni, TextBox::NextRoot, TextBox::NextExt,
    TextBox::NextNum, TextBox::NextStart, TextBox::NextStill, CheckBox::NextReverse, TextBox::NextDelay };

// Turns animation on and names files root + number + extension, starting at 1, not reversed.
// frameSet(s, kBackgroundBoxes, "bg", kBackgroundFrames, 250) gives root "bg", extension "png" and
// delay "250", matching the bg1.png, bg2.png, ... that addFrames writes. The section's own include
// box is not touched: callers set it first.
void frameSet(
    EditorState& s, const FrameSetBoxes& boxes, const std::filesystem::path& file, int frames, int delay)
{
    s.setValue(boxes.animated, 1);
    s.setFileName(boxes.root, file);
    s.setFileName(boxes.extension, kPng);
    setNumber(s, boxes.count, frames);
    setNumber(s, boxes.start, 1);
    setNumber(s, boxes.still, 1);
    s.setValue(boxes.reverse, 0);
    setNumber(s, boxes.delay, delay);
}

// The explosion's or the bomb's boxes, drawn with white transparent.
struct EffectBoxes {
    CheckBox include, transparent;
    NameBox root, extension;
    WordBox count, delay;
};
constexpr EffectBoxes kExplosionBoxes = { CheckBox::Explosion, CheckBox::ExplosionTrans,
    TextBox::ExplosionRoot, TextBox::ExplosionExt, TextBox::ExplosionNum, TextBox::ExplosionDelay };
constexpr EffectBoxes kBombBoxes = { CheckBox::Bomb, CheckBox::BombTrans, TextBox::BombRoot, TextBox::BombExt,
    TextBox::BombNum, TextBox::BombDelay };

// Unlike frameSet, this also sets the include box, turns the transparent box on, and has no start,
// still or reverse boxes.
void effectSet(
    EditorState& s, const EffectBoxes& boxes, const std::filesystem::path& file, int frames, int delay)
{
    s.setValue(boxes.include, 1);
    s.setValue(boxes.transparent, 1);
    s.setFileName(boxes.root, file);
    s.setFileName(boxes.extension, kPng);
    setNumber(s, boxes.count, frames);
    setNumber(s, boxes.delay, delay);
}

// The theme as the theme editor would hold it, every part included.
EditorState editorTheme()
{
    EditorState s;
    s.setListIndex(ComboBox::Type, 1);
    s.setText(TextBox::ThemeName, "Kalvon");
    s.setText(TextBox::Author, "The Kalvon Project");
    s.setText(TextBox::Version, "1.0");
    // Names the archive main writes next to the theme text as default.zip.
    s.setFileName(TextBox::Resource, "default.zip");

    s.setValue(CheckBox::Iface, 1);
    const BoxFile interfaceBoxes[]
        = { { TextBox::IMain, "ifacemain.png" }, { TextBox::IOptions, "ifaceoptions.png" },
              { TextBox::IChat, "ifacechat.png" }, { TextBox::IClient, "ifaceconnect.png" },
              { TextBox::IServer, "ifaceserver.png" }, { TextBox::ITheme, "ifacethemes.png" },
              { TextBox::IMisc, "ifacemisc.png" }, { TextBox::IHighScore, "ifacehighscore.png" },
              { TextBox::IInternet, "ifaceinet.png" }, { TextBox::IMenu, "ifacemenu.png" } };
    // Only the file names are set here; the include box for the interface is set just above.
    for (const auto& [box, file] : interfaceBoxes)
        s.setFileName(box, file);
    s.setValue(CheckBox::IMenuTransparent, 1);

    s.setValue(CheckBox::BG, 1);
    frameSet(s, kBackgroundBoxes, "bg", kBackgroundFrames, 250);
    s.setValue(CheckBox::IBG, 1);
    frameSet(s, kInternetBackgroundBoxes, "inetbg", kBackgroundFrames, 250);
    s.setValue(CheckBox::SW, 1);
    frameSet(s, kSpecialWindowBoxes, "specialwindow", kWindowFrames, 120);
    s.setValue(CheckBox::Next, 1);
    frameSet(s, kNextBlockBoxes, "nextblk", kWindowFrames, 150);

    // The blocks are set by hand because their boxes do not fit FrameSetBoxes: the start box is
    // BlkStartImage, and there are extra animation flags for special and internet blocks, of which
    // only InetBlkAni is off.
    s.setValue(CheckBox::Blk, 1);
    s.setValue(CheckBox::BlkAni, 1);
    s.setValue(CheckBox::SpecAni, 1);
    s.setValue(CheckBox::InetBlkAni, 0);
    s.setValue(CheckBox::InetSpecAni, 1);
    s.setValue(CheckBox::BlkTrans, 0);
    s.setFileName(TextBox::BlkRoot, "blk");
    s.setFileName(TextBox::BlkExt, kPng);
    // Same constant addFrames uses for blk1.png onward.
    setNumber(s, TextBox::BlkNum, kBlockFrames);
    setNumber(s, TextBox::BlkStartImage, 1);
    setNumber(s, TextBox::BlkStill, 1);
    s.setValue(CheckBox::BlkReverse, 0);
    setNumber(s, TextBox::BlkDelay, 100);

    effectSet(s, kExplosionBoxes, "explode", kExplosionFrames, 40);
    effectSet(s, kBombBoxes, "bomb", kBombFrames, 30);

    s.setValue(CheckBox::MImg, 1);
    // The i-th name goes to kMiscImageBoxes[i], so this order must follow that table; each name
    // matches a picture themeArchiveMembers adds.
    const char* miscImages[editor::kMiscImageCount] = { "door1.png", "door2.png", "internetdoor.png",
        "win.png", "inetwin.png", "heightled.png", "warning.png", "teamfont.png" };
    for (int i = 0; i < editor::kMiscImageCount; ++i)
        s.setFileName(editor::nameBox(editor::kMiscImageBoxes[i]), miscImages[i]);
    s.setValue(CheckBox::WinTrans, 1);
    s.setValue(CheckBox::WinInetTrans, 1);

    // Title, fields, options, theme, server, connect, internet, then the high-score rows:
    // title, normal, first, second, third.
    const char* colors[editor::kColorCount]
        = { "224,231,243", "210,222,240", "210,222,240", "210,222,240", "210,222,240", "210,222,240",
              "150,220,255", "255,200,90", "190,200,220", "255,215,0", "200,210,225", "215,140,80" };
    // Colours are "r,g,b" text and go to kColorBoxes by index, in the order the comment above
    // lists.
    s.setValue(CheckBox::Color, 1);
    for (int i = 0; i < editor::kColorCount; ++i)
        s.setText(editor::wordBox(editor::kColorBoxes[i]), colors[i]);

    s.setValue(CheckBox::Music, 1);
    // Same name as the music member pushed last into the archive.
    s.setFileName(TextBox::Music, "music.ogg");
    s.setValue(CheckBox::Sounds, 1);
    const BoxFile soundBoxes[] = { { TextBox::Start, "startgame" }, { TextBox::Rotate, "rotate" },
        { TextBox::Drop, "drop" }, { TextBox::Line, "lineclear" }, { TextBox::QuadSound, "quad" },
        { TextBox::ExplosionSound, "explode" }, { TextBox::WinGame, "win" }, { TextBox::Lose, "lose" },
        { TextBox::ChatSound, "chat" }, { TextBox::Click, "click" }, { TextBox::ShieldSound, "holyshield" } };
    // For each sound, scans the eleven pairs and sets the box whose key matches. A sound with no
    // matching key sets nothing, and a box whose key has no sound stays empty. The name set is
    // sound.file, the same name the archive member gets.
    for (const SoundFile& sound : effectSounds())
        for (const auto& [box, key] : soundBoxes)
            if (sound.key == QLatin1String(key))
                setFileName(s, box, sound.file);

    // The editor's generated description with our own line in place of its placeholder.
    Bytes description = editor::DescriptionText(s);
    const Bytes placeholder = "//!!!!ENTER YOUR DESCRIPTION HERE!!!!";
    // The generated text carries a placeholder line; only that span is replaced, and the rest of
    // the generated text is kept.
    description.replace(description.find(placeholder), placeholder.size(),
        "//The default theme: a dark steel-blue window with cyan and amber lights.");
    // Set last because DescriptionText reads the state as filled so far, so every other box must
    // already hold its value.
    s.setText(TextBox::Description, description);
    return s;
}

// A frame set's files: name1.png, name2.png, ...
void addFrames(std::vector<ArchiveMember>& members, const QString& name, int count, QImage (*frame)(int))
{
    // Files are numbered from 1 while the drawing function gets a 0-based index: i = 0 calls
    // frame(0) and names it name1.png.
    for (int i = 0; i < count; ++i)
        members.push_back({ QStringLiteral("%1%2.png").arg(name).arg(i + 1), pngBytes(frame(i)), false });
}

} // namespace

// Members keep the order they are pushed: interface pictures and page backgrounds, the numbered
// frame sets, the single pictures, sounds, then music. Each picture is PNG-encoded by pngBytes;
// main refuses to write the archive if any member's bytes are empty.
std::vector<ArchiveMember> themeArchiveMembers()
{
    std::vector<ArchiveMember> m;
    auto image = [&m](const QString& name, const QImage& picture) {
        m.push_back({ name, pngBytes(picture), false });
    };
    image(QStringLiteral("ifacemain.png"), ifaceMain());
    const std::vector<Page> pages = backgroundPages();
    // One picture per page, named after the page's background field.
    for (const Page& page : pages)
        image(page.background + QStringLiteral(".png"), pageBackground(page));
    image(QStringLiteral("ifaceinet.png"), ifaceInet());
    image(QStringLiteral("ifacemisc.png"), ifaceMisc());
    image(QStringLiteral("ifacemenu.png"), ifaceMenu());
    image(QStringLiteral("ifacehighscore.png"), highScoreBackground());
    addFrames(m, QStringLiteral("bg"), kBackgroundFrames, fieldBackground);
    addFrames(m, QStringLiteral("inetbg"), kBackgroundFrames, internetBackground);
    addFrames(m, QStringLiteral("blk"), kBlockFrames, blockSheetFrame);
    addFrames(m, QStringLiteral("nextblk"), kWindowFrames, nextPieceWindow);
    addFrames(m, QStringLiteral("specialwindow"), kWindowFrames, specialWindow);
    addFrames(m, QStringLiteral("explode"), kExplosionFrames, explosionFrame);
    addFrames(m, QStringLiteral("bomb"), kBombFrames, bombFrame);
    image(QStringLiteral("door1.png"), fieldDoor(true));
    image(QStringLiteral("door2.png"), fieldDoor(false));
    image(QStringLiteral("internetdoor.png"), internetDoor());
    image(QStringLiteral("win.png"), winImage());
    image(QStringLiteral("inetwin.png"), internetWinImage());
    image(QStringLiteral("heightled.png"), heightLed());
    image(QStringLiteral("warning.png"), warningImage());
    image(QStringLiteral("teamfont.png"), teamFont());
    for (const SoundFile& s : effectSounds())
        m.push_back({ s.file, s.bytes, true });
    m.push_back({ QStringLiteral("music.ogg"), musicOgg(), false });
    return m;
}

Bytes defaultThemeFile()
{
    // A failed conversion yields empty bytes rather than an error, so main still writes a
    // default.kvx.
    return editor::ThemeFileBytes(editorTheme()).value_or(Bytes());
}

std::vector<NamedFile> builtinImages()
{
    std::vector<NamedFile> files;
    auto add = [&files](const QString& name, const QImage& image) {
        // Names are relative to the data folder, so every file lands under images/.
        files.push_back({ QStringLiteral("images/") + name, pngBytes(image) });
    };
    for (int size : { 16, 22, 32, 48 })
        add(QStringLiteral("icon%1.png").arg(size), programIcon(size));
    add(QStringLiteral("splash.png"), splashImage(QStringLiteral("MULTIPLAYER BLOCK PUZZLE")));
    add(QStringLiteral("loadingbar.png"), loadingBar());
    add(QStringLiteral("about.png"), aboutImage());
    // Seven special icons, indices 0 to 6, each at 16 and 8 pixels: special16_0.png through
    // special8_6.png.
    for (int i = 0; i < 7; ++i) {
        add(QStringLiteral("special16_%1.png").arg(i), builtinSpecialIcon(i, 16));
        add(QStringLiteral("special8_%1.png").arg(i), builtinSpecialIcon(i, 8));
    }
    add(QStringLiteral("editor_splash.png"), splashImage(QStringLiteral("THEME MAKER")));
    // One icon per tab, editor_tab0.png to editor_tab5.png while kEditorTabs is 6.
    for (int tab = 0; tab < kEditorTabs; ++tab)
        add(QStringLiteral("editor_tab%1.png").arg(tab), editorTabIcon(tab));
    return files;
}

std::vector<NamedFile> desktopIcons()
{
    std::vector<NamedFile> files;
    // Each of the eight sizes yields two files, sixteen in all.
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        // %1 fills both places, so 48 gives "hicolor/48x48/apps/".
        const QString folder = QStringLiteral("hicolor/%1x%1/apps/").arg(size);
        files.push_back(
            { folder + QStringLiteral("io.github.kalvon.Kalvon.png"), pngBytes(programIcon(size)) });
        files.push_back({ folder + QStringLiteral("io.github.kalvon.KalvonThemeMaker.png"),
            pngBytes(themeMakerIcon(size)) });
    }
    return files;
}

} // namespace kalvon::themegen
