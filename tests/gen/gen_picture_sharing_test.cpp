#include <gtest/gtest.h>

#include "core/fnv.h"
#include "gen/picture_sharing.h"

namespace kst::gen {
namespace {

TEST(GenPictureSharing, RepeatsPointAtTheFirst) {
    PictureSharing s;
    std::vector<uint8_t> a{1, 2, 3, 4}, b{4, 3, 2, 1};
    EXPECT_EQ(s.add(2, 2, a), (SharingSlot{1, 0}));
    EXPECT_EQ(s.add(2, 2, b), (SharingSlot{2, 0}));
    EXPECT_EQ(s.add(2, 2, a), (SharingSlot{1, 1}));
    EXPECT_EQ(s.add(4, 1, a), (SharingSlot{3, 0}));  // same bytes, other size
}

// Once 255 pictures carry indices, a repeat of an unnumbered picture cannot point
// anywhere: it keeps its own pixels instead of being written empty.
TEST(GenPictureSharing, RepeatAfterIndicesRunOutKeepsPixels) {
    PictureSharing s;
    for (int i = 0; i < 255; ++i) s.add(1, 1, {static_cast<uint8_t>(i)});
    EXPECT_EQ(s.numbered(), 255);
    std::vector<uint8_t> late{7, 7};
    EXPECT_EQ(s.add(2, 1, late), (SharingSlot{0, 0}));
    EXPECT_EQ(s.add(2, 1, late), (SharingSlot{0, 0}));
    EXPECT_EQ(s.add(1, 1, {9}), (SharingSlot{10, 1}));  // numbered ones still share
}

TEST(GenPictureSharing, HashCollisionIsComparedByBytes) {
    std::vector<uint8_t> a{2, 1, 1, 5, 5, 7, 5, 6, 1, 3, 1, 4};
    std::vector<uint8_t> b{5, 5, 2, 3, 2, 3, 3, 4, 4, 2, 3, 3};
    ASSERT_EQ(fnv1a(a), fnv1a(b));
    PictureSharing s;
    EXPECT_EQ(s.add(4, 3, a), (SharingSlot{1, 0}));
    EXPECT_EQ(s.add(4, 3, b), (SharingSlot{2, 0}));
    EXPECT_EQ(s.add(4, 3, b), (SharingSlot{2, 1}));
}

}  // namespace
}  // namespace kst::gen
