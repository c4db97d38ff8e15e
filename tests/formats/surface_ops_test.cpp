/*
 * Runs Surface's palette-index operations on one-row surfaces and compares the resulting bytes
 * with hand-worked values. Each operation must also raise the surface's version counter. Decal
 * multiplication scales the low four bits of each pixel and keeps the high four.
 */
#include <gtest/gtest.h>

#include "core/surface.h"

namespace kst {
namespace {

// With integer division in the grey case, 17 maps to 208 + 10/15 = 208, 95 and 31 map to 208 +
// 150/15 = 218, and 0 and 96 are left as they were.
TEST(FormatsSurfaceOps, IndexOperations) {
    struct Case {
        const char* name;
        std::vector<uint8_t> in, out;
        void (*op)(Surface&);
    } cases[] = {
        {"grey: robot colours only, transparent kept",
         {0, 17, 95, 96, 31},
         {0, 208 + 1 * 10 / 15, 208 + 15 * 10 / 15, 96, 208 + 15 * 10 / 15},
         [](Surface& s) { s.convertHarToGrayscale(10); }},
        {"index blocks",
         {100, 101, 102, 103, 116, 99},
         {100, 100, 100, 101, 100 + 16, 99},
         [](Surface& s) { s.compressIndexBlocks(100, 131, 16, 2); }},
        {"remap",
         {10, 11, 12, 13, 20},
         {40, 41, 42, 41, 20},
         [](Surface& s) { s.compressRemap(10, 13, 42, 2); }},
    };
    for (auto& c : cases) {
        Surface s(int(c.in.size()), 1, c.in);
        // The version is read before the operation so the check after it shows that this call
        // moved it.
        uint32_t v = s.version;
        c.op(s);
        EXPECT_EQ(s.data, c.out) << c.name;
        // Changing the data alone is not enough: each operation must also bump the version.
        EXPECT_GT(s.version, v) << c.name;
    }
}

TEST(FormatsSurfaceOps, MultiplyDecal) {
    // The target is one pixel wider than the decal. Its last pixel, 0, is expected to stay 0.
    Surface s(4, 1, std::vector<uint8_t>{0x3F, 0x3F, 0x28, 0});
    Surface decal(3, 1, std::vector<uint8_t>{8, 0, 255});
    // Only the low nibbles change: 0x3F becomes 0x37 and 0x28 becomes 0x2F, so the high 3 and 2
    // are kept.
    s.multiplyDecal(decal);
    // (15 * 8) >> 4 = 7; decal 0 keeps the pixel; (8 * 255) >> 4 = 127 -> 15
    EXPECT_EQ(s.data, (std::vector<uint8_t>{0x37, 0x3F, 0x2F, 0}));
}

}  // namespace
}  // namespace kst
