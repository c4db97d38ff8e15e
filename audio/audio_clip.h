#pragma once
// A decoded voice clip (announcer, news) ready for the mixer.
#include <vector>

namespace kst {

struct AudioClip {
    int rate = 0;
    std::vector<float> left;
    std::vector<float> right;  // same length as left

    size_t frames() const { return left.size(); }
    double seconds() const { return rate > 0 ? static_cast<double>(left.size()) / rate : 0; }
};

}  // namespace kst
