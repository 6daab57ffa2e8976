/*
 * Loads a theme's pictures into the ThemeImages sheets. Single pictures go through PictureSheet
 * tables. Frame sets go through FrameSetFields tables, with each set's frames stacked down one
 * sheet, and masks are built afterwards where a set or picture has one. BuildThemeImages puts the
 * animation cursors on their still frames and lists every file the loaders will open, in the order
 * they open them. It then installs a ReadAheadScope so loadPicture receives each file already
 * decoded, and calls the loaders in that same order, reporting progress through an optional
 * callback. A loader called on its own reads its files directly, unless an outer read-ahead is
 * installed.
 */
#include "render/sheetloaders.h"

#include "common/themefile/resourcepath.h"
#include "common/vbconv.h"
#include "platform/picturefile.h"
#include "render/themepaths.h"
#include "render/themewindow.h"

#include <span>
#include <vector>

namespace kalvon {

namespace {

Sheet newSheet(int width, int height)
{
    return std::make_shared<Surface>(width, height);
}

// Loads one picture file into `buffer` (keeping what it held when the file cannot be read).
void loadPicture(
    SheetLoading& loading, PictureBuffer& buffer, const std::filesystem::path& path, bool showProgress = true)
{
    if (showProgress)
        loading.window.showLoadingFile(path);
    // themeFilePath resolves the stored path against the program folder. An empty result means the
    // path names no file, and the buffer is left as it was.
    const std::filesystem::path file = themeFilePath(path, loading.programDir);
    if (file.empty())
        return;
    // With a read-ahead installed, the decoded picture is taken from it for this file.
    // PictureFiles resolves paths with the same themeFilePath, so the two agree on names.
    if (loading.readAhead)
        buffer.loadDecoded(loading.readAhead->load(file));
    else
        buffer.load(file);
}

// The files a list of stored paths names, in order, those that name none left out: the
// sequence loadPicture asks for.
class PictureFiles {
public:
    explicit PictureFiles(const SheetLoading& loading)
        : m_programDir(loading.programDir)
    {
    }
    void add(const std::filesystem::path& path)
    {
        std::filesystem::path file = themeFilePath(path, m_programDir);
        // Paths that resolve to nothing are dropped, just as loadPicture returns before reading
        // them, so the list matches the reads one for one.
        if (!file.empty())
            m_files.push_back(std::move(file));
    }
    std::vector<std::filesystem::path> take() { return std::move(m_files); }

private:
    // Held by reference, so the SheetLoading must outlive this object.
    const std::filesystem::path& m_programDir;
    std::vector<std::filesystem::path> m_files;
};

// Decodes the files of a loader run ahead while it lasts.
class ReadAheadScope {
public:
    ReadAheadScope(SheetLoading& loading, PictureFiles& files)
        : m_loading(loading)
        , m_outer(loading.readAhead)
        , m_readAhead(files.take())
    {
        // Installed for the scope's lifetime; every loader called inside it reads through this
        // read-ahead.
        loading.readAhead = &m_readAhead;
    }
    // Restores whatever read-ahead was installed before, so scopes can nest.
    ~ReadAheadScope() { m_loading.readAhead = m_outer; }
    ReadAheadScope(const ReadAheadScope&) = delete;
    ReadAheadScope& operator=(const ReadAheadScope&) = delete;

private:
    SheetLoading& m_loading;
    PictureReadAhead* m_outer;
    PictureReadAhead m_readAhead;
};

// The files of a set as the record names them.
struct FrameFiles {
    int16_t framecount;
    // References into the theme record, valid only while that record lives.
    const std::filesystem::path& filename;
    const std::filesystem::path& extension;
};

FrameFiles filesOf(const FrameSet& set)
{
    return { set.framecount, set.filename, set.extension };
}

// A set of frames: its sheet layout, its files in the record, and its sheets.
struct FrameSetFields {
    const FrameGeometry& geometry;
    // Picks the set's count, name and extension out of a record. The explode and bomb sets keep
    // these in separate fields rather than in a FrameSet.
    FrameFiles (*files)(const ThemeRecord&);
    // Member pointers, so one table entry serves whichever ThemeImages is being loaded.
    Sheet ThemeImages::*sheet;
    Sheet ThemeImages::*mask; // nullptr for sets without a mask
};

using I = ThemeImages;
using R = ThemeRecord;

const FrameSetFields kBackgroundSet{ kBackgroundFrames, [](const R& t) { return filesOf(t.background); },
    &I::background, nullptr };
const FrameSetFields kBlockSet{ kBlockFrames, [](const R& t) { return filesOf(t.blocks); }, &I::blocks,
    &I::blocksMask };
const FrameSetFields kInternetBackgroundSet{ kInternetBackgroundFrames,
    [](const R& t) { return filesOf(t.internetBackground); }, &I::internetBackground, nullptr };
const FrameSetFields kNextPieceSet{ kNextPieceFrames, [](const R& t) { return filesOf(t.nextBlocks); },
    &I::nextPiece, nullptr };
const FrameSetFields kSpecialWindowSet{ kSpecialWindowFrames,
    [](const R& t) { return filesOf(t.specialWindow); }, &I::specialWindow, nullptr };
const FrameSetFields kExplodeSet{ kExplodeFrames,
    [](const R& t) {
        return FrameFiles{ t.explodeframecount, t.explodefilename, t.explodefileextension };
    },
    &I::explode, &I::explodeMask };
const FrameSetFields kBombSet{ kBombFrames,
    [](const R& t) {
        return FrameFiles{ t.bombframecount, t.bombfilename, t.bombfileextension };
    },
    &I::bomb, &I::bombMask };

int frameCount(const ThemeRecord& theme, const FrameSetFields& set)
{
    return clampFrameCount(set.files(theme).framecount, set.geometry);
}

std::filesystem::path framePath(const ThemeRecord& theme, const FrameSetFields& set, int frame)
{
    const FrameFiles files = set.files(theme);
    // Frame files are named filename + frame number + "." + extension, under the theme folder. For
    // example, name blk, frame 3 and extension bmp give blk3.bmp.
    return themefile::resourceFilePath(
        theme.themefolder, files.filename.native() + vb::formatInt(frame) + "." + files.extension.native());
}

void addFrameFiles(PictureFiles& files, const ThemeRecord& theme, const FrameSetFields& set)
{
    // Frames 1..count, the same order loadFrames reads them in.
    for (int frame = 1, count = frameCount(theme, set); frame <= count; ++frame)
        files.add(framePath(theme, set, frame));
}

// Builds the set's sheet (and mask sheet) and copies every frame into it; returns the frame
// count the sheet was made for.
int loadFrames(SheetLoading& loading, const FrameSetFields& set)
{
    const ThemeRecord& theme = loading.theme;
    const FrameGeometry& geometry = set.geometry;
    const int count = frameCount(theme, set);
    // Room for every frame stacked, plus 5 spare rows. For example, 4 frames of height 80 give 325
    // rows.
    const int height = count * geometry.frameHeight + 5;
    Sheet sheet = newSheet(geometry.sheetWidth, height);
    // The new sheet replaces the old one before any frame is copied in.
    loading.images.*set.sheet = sheet;
    if (set.mask)
        loading.images.*set.mask = newSheet(geometry.sheetWidth, height);

    PictureBuffer buffer;
    for (int frame = 1; frame <= count; ++frame) {
        loadPicture(loading, buffer, framePath(theme, set, frame));
        // Frame f goes to row (f - 1) * frameHeight; only frameWidth columns are copied.
        sheet->bitBlt(0, (frame - 1) * geometry.frameHeight, geometry.frameWidth, geometry.frameHeight,
            buffer.picture(), 0, 0);
    }
    return count;
}

// A sheet holding one picture, copied from (0, 0) of its file to (0, 0) of the sheet; the
// sheet may be larger than the copy. A masked picture gets a mask sheet of the same size.
struct PictureSheet {
    std::filesystem::path ThemeRecord::*path;
    Sheet ThemeImages::*sheet;
    int sheetWidth;
    // sheetWidth and sheetHeight size the sheet; width and height are the part copied from the
    // file.
    int sheetHeight;
    int width;
    int height;
    Sheet ThemeImages::*mask = nullptr;
};

using PictureSheets = std::span<const PictureSheet>;

// Each sheet here is one pixel wider and taller than its picture (97 x 177 for 96 x 176), so the
// copy never covers it and pictureSheet always makes a fresh sheet.
const PictureSheet kDoorSheets[] = {
    { &R::internetdoor, &I::internetDoor, 97, 177, 96, 176 },
    { &R::door1, &I::door1, 193, 353, 192, 352, &I::door1Mask },
    { &R::door2, &I::door2, 193, 353, 192, 352, &I::door2Mask },
};
// Entries that name a mask get a mask sheet made ahead in loadPictureSheets.
const PictureSheet kMiscSheets[] = {
    { &R::winimg, &I::gameOver, 193, 353, 192, 352, &I::gameOverMask },
    { &R::inetwinimg, &I::internetGameOver, 96, 176, 96, 176, &I::internetGameOverMask },
    { &R::warning, &I::warning, 192, 64, 192, 64, &I::warningMask },
    { &R::heightled, &I::heightLed, 8, 352, 8, 352 },
    { &R::teamfont, &I::teamFont, 128, 128, 128, 128 },
};
const PictureSheet kSkinSheets[] = {
    { &R::skinfile, &I::skin, kSkinSheetWidth, kSkinSheetHeight, 290, 354, &I::blocksMask },
};
const PictureSheet kInterfaceSheets[] = {
    { &R::ifacemisc, &I::interfaceMisc, 576, 470, 576, 470 },
    { &R::ifaceinet, &I::internetPage, 355, 413, 355, 413 },
    { &R::ifacemenu, &I::menu, 298, 160, 298, 160, &I::menuMask },
    { &R::ifacemain, &I::mainWindow, 640, 521, 640, 521 },
    { &R::ifacechat, &I::chatPage, 624, 466, 624, 466 },
    { &R::ifaceserver, &I::serverPage, 624, 466, 624, 466 },
    { &R::ifaceconnect, &I::connectPage, 624, 466, 624, 466 },
    { &R::ifaceoptions, &I::optionsPage, 624, 466, 624, 466 },
    { &R::ifacethemes, &I::themesPage, 624, 466, 624, 466 },
};

void addPictureFiles(PictureFiles& files, const ThemeRecord& theme, PictureSheets pictures,
    const std::filesystem::path& folder = {})
{
    // The same path expression loadPictureSheets reads with, so the listed files match the reads.
    for (const PictureSheet& picture : pictures)
        files.add(themefile::resourceFilePath(folder, theme.*picture.path));
}

// The sheet a picture fills: a black sheet with the picture copied in, or, when the copy
// covers the whole sheet, the picture's own pixels (cut to the sheet) without a second copy.
Sheet pictureSheet(const PictureSheet& picture, const Surface& source)
{
    // For example, the 640 x 521 main window fills its sheet exactly, while a door (a 193 x 353
    // sheet for a 192 x 352 copy) never does.
    const bool coversSheet = picture.width == picture.sheetWidth && picture.height == picture.sheetHeight
        && source.width() >= picture.width && source.height() >= picture.height;
    // Only 32-bit RGB pixels are reused as they are; any other format goes through a new sheet and
    // bitBlt.
    if (coversSheet && source.image().format() == QImage::Format_RGB32) {
        const QImage& pixels = source.image();
        return std::make_shared<Surface>(
            Surface::fromImage(pixels.size() == QSize(picture.width, picture.height)
                    ? pixels
                    : pixels.copy(0, 0, picture.width, picture.height)));
    }
    Sheet sheet = newSheet(picture.sheetWidth, picture.sheetHeight);
    sheet->bitBlt(0, 0, picture.width, picture.height, source, 0, 0);
    return sheet;
}

// Creates the sheets, then loads the pictures in order through one buffer. While the loading
// window shows each file, the window may repaint between files, so every sheet is first made
// black; when it shows none, nothing looks at a picture's sheet before the picture replaces it,
// and only the masks are made ahead (their builders draw into part of them).
void loadPictureSheets(SheetLoading& loading, PictureSheets pictures,
    const std::filesystem::path& folder = {}, bool showProgress = true)
{
    for (const PictureSheet& picture : pictures) {
        // Sheets are made black ahead only when progress shows, as the comment above explains.
        if (showProgress)
            loading.images.*picture.sheet = newSheet(picture.sheetWidth, picture.sheetHeight);
        // Masks are made ahead in every case.
        if (picture.mask)
            loading.images.*picture.mask = newSheet(picture.sheetWidth, picture.sheetHeight);
    }
    PictureBuffer buffer;
    for (const PictureSheet& picture : pictures) {
        loadPicture(
            loading, buffer, themefile::resourceFilePath(folder, loading.theme.*picture.path), showProgress);
        // Replaces any sheet made in the first loop.
        loading.images.*picture.sheet = pictureSheet(picture, buffer.picture());
    }
}

void buildMask(const Sheet& mask, const Sheet& source, int right, int bottom)
{
    // When either sheet is missing, no mask is built.
    if (mask && source)
        BuildMask(*mask, *source, 0, 0, right, bottom);
}

} // namespace

void LoadBackgroundFrames(SheetLoading& loading)
{
    loadFrames(loading, kBackgroundSet);
}

void LoadBlockFrames(SheetLoading& loading)
{
    const int count = loadFrames(loading, kBlockSet);
    // The block mask and the blocks cursor restart happen only for transparent themes.
    if (loading.theme.blktransparency) {
        // The mask covers the full sheet height. For example, 4 frames of height 80 give 325 rows.
        buildMask(loading.images.blocksMask, loading.images.blocks, kBlockFrames.sheetWidth,
            count * kBlockFrames.frameHeight + 5);
        loading.frames.blocks.restart(loading.theme.blocks);
    }
}

void LoadInternetBackgroundFrames(SheetLoading& loading)
{
    loadFrames(loading, kInternetBackgroundSet);
    // Restarts the internet background cursor for the frames just loaded.
    loading.frames.internetBackground.restart(loading.theme.internetBackground);
}

void LoadNextPieceFrames(SheetLoading& loading)
{
    loadFrames(loading, kNextPieceSet);
}

void LoadSpecialWindowFrames(SheetLoading& loading)
{
    loadFrames(loading, kSpecialWindowSet);
    loading.frames.specialWindow.restart(loading.theme.specialWindow);
}

void LoadExplodeFrames(SheetLoading& loading)
{
    const int count = loadFrames(loading, kExplodeSet);
    // Mask bounds are 193 wide and count * 64 + 1 rows high; for example, 5 explosion frames give
    // 321 rows.
    buildMask(loading.images.explodeMask, loading.images.explode, 193, count * 64 + 1);
}

void LoadBombFrames(SheetLoading& loading)
{
    const int count = loadFrames(loading, kBombSet);
    // Bomb bounds are 65 wide and count * 64 + 1 rows high; for example, 3 frames give 193 rows.
    buildMask(loading.images.bombMask, loading.images.bomb, 65, count * 64 + 1);
}

void LoadDoorImages(SheetLoading& loading)
{
    loadPictureSheets(loading, kDoorSheets);
    ThemeImages& images = loading.images;
    // Both door masks are always built; the internet door has none.
    buildMask(images.door1Mask, images.door1, 193, 353);
    buildMask(images.door2Mask, images.door2, 193, 353);
}

void LoadMiscImages(SheetLoading& loading)
{
    loadPictureSheets(loading, kMiscSheets);
    ThemeImages& images = loading.images;
    // Win image masks are built only when the theme marks them transparent; the warning mask is
    // always built.
    if (loading.theme.wintransparent)
        buildMask(images.gameOverMask, images.gameOver, 192, 352);
    if (loading.theme.inetwintransparent)
        buildMask(images.internetGameOverMask, images.internetGameOver, 96, 176);
    buildMask(images.warningMask, images.warning, 193, 65);
}

void LoadSkinImage(SheetLoading& loading)
{
    loadPictureSheets(loading, kSkinSheets);
    // Fills blocksMask, which the skin entry made ahead, from the skin.
    buildMask(loading.images.blocksMask, loading.images.skin, 290, 354);
}

void LoadInterfaceImages(SheetLoading& loading, const std::filesystem::path& interfaceFolder)
{
    // Interface pictures get their own list and read-ahead, with no progress display, so their
    // sheets are not made black first.
    PictureFiles files(loading);
    addPictureFiles(files, loading.theme, kInterfaceSheets, interfaceFolder);
    const ReadAheadScope readAhead(loading, files);
    loadPictureSheets(loading, kInterfaceSheets, interfaceFolder, false);
    buildMask(loading.images.menuMask, loading.images.menu, 300, 182);
}

void BuildThemeImages(SheetLoading& loading, const std::function<void(ThemeImagesStep)>& reached)
{
    // Lives until the end of the build.
    const ThemeRebuild rebuild(loading.images);
    const ThemeRecord& theme = loading.theme;
    ThemeAnimation& frames = loading.frames;
    // Every animated cursor is put on its set's still frame before anything loads.
    frames.background.showStill(theme.background);
    frames.internetBackground.showStill(theme.internetBackground);
    frames.blocks.showStill(theme.blocks);
    frames.nextBlocks.showStill(theme.nextBlocks);
    frames.specialWindow.showStill(theme.specialWindow);
    // The progress callback is optional; an empty one gets no reports.
    const auto step = [&reached](ThemeImagesStep passed) {
        if (reached)
            reached(passed);
    };

    // The files in the order the loaders below ask for them.
    PictureFiles files(loading);
    addPictureFiles(files, theme, kDoorSheets);
    addPictureFiles(files, theme, kMiscSheets);
    // Type 0 lists the skin and type 1 the frame sets; any other type lists neither, matching the
    // loaders below.
    if (theme.themetype == 0) {
        addPictureFiles(files, theme, kSkinSheets);
    } else if (theme.themetype == 1) {
        for (const FrameSetFields* set :
            { &kBackgroundSet, &kBlockSet, &kInternetBackgroundSet, &kNextPieceSet, &kSpecialWindowSet })
            addFrameFiles(files, theme, *set);
    }
    addFrameFiles(files, theme, kExplodeSet);
    addFrameFiles(files, theme, kBombSet);
    // Covers every loader below, so the list above must keep their exact order.
    const ReadAheadScope readAhead(loading, files);

    LoadDoorImages(loading);
    // Each step is reported only after its loader returns.
    step(ThemeImagesStep::DoorsLoaded);
    LoadMiscImages(loading);
    step(ThemeImagesStep::MiscLoaded);
    if (theme.themetype == 0) {
        LoadSkinImage(loading);
    } else if (theme.themetype == 1) {
        LoadBackgroundFrames(loading);
        LoadBlockFrames(loading);
        step(ThemeImagesStep::BlocksLoaded);
        LoadInternetBackgroundFrames(loading);
        LoadNextPieceFrames(loading);
        LoadSpecialWindowFrames(loading);
    }
    // The explosion and bomb sets load for every theme type.
    LoadExplodeFrames(loading);
    LoadBombFrames(loading);
}

} // namespace kalvon
