/*
 * Builds a ZIP archive in memory in two buffers. Each add writes a local header, the name and the
 * data into local_, keeping that header's offset, and writes the matching central directory record
 * into central_. finish appends central_ after all the local data and closes with the end record
 * that points back at it. A fixed time and date keep the output the same for the same input.
 */
#include "data/zip_writer.h"

#include <zlib.h>

#include <array>
#include <limits>

#include "core/error.h"
#include "data/file_name.h"
#include "data/raw_deflate.h"

namespace kst {

namespace {

constexpr uint32_t kVersion = 20;
constexpr uint32_t kUtf8Names = 0x0800;
constexpr uint32_t kDate = 59937;  // 1 January 2097: a fixed stamp keeps packages byte-identical
// Under AUTO, files of this size or smaller are always stored.
constexpr size_t kStoreUpTo = 64;
constexpr std::array<std::string_view, 4> kPictureSuffixes{".PNG", ".WEBP", ".JPG", ".JPEG"};

// Matches by upper-cased suffix, so "a.png" and "A.PNG" both count. These formats are already
// compressed, so deflating them seldom helps.
bool isPicture(std::string_view name) {
    std::string upper = upperName(name);
    for (auto suffix : kPictureSuffixes) {
        if (upper.ends_with(suffix)) return true;
    }
    return false;
}

void checkSize(uint64_t size) {
    if (size > std::numeric_limits<uint32_t>::max()) throw Error("The archive is too big to write.");
}

}  // namespace

void ZipWriter::add(std::string_view name, std::span<const uint8_t> bytes, Method method) {
    // The end record counts entries in 16 bits.
    if (count_ == std::numeric_limits<uint16_t>::max()) throw Error("Too many files for one archive.");
    if (name.size() > std::numeric_limits<uint16_t>::max())
        throw Error("A file name is too long for an archive.");
    checkSize(bytes.size());
    // The CRC covers the bytes before compression, since readers check it after unpacking.
    const uint32_t crc = crc32(0, bytes.data(), static_cast<uInt>(bytes.size()));
    std::vector<uint8_t> packed;
    bool deflated = false;
    if (method == Method::DEFLATE ||
        (method == Method::AUTO && bytes.size() > kStoreUpTo && !isPicture(name))) {
        packed = deflateRaw(bytes);
        // Under AUTO the deflated form is kept only when it is smaller: a 100-byte file that
        // deflates to 120 bytes is stored as it was.
        deflated = method == Method::DEFLATE || packed.size() < bytes.size();
    }
    std::span<const uint8_t> body = deflated ? std::span<const uint8_t>(packed) : bytes;
    // The offset is read before the header is written, so it points at this entry's local header.
    const uint32_t offset = static_cast<uint32_t>(local_.position());
    checkSize(uint64_t{local_.position()} + kStoreUpTo + name.size() + body.size());
    // The fields from the version through the extra length are the same in both headers, so one
    // lambda fills both.
    auto header = [&](BinaryWriter& w) {
        w.u16(kVersion);
        w.u16(kUtf8Names);
        w.u16(deflated ? 8 : 0);
        w.u16(0);  // time
        w.u16(kDate);
        w.u32(crc);
        w.u32(static_cast<uint32_t>(body.size()));
        w.u32(static_cast<uint32_t>(bytes.size()));
        w.u16(static_cast<uint32_t>(name.size()));
        w.u16(0);  // extra field
    };
    local_.u32(0x04034b50);
    header(local_);
    local_.bytes({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
    local_.bytes(body);

    central_.u32(0x02014b50);
    central_.u16(kVersion);  // made by
    header(central_);
    central_.u16(0);  // comment
    central_.u16(0);  // disk
    central_.u16(0);  // internal attributes
    central_.u32(0);  // external attributes
    central_.u32(offset);
    central_.bytes({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
    ++count_;
}

std::vector<uint8_t> ZipWriter::finish() {
    // The directory starts where the local data ends.
    const uint64_t directoryOffset = local_.position();
    const uint64_t directorySize = central_.position();
    checkSize(directoryOffset + directorySize + 22);
    local_.bytes(central_.view());
    local_.u32(0x06054b50);
    local_.u16(0);  // this disk
    local_.u16(0);  // disk of the directory
    // Entries on this disk and in total are the same, since the archive is a single disk.
    local_.u16(count_);
    local_.u16(count_);
    local_.u32(static_cast<uint32_t>(directorySize));
    local_.u32(static_cast<uint32_t>(directoryOffset));
    local_.u16(0);  // comment
    return local_.take();
}

}  // namespace kst
