/*
 * Checks the shelf packer that places sprites into a 64-wide atlas with a 4-pixel border on each
 * side. Entries fill a shelf from left to right, and an entry that does not fit opens a new shelf
 * below the tallest one. Each placement reports whether the pixels must be uploaded, are already
 * resident, are too large, or have no room.
 */
#include <gtest/gtest.h>

#include "render/atlas_packer.h"

using namespace kst;
using St = AtlasPacker::Status;

TEST(RenderAtlasPacker, ShelvesFillLeftToRightThenDown) {
    AtlasPacker p(64, 4);
    auto a = p.place(1, 0, 10, 20);  // 18 x 28 with its border
    auto b = p.place(2, 0, 30, 8);   // 38 x 16
    auto c = p.place(3, 0, 10, 10);  // does not fit beside: new shelf below the tallest (28)
    EXPECT_EQ(a.status, St::UPLOAD);
    EXPECT_EQ(a.x, 4);
    EXPECT_EQ(a.y, 4);
    // b's bordered box starts where a's 18-wide box ends, and its pixels sit 4 further in.
    EXPECT_EQ(b.x, 18 + 4);
    EXPECT_EQ(b.y, 4);
    EXPECT_EQ(c.x, 4);
    EXPECT_EQ(c.y, 28 + 4);
    EXPECT_EQ(p.entryCount(), 3u);
}

TEST(RenderAtlasPacker, VersionsSizesAndOverflow) {
    AtlasPacker p(64, 4);
    auto a = p.place(1, 0, 10, 10);
    EXPECT_EQ(p.place(1, 0, 10, 10).status, St::RESIDENT);
    // The same id and size with a new version keeps its place, but its pixels must be uploaded
    // again.
    auto again = p.place(1, 1, 10, 10);  // changed pixels: same place, new upload
    EXPECT_EQ(again.status, St::UPLOAD);
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(p.place(1, 1, 10, 10).status, St::RESIDENT);
    auto moved = p.place(1, 1, 12, 10);  // new size: new place
    EXPECT_EQ(moved.status, St::UPLOAD);
    EXPECT_NE(moved.x, a.x);
    EXPECT_EQ(p.place(2, 0, 57, 10).status, St::TOO_LARGE);  // 65 with its border
    // A zero width is refused as too large.
    EXPECT_EQ(p.place(3, 0, 0, 10).status, St::TOO_LARGE);
    EXPECT_EQ(p.place(4, 0, 40, 30).status, St::UPLOAD);
    // No shelf has room left for a second 48 x 38 bordered box.
    EXPECT_EQ(p.place(5, 0, 40, 30).status, St::NO_ROOM);
    p.clear();
    EXPECT_EQ(p.entryCount(), 0u);
    auto fresh = p.place(5, 0, 40, 30);
    EXPECT_EQ(fresh.status, St::UPLOAD);
    // After clear the first shelf starts at the top again, so the pixels sit at the border offset
    // of 4.
    EXPECT_EQ(fresh.y, 4);
}

TEST(RenderAtlasPacker, BorderHoldsTransparentOrRepeatedEdges) {
    Surface sprite(2, 1, std::vector<uint8_t>{5, 6}, 0);
    auto a = paddedPixels(sprite, 1);  // 4 x 3
    // Transparent index 0 fills the one-texel border around the 4 x 3 result.
    const std::vector<uint8_t> wantA = {0, 0, 0, 0, 0, 5, 6, 0, 0, 0, 0, 0};
    EXPECT_EQ(a, wantA);
    Surface bg(2, 1, std::vector<uint8_t>{5, 6}, -1);
    auto b = paddedPixels(bg, 1);
    // With no transparent index (-1), the border repeats the nearest edge texel, so each row reads
    // 5 5 6 6.
    const std::vector<uint8_t> wantB = {5, 5, 6, 6, 5, 5, 6, 6, 5, 5, 6, 6};
    EXPECT_EQ(b, wantB);
}
