/*
 * Owns the preview pictures and moves frames from image files into the preview boxes. build asks
 * PlanPreviewBuild for the frame files and loads each one through the shared loading surface into
 * a vertical strip. It then bumps the strip's generation, resets playback and enables the part's
 * timer. tick asks PreviewTick for the frame to show, and copies it only when the part, frame or
 * generation differs from what the box last received. The image previews load one file and replace
 * the box's whole picture, and every change to a box goes to the listeners through notify.
 */
#include "editor/previewpictures.h"

#include "common/dialogs.h"
#include "editor/model/browsing.h"
#include "editor/model/editorpaths.h"
#include "editor/model/editorstate.h"
#include "editor/model/resourcearchive.h"

#include <algorithm>

namespace kalvon::editor {

PreviewPictures::PreviewPictures(EditorState& state, Dialogs& dialogs, const Clock& clock)
    : m_state(state)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_playback(previewParts().size())
{
    // A box shared by two parts is as large as the larger frame.
    std::map<Picture, QSize> sizes;
    for (const PreviewPart& part : previewParts()) {
        // A box seen for the first time starts at an invalid QSize, which expandedTo replaces with
        // the frame size.
        QSize& size = sizes[part.previewBox];
        size = size.expandedTo(QSize(part.frameWidth, part.frameHeight));
    }
    for (const auto& [box, size] : sizes)
        m_boxes.emplace(box, Surface(size.width(), size.height()));
    // The two image-preview boxes start empty. They need entries here because picture and
    // showPicture use find without checking.
    m_boxes.emplace(Picture::IPreview, Surface());
    m_boxes.emplace(Picture::PreviewMisc, Surface());
}

size_t PreviewPictures::indexOf(const PreviewPart& part)
{
    // The pointer difference is only valid for a reference into the storage of previewParts().
    return static_cast<size_t>(&part - previewParts().data());
}

bool PreviewPictures::loadFile(const std::filesystem::path& file)
{
    const std::optional<std::filesystem::path> path = findLocalFile(file);
    // A file that is not found locally returns false without calling load on the loading surface.
    return path && m_loading.load(*path);
}

void PreviewPictures::build(const PreviewPart& part)
{
    const std::optional<PreviewBuild> plan = PlanPreviewBuild(m_state, part, m_dialogs);
    if (!plan)
        return;
    const int frames = static_cast<int>(plan->frameFiles.size());
    // With no frame files the strip is empty, so a later tick computes 0 frames in the strip.
    Surface strip = frames > 0 ? Surface(part.frameWidth, frames * part.frameHeight) : Surface();
    for (int i = 0; i < frames; ++i) {
        // A frame that cannot be loaded repeats whatever the loading surface holds.
        loadFile(plan->frameFiles[static_cast<size_t>(i)]);
        // Frame i goes to the rows starting at i * frameHeight; with frames 32 high, frame 2
        // starts at y 64.
        strip.bitBlt(0, i * part.frameHeight, part.frameWidth, part.frameHeight, m_loading.picture(), 0, 0);
    }
    const auto surface = static_cast<size_t>(part.strip);
    m_strips[surface] = std::move(strip);
    // A new generation makes the next tick copy again even when the part and frame match what the
    // box shows.
    ++m_stripGenerations[surface];
    m_playback[indexOf(part)] = PreviewPlayback{ 0, plan->startFrame };
    m_state.setTimerEnabled(part.timer, true);
}

void PreviewPictures::tick(const PreviewPart& part)
{
    const auto surface = static_cast<size_t>(part.strip);
    const Surface& strip = m_strips[surface];
    // A strip 96 high with frames 32 high holds 3 frames.
    const int framesInStrip = strip.height() / part.frameHeight;
    const std::optional<int> frame
        = PreviewTick(m_state, part, m_playback[indexOf(part)], m_clock, framesInStrip);
    if (!frame)
        return;
    // Most ticks show the frame already in the box: nothing to copy or repaint.
    const Shown now{ static_cast<int>(indexOf(part)), *frame, m_stripGenerations[surface] };
    Shown& shown = m_shown[part.previewBox];
    if (shown.part == now.part && shown.frame == now.frame && shown.stripGeneration == now.stripGeneration)
        return;
    shown = now;
    // The constructor made a box for every part's previewBox, so this find is not checked.
    Surface& box = m_boxes.find(part.previewBox)->second;
    box.bitBlt(0, 0, part.frameWidth, part.frameHeight, strip, 0, *frame * part.frameHeight);
    notify(part.previewBox);
}

void PreviewPictures::tickRunning()
{
    for (const PreviewPart& part : previewParts()) {
        if (m_state.timerEnabled(part.timer))
            tick(part);
    }
}

void PreviewPictures::previewInterface(int index)
{
    const auto boxes = interfaceBoxes();
    if (index < 0 || index >= static_cast<int>(boxes.size()))
        return;
    const std::filesystem::path name = m_state.fileName(boxes[static_cast<size_t>(index)]);
    m_loading.load({});
    if (!loadFile(ResourceFilePath(m_state.files(), name))) {
        m_dialogs.messageBox(
            "Unable to load image: " + shownResourceName(m_state, name), "Error", MessageIcon::Critical);
        return;
    }
    showPicture(Picture::IPreview, m_loading.picture());
}

void PreviewPictures::previewMiscImage(int index)
{
    if (index < 0 || index >= kMiscImageCount)
        return;
    // The load result is ignored, so the box takes whatever the loading surface holds.
    loadFile(ResourceFilePath(m_state.files(), m_state.fileName(nameBox(kMiscImageBoxes[index]))));
    showPicture(Picture::PreviewMisc, m_loading.picture());
}

const Surface& PreviewPictures::picture(Picture box) const
{
    // The box must be one the constructor added; find is not checked.
    return m_boxes.find(box)->second;
}

void PreviewPictures::showPicture(Picture box, const Surface& picture)
{
    m_boxes.find(box)->second = picture;
    notify(box);
}

void PreviewPictures::addListener(std::function<void(Picture)> listener)
{
    m_listeners.push_back(std::move(listener));
}

void PreviewPictures::notify(Picture box)
{
    // Listeners run in the order they were added, and each one is called for every changed box;
    // none is ever removed.
    for (const auto& listener : m_listeners)
        listener(box);
}

} // namespace kalvon::editor
