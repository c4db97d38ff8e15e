#pragma once
// The robot maker's tool: `gen ROBOT --af OUT.AF --sheet OUT.png`.
#include <ostream>
#include <string>
#include <vector>

namespace kst {

int runGenCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
