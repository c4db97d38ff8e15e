// A saved match with damaged values whose hash was made to fit: every state is
// put back or refused with the project's error, never a crash. The input is a
// list of (offset, byte) changes laid over a state saved in a kit fight.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "content/kit.h"
#include "core/error.h"
#include "core/game_state.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "fight/match_state.h"
#include "gen/builtin_robots.h"
#include "gen/fighter_file.h"
#include "modes/headless_fight.h"

namespace {

struct Fight {
    std::unique_ptr<kst::GameFiles> files = std::make_unique<kst::GameFiles>();
    std::unique_ptr<kst::HeadlessFight> fight;
    std::vector<uint8_t> good;

    Fight() {
        auto p = std::make_unique<kst::MemoryProvider>();
        p->add("gamedata/ARENA3.BK", kst::buildArenaFile(3));
        p->add("gamedata/ALTPALS.DAT", kst::buildAltPalsFile());
        p->add("gamedata/FIGHTR11.AF", kst::gen::fighterFileBytes(kst::gen::robot11(), 1, 11));
        p->add("gamedata/FIGHTR12.AF", kst::gen::fighterFileBytes(kst::gen::robot12(), 1, 12));
        files->addProvider(std::move(p));
        kst::HeadlessOptions o;
        o.fight.arena = 3;
        o.fight.robot = {11, 12};
        o.fight.watch = o.fight.ai = true;
        o.seed = 4;
        fight = std::make_unique<kst::HeadlessFight>(*files, o);
        while (fight->ticks() < 400 && fight->step()) {
        }
        good = fight->runtime().saveState();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fight f;
    std::vector<uint8_t> bytes = f.good;
    const size_t body = bytes.size() - sizeof(uint64_t);
    for (size_t i = 0; i + 3 <= size; i += 3) {
        const size_t at = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) % body;
        bytes[at] = data[i + 2];
    }
    // An odd byte at the end cuts the state short instead.
    if (size % 3 == 1) bytes.resize(data[size - 1] % body);
    if (bytes.size() > sizeof(uint64_t)) {
        const size_t b = bytes.size() - sizeof(uint64_t);
        const uint64_t h = kst::stateBodyHash(std::span(bytes).first(b));
        std::memcpy(bytes.data() + b, &h, sizeof h);
    }
    kst::FightRuntime& rt = f.fight->runtime();
    try {
        rt.loadState(bytes);
        // Whatever was put back plays on, as a re-run does: nobody outside hears it.
        for (int i = 0; i < 3; ++i) rt.gs.dynamicTick(kst::TickInput{});
    } catch (const kst::Error&) {
    }
    rt.loadState(f.good);
    return 0;
}
