/*
 * Serves the program's built-in files from one linked-in table. The constructor checks every index
 * entry against the table and maps it by path, so a broken index fails at start rather than at a
 * read. Each read copies a stored file or Brotli-decompresses one into a fresh buffer; has and
 * list answer from the map alone.
 */
#include "host/embedded_files.h"

#include <brotli/decode.h>

#include "core/error.h"

namespace kst::kit_table {
extern const unsigned char kData[];
extern const std::size_t kSize;
extern const EmbeddedEntry kEntries[];
extern const std::size_t kEntryCount;
}  // namespace kst::kit_table

namespace kst {

namespace {

// No built-in file comes near this; a bigger size can only be a broken table.
constexpr std::size_t kMaxEntryBytes = std::size_t{1} << 30;

[[noreturn]] void damaged() {
    throw Error("The built-in files are damaged.");
}

}  // namespace

EmbeddedFiles::EmbeddedFiles(std::span<const uint8_t> packed, std::span<const EmbeddedEntry> entries)
    : packed_(packed) {
    for (const EmbeddedEntry& e : entries) {
        // Comparing packedSize with size minus offset, once offset is known to fit, cannot wrap:
        // offset 100 and packedSize 50 in a 120-byte table fail, since 50 > 20.
        if (e.offset > packed.size() || e.packedSize > packed.size() - e.offset || e.size > kMaxEntryBytes ||
            (!e.brotli && e.packedSize != e.size))
            damaged();
        // emplace reports false for a path already in the map, so a path listed twice fails here.
        if (!entries_.emplace(e.path, e).second) damaged();
    }
}

std::optional<std::vector<uint8_t>> EmbeddedFiles::read(std::string_view path) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    const EmbeddedEntry& e = it->second;
    const uint8_t* at = packed_.data() + e.offset;
    if (!e.brotli) return std::vector<uint8_t>(at, at + e.size);
    std::vector<uint8_t> bytes(e.size);
    size_t size = bytes.size();
    // The buffer holds exactly the listed size, so larger output fails the decoder and shorter
    // output fails the size check.
    if (BrotliDecoderDecompress(e.packedSize, at, &size, bytes.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
        size != e.size)
        throw Error("The built-in file " + std::string(path) + " is damaged.");
    return bytes;
}

bool EmbeddedFiles::has(std::string_view path) const {
    return entries_.contains(path);
}

std::vector<std::string> EmbeddedFiles::list() const {
    std::vector<std::string> names;
    for (const auto& [path, entry] : entries_) names.emplace_back(path);
    return names;
}

std::unique_ptr<FileProvider> makeKitProvider() {
    return std::make_unique<EmbeddedFiles>(
        std::span<const uint8_t>(kit_table::kData, kit_table::kSize),
        std::span<const EmbeddedEntry>(kit_table::kEntries, kit_table::kEntryCount));
}

size_t kitTableSize() {
    return kit_table::kSize;
}

}  // namespace kst
