#include "gen/picture_sharing.h"

#include "core/fnv.h"

namespace kst::gen {

SharingSlot PictureSharing::add(int w, int h, const std::vector<uint8_t>& pixels) {
    auto& bucket = seen_[{w, h, fnv1a(pixels)}];
    for (const Seen& s : bucket) {
        // Equal hashes are not proof: only equal bytes are shared. A first occurrence
        // that got no index (all 255 were taken) cannot be pointed at, so the repeat
        // keeps its own pixels.
        if (s.pixels == pixels && s.index != 0) return {s.index, 1};
    }
    for (const Seen& s : bucket) {
        if (s.pixels == pixels) return {0, 0};
    }
    uint8_t index = 0;
    if (numbered_ < kMaxIndices) index = static_cast<uint8_t>(++numbered_);
    bucket.push_back({pixels, index});
    return {index, 0};
}

}  // namespace kst::gen
