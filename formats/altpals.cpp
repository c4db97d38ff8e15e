/*
 * Reads and writes the file as kAltPalCount palettes stored back to back, each passed whole
 * (entries 0 to 255) through the shared palette-range reader and writer, in array order.
 */
#include "formats/altpals.h"

#include <string>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/palette_file.h"

namespace kst {

AltPals parseAltPals(std::span<const uint8_t> bytes) {
    // The size check comes before any read, so the reader never runs short partway through a
    // palette.
    if (bytes.size() < kAltPalsSize)
        throw Error("ALTPALS: file too small (" + std::to_string(bytes.size()) + " bytes, " +
                    std::to_string(kAltPalsSize) + " needed)");
    AltPals pals;
    BinaryReader r(bytes);
    for (auto& p : pals) readPaletteRange(r, p, 0, 256);
    return pals;
}

std::vector<uint8_t> writeAltPals(const AltPals& pals) {
    // Sized to exactly kAltPalsSize, so a written file always passes parseAltPals' length check.
    BinaryWriter w(kAltPalsSize);
    for (const auto& p : pals) writePaletteRange(w, p, 0, 256);
    return w.take();
}

}  // namespace kst
