#pragma once
// Game files for whole fights: the kit's arenas and colours and two generated
// robots (11 and 12), built once per test run.
#include <memory>
#include <string>
#include <vector>

#include "content/kit.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "gen/builtin_robots.h"
#include "gen/fighter_file.h"
#include "modes/headless_fight.h"

namespace kst::fixture {

inline const std::vector<uint8_t>& generatedRobotBytes(int id) {
    static const std::vector<uint8_t> r11 = gen::fighterFileBytes(gen::robot11(), 1, 11);
    static const std::vector<uint8_t> r12 = gen::fighterFileBytes(gen::robot12(), 1, 12);
    return id == 11 ? r11 : r12;
}

inline std::unique_ptr<GameFiles> kitFightFiles() {
    auto files = std::make_unique<GameFiles>();
    auto p = std::make_unique<MemoryProvider>();
    for (int a = 0; a < 5; ++a) p->add("gamedata/ARENA" + std::to_string(a) + ".BK", buildArenaFile(a));
    p->add("gamedata/ALTPALS.DAT", buildAltPalsFile());
    p->add("gamedata/FIGHTR11.AF", generatedRobotBytes(11));
    p->add("gamedata/FIGHTR12.AF", generatedRobotBytes(12));
    files->addProvider(std::move(p));
    return files;
}

// Robots 11 and 12 in a kit arena, both played by the computer.
inline HeadlessOptions kitWatchFight(int arena, int64_t seed) {
    HeadlessOptions o;
    o.fight.arena = arena;
    o.fight.robot = {11, 12};
    o.fight.watch = true;
    o.fight.ai = true;
    o.seed = seed;
    return o;
}

}  // namespace kst::fixture
