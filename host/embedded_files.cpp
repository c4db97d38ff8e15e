#include "host/embedded_files.h"

#include <brotli/decode.h>

#include "core/error.h"
#include "data/zip_reader.h"

namespace kst::kit_table {
extern const unsigned char kData[];
extern const std::size_t kSize;
extern const std::size_t kUnpackedSize;
}  // namespace kst::kit_table

namespace kst {

namespace {

[[noreturn]] void damaged() {
    throw Error("The built-in files are damaged.");
}

}  // namespace

EmbeddedFiles::EmbeddedFiles(std::span<const uint8_t> compressed, size_t unpackedSize) {
    if (unpackedSize > kZipMaxUnpacked) damaged();
    std::vector<uint8_t> raw(unpackedSize);
    size_t size = raw.size();
    if (BrotliDecoderDecompress(compressed.size(), compressed.data(), &size, raw.data()) !=
            BROTLI_DECODER_RESULT_SUCCESS ||
        size != unpackedSize)
        damaged();
    try {
        ZipReader zip(raw);
        for (const ZipEntry& e : zip.entries()) {
            if (e.isFolder()) continue;
            files_[e.name] = zip.extract(e);
        }
    } catch (const Error&) {
        damaged();
    }
}

std::optional<std::vector<uint8_t>> EmbeddedFiles::read(std::string_view path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> EmbeddedFiles::list() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
}

std::unique_ptr<FileProvider> makeKitProvider() {
    return std::make_unique<EmbeddedFiles>(std::span<const uint8_t>(kit_table::kData, kit_table::kSize),
                                           kit_table::kUnpackedSize);
}

size_t kitTableSize() {
    return kit_table::kSize;
}

}  // namespace kst
