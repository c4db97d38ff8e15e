/*
 * Builds the test fonts from ASCII-art designs and writes them with BitmapFont's own writer, so
 * the tests load them through the real reader. It also serves files from an in-memory map and
 * assembles a TextContext with both fonts. fontFile walks codes 32 to 255 in order and takes a
 * design where one exists, so a glyph's place in the vector is its code minus 32.
 */
#include "tests/text/text_fixtures.h"

namespace kst::testing {

// The glyph's size is the number of rows, and every row must be at least that long; '#' marks ink
// and any other character is blank.
Glyph glyphFromRows(const std::vector<std::string_view>& rows) {
    Glyph g(static_cast<int>(rows.size()));
    for (int y = 0; y < g.size; ++y)
        for (int x = 0; x < g.size; ++x) g.set(x, y, rows[y][x] == '#');
    return g;
}

// Reverses glyphFromRows, writing '.' for blank pixels.
std::vector<std::string> rowsOf(const Glyph& g) {
    std::vector<std::string> rows;
    for (int y = 0; y < g.size; ++y) {
        std::string r;
        for (int x = 0; x < g.size; ++x) r.push_back(g.at(x, y) ? '#' : '.');
        rows.push_back(r);
    }
    return rows;
}

namespace {

// Designs are keyed by character code; the big font's are eight rows of eight.
const std::map<char32_t, std::vector<std::string_view>>& bigDesigns() {
    static const std::map<char32_t, std::vector<std::string_view>> d = {
        {U'A',
         {"..##....", ".#..#...", "#....#..", "#....#..", "######..", "#....#..", "#....#..", "........"}},
        {U'E',
         {"######..", "#.......", "#.......", "#####...", "#.......", "#.......", "######..", "........"}},
        {U'O',
         {".####...", "#....#..", "#....#..", "#....#..", "#....#..", "#....#..", ".####...", "........"}},
        {U'o',
         {"........", "........", ".####...", "#....#..", "#....#..", "#....#..", ".####...", "........"}},
        {U'e',
         {"........", "........", ".####...", "#....#..", "######..", "#.......", ".####...", "........"}},
        {U'i',
         {"..#.....", "........", ".##.....", "..#.....", "..#.....", "..#.....", ".###....", "........"}},
        {U'k',
         {"#.......", "#.......", "#...#...", "#..#....", "###.....", "#..#....", "#...#...", "........"}},
        {U'?',
         {".####...", "#....#..", ".....#..", "...##...", "..#.....", "........", "..#.....", "........"}},
        {U'!',
         {"..#.....", "..#.....", "..#.....", "..#.....", "..#.....", "........", "..#.....", "........"}},
        {U'I',
         {".###....", "..#.....", "..#.....", "..#.....", "..#.....", "..#.....", ".###....", "........"}},
        {U'-',
         {"........", "........", "........", "#####...", "........", "........", "........", "........"}},
        // code 130, the font's own é
        {0x82,
         {"....#...", "...#....", ".####...", "#....#..", "######..", "#.......", ".####...", "........"}},
    };
    return d;
}

// The small font's designs are six rows of six.
const std::map<char32_t, std::vector<std::string_view>>& smallDesigns() {
    static const std::map<char32_t, std::vector<std::string_view>> d = {
        {U'E', {"......", "####..", "#.....", "###...", "#.....", "####.."}},
        {U'O', {"......", ".##...", "#..#..", "#..#..", "#..#..", ".##..."}},
        {U'I', {"......", "###...", ".#....", ".#....", ".#....", "###..."}},
        {U'!', {"......", ".#....", ".#....", ".#....", "......", ".#...."}},
        {U'-', {"......", "......", "......", "###...", "......", "......"}},
    };
    return d;
}

std::vector<uint8_t> fontFile(FontId id, const std::map<char32_t, std::vector<std::string_view>>& designs) {
    int s = BitmapFont::sizeOf(id);
    std::vector<Glyph> glyphs;
    for (int code = 32; code < 256; ++code) {
        auto it = designs.find(static_cast<char32_t>(code));
        if (it != designs.end()) {
            glyphs.push_back(glyphFromRows(it->second));
            continue;
        }
        Glyph g(s);
        // Undesigned codes 33 to 127 get a box over rows 1 to s - 2 and columns 0 to s - 3; for s
        // = 6 that is rows 1-4 and columns 0-3. Space and codes 128 and up stay blank.
        if (code > 32 && code < 128)
            for (int y = 1; y < s - 1; ++y)
                for (int x = 0; x < s - 2; ++x) g.set(x, y);
        glyphs.push_back(std::move(g));
    }
    // The font is written to bytes, so makeContext and the tests read it back through
    // BitmapFont::read.
    return BitmapFont(id, std::move(glyphs)).write();
}

}  // namespace

std::vector<uint8_t> smallFontFile() {
    return fontFile(FontId::SMALL, smallDesigns());
}

std::vector<uint8_t> bigFontFile() {
    return fontFile(FontId::BIG, bigDesigns());
}

FileFetch mapFetch(std::map<std::string, std::string> files) {
    // The map is moved into the callback. done is called before the callback returns, with the
    // file's contents or nullopt when the path is absent.
    return [files = std::move(files)](const std::string& path, FetchDone done) {
        auto it = files.find(path);
        done(it == files.end() ? std::nullopt : std::optional<std::string>(it->second));
    };
}

std::unique_ptr<TextContext> makeContext(std::map<std::string, std::string> files) {
    auto ctx = std::make_unique<TextContext>(mapFetch(std::move(files)));
    // Both fonts make a full trip through write and read, so the context holds what the reader
    // parses.
    ctx->setFonts(BitmapFont::read(smallFontFile(), FontId::SMALL),
                  BitmapFont::read(bigFontFile(), FontId::BIG));
    return ctx;
}

}  // namespace kst::testing
