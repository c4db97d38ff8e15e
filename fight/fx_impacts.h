#pragma once
// The fight's impact events as the audio engine's impact bass.
#include "audio/audio_engine.h"
#include "fight/fx_event.h"

namespace kst {

// Impact bass for the fight's effect events; returns the listener's token
// (for FxBus::remove). The engine must outlive the listener.
int connectImpacts(FxBus& bus, AudioEngine& engine);

}  // namespace kst
