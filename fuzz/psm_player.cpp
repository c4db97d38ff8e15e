// A module that parses is played for a bounded time: every effect, playlist
// line and sample layout the bytes describe must render without a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/psm_parser.h"
#include "audio/tracker_player.h"
#include "core/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const kst::PsmModule> module;
    try {
        module = std::make_shared<const kst::PsmModule>(kst::parsePsm(std::span<const uint8_t>(data, size)));
    } catch (const kst::Error&) {
        return 0;
    }
    constexpr int kRate = 8000;
    constexpr size_t kFrames = 4 * kRate;  // four seconds
    std::vector<float> left(512), right(512);
    const kst::Interpolation mode = static_cast<kst::Interpolation>(size % 3);
    kst::TrackerPlayer player(module, kRate);
    player.setInterpolation(mode);
    player.setLoop(size % 2 == 0);
    for (size_t done = 0; done < kFrames; done += left.size())
        player.render(left.data(), right.data(), 0, left.size());
    return 0;
}
