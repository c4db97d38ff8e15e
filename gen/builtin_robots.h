#pragma once
// The four built-in robot definitions (robots 11 to 14, positions 0 to 3).
#include <vector>

#include "gen/definition.h"

namespace kst::gen {

RobotDefinition robot11();
RobotDefinition robot12();
RobotDefinition robot13();
RobotDefinition robot14();

// In order: robot 11, 12, 13, 14.
std::vector<RobotDefinition> builtinDefinitions();

}  // namespace kst::gen
