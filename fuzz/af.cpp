// AF fighter files from untrusted bytes: parse, build the fighter, write back.
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "formats/af.h"
#include "formats/fighter.h"

// Building decodes every sprite; the readers allow up to 32 Mi pixels per file,
// which is correct but slow under the sanitizers, so big ones are only parsed.
static uint64_t pixels(const kst::AfFile& af) {
    uint64_t n = 0;
    for (const auto& m : af.moves)
        if (m)
            for (const auto& s : m->body.sprites) n += s.pixelCount();
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    std::span<const uint8_t> bytes(data, size);
    for (bool relaxed : {false, true}) {
        try {
            AfFile af = parseAf(bytes, relaxed);
            if (pixels(af) <= (1u << 20)) {
                auto fighter = buildFighterData(af, "FUZZ.AF");
                portraitSurface(*fighter, move_id::PORTRAIT_CELL);
                portraitSurface(*fighter, move_id::PORTRAIT_VS);
            }
            std::vector<uint8_t> out;
            try {
                out = writeAf(af);
            } catch (const Error&) {
                continue;
            }
            // The writer keeps 20 characters of a 21-character move string.
            for (auto& m : af.moves)
                if (m && m->moveString.size() > 20) m->moveString.resize(20);
            if (!(parseAf(out, relaxed) == af)) __builtin_trap();
        } catch (const Error&) {
        }
    }
    return 0;
}
