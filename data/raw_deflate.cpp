/*
 * Packs and unpacks raw deflate streams through zlib. Inflater and Deflater each own one z_stream,
 * set up for raw streams by the negative window bits, and free it on every exit, throws included.
 * deflateRaw compresses in a single call into a buffer sized by deflateBound. inflateRawExact
 * grows its output by doubling toward a cap of one byte past the expected size.
 */
#include "data/raw_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "core/error.h"

namespace kst {

namespace {

// Smallest first output buffer. The first buffer is four times the packed size when that is
// larger, and never more than the cap.
constexpr uint64_t kFirstOutput = 65536;

class Inflater {
  public:
    Inflater() {
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw Error("Out of memory for inflating");
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream& stream() { return stream_; }

  private:
    z_stream stream_{};
};

class Deflater {
  public:
    Deflater() {
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            throw Error("Out of memory for deflating");
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream& stream() { return stream_; }

  private:
    z_stream stream_{};
};

}  // namespace

std::vector<uint8_t> deflateRaw(std::span<const uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) throw Error("Too much data to compress at once");
    Deflater deflater;
    z_stream& zs = deflater.stream();
    // deflateBound gives the most one Z_FINISH call can write, so a single deflate call has to end
    // the stream; any other result throws.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())));
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) throw Error("Compression failed");
    // Trims the bound down to what was actually written.
    out.resize(zs.total_out);
    return out;
}

std::optional<std::vector<uint8_t>> inflateRawExact(std::span<const uint8_t> packed, uint64_t expectedSize) {
    // Both sizes must fit zlib's uInt counters. expectedSize stays strictly below the maximum so
    // that expectedSize + 1 still fits.
    if (packed.size() > std::numeric_limits<uInt>::max() ||
        expectedSize >= std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    Inflater inflater;
    z_stream& zs = inflater.stream();
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    // One byte of room beyond the declared size shows an entry that unpacks to more.
    const uint64_t limit = expectedSize + 1;
    // Example: 1000 packed bytes expecting 1,000,000 start at max(65536, 4000) = 65536, then
    // double to 131072, 262144 and 524288, and stop at the cap of 1,000,001.
    std::vector<uint8_t> out(std::min(limit, std::max(kFirstOutput, uint64_t{packed.size()} * 4)));
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    for (;;) {
        int rc = inflate(&zs, Z_NO_FLUSH);
        // Only a buffer grown to the cap can hold more than expectedSize, so this catches output
        // past the declared size.
        if (zs.total_out > expectedSize) return std::nullopt;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK || zs.avail_out != 0) return std::nullopt;  // damaged, or the input ran out
        size_t grown = static_cast<size_t>(std::min(limit, uint64_t{out.size()} * 2));
        out.resize(grown);
        // The resize may move the buffer, so the output pointer is set again from total_out.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(grown - zs.total_out);
    }
    // A stream that ends early is refused as well; the resize then drops the spare byte.
    if (zs.total_out != expectedSize) return std::nullopt;
    out.resize(expectedSize);
    return out;
}

}  // namespace kst
