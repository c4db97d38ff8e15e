#pragma once
// A fighter's input history: the last ten screen-direction digits, newest first.
#include <array>
#include <cstdint>

namespace kst {

struct InputHistory {
    static constexpr int kSize = 10;
    // Stands in a blanked front slot: equal to no digit of any move string.
    static constexpr char kBlank = 'x';

    std::array<char, kSize> inputs{'5', '5', '5', '5', '5', '5', '5', '5', '5', '5'};
    uint32_t inputChangeTick = 0;
    char lastInput = '5';
    int punchValid = 0;
    int kickValid = 0;
    int jumpDelay = 0;

    // Adds a digit at the front when it differs from the current front.
    bool push(int digit);
    void blankFront() { inputs[0] = kBlank; }
};

}  // namespace kst
