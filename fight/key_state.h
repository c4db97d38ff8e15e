#pragma once
// The keys held right now, by physical key code, fed by the host's key events.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

class KeyState {
  public:
    void press(std::string_view code) {
        if (!held(code)) held_.emplace_back(code);
    }
    void release(std::string_view code) {
        held_.erase(std::remove(held_.begin(), held_.end(), code), held_.end());
    }
    void releaseAll() { held_.clear(); }
    bool held(std::string_view code) const {
        return std::find(held_.begin(), held_.end(), code) != held_.end();
    }
    bool anyHeld(const std::vector<std::string>& codes) const {
        return std::any_of(codes.begin(), codes.end(), [&](const std::string& c) { return held(c); });
    }

  private:
    std::vector<std::string> held_;  // a handful of keys at most
};

}  // namespace kst
