/*
 * Reads and writes runs of palette entries as three 6-bit bytes each, expanding them to or
 * shrinking them from 8-bit components.
 */
#include "formats/palette_file.h"

#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace kst {

void readPaletteRange(BinaryReader& r, Palette& p, int start, int count) {
    for (int i = 0; i < count; ++i) {
        uint8_t cr = expand6(r.u8()), cg = expand6(r.u8()), cb = expand6(r.u8());
        // The three bytes are consumed even for dropped entries, so the reader advances 3 x count
        // bytes.
        if (start + i >= 0 && start + i < 256) p.set(start + i, cr, cg, cb);
    }
}

void writePaletteRange(BinaryWriter& w, const Palette& p, int start, int count) {
    for (int i = start; i < start + count; ++i) {
        Rgb c = (i >= 0 && i < 256) ? p.get(i) : Rgb{};
        w.u8(shrink8(c.r));
        w.u8(shrink8(c.g));
        w.u8(shrink8(c.b));
    }
}

}  // namespace kst
