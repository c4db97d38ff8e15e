#pragma once
// Archives for the tests, written by the project's own ZIP writer, and the
// byte surgery that turns them into damaged ones.
#include <cstdint>
#include <string>
#include <vector>

#include "data/zip_writer.h"

namespace kst::datatest {

struct ZipFile {
    std::string name;
    std::vector<uint8_t> bytes;
    ZipWriter::Method method = ZipWriter::Method::AUTO;
};

inline std::vector<uint8_t> zipOf(const std::vector<ZipFile>& files) {
    ZipWriter writer;
    for (const auto& f : files) writer.add(f.name, f.bytes, f.method);
    return writer.finish();
}

inline std::vector<uint8_t> textBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Bytes that do not compress (a fixed LCG), so a stored archive keeps its size.
inline std::vector<uint8_t> noise(size_t n, uint32_t seed = 1) {
    std::vector<uint8_t> out(n);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

inline uint32_t readU32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
inline void patchU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void patchU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    patchU16(b, at, static_cast<uint16_t>(v));
    patchU16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Offset of the first central directory header (archives without a comment).
inline size_t centralAt(const std::vector<uint8_t>& zip) {
    return readU32(zip, zip.size() - 22 + 16);
}

}  // namespace kst::datatest
