#include "modes/classic_file_check.h"

#include <array>
#include <string_view>

#include "audio/psm_parser.h"
#include "audio/sounds_dat.h"
#include "core/error.h"
#include "formats/af.h"
#include "formats/altpals.h"
#include "formats/bk.h"
#include "text/bitmap_font.h"
#include "text/string_table.h"

namespace kst {

namespace {

using ReadFn = void (*)(std::span<const uint8_t>);

// The reader takes any bytes too short for an index as an empty table; the game
// cannot run on one.
void readTexts(std::span<const uint8_t> bytes) {
    if (readStringTable(bytes).empty()) throw Error("String table: no texts");
}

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
    FileReader{"ENGLISH.DAT", readTexts},
    FileReader{"GERMAN.DAT", readTexts},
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
