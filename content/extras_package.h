#pragma once
// The extras package "kestromr.extras" as the kit ships it: the four generated
// robots 11-14 in a ".kstmod" archive, and "mods/index.json" listing it.
#include <cstdint>
#include <vector>

#include "content/fighters_kit.h"

namespace kst::kit {

inline constexpr const char* kExtrasPackageFile = "kestromr.extras.kstmod";

std::vector<uint8_t> buildExtrasPackage(RobotBuilds& builds);
// The list of packages that come with the game, for a package's bytes.
std::vector<uint8_t> buildModIndex(const std::vector<uint8_t>& extrasPackage);

}  // namespace kst::kit
