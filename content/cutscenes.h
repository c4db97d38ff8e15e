#pragma once
// The kit's cut-scene files, each made whole by one function: INTRO.BK (the
// title, animation 25), CREDITS.BK (the credits, animation 20) and the three
// parts of the ending, END.BK, END1.BK (the pilot) and END2.BK.
#include <cstdint>
#include <vector>

namespace kst::kit {

std::vector<uint8_t> buildIntroFile();
std::vector<uint8_t> buildCreditsFile();
// 0: END.BK, 1: END1.BK, 2: END2.BK
std::vector<uint8_t> buildEndingFile(int which);

}  // namespace kst::kit
