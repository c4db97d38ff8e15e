#pragma once
// Picture sharing within one fighter file: a repeated picture stores no pixels
// and points at the first occurrence's sharing index.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace kst::gen {

struct SharingSlot {
    uint8_t index = 0;    // sharing index, 0 for none
    uint8_t missing = 0;  // 1: no pixels stored, the picture of `index` is used
    bool operator==(const SharingSlot&) const = default;
};

class PictureSharing {
  public:
    static constexpr int kMaxIndices = 255;

    // The slot of a picture, in the order pictures are written to the file.
    SharingSlot add(int w, int h, const std::vector<uint8_t>& pixels);
    int numbered() const { return numbered_; }

  private:
    struct Seen {
        std::vector<uint8_t> pixels;
        uint8_t index;
    };
    std::map<std::tuple<int, int, uint32_t>, std::vector<Seen>> seen_;
    int numbered_ = 0;
};

}  // namespace kst::gen
