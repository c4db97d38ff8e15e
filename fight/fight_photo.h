#pragma once
// Fight photos for the newsroom: the window around the fighters that a photo
// captures, and the grey the winner's photos are turned.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/palette.h"
#include "core/surface.h"

namespace kst {

// A photo's rectangle on the 320 x 200 screen (x, y from the top left); as an
// input, a fighter's truncated position and sprite size.
struct PhotoWindow {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PhotoWindow&) const = default;
};

// The window around a fighter (and the other one, when it is there).
PhotoWindow photoWindow(const PhotoWindow& fighter, const std::optional<PhotoWindow>& other);

struct FightPhoto {
    PhotoWindow window;
    std::shared_ptr<Surface> picture;  // none where no frame could be captured (no screen)
};

// Robot colours (below 96) stay; every other index becomes the entry of
// 208..223 whose red is nearest its luminance, searched upward until the
// distance grows.
uint8_t greyIndex(const Palette& palette, int index);
void greyPhoto(Surface& picture, const Palette& palette);

}  // namespace kst
