// The PSM parser on arbitrary bytes: it either returns a module or throws kst::Error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/psm_parser.h"
#include "core/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        kst::PsmModule m = kst::parsePsm(std::span<const uint8_t>(data, size));
        (void)m;
    } catch (const kst::Error&) {
    }
    return 0;
}
