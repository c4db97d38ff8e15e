#pragma once
// The SDL audio device: float stereo at the device's own rate, a short buffer
// for low latency, and a callback that pulls each block from the mixer.
#include <memory>

#include "audio/audio_output.h"

namespace kst {

// Opens the default output device. Throws kst::Error (with SDL's reason) when
// there is none; the engine then logs it once and the game runs silent.
std::unique_ptr<AudioOutput> openSdlAudioOutput();

}  // namespace kst
