// Fights on the open content kit alone: every kit robot, the bundled extras
// among them, fights in every kit arena to a result, the same way every time.
#include <gtest/gtest.h>

#include "content/kit.h"
#include "core/game_state.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "modes/headless_fight.h"
#include "mods/package_overlay.h"

namespace kst {
namespace {

std::unique_ptr<GameFiles> kitOnly() {
    static const FileMap kit = buildKit();
    auto files = std::make_unique<GameFiles>();
    auto p = std::make_unique<MemoryProvider>();
    for (const auto& [name, bytes] : kit) p->add(kitPath(name), bytes);
    files->addProvider(std::move(p));
    EXPECT_EQ(loadBundledPackages(*files), 4);
    return files;
}

TEST(KitFights, EveryRobotFightsInEveryArena) {
    auto files = kitOnly();
    for (int arena = 0; arena < 5; ++arena) {
        for (int i = 0; i < 15; ++i) {
            HeadlessOptions o;
            o.fight.arena = arena;
            o.fight.robot = {i, (i + 1 + 3 * arena) % 15};
            o.fight.watch = o.fight.ai = true;
            o.seed = arena * 100 + i;
            o.maxTicks = 20000;
            HeadlessResult r = runHeadlessFight(*files, o);
            EXPECT_NE(r.winner, -1) << "arena " << arena << ", robots " << o.fight.robot[0] << " and "
                                    << o.fight.robot[1];
            EXPECT_LT(r.peakObjects, kMaxObjects)
                << "arena " << arena << ", robots " << o.fight.robot[0] << " and " << o.fight.robot[1];
            if (i == 0) {
                HeadlessResult again = runHeadlessFight(*files, o);
                EXPECT_EQ(again.checksum, r.checksum);
                EXPECT_EQ(again.ticks, r.ticks);
            }
        }
    }
}

}  // namespace
}  // namespace kst
