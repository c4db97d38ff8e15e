/*
 * Encodes a top-down 8-bit RGBA buffer into an in-memory PNG using libpng with a custom write
 * callback. Bad arguments, allocation failures and libpng errors all surface as kst::Error.
 */
#include "render/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <string>

#include "core/error.h"

namespace kst {

namespace {

// The write callback: libpng hands over each chunk of output, which is appended to the vector
// registered as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

void flushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> encodePng(int w, int h, const uint8_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) throw Error("PNG: nothing to encode");
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw Error("PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw Error("PNG: out of memory");
    }
    // Row pointers point into the caller's buffer, which is read during png_write_rows and so must
    // stay valid until the call returns. Each row is w * 4 bytes.
    std::vector<png_const_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(y) * w * 4;
    // libpng reports errors by jumping back here; nothing with a destructor is created below.
    if (setjmp(png_jmpbuf(png))) {
        // Both structs are freed before throwing, since the jump skips the normal cleanup at the
        // end.
        png_destroy_write_struct(&png, &info);
        throw Error("PNG: encoding failed");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A middle zlib level, trading some compression for speed.
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(h));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace kst
