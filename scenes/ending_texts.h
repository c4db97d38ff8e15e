#pragma once
// The pages the ending and cut-scene scenes show, one per punch or kick.
#include <string>
#include <string_view>
#include <vector>

namespace kst {

struct CareerRecord;

// A classic text's lines, split at line breaks, empty lines dropped.
std::vector<std::string> textLines(std::string_view text);
// The career's cut-scene texts up to the first empty one.
std::vector<std::string> cutscenePages(const CareerRecord& career);

}  // namespace kst
