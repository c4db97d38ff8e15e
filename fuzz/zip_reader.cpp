// The ZIP reader on arbitrary bytes: listing, extracting, and the import's
// search of a handed-in installer (the bytes behind an installer stub), with
// every game file found read by its own reader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/error.h"
#include "data/import.h"
#include "data/zip_reader.h"
#include "modes/classic_file_check.h"

namespace {

constexpr uint64_t kFuzzEntryLimit = 16u << 20;
constexpr size_t kStub = 100001;  // just over the size from which an .EXE is searched

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    bool isZip = false;
    try {
        if (auto reader = kst::ZipReader::open(bytes)) {
            isZip = true;
            for (const auto& entry : reader->entries()) {
                if (entry.size > kFuzzEntryLimit) continue;
                try {
                    reader->extract(entry);
                } catch (const kst::Error&) {
                }
            }
        }
    } catch (const kst::Error&) {
    }

    // The import's search only adds work for data that reads as an archive.
    if (!isZip) return 0;
    std::vector<uint8_t> installer(kStub, 0);
    installer.insert(installer.end(), bytes.begin(), bytes.end());
    try {
        kst::collectImport({kst::memoryInput("KST21.EXE", std::move(installer))}, kst::ClassicFileChecker{},
                           nullptr, {kFuzzEntryLimit, 4 * kFuzzEntryLimit});
    } catch (const kst::Error&) {
    }
    return 0;
}
