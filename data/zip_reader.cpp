/*
 * Indexes and unpacks ZIP archives held in memory. Construction finds the end record, reads every
 * central directory header into ZipEntry values, and works out how many bytes precede the archive.
 * extract later uses that shift and the entry's fields to find the local header, unpack the data
 * and check its CRC-32. All reads go through fits, le16 and le32 on the same span, and the total
 * of all declared sizes is capped while the directory is read.
 */
#include "data/zip_reader.h"

#include <zlib.h>

#include <algorithm>

#include "core/error.h"
#include "data/raw_deflate.h"

namespace kst {

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kEndSearchSpan = 65557;  // end record plus the longest comment
constexpr uint16_t kUtf8Names = 0x0800;

[[noreturn]] void damaged() {
    throw Error("The archive is damaged.");
}
[[noreturn]] void tooBig() {
    throw Error("The archive is too big to open.");
}

// Callers check that the bytes exist.
uint16_t le16(std::span<const uint8_t> d, uint64_t at) {
    // Little-endian, as ZIP stores every number.
    return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}
uint32_t le32(std::span<const uint8_t> d, uint64_t at) {
    return static_cast<uint32_t>(le16(d, at)) | (static_cast<uint32_t>(le16(d, at + 2)) << 16);
}

bool fits(std::span<const uint8_t> d, uint64_t at, uint64_t n) {
    // Written as n <= size - at so that a huge offset cannot overflow at + n.
    return at <= d.size() && n <= d.size() - at;
}

bool signatureAt(std::span<const uint8_t> d, uint64_t at, uint32_t signature) {
    return fits(d, at, 4) && le32(d, at) == signature;
}

// Names without the UTF-8 flag are read as Latin-1: each byte from 0x80 up becomes two UTF-8
// bytes, for example 0xE9 becomes 0xC3 0xA9.
std::string latin1ToUtf8(std::span<const uint8_t> raw) {
    std::string out;
    out.reserve(raw.size());
    for (uint8_t c : raw) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

// The last end record before the end whose comment fits in the data.
std::optional<size_t> findEndRecord(std::span<const uint8_t> d) {
    if (d.size() < kEndRecordSize) return std::nullopt;
    size_t last = d.size() - kEndRecordSize;
    size_t first = d.size() > kEndSearchSpan ? d.size() - kEndSearchSpan : 0;
    // Counts down from the last place a record fits, so the record nearest the end wins. The
    // record's comment length, at offset 20, must fit in what follows.
    for (size_t at = last + 1; at-- > first;) {
        if (le32(d, at) == kEndSignature && at + kEndRecordSize + le16(d, at + 20) <= d.size()) return at;
    }
    return std::nullopt;
}

}  // namespace

ZipReader::ZipReader(std::span<const uint8_t> data) : data_(data) {
    auto end = findEndRecord(data_);
    if (!end) throw Error("This is not a zip archive.");
    readDirectory(*end);
}

// Leaves the reader empty for open to fill, so a missing end record gives none instead of a throw.
ZipReader::ZipReader(std::span<const uint8_t> data, NoEndRecord) : data_(data) {}

std::optional<ZipReader> ZipReader::open(std::span<const uint8_t> data) {
    auto end = findEndRecord(data);
    if (!end) return std::nullopt;
    ZipReader reader(data, NoEndRecord{});
    reader.readDirectory(*end);
    return reader;
}

void ZipReader::readDirectory(size_t endRecord) {
    // End record fields: entry count at 10, directory size at 12 and directory offset at 16.
    const uint16_t count = le16(data_, endRecord + 10);
    const uint32_t directorySize = le32(data_, endRecord + 12);
    const uint32_t directoryOffset = le32(data_, endRecord + 16);
    // The directory must end before the end record. Example: a 1000-byte stub in front of an
    // archive whose directory starts at 500 and spans 100 puts the end record at 1600, so shift_
    // is 1600 - 600 = 1000.
    if (uint64_t{directoryOffset} + directorySize > endRecord) damaged();
    // The directory ends where the end record starts; whatever lies before the
    // offset it declares is a prefix the offsets leave out.
    shift_ = endRecord - (uint64_t{directoryOffset} + directorySize);
    // When the shifted place holds no directory header but the declared offset does, the offsets
    // are taken as they stand; this covers data lying between the directory and the end record.
    if (count > 0 && !signatureAt(data_, directoryOffset + shift_, kCentralSignature) &&
        signatureAt(data_, directoryOffset, kCentralSignature)) {
        shift_ = 0;
    }
    uint64_t at = directoryOffset + shift_;
    uint64_t total = 0;
    // The reservation is bounded by how many 46-byte headers fit in the remaining data, so a false
    // count cannot force a large allocation.
    entries_.reserve(std::min<size_t>(count, (data_.size() - at) / kCentralHeaderSize + 1));
    for (uint16_t i = 0; i < count; ++i) {
        if (!fits(data_, at, kCentralHeaderSize) || le32(data_, at) != kCentralSignature) damaged();
        ZipEntry entry;
        // Central header fields by offset: flags 8, method 10, CRC 16, sizes 20 and 24, name,
        // extra and comment lengths 28 to 32, and the local header offset 42.
        entry.flags = le16(data_, at + 8);
        entry.method = le16(data_, at + 10);
        entry.crc = le32(data_, at + 16);
        entry.compressedSize = le32(data_, at + 20);
        entry.size = le32(data_, at + 24);
        const uint16_t nameLength = le16(data_, at + 28);
        const uint16_t extraLength = le16(data_, at + 30);
        const uint16_t commentLength = le16(data_, at + 32);
        entry.localOffset = le32(data_, at + 42);
        if (!fits(data_, at + kCentralHeaderSize, nameLength)) damaged();
        auto raw = data_.subspan(at + kCentralHeaderSize, nameLength);
        entry.name = (entry.flags & kUtf8Names) ? std::string(raw.begin(), raw.end()) : latin1ToUtf8(raw);
        total += entry.size;
        // The running total of declared sizes is capped, so the archive as a whole cannot claim
        // more than kZipMaxUnpacked.
        if (total > kZipMaxUnpacked) tooBig();
        entries_.push_back(std::move(entry));
        // Each header is followed by its name, extra field and comment, and their lengths step to
        // the next header.
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;
    }
}

std::vector<uint8_t> ZipReader::extract(const ZipEntry& entry) const {
    // Folder entries hold no data and are not read.
    if (entry.isFolder()) return {};
    const uint64_t header = uint64_t{entry.localOffset} + shift_;
    if (!fits(data_, header, kLocalHeaderSize) || le32(data_, header) != kLocalSignature) damaged();
    // The data starts after the local header's own name and extra lengths, at 26 and 28, which can
    // differ from those in the central directory.
    const uint64_t start = header + kLocalHeaderSize + le16(data_, header + 26) + le16(data_, header + 28);
    if (!fits(data_, start, entry.compressedSize)) damaged();
    auto packed = data_.subspan(start, entry.compressedSize);
    std::vector<uint8_t> bytes;
    if (entry.method == 0) {
        // Stored data must have matching sizes.
        if (entry.compressedSize != entry.size) damaged();
        bytes.assign(packed.begin(), packed.end());
    } else if (entry.method == 8) {
        // Checked before inflating. inflateRawExact then refuses any stream that does not unpack
        // to exactly entry.size.
        if (entry.size > kZipMaxUnpacked) tooBig();
        auto inflated = inflateRawExact(packed, entry.size);
        if (!inflated) damaged();
        bytes = std::move(*inflated);
    } else {
        throw Error("Unsupported compression in the archive (method " + std::to_string(entry.method) + ").");
    }
    // The CRC-32 of the unpacked bytes must match the directory's, for stored entries as well.
    if (crc32(0, bytes.data(), static_cast<uInt>(bytes.size())) != entry.crc) damaged();
    return bytes;
}

}  // namespace kst
