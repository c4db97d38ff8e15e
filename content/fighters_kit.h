#pragma once
// The kit's robots: FIGHTR0.AF to FIGHTR10.AF made from the generator's four
// built-in definitions under the kit's own names and figures, each carrying the
// shared effect moves (oil drops 7, spark 8, scrap pieces 12-14, finisher blasts
// 55-57); and the four extras robots 11-14 as plain generated fighter files.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formats/af.h"

namespace kst::kit {

inline constexpr int kKitRobotCount = 11;  // FIGHTR0 .. FIGHTR10
inline constexpr int kFirstExtraRobotId = 11;
inline constexpr int kExtraRobotCount = 4;

// Builds each of the generator's four definitions once and hands out copies.
class RobotBuilds {
  public:
    // The fighter file model of built-in definition k (0-3, robots 11-14), fighter id 0.
    const AfFile& definition(int k);

  private:
    std::array<std::optional<AfFile>, kExtraRobotCount> built_;
};

// The shared effect moves, by move id (7, 8, 12, 13, 14, 55, 56, 57).
std::array<std::optional<AfMove>, kAfMoveSlots> effectMoves();

// The built-in definition (0-3) kit robot 0-10 is made from.
int kitRobotDefinition(int robot);

// FIGHTR{robot}.AF of the kit, robot 0-10.
std::vector<uint8_t> kitFighterFile(RobotBuilds& builds, int robot);
// The fighter file of extras robot 11-14 as its package carries it.
std::vector<uint8_t> extraFighterFile(RobotBuilds& builds, int robot);

}  // namespace kst::kit
