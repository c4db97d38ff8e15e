/*
 * Keeps the scene's base palette and derives the shown palette from it once per tick. Setters
 * change base_ and mark it dirty, and enableTransform queues up to eight transforms. render copies
 * base_ into current_ and runs the queue, collecting darkening into fade_. When something
 * darkened, it runs the queue again on a fresh copy with darkening skipped to get undarkened_. It
 * then empties the queue, so transforms must be queued again each tick.
 */
#include "core/vga.h"

#include <algorithm>
#include <cmath>

#include "core/palette_transforms.h"

namespace kst {

PaletteTransform darkenTransform(int t) {
    return [t](Palette& p, PaletteTransformPass& pass) {
        if (pass.skipDarkening) return;
        darkenPalette(p, t);
        // The factors multiply, so two darkenings queued in one tick compound.
        pass.fade *= darkenFactor(t);
    };
}

void Vga::popPalette() {
    base_ = pushed_;
    baseDirty_ = true;
}

void Vga::setBasePalette(const Palette& p) {
    base_ = p;
    baseDirty_ = true;
}

void Vga::setBasePaletteRange(const Palette& p, int dstStart, int srcStart, int count) {
    base_.copyFrom(p, srcStart, dstStart, count);
    baseDirty_ = true;
}

void Vga::setBaseIndex(int i, uint8_t r, uint8_t g, uint8_t b) {
    if (i < 0 || i > 255) return;
    base_.set(i, r, g, b);
    baseDirty_ = true;
}

void Vga::copyBaseRange(int dst, int src, int count) {
    // The copy is the source, so overlapping ranges read the old entries and not ones this call
    // already overwrote.
    Palette from = base_;
    base_.copyFrom(from, src, dst, count);
    baseDirty_ = true;
}

void Vga::mulBasePalette(int from, int to, double factor) {
    // Clamping to is done against from, so a reversed range touches nothing. Entry i covers bytes
    // 3i..3i+2.
    from = std::clamp(from, 0, 256);
    to = std::clamp(to, from, 256);
    for (int i = from * 3; i < to * 3; ++i)
        base_.data[i] = static_cast<uint8_t>(std::clamp(std::trunc(base_.data[i] * factor), 0.0, 255.0));
    baseDirty_ = true;
}

void Vga::setRemaps(const RemapTables& r) {
    remaps_ = r;
    ++remapVersion_;
}

bool Vga::enableTransform(PaletteTransform t) {
    if (transforms_.size() >= kMaxTransforms) return false;
    transforms_.push_back(std::move(t));
    return true;
}

bool Vga::render() {
    // A tick after transforms ran recomputes once more, so current_ loses their effect.
    if (!baseDirty_ && transforms_.empty() && !hadTransforms_) return false;
    current_ = base_;
    PaletteTransformPass counting;
    for (auto& t : transforms_) t(current_, counting);
    fade_ = counting.fade;
    if (fade_ < 1.0) {
        undarkened_ = base_;
        PaletteTransformPass skipping{true, 1.0};
        for (auto& t : transforms_) t(undarkened_, skipping);
    } else {
        undarkened_ = current_;
    }
    hadTransforms_ = !transforms_.empty();
    transforms_.clear();
    baseDirty_ = false;
    ++paletteVersion_;
    return true;
}

}  // namespace kst
