#pragma once
// The English texts of the key capture menu; each is translated when shown.
#include <string_view>

namespace kst::key_capture_texts {

inline constexpr std::string_view kLine1 = "PRESS A KEY FOR";
inline constexpr std::string_view kLine2 = "THIS ACTION ...";

}  // namespace kst::key_capture_texts
