#pragma once
// Places surfaces on shelves of the square index atlas: left to right, a new shelf
// below the tallest of the current one, every surface with a border around it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/surface.h"
#include "render/frame_plan.h"

namespace kst {

class AtlasPacker {
  public:
    enum class Status { RESIDENT, UPLOAD, NO_ROOM, TOO_LARGE };
    struct Placement {
        Status status = Status::NO_ROOM;
        int x = 0, y = 0;  // top-left of the surface's pixels, inside the border
    };

    explicit AtlasPacker(int size = kAtlasSize, int border = kAtlasBorder) : size_(size), border_(border) {}

    // Keyed by surface id: a known surface with a new version is uploaded again in
    // place; a new size takes a new place.
    Placement place(uint64_t id, uint32_t version, int w, int h);
    void clear();
    size_t entryCount() const { return entries_.size(); }
    int size() const { return size_; }
    int border() const { return border_; }

  private:
    struct Entry {
        int x, y, w, h;
        uint32_t version;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    int size_, border_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// The surface with its border, as it is stored in the atlas: the border holds the
// transparent index when the surface has one, else its edge pixels repeated.
std::vector<uint8_t> paddedPixels(const Surface& s, int border);

}  // namespace kst
