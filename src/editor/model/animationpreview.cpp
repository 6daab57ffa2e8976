#include "editor/model/animationpreview.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/themefile/framecursor.h"
#include "common/vbconv.h"
#include "editor/model/editorstate.h"
#include "editor/model/resourcearchive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kalvon::editor {

namespace {

using B = Button;
using C = CheckBox;
using T = TextBox;
using I = Picture;

constexpr PreviewPart kParts[] = {
    { B::PreviewBG, C::BGAni, C::BGReverse, T::BGNum, WordBox(T::BGStart), T::BGDelay, T::BStart,
        Timer::BGPreview, I::PreviewBG, PreviewStrip::Background, 192, 352 },
    { B::PreviewIBG, C::IBGAni, C::IBGReverse, T::IBGNum, WordBox(T::IBGStart), T::IBGDelay, T::IBGImage,
        Timer::PreviewIBG, I::PreviewBG, PreviewStrip::Background, 96, 176 },
    { B::PreviewBlocks, C::BlkAni, C::BlkReverse, T::BlkNum, WordBox(T::BlkStartImage), T::BlkDelay,
        T::BlkStart, Timer::PreviewBlk, I::PreviewBlk, PreviewStrip::Blocks, 96, 80 },
    { B::PreviewNext, C::NextAni, C::NextReverse, T::NextNum, WordBox(T::NextStart), T::NextDelay,
        T::NextImage, Timer::PreviewNext, I::PreviewNext, PreviewStrip::Blocks, 77, 77 },
    { B::PreviewSpec, C::SWAni, C::SWReverse, T::SWNum, WordBox(T::SWStart), T::SWDelay, T::SWImage,
        Timer::PreviewSW, I::PreviewSW, PreviewStrip::Blocks, 160, 16 },
    { B::PreviewBomb, std::nullopt, std::nullopt, T::BombNum, std::nullopt, T::BombDelay, T::BombImage,
        Timer::PreviewBomb, I::PreviewBomb, PreviewStrip::Blocks, 64, 64 },
    { B::PreviewExplosion, std::nullopt, std::nullopt, T::ExplosionNum, std::nullopt, T::ExplosionDelay,
        T::ExplosionImage, Timer::PreviewExplosion, I::PreviewExplosion, PreviewStrip::Blocks, 192, 64 },
};

bool stillFrameOnly(const EditorState& state, const PreviewPart& part)
{
    return part.animateBox && state.value(*part.animateBox) != 1;
}

// A box's number as the tick reads it (VB's Val: the leading number, else 0).
double boxNumber(const EditorState& state, WordBox box)
{
    return vb::Val(state.text(box));
}

// A number rounded half to even and held to 32 bits, so no box value can overflow a counter.
int32_t wholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = vb::roundHalfEven(value);
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(rounded, lowest, highest));
}

// A box's number as whole frames and milliseconds compare with it: a whole number is above
// the box's number exactly when it is above this. Held within 62 bits (a NaN as the highest),
// far past any frame or tick difference.
int64_t wholeBound(double value)
{
    constexpr int64_t highest = int64_t{ 1 } << 62;
    if (std::isnan(value) || value >= double(highest))
        return highest;
    if (value <= -double(highest))
        return -highest;
    return static_cast<int64_t>(std::floor(value));
}

} // namespace

std::span<const PreviewPart> previewParts()
{
    return kParts;
}

const PreviewPart* findPreviewPart(Control buttonOrTimer)
{
    for (const PreviewPart& part : kParts) {
        if (buttonOrTimer == part.button || buttonOrTimer == part.timer)
            return &part;
    }
    return nullptr;
}

int lastFrameThatFits(const PreviewPart& part)
{
    return kMaxStripOffset / part.frameHeight + 1;
}

