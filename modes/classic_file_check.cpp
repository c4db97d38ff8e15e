#include "modes/classic_file_check.h"

#include <array>
#include <string_view>

#include "audio/psm_parser.h"
#include "audio/sounds_dat.h"
#include "formats/af.h"
#include "formats/altpals.h"
#include "formats/bk.h"
#include "text/bitmap_font.h"
#include "text/string_table.h"

namespace kst {

namespace {

using ReadFn = void (*)(std::span<const uint8_t>);

struct FileReader {
    std::string_view ending;  // the whole name, or its extension with the dot
    ReadFn read;
};

// Tournaments (.TRN) and pilot pictures (.PIC) are not listed: nothing in the
// game reads them yet, so they are kept as they come.
constexpr std::array kReaders{
    FileReader{".AF", [](std::span<const uint8_t> b) { parseAf(b); }},
    FileReader{".BK", [](std::span<const uint8_t> b) { parseBk(b); }},
    FileReader{".PSM", [](std::span<const uint8_t> b) { parsePsm(b); }},
    FileReader{"ALTPALS.DAT", [](std::span<const uint8_t> b) { parseAltPals(b); }},
    FileReader{"SOUNDS.DAT", [](std::span<const uint8_t> b) { parseSoundsDat(b); }},
    FileReader{"ENGLISH.DAT", [](std::span<const uint8_t> b) { readStringTable(b); }},
    FileReader{"GERMAN.DAT", [](std::span<const uint8_t> b) { readStringTable(b); }},
    FileReader{"CHARSMAL.DAT", [](std::span<const uint8_t> b) { BitmapFont::read(b, FontId::SMALL); }},
    FileReader{"GRAPHCHR.DAT", [](std::span<const uint8_t> b) { BitmapFont::read(b, FontId::BIG); }},
};

}  // namespace

void ClassicFileChecker::check(const std::string& name, std::span<const uint8_t> bytes) const {
    for (const auto& reader : kReaders) {
        const bool whole = !reader.ending.starts_with('.');
        if (whole ? name == reader.ending : name.ends_with(reader.ending)) {
            reader.read(bytes);
            return;
        }
    }
}

}  // namespace kst
