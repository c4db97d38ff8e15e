// BK scene files from untrusted bytes: parse, build the scene, write back.
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"

// Building decodes every sprite; the readers allow up to 32 Mi pixels per file,
// which is correct but slow under the sanitizers, so big ones are only parsed.
static uint64_t pixels(const kst::BkFile& bk) {
    uint64_t n = uint64_t(bk.width + 256) * bk.height;
    for (const auto& a : bk.anims)
        if (a)
            for (const auto& s : a->body.sprites) n += s.pixelCount();
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    std::span<const uint8_t> bytes(data, size);
    for (bool relaxed : {false, true}) {
        try {
            BkFile bk = parseBk(bytes, relaxed);
            if (pixels(bk) <= (1u << 20)) {
                auto scene = buildBkScene(bk, "FUZZ.BK", bytes);
                scene->wideBackground();
            }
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
