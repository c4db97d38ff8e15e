/*
 * Reads, writes, encodes, decodes and hashes sprite records and their run-length coded pixels. The
 * pixel stream is made of 16-bit little-endian words, each with a 2-bit opcode and a 14-bit
 * argument: 0 sets the column, 2 sets the row, 1 copies that many following bytes and resets the
 * column, and 3 ends the stream. walkSpritePixels is the only decoder: decodeSpritePixels fills an
 * array with it, and spritePixelHash works out the FNV-1a of that array from the written pixels
 * alone. Sprite caches its decoded array, and SpriteSharing gives a borrowing record the data of
 * an earlier one.
 */
#include "formats/sprite.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/fnv.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/sprite_hash.h"

namespace kst {

namespace {

std::string sizeText(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

void putWord(std::vector<uint8_t>& out, int op, int arg) {
    // The opcode sits in the low 2 bits and the argument above it, low byte first; op 1 with
    // argument 5 gives the word 0x15.
    uint32_t word = (static_cast<uint32_t>(arg) << 2) | static_cast<uint32_t>(op);
    out.push_back(static_cast<uint8_t>(word));
    out.push_back(static_cast<uint8_t>(word >> 8));
}

uint64_t pixelTotal(int width, int height) {
    return uint64_t(std::max(0, width)) * uint64_t(std::max(0, height));
}

// FNV-1a over `count` zero bytes: each one multiplies by the prime, so the run
// costs a power, whatever its length.
uint32_t fnv1aZeros(uint64_t count, uint32_t hash) {
    // Square-and-multiply gives hash * prime^count, since XOR with a zero byte changes nothing; a
    // count of 5 (binary 101) multiplies by prime and prime^4.
    uint32_t factor = kFnvPrime;
    for (; count > 0; count >>= 1) {
        if (count & 1) hash *= factor;
        factor *= factor;
    }
    return hash;
}

// Calls put(place, value) for every pixel the data writes into a width x height
// array, in data order; a pixel that would land outside or data that ends early
// stops the walk.
template <class Put>
void walkSpritePixels(std::span<const uint8_t> data, int width, int height, Put&& put) {
    const uint64_t total = pixelTotal(width, height);
    uint64_t col = 0, row = 0;
    size_t pos = 0;
    // A trailing odd byte is ignored.
    while (pos + 2 <= data.size()) {
        uint32_t word = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        uint32_t op = word & 3, arg = word >> 2;
        if (op == 0) {
            col = arg;
        } else if (op == 2) {
            row = arg;
        } else if (op == 1) {
            for (uint32_t i = 0; i < arg; ++i) {
                if (pos >= data.size()) return;
                // Places are computed in 64 bits; a column past the width spills into the next
                // rows, and only the total bounds it.
                uint64_t at = row * uint64_t(width) + col;
                if (at >= total) return;
                put(at, data[pos++]);
                ++col;
            }
            // Because the column resets after every run, the next run on the same row needs its
            // own column word.
            col = 0;
        } else {
            break;
        }
    }
}

}  // namespace

const std::vector<uint8_t>& Sprite::decoded() const {
    // The cache is keyed on the data pointer's identity and the size, so assigning new data or
    // changing the size triggers a rebuild.
    if (!decoded_ || decodedFrom_ != data.get() || decodedSize_ != pixelCount()) {
        auto pixels = data ? decodeSpritePixels(*data, width, height)
                           : std::vector<uint8_t>(static_cast<size_t>(pixelCount()), 0);
        decoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(pixels));
        decodedFrom_ = data.get();
        decodedSize_ = pixelCount();
    }
    return *decoded_;
}

bool Sprite::operator==(const Sprite& o) const {
    if (posX != o.posX || posY != o.posY || width != o.width || height != o.height || index != o.index ||
        missing != o.missing)
        return false;
    size_t a = data ? data->size() : 0, b = o.data ? o.data->size() : 0;
    if (a != b) return false;
    // Null data and empty data compare equal, since both give length 0.
    return a == 0 || *data == *o.data;
}

std::vector<uint8_t> decodeSpritePixels(std::span<const uint8_t> data, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(pixelTotal(width, height)), 0);
    walkSpritePixels(data, width, height, [&](uint64_t at, uint8_t v) { out[static_cast<size_t>(at)] = v; });
    return out;
}

