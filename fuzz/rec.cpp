// REC recordings from untrusted bytes: whatever reads is checked as the viewer
// would, written, and must read back and write to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/error.h"
#include "replay/rec_file.h"
#include "replay/rec_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    RecFile rec;
    try {
        rec = readRec(std::span<const uint8_t>(data, size));
    } catch (const Error&) {
        return 0;
    }
    try {
        recSetup(rec);
    } catch (const Error&) {
    }
    if (recEndTick(rec) > kRecTickLimit) __builtin_trap();

    std::vector<uint8_t> once = writeRec(rec);
    RecFile again = readRec(once);
    if (writeRec(again) != once) __builtin_trap();
    if (again.moves != rec.moves) __builtin_trap();
    return 0;
}
