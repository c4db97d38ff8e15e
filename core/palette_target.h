#pragma once
// The palette state as the game state and scenes use it. The palette state of
// the formats layer implements it; tests record the calls.
#include <cstdint>
#include <functional>

#include "core/palette.h"

namespace kst {

// A per-tick palette effect: changes the palette being built.
using PaletteEffect = std::function<void(Palette&)>;

class PaletteTarget {
  public:
    virtual ~PaletteTarget() = default;

    virtual void setBasePalette(const Palette& p) = 0;
    virtual void setRemaps(const RemapTables& r) = 0;
    // The fixed menu colours (entries 250..255) over the base palette.
    virtual void applyMenuColors() = 0;
    virtual void setBaseIndex(int i, uint8_t r, uint8_t g, uint8_t b) = 0;
    virtual void markDirty() = 0;

    // Queues an effect for this tick; false when the queue is full.
    virtual bool enableTransform(PaletteEffect effect) = 0;
    // Queues the cross-fade darkening of strength t (0..255): every component
    // becomes component * (255 - t) >> 8.
    virtual void enableDarkening(int t) = 0;
    // Builds the shown palette from the base and the queued effects.
    virtual void recompute() = 0;
};

}  // namespace kst
