#pragma once
// Writes ZIP archives (mod packages, test fixtures): UTF-8 names, stored or
// deflated entries, the central directory and the end record.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/binary_writer.h"

namespace kst {

class ZipWriter {
  public:
    enum class Method {
        AUTO,     // deflate files over 64 bytes that are not pictures, when that makes them smaller
        STORE,    // always stored
        DEFLATE,  // always deflated
    };

    void add(std::string_view name, std::span<const uint8_t> bytes, Method method = Method::AUTO);
    // The archive; the writer is spent afterwards. Throws kst::Error past the
    // format's limits (65535 entries, 4 GiB).
    std::vector<uint8_t> finish();

  private:
    BinaryWriter local_;
    BinaryWriter central_;
    uint32_t count_ = 0;
};

}  // namespace kst
