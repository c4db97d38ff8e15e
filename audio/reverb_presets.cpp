/*
 * Builds a two-channel impulse response for a room preset, predelay + 1.1 * decay seconds long and
 * silent before the predelay. Each side gets xorshift noise from a seed fixed by room and side,
 * smoothed by a one-pole low-pass and faded out exponentially, and then the early reflections are
 * added as single spikes.
 */
#include "audio/reverb_presets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kst {

std::optional<ImpulseResponse> makeImpulseResponse(int room, int rate) {
    const ReverbPreset* p = reverbPreset(room);
    if (!p || rate <= 0) return std::nullopt;
    const double R = rate;
    // Preset 0 at 48000 Hz gives ceil(48000 * (0.025 + 2.09)) = 101520 samples, with s0 = 1200.
    const size_t length = static_cast<size_t>(std::ceil(R * (p->predelay + 1.1 * p->decay)));
    const size_t s0 = static_cast<size_t>(std::floor(p->predelay * R));
    ImpulseResponse ir;
    ir.left.assign(length, 0.0f);
    ir.right.assign(length, 0.0f);
    for (int c = 0; c < 2; ++c) {
        std::vector<float>& out = c == 0 ? ir.left : ir.right;
        uint32_t x = static_cast<uint32_t>(
            (static_cast<uint64_t>(room + 1) * 7919u + static_cast<uint64_t>(c) * 104729u) & 0xFFFFFFFFu);
        // Xorshift stays at zero forever, so a zero seed is replaced.
        if (x == 0) x = 1;
        double y = 0;
        for (size_t k = s0; k < length; ++k) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const double noise = x / 4294967296.0 * 2 - 1;
            const double tau = static_cast<double>(k - s0) / R;
            // The cutoff falls linearly from damping at tau 0 to 0.3 * damping at tau = decay,
            // then holds there.
            const double cutoff = p->damping * (1 - 0.7 * std::min(1.0, tau / p->decay));
            y += (1 - std::exp(-2 * std::numbers::pi * cutoff / R)) * (noise - y);
            // At tau = decay the envelope is exp(-6.9), about 0.001 of its start.
            out[k] = static_cast<float>(y * std::exp(-6.9 * tau / p->decay));
        }
        for (int j = 0; j < p->earlyCount; ++j) {
            const size_t at = s0 + static_cast<size_t>(std::floor(p->early[j].ms / 1000 * R));
            // Reflection j is at full gain on channel j % 2 and at 0.55 on the other; any that
            // land past the end are dropped.
            if (at < length) out[at] += static_cast<float>(p->early[j].gain * (j % 2 == c ? 1.0 : 0.55));
        }
    }
    return ir;
}

}  // namespace kst
