#pragma once
// A built robot as a fighter file.
#include <cstdint>
#include <vector>

#include "formats/af.h"
#include "gen/fighter_build.h"

namespace kst::gen {

// The fighter file model of a built robot: header, 70 move slots, sound table.
AfFile fighterFile(const BuiltFighter& fighter, int fighterId = 0, int upwardsJumpFrameLimit = 0);

// Builds the definition and writes its fighter file.
std::vector<uint8_t> fighterFileBytes(const RobotDefinition& def, int threads = 1, int fighterId = 0,
                                      int upwardsJumpFrameLimit = 0);

}  // namespace kst::gen
