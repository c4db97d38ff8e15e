// `kestrom inspect` on untrusted bytes: parse, describe and hash an AF (first
// byte even) or BK (odd) file as --json and as text. Run with
// -rss_limit_mb=512: any file the tool accepts must be described well inside it.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>

#include "core/error.h"
#include "formats/describe_file.h"

namespace {

// Counts what is written and keeps none of it.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool fighter = (data[0] & 1) == 0;
    std::span<const uint8_t> bytes(data + 1, size - 1);
    NullBuffer buffer;
    std::ostream out(&buffer);
    try {
        kst::describeFileJson(bytes, fighter, out);
        kst::describeFileText(bytes, fighter, "FUZZ", out);
    } catch (const kst::Error&) {
    }
    return 0;
}
