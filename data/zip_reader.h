#pragma once
// Reads ZIP archives held in memory: stored and deflated entries only. The end
// record is found by scanning back from the end, so an installer that carries
// an archive at its end reads as that archive. Every offset and size in the
// archive is checked against the data before it is used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kst {

// Neither one entry nor all of them together may unpack to more than this.
constexpr uint64_t kZipMaxUnpacked = 1073741824;

struct ZipEntry {
    std::string name;  // UTF-8, '/' separated as stored (not cleaned)
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t localOffset = 0;

    bool isFolder() const { return !name.empty() && name.back() == '/'; }
};

class ZipReader {
  public:
    // Throws kst::Error "This is not a zip archive.", "The archive is damaged."
    // or "The archive is too big to open.". The data must outlive the reader.
    explicit ZipReader(std::span<const uint8_t> data);

    // None when the data holds no end record; other problems throw as above.
    static std::optional<ZipReader> open(std::span<const uint8_t> data);

    const std::vector<ZipEntry>& entries() const { return entries_; }

    // The entry's bytes. Throws "The archive is damaged." (bad header, data
    // outside the archive, sizes or checksum that do not match),
    // "The archive is too big to open." or
    // "Unsupported compression in the archive (method {n}).".
    std::vector<uint8_t> extract(const ZipEntry& entry) const;

  private:
    struct NoEndRecord {};
    ZipReader(std::span<const uint8_t> data, NoEndRecord);
    void readDirectory(size_t endRecord);

    std::span<const uint8_t> data_;
    // Bytes in front of the archive that its offsets do not count (an installer
    // with an archive appended as it was).
    uint64_t shift_ = 0;
    std::vector<ZipEntry> entries_;
};

}  // namespace kst
