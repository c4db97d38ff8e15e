/*
 * Gathers the four built-in robot definitions in a fixed order: robots 11, 12, 13 and 14.
 */
#include "gen/builtin_robots.h"

namespace kst::gen {

std::vector<RobotDefinition> builtinDefinitions() {
    std::vector<RobotDefinition> out;
    out.push_back(robot11());
    out.push_back(robot12());
    out.push_back(robot13());
    out.push_back(robot14());
    return out;
}

}  // namespace kst::gen
