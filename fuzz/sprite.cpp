// Sprite records and their pixel streams from untrusted bytes.
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "core/surface.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    try {
        BinaryReader r(std::span<const uint8_t>(data, size));
        Sprite s = readSprite(r);
        if (s.pixelCount() > (1u << 20))
            return 0;  // keep runs fast; the reader's own cap is tested elsewhere
        auto surface = surfaceFromSprite(s);
        if (!s.isEmpty()) {
            const auto& px = s.decoded();
            // Whatever was decoded can be encoded and decodes to the same pixels.
            auto again = encodeSpritePixels(px, s.width, s.height, SIZE_MAX);
            if (decodeSpritePixels(again, s.width, s.height) != px) __builtin_trap();
        }
        BinaryWriter w;
        writeSprite(w, s);
    } catch (const Error&) {
    }
    return 0;
}
