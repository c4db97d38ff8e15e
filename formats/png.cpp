/*
 * Encodes an RGBA byte buffer as a PNG in memory through libpng, and turns a palette-indexed
 * surface into such a buffer. encodePng checks the buffer against w x h x 4 and passes it to
 * writeRgba. writeRgba points libpng's write callback at the output vector, so appendBytes grows
 * that vector while encoding runs. surfaceToRgba does not depend on the other functions, and its
 * result can be passed to encodePng with the surface's size.
 */
#include "formats/png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <string>

#include "core/error.h"

namespace kst {

namespace {

// libpng calls this with each chunk of encoded output; the I/O pointer is the vector set in
// writeRgba.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp: no object with a destructor may live in
// this frame between setjmp and the end.
bool writeRgba(std::vector<uint8_t>* out, const uint8_t* rgba, int w, int h) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error longjmps back here with a nonzero value: both structs are freed and failure
    // is reported.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are tightly packed, so row y starts at byte y * w * 4; for a picture 10 wide, row 2
    // starts at byte 80.
    for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(std::span<const uint8_t> rgba, int w, int h) {
    // Sizes are compared in 64 bits; a 3 x 2 picture needs 24 bytes, and a negative size reports 0
    // bytes in the message.
    if (w <= 0 || h <= 0 || rgba.size() < uint64_t(w) * uint64_t(h) * 4)
        throw Error("PNG: a " + std::to_string(w) + " x " + std::to_string(h) + " picture needs " +
                    std::to_string(uint64_t(std::max(w, 0)) * uint64_t(std::max(h, 0)) * 4) + " bytes");
    std::vector<uint8_t> out;
    if (!writeRgba(&out, rgba.data(), w, h)) throw Error("PNG: could not encode the picture");
    return out;
}

std::vector<uint8_t> surfaceToRgba(const Surface& s, const Palette& pal) {
    std::vector<uint8_t> out(s.data.size() * 4);
    for (size_t i = 0; i < s.data.size(); ++i) {
        uint8_t p = s.data[i];
        Rgb c = pal.get(p);
        out[i * 4] = c.r;
        out[i * 4 + 1] = c.g;
        out[i * 4 + 2] = c.b;
        // Alpha is 0 only when the surface has a transparent index (-1 means none) and the pixel
        // equals it.
        out[i * 4 + 3] = (s.transparent >= 0 && p == s.transparent) ? 0 : 255;
    }
    return out;
}

}  // namespace kst
