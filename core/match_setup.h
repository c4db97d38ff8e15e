#pragma once
// Who plays each side of a match, fixed when the match is set up. The fight's
// rules (scores, win states, the last boss, the hidden stages) read this, never
// the controllers that happen to drive the fighters, so a re-run or a replay
// decides alike.
#include <array>

namespace kst {

struct MatchSetup {
    std::array<bool, 2> computer{};   // the computer plays this side
    std::array<int, 2> difficulty{};  // its setting 0..6; 0 for a person
};

}  // namespace kst
