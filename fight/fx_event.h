#pragma once
// Presentation-only fight events: particles, impact bass and rumble listen to
// them; nothing that decides the fight does.
#include <functional>
#include <string>
#include <vector>

#include "core/log.h"

namespace kst {

enum class FxType {
    HIT = 1,
    BLOCK = 2,
    PROJECTILE_HIT = 3,
    HAZARD_HIT = 4,
    WALL_SLAM = 5,
    LANDING = 6,
    KO = 7
};

struct FxEvent {
    FxType type = FxType::HIT;
    double x = 0, y = 0;
    double power = 0;
    int dir = 1;
    int playerId = -1;
    int sceneId = 0;
};

// Listeners of the fx events; one per game context.
class FxBus {
  public:
    using Listener = std::function<void(const FxEvent&)>;
    // Returns a token for `remove`.
    int add(Listener l) {
        listeners_.push_back({++next_, std::move(l)});
        return next_;
    }
    void remove(int token) {
        std::erase_if(listeners_, [&](const auto& e) { return e.first == token; });
    }
    // Set while the replay viewer seeks.
    bool suppressed = false;
    void emit(const FxEvent& e) const {
        if (suppressed) return;
        for (const auto& [token, l] : listeners_) {
            try {
                l(e);
            } catch (const std::exception& ex) {
                logLine("fx", std::string("listener failed: ") + ex.what());
            }
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 0;
};

}  // namespace kst
