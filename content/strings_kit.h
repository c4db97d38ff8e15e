#pragma once
// The kit's string table (ENGLISH.DAT): the texts the game reads by index, in
// the kit's own words, at the classic indices; slots the game does not read
// stay empty.
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/string_table.h"

namespace kst::kit {

// Names of the kit's robots 0-10 and the extras 11-14, by robot id.
std::string_view kitRobotName(int robot);
// Names of the kit's pilots 0-10.
std::string_view kitPilotName(int pilot);

std::vector<StringTableEntry> kitStringTable();

}  // namespace kst::kit