uint32_t spritePixelHash(std::span<const uint8_t> data, int width, int height) {
    // The pixels the data writes, in place order, a later write to a place winning.
    std::vector<std::pair<uint64_t, uint8_t>> written;
    walkSpritePixels(data, width, height, [&](uint64_t at, uint8_t v) { written.emplace_back(at, v); });
    std::stable_sort(written.begin(), written.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    uint32_t hash = kFnvOffset;
    uint64_t next = 0;  // the first place not hashed yet
    for (size_t i = 0; i < written.size(); ++i) {
        if (i + 1 < written.size() && written[i + 1].first == written[i].first) continue;
        // Unwritten places are zeros: with writes at 3 and 7, this hashes 3 zeros, a byte, 3 zeros
        // and a byte, and then total minus 8 zeros.
        hash = fnv1aZeros(written[i].first - next, hash);
        hash = fnv1a(std::span<const uint8_t>(&written[i].second, 1), hash);
        next = written[i].first + 1;
    }
    return fnv1aZeros(pixelTotal(width, height) - next, hash);
}

std::vector<uint8_t> encodeSpritePixels(std::span<const uint8_t> pixels, int width, int height,
                                        size_t maxBytes) {
    // Pixels beyond width x height are ignored.
    if (width < 0 || height < 0 || uint64_t(width) * uint64_t(height) > pixels.size())
        throw Error("a " + sizeText(width, height) + " sprite has only " + std::to_string(pixels.size()) +
                    " pixels");
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = pixels.data() + static_cast<size_t>(y) * width;
        bool rowWritten = false;
        int x = 0;
        while (x < width) {
            // Zero is transparent and never stored, because decoding leaves it as zero.
            if (line[x] == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && line[end] != 0) ++end;
            if (!rowWritten) {
                if (y >= kSpriteCoordLimit)
                    throw Error("a " + sizeText(width, height) + " sprite is too big to store (row " +
                                std::to_string(y) + ")");
                // Rows with no visible pixel cost no words.
                putWord(out, 2, y);
                rowWritten = true;
            }
            // The length field holds 14 bits: longer runs go out in pieces,
            // each with its own column since the column resets after a run.
            while (x < end) {
                if (x >= kSpriteCoordLimit)
                    throw Error("a " + sizeText(width, height) + " sprite is too big to store (column " +
                                std::to_string(x) + ")");
                // A run is at most 16383 long, so a run of 20000 goes out as 16383 and then 3617.
                int len = std::min(end - x, kSpriteCoordLimit - 1);
                putWord(out, 0, x);
                putWord(out, 1, len);
                out.insert(out.end(), line + x, line + x + len);
                x += len;
            }
            // Encoding stops once the limit is passed; the end word is still added before the
            // error is thrown.
            if (out.size() > maxBytes) break;
        }
        if (out.size() > maxBytes) break;
    }
    putWord(out, 3, 0);
    if (out.size() > maxBytes)
        throw Error("a " + sizeText(width, height) + " sprite is too big to store (" +
                    std::to_string(out.size()) + " bytes)");
    return out;
}

Sprite readSprite(BinaryReader& r) {
    Sprite s;
    uint16_t length = r.u16();
    s.posX = r.i16();
    s.posY = r.i16();
    s.width = r.u16();
    s.height = r.u16();
    s.index = r.u8();
    s.missing = r.u8();
    // Checked before any pixel data is read.
    if (s.pixelCount() > kMaxSpritePixels)
        throw Error("Sprite too big (" + sizeText(s.width, s.height) + ")");
    // A record with missing > 0 carries no bytes; SpriteSharing fills its data later.
    if (s.missing == 0 && length > 0) {
        auto bytes = r.bytes(length);
        s.data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    }
    return s;
}

void writeSprite(BinaryWriter& w, const Sprite& s) {
    size_t length = s.data ? s.data->size() : 0;
    if (length > 65535)
        throw Error("a " + sizeText(s.width, s.height) + " sprite is too big to store (" +
                    std::to_string(length) + " bytes)");
    w.u16(static_cast<uint32_t>(length));
    w.i16(s.posX);
    w.i16(s.posY);
    w.u16(s.width);
    w.u16(s.height);
    w.u8(s.index);
    w.u8(s.missing);
    if (s.missing == 0 && length > 0) w.bytes(*s.data);
}

void SpriteSharing::resolve(Sprite& s) {
    // The index is a byte, so the 256 entries cover all values; borrowing before any record with
    // that index gives null data.
    if (s.missing == 0)
        byIndex_[s.index] = s.data;
    else
        s.data = byIndex_[s.index];
}

std::unique_ptr<Surface> surfaceFromSprite(const Sprite& sprite) {
    // An empty sprite gives a 1 x 1 surface holding the transparent index 0.
    if (sprite.isEmpty()) return std::make_unique<Surface>(1, 1, 0);
    auto surface = std::make_unique<Surface>(sprite.width, sprite.height, 0);
    surface->data = decodeSpritePixels(*sprite.data, sprite.width, sprite.height);
    return surface;
}

}  // namespace kst
