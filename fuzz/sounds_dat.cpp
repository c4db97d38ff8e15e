// The SOUNDS.DAT reader on arbitrary bytes: a bank or a kst::Error, never more.
#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/sounds_dat.h"
#include "core/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        kst::SoundBank bank = kst::parseSoundsDat(std::span<const uint8_t>(data, size));
        for (const auto& r : bank.sounds) {
            if (!r.empty()) (void)kst::adjustPitch(kst::soundRate(r.freqKey), -20);
        }
    } catch (const kst::Error&) {
    }
    return 0;
}
