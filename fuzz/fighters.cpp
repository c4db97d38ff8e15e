// Two fighters built from arbitrary fighter files fight each other with arbitrary
// inputs for a bounded number of ticks: nothing may crash, hang or grow without
// bound.
//
// Input: robot id and pilot of each side (8 bytes), the first fighter file (u16
// length, bytes), the second (u16 length, bytes; none: the first again), then the
// input values, two per tick, repeated when they run out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/af.h"
#include "formats/fighter.h"
#include "tests/fight/random_duel.h"

using namespace kst;

namespace {

constexpr int kTicks = 1500;

struct Reader {
    std::span<const uint8_t> data;
    size_t at = 0;
    uint8_t byte() { return at < data.size() ? data[at++] : 0; }
    std::span<const uint8_t> block() {
        size_t n = byte();
        n |= static_cast<size_t>(byte()) << 8;
        n = std::min(n, data.size() - at);
        auto b = data.subspan(at, n);
        at += n;
        return b;
    }
    std::span<const uint8_t> rest() const { return data.subspan(at); }
};

fixture::DuelSide side(Reader& in) {
    fixture::DuelSide s;
    // Ids past the classic eleven are the extra and mod robots.
    s.robotId = in.byte() % 64;
    const uint8_t a = in.byte(), b = in.byte(), c = in.byte();
    s.pilot.power = a % 26;
    s.pilot.agility = b % 26;
    s.pilot.endurance = c % 26;
    s.pilot.enhancements.fill(static_cast<uint8_t>(a >> 5));
    s.pilot.stunResistance = b >> 6;
    s.pilot.armor = c >> 6;
    s.pilot.hasPhoto = (a & 0x80) != 0;
    return s;
}

std::shared_ptr<const FighterData> fighterData(std::span<const uint8_t> bytes, const char* file) {
    try {
        return buildFighterData(parseAf(bytes), file);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    Reader in{{data, size}};
    fixture::DuelSide a = side(in), b = side(in);
    a.data = fighterData(in.block(), "FIGHTR0.AF");
    if (!a.data) return 0;
    auto second = in.block();
    b.data = second.empty() ? a.data : fighterData(second, "FIGHTR1.AF");
    if (!b.data) return 0;
    const auto inputs = in.rest();

    fixture::RandomDuel duel(a, b);
    Random noise(static_cast<int64_t>(size));
    for (int t = 0; t < kTicks; ++t) {
        ActionBits v0, v1;
        if (inputs.empty()) {
            v0 = static_cast<ActionBits>(noise.nextInt(256));
            v1 = static_cast<ActionBits>(noise.nextInt(256));
        } else {
            v0 = inputs[(2 * static_cast<size_t>(t)) % inputs.size()];
            v1 = inputs[(2 * static_cast<size_t>(t) + 1) % inputs.size()];
        }
        duel.step(v0, v1);
        // The world refuses objects past the cap; more would mean an object list
        // that bypasses it.
        if (duel.world.all.size() > fixture::kDuelMaxObjects) std::abort();
    }
    // Parsed strings come only from the two files and the engine's own.
    if (duel.world.cache.size() > 4096) std::abort();
    return 0;
}
