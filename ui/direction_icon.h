#pragma once
// The 7 x 7 one-bit pictures of the numeric keypad's directions 1-9, with which
// move lists, the controls panel and the training displays draw inputs.
#include <array>
#include <cstdint>
#include <memory>

#include "core/surface.h"

namespace kst {

class DrawTarget;

struct DirectionIcon {
    static constexpr int kSize = 7;
    std::array<uint8_t, kSize * kSize> px{};  // 0 or 1, rows from the top

    bool at(int x, int y) const { return px[static_cast<size_t>(y) * kSize + x] != 0; }
    bool operator==(const DirectionIcon&) const = default;
};

// The picture of a keypad direction 1-9; throws for any other number.
DirectionIcon directionIcon(int direction);

// The nine pictures as surfaces (ink index 1), made once by their owner.
class DirectionIcons {
  public:
    DirectionIcons();

    // The shadow first at (x + 1, y + 1) when a shadow colour is given (not -1).
    void draw(DrawTarget& target, int direction, int x, int y, int color, int shadowColor = -1) const;

  private:
    std::array<std::unique_ptr<Surface>, 9> surfaces_;
};

}  // namespace kst
