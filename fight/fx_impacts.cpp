/*
 * Sends each fight effect event's type, x and power to the audio engine's impact bass.
 */
#include "fight/fx_impacts.h"

namespace kst {

int connectImpacts(FxBus& bus, AudioEngine& engine) {
    return bus.add([&engine](const FxEvent& e) { engine.impact(static_cast<int>(e.type), e.x, e.power); });
}

}  // namespace kst
