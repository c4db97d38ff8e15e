/*
 * Adapts a Vga to the PaletteTarget interface, and each method hands the call on to it. The Vga is
 * held by reference, so it must outlive this adapter.
 */
#pragma once
// The palette state as the game loop's palette target.
#include "core/palette_target.h"
#include "core/vga.h"

namespace kst {

class VgaPalette : public PaletteTarget {
  public:
    explicit VgaPalette(Vga& vga) : vga_(vga) {}

    void setBasePalette(const Palette& p) override { vga_.setBasePalette(p); }
    void setRemaps(const RemapTables& r) override { vga_.setRemaps(r); }
    void applyMenuColors() override;
    void setBaseIndex(int i, uint8_t r, uint8_t g, uint8_t b) override { vga_.setBaseIndex(i, r, g, b); }
    void markDirty() override { vga_.markDirty(); }
    bool enableTransform(PaletteEffect effect) override;
    // The level t is turned into a transform by darkenTransform.
    void enableDarkening(int t) override { vga_.enableTransform(darkenTransform(t)); }
    void recompute() override { vga_.render(); }

  private:
    Vga& vga_;
};

}  // namespace kst
