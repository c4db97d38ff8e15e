/*
 * Assigns each surface id a spot in a square atlas using shelves that fill left to right and open
 * a new shelf below once a row is full. Placed entries are remembered by id and version so that an
 * unchanged surface is reported as already resident. paddedPixels builds the bordered pixels that
 * get uploaded at that spot.
 */
#include "render/atlas_packer.h"

#include <algorithm>

namespace kst {

// With size 64 and border 1, a 30x10 surface lands at (1,1) and the shelf becomes 12 high; a
// following 40x5 needs 42 columns, 32+42 > 64, so it opens a new shelf at y 12 and lands at
// (1,13).
AtlasPacker::Placement AtlasPacker::place(uint64_t id, uint32_t version, int w, int h) {
    auto it = entries_.find(id);
    if (it != entries_.end()) {
        Entry& e = it->second;
        if (e.w == w && e.h == h) {
            Status st = e.version == version ? Status::RESIDENT : Status::UPLOAD;
            e.version = version;
            return {st, e.x, e.y};
        }
        // A new size drops the entry, but its old area on the shelf stays taken until clear().
        entries_.erase(it);
    }
    const int pw = w + 2 * border_, ph = h + 2 * border_;
    if (w <= 0 || h <= 0 || pw > size_ || ph > size_) return {Status::TOO_LARGE, 0, 0};
    if (shelfX_ + pw > size_) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    // The shelf may already have moved down before this fails.
    if (shelfY_ + ph > size_) return {Status::NO_ROOM, 0, 0};
    Entry e{shelfX_ + border_, shelfY_ + border_, w, h, version};
    shelfX_ += pw;
    shelfH_ = std::max(shelfH_, ph);
    entries_.emplace(id, e);
    return {Status::UPLOAD, e.x, e.y};
}

void AtlasPacker::clear() {
    entries_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

std::vector<uint8_t> paddedPixels(const Surface& s, int border) {
    const int pw = s.w + 2 * border, ph = s.h + 2 * border;
    std::vector<uint8_t> out(static_cast<size_t>(pw) * ph);
    // A transparent index outside 0..255 counts as none, so the border repeats the edge pixels
    // instead.
    const bool hasTransparent = s.transparent >= 0 && s.transparent <= 255;
    for (int y = 0; y < ph; ++y) {
        const int sy = y - border;
        for (int x = 0; x < pw; ++x) {
            const int sx = x - border;
            uint8_t v;
            if (sx >= 0 && sy >= 0 && sx < s.w && sy < s.h)
                v = s.data[static_cast<size_t>(sy) * s.w + sx];
            else if (hasTransparent)
                v = static_cast<uint8_t>(s.transparent);
            else
                v = s.data[static_cast<size_t>(std::clamp(sy, 0, s.h - 1)) * s.w +
                           std::clamp(sx, 0, s.w - 1)];
            out[static_cast<size_t>(y) * pw + x] = v;
        }
    }
    return out;
}

}  // namespace kst
