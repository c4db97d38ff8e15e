/*
 * Splits a UTF-32 text into layout items for the line breaker. Each character the bitmap font can
 * draw, after typographic substitution, becomes one item. Runs of characters it cannot draw are
 * grouped by script and rendered through ScriptRuns as one high-resolution item. The main loop
 * starts each item at the previous item's end, so items cover the whole text with no gaps or
 * overlaps. Two later passes mark French spaces that must stay with their neighbour and the CJK
 * positions where a line may break.
 */
#include "text/layout_item.h"

#include <optional>

#include "core/numbers.h"
#include "text/script.h"
#include "text/script_runs.h"
#include "text/substitution.h"

namespace kst {

namespace {

// Returns the paired bracket or guillemet that a right-to-left run shows in place of c; zero means
// no mirror, which the caller tests as false.
constexpr char32_t mirrorOf(char32_t c) {
    switch (c) {
        case U'(':
            return U')';
        case U')':
            return U'(';
        case U'[':
            return U']';
        case U']':
            return U'[';
        case U'{':
            return U'}';
        case U'}':
            return U'{';
        case U'<':
            return U'>';
        case U'>':
            return U'<';
        case U'«':
            return U'»';
        case U'»':
            return U'«';
        default:
            return 0;
    }
}

// Pieces for a character's glyphs, or nothing when one is missing.
std::optional<std::vector<GlyphPiece>> bitmapPieces(char32_t c, const BitmapFont& font, bool vertical,
                                                    int* blankRight) {
    // A substitute may be several glyphs, each one font size further along: at size 8, a
    // three-glyph substitute gets offsets 0, 8 and 16, across in horizontal text and down in
    // vertical text.
    std::u32string_view sub = typographicSubstitute(c);
    std::u32string_view chars = sub.empty() ? std::u32string_view(&c, 1) : sub;
    std::vector<GlyphPiece> pieces;
    int s = font.size();
    for (size_t k = 0; k < chars.size(); ++k) {
        const Glyph* g = font.lookup(chars[k]);
        // One missing glyph rejects the whole character, so the caller falls back to a script run
        // or draws nothing, never a partial substitute.
        if (!g) return std::nullopt;
        int offset = static_cast<int>(k) * s;
        pieces.push_back({font.surface(g), vertical ? 0 : offset, vertical ? offset : 0, s, s});
        // Overwritten for each glyph, so the reported blank columns are those of the last glyph,
        // the one at the item's right edge.
        if (blankRight) *blankRight = g->blankRight();
    }
    return pieces;
}

// Matches the test buildLayoutItems uses to send a character to the bitmap font: CJK and combining
// marks never go there, even when the font has a glyph.
bool drawableByFont(char32_t c, const BitmapFont& font) {
    if (isCjk(c) || isCombiningMark(c)) return false;
    std::u32string_view sub = typographicSubstitute(c);
    if (sub.empty()) return font.lookup(c) != nullptr;
    for (char32_t s : sub)
        if (!font.lookup(s)) return false;
    return true;
}

// Skips the whole punctuation cluster at j and accepts it only when what follows is the end, a
// space, a newline or the same script; Arabic followed by "?!" and Latin letters leaves the
// punctuation to the bitmap font, since Latin is OTHER.
bool endsRunPunctuation(std::u32string_view text, size_t j, Script script) {
    while (j < text.size() && isRunPunctuation(text[j])) ++j;
    if (j >= text.size()) return true;
    char32_t n = text[j];
    return n == U' ' || n == U'\n' || scriptOf(n) == script;
}

}  // namespace

std::vector<LayoutItem> buildLayoutItems(std::u32string_view text, const BitmapFont& font, ScriptRuns& runs,
                                         const ItemOptions& options) {
    std::vector<LayoutItem> items;
    int s = font.size();
    FontId fid = font.id();
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = text[i];
        LayoutItem item;
        item.start = i;
        item.end = i + 1;
        if (c == U'\n') {
            item.kind = BreakKind::NEWLINE;
        } else if (c == 0xAD) {
            item.kind = BreakKind::SOFT_HYPHEN;
        } else if (auto pieces = !isCjk(c) && !isCombiningMark(c)
                                     ? bitmapPieces(c, font, options.vertical, &item.blankRight)
                                     : std::nullopt) {
            // A space is either U+0020 or a character whose substitute is a single space; both
            // become breakable spaces.
            std::u32string_view sub = typographicSubstitute(c);
            item.kind = (c == U' ' || sub == U" ") ? BreakKind::SPACE
                        : c == U'-'                ? BreakKind::HYPHEN
                                                   : BreakKind::CHAR;
            // One font-size cell per glyph, so a two-glyph substitute is twice as wide.
            item.w = s * static_cast<int>(pieces->size());
            item.pieces = std::move(*pieces);
            item.glyph = true;
            // Strong right-to-left, then left-to-right for other letters and digits, otherwise
            // neutral.
            item.dir = isStrongRtl(c) ? 'r' : isLetterOrDigit(c) ? 'l' : 'n';
            // The mirror is kept only when the font has the counterpart's glyphs; otherwise
            // hasMirror stays false.
            if (char32_t m = mirrorOf(c)) {
                if (auto mp = bitmapPieces(m, font, options.vertical, nullptr)) {
                    item.hasMirror = true;
                    item.mirror = std::move(*mp);
                }
            }
        } else if (Script script = scriptOf(c); script == Script::NONE || isCombiningMark(c)) {
            // Nothing to draw: the character takes no space.
        } else {
            // These scripts are shaped as whole runs even in vertical text, where every other
            // script is set one cell per character.
            bool stacked =
                script == Script::ARABIC || script == Script::DEVANAGARI || script == Script::BENGALI;
            bool cell = isCjk(c) || script == Script::HAN || script == Script::HANGUL ||
                        (options.vertical && !stacked);
            size_t j = i + 1;
            // A cell absorbs only its trailing combining marks. A flowing run also takes
            // same-script characters the font cannot draw and accepted punctuation, so a
            // same-script character the font can draw ends the run.
            if (cell) {
                while (j < text.size() && isCombiningMark(text[j])) ++j;
            } else {
                while (j < text.size()) {
                    char32_t n = text[j];
                    bool take = isCombiningMark(n) || (scriptOf(n) == script && !drawableByFont(n, font)) ||
                                (isRunPunctuation(n) && endsRunPunctuation(text, j, script));
                    if (!take) break;
                    ++j;
                }
            }
            // In vertical text, Arabic turns counter-clockwise and Devanagari and Bengali
            // clockwise; render turns the mask to match.
            int rotation = 0;
            if (options.vertical && script == Script::ARABIC) rotation = -90;
            if (options.vertical && (script == Script::DEVANAGARI || script == Script::BENGALI))
                rotation = 90;
            auto run = runs.run(text.substr(i, j - i), script, fid, rotation);
            item.end = j;
            item.glyph = true;
            item.hires = true;
            item.dir = script == Script::ARABIC ? 'r' : 'l';
            GlyphPiece piece{run->surf, run->dx, run->dy, run->w, run->h};
            if (cell) {
                item.w = s;
                // Centres the run in its cell: a size-8 cell and an advance of 5 give 1.5, rounded
                // half up to 2. In vertical text the swap moves this offset down the column.
                int centre = static_cast<int>(num::roundHalfUpInt((s - run->advance) / 2.0));
                piece.dx += centre;
                if (options.vertical) std::swap(piece.dx, piece.dy);
            } else {
                item.w = run->advance;
            }
            // A run without a surface still takes its width but adds no piece to draw.
            if (piece.surf) item.pieces.push_back(std::move(piece));
        }
        items.push_back(std::move(item));
        // Continuing from the item's end skips the characters a script run consumed.
        i = items.back().end;
    }

    // French keeps a space before ? ! : ; » and after « with its neighbour.
    if (options.language == "fr") {
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k].kind != BreakKind::SPACE) continue;
            // Zero stands in past either end of the text and matches none of the tested
            // characters.
            char32_t next = k + 1 < items.size() ? text[items[k + 1].start] : 0;
            char32_t prev = k > 0 ? text[items[k - 1].end - 1] : 0;
            if (next == U'?' || next == U'!' || next == U':' || next == U';' || next == U'»' || prev == U'«')
                items[k].glue = true;
        }
    }

    // A break is possible between two items only when either one starts with a CJK character.
    // No-break-before and no-break-after characters block it, and only an item starting with CJK
    // or a letter or digit gets it.
    for (size_t k = 1; k < items.size(); ++k) {
        char32_t first = text[items[k].start];
        char32_t last = text[items[k - 1].end - 1];
        if (!isCjk(first) && !isCjk(text[items[k - 1].start])) continue;
        if (isNoBreakBefore(first) || isNoBreakAfter(last)) continue;
        if (isCjk(first) || isLetterOrDigit(first)) items[k].breakBefore = true;
    }
    return items;
}

}  // namespace kst