std::optional<FrameName> SplitFrameName(const std::filesystem::path& firstFrameFile)
{
    const BytesView firstFrame = firstFrameFile.native();
    const size_t separator = firstFrame.find_last_of("/\\");
    const size_t nameStart = separator == BytesView::npos ? 0 : separator + 1;
    const size_t dot = firstFrame.rfind('.');
    if (dot == BytesView::npos || dot < nameStart)
        return std::nullopt;
    const size_t rootEnd = dot > nameStart ? dot - 1 : nameStart;
    return FrameName{ std::filesystem::path(firstFrame.substr(0, rootEnd)),
        std::filesystem::path(firstFrame.substr(dot + 1)) };
}

std::optional<PreviewBuild> PlanPreviewBuild(
    const EditorState& state, const PreviewPart& part, Dialogs& dialogs)
{
    if (stillFrameOnly(state, part))
        return std::nullopt;
    const auto refuse = [&](const TextWithNames& message) -> std::optional<PreviewBuild> {
        dialogs.messageBox(message, "Error", MessageIcon::Critical);
        return std::nullopt;
    };
    const std::optional<double> count = vb::toNumber(state.text(part.countBox));
    if (!count || !(*count > 0))
        return refuse(kFrameCountMessage);
    std::optional<double> start = 1.0;
    if (part.startBox) {
        start = vb::toNumber(state.text(*part.startBox));
        if (!start || !(*start > 0))
            return refuse(kStartingFrameMessage);
    }
    const std::optional<double> delay = vb::toNumber(state.text(part.delayBox));
    if (!delay || *delay < 0)
        return refuse(kDelayMessage);
    const std::optional<FrameName> name = SplitFrameName(state.fileName(part.firstFrameBox));
    if (!name)
        return std::nullopt;

    PreviewBuild build;
    // Frames past the strip's offset limit would never be shown: they are not even loaded.
    const double frames = std::min(vb::roundHalfEven(*count), static_cast<double>(lastFrameThatFits(part)));
    for (int i = 1; i <= static_cast<int>(frames); ++i) {
        const std::filesystem::path file(
            name->root.native() + vb::formatInt(i) + "." + name->extension.native());
        build.frameFiles.push_back(ResourceFilePath(state.files(), file));
    }
    build.startFrame = wholeNumber(*start);
    return build;
}

std::optional<int> PreviewTick(const EditorState& state, const PreviewPart& part, PreviewPlayback& playback,
    const Clock& clock, int framesInStrip)
{
    const int64_t available = std::min(framesInStrip, lastFrameThatFits(part));
    const auto inStrip = [&](int64_t frame) -> std::optional<int> {
        if (frame < 0 || frame >= available)
            return std::nullopt;
        return static_cast<int>(frame);
    };
    if (stillFrameOnly(state, part))
        return inStrip(0);

    // The count as typed may be a fraction: a reversed frame is counted back from it and
    // rounded half to even, where the game counts back from a whole count (playedFrame).
    const double count = boxNumber(state, part.countBox);
    const bool reverse = part.reverseBox && state.value(*part.reverseBox) == 1;
    const int64_t source = reverse ? wholeNumber(count - playback.CurrentFrame)
                                   : static_cast<int64_t>(playback.CurrentFrame) - 1;
    const std::optional<int> shown = inStrip(source);

    // The frame shown, the playback steps at the editor's own pace (see FramePacing); it starts
    // again at the starting frame, 1 for a part without one.
    const themefile::FrameTiming timing{ .framecount = wholeBound(count),
        .startingframe = part.startBox ? wholeNumber(boxNumber(state, *part.startBox)) : 1,
        .delay = wholeBound(boxNumber(state, part.delayBox)) };
    themefile::FrameCursor cursor{ playback.CurrentFrame, playback.LastTick };
    cursor.step(clock.nowMs(), timing, themefile::kEditorPacing);
    playback.CurrentFrame = cursor.frame;
    playback.LastTick = static_cast<int32_t>(cursor.lastStep);
    return shown;
}

} // namespace kalvon::editor
