// Plays an arbitrary animation string on a few objects for a bounded number of
// ticks: nothing may crash, loop forever or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fight/scene_object.h"
#include "tests/fight/test_world.h"

using namespace kst;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    fixture::TestWorld world;
    auto ani = fixture::animation(5, text, 26);
    std::array<uint8_t, 30> sounds{};
    sounds.fill(3);
    for (int i = 0; i < 3; ++i) {
        auto& o = world.add(60 + 80 * i, 190);
        o.group = i == 1 ? group::FIGHTER : group::DEFAULT;
        o.soundTranslationTable = &sounds;
        o.setRepeat(i != 2);
        o.setStride(1 + i);
        // Spawns make more objects playing the same string.
        o.animationState.spawn = [&](SceneObject&, const SpawnRequest& r) {
            if (world.all.size() >= 64) return;
            auto& c = world.add(r.x, r.y);
            c.setAnimation(ani.get());
            c.playerInitSpawned();
        };
        o.setAnimation(ani.get());
    }
    for (int t = 0; t < 200; ++t) world.step();
    return 0;
}
