// BK scene files from untrusted bytes: parse, build the scene, write back.
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    std::span<const uint8_t> bytes(data, size);
    for (bool relaxed : {false, true}) {
        try {
            BkFile bk = parseBk(bytes, relaxed);
            auto scene = buildBkScene(bk, "FUZZ.BK", bytes);
            scene->wideBackground();
            // A file that was read and can be written reads back the same.
            std::vector<uint8_t> out;
            try {
                out = writeBk(bk);
            } catch (const Error&) {
                continue;
            }
            if (!(parseBk(out, relaxed) == bk)) __builtin_trap();
        } catch (const Error&) {
        }
    }
    return 0;
}
