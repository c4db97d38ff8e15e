#pragma once
// The palette state of the game: the scene's base palette, what is shown after
// this tick's transforms, and the remap tables. Owned by the game context.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/palette.h"

namespace kst {

// What a transform sees: the recompute runs the queue twice when something
// darkened, once counting the darkening into `fade`, once leaving it out.
struct PaletteTransformPass {
    bool skipDarkening = false;
    double fade = 1.0;
};
using PaletteTransform = std::function<void(Palette&, PaletteTransformPass&)>;

// A cross-fade darkening by t (0..255) as a transform.
PaletteTransform darkenTransform(int t);

class Vga {
  public:
    static constexpr size_t kMaxTransforms = 8;

    const Palette& base() const { return base_; }
    const Palette& current() const { return current_; }
    const Palette& undarkened() const { return undarkened_; }
    double fade() const { return fade_; }
    const RemapTables& remaps() const { return remaps_; }
    uint32_t paletteVersion() const { return paletteVersion_; }
    uint32_t remapVersion() const { return remapVersion_; }
    size_t queuedTransforms() const { return transforms_.size(); }

    void pushPalette() { pushed_ = base_; }
    void popPalette();
    void setBasePalette(const Palette& p);
    void setBasePaletteRange(const Palette& p, int dstStart, int srcStart, int count);
    void setBaseIndex(int i, uint8_t r, uint8_t g, uint8_t b);
    // Overlapping ranges are copied as if through a temporary.
    void copyBaseRange(int dst, int src, int count);
    // Entries from..to-1: every component becomes trunc(component * factor).
    void mulBasePalette(int from, int to, double factor);
    void setRemaps(const RemapTables& r);
    void markDirty() { baseDirty_ = true; }

    // Queues a transform for this tick; returns false (and drops it) when 8 are queued.
    bool enableTransform(PaletteTransform t);

    // Recomputes current/undarkened when the base changed, transforms are queued
    // or ran last time; returns whether it did.
    bool render();

  private:
    Palette base_, current_, undarkened_, pushed_;
    double fade_ = 1.0;
    RemapTables remaps_;
    uint32_t paletteVersion_ = 0, remapVersion_ = 0;
    std::vector<PaletteTransform> transforms_;
    bool baseDirty_ = true;
    bool hadTransforms_ = false;
};

}  // namespace kst
