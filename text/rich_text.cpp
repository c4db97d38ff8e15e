/*
 * Turns brace markup into drawable TextBlocks in two stages. parseRichPieces cuts the text at each
 * tag into RichPieces, and applyTag updates the style carried in a State. parseRichText then
 * groups consecutive pieces that continue on the same line. Each group goes through wrapGroup,
 * which wraps words itself and emits one non-wrapping block per style run, placed side by side
 * through docX. A lone piece becomes one ordinary block. drawRichText moves down only after blocks
 * flagged docAdvance, which is the last block of each line.
 */
#include "text/rich_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/text_context.h"
#include "text/utf8.h"

namespace kst {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool allSpace(std::string_view s) {
    return std::all_of(s.begin(), s.end(), isSpace);
}

// The decimal number after `prefix`, capped at `cap` + 1 so that long digit
// strings cannot overflow; nothing when the rest is not all digits.
std::optional<int64_t> number(std::string_view tag, std::string_view prefix, int64_t cap) {
    if (!tag.starts_with(prefix)) return std::nullopt;
    std::string_view digits = tag.substr(prefix.size());
    if (digits.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // The cap stops growth: with cap 320, "9999" reaches 999, is held at 321 and stays there,
        // so the caller sees an out-of-range value without overflow.
        v = std::min(v * 10 + (c - '0'), cap + 1);
    }
    return v;
}

struct State {
    FontId font;
    int color, shadowColor;
    bool center;
    int shadow, width, vmove = 0;
    std::optional<int> spacing;
};

void applyTag(std::string_view tag, State& s, const RichStyle& style) {
    if (tag == "CENTER ON") {
        s.center = true;
    } else if (tag == "CENTER OFF") {
        s.center = false;
    } else if (tag.starts_with("SIZE 8") || tag.starts_with("SIZE 6")) {
        // Only a tag that is exactly "SIZE 8" or "SIZE 6", or one followed by a non-digit, selects
        // a font; "SIZE 80" or "SIZE 64" leaves it unchanged.
        if (tag.size() > 6 && tag[6] >= '0' && tag[6] <= '9') return;
        s.font = tag[5] == '8' ? FontId::BIG : FontId::SMALL;
    } else if (tag == "SHADOWS ON") {
        s.shadow = 10;
    } else if (tag == "SHADOWS OFF") {
        s.shadow = 0;
    } else if (tag == "COLOR:YELLOW") {
        s.color = 248;
        s.shadowColor = 192;
    } else if (tag == "COLOR:WHITE") {
        // White and purple restore the style's shadow colour, while yellow sets its own.
        s.color = 127;
        s.shadowColor = style.shadowColor;
    } else if (tag == "COLOR:PURPLE") {
        s.color = 247;
        s.shadowColor = style.shadowColor;
    } else if (tag == "COLOR:DEFAULT") {
        s.color = style.color;
        s.shadowColor = style.shadowColor;
    } else if (auto n = number(tag, "COLOR ", 255)) {
        // Only palette indices: a larger number is no colour and leaves it as it was.
        if (*n <= 255) s.color = static_cast<int>(*n);
    } else if (auto w = number(tag, "WIDTH ", kRichMaxWidth)) {
        // Widths below 8 rise to 8, and overlong digit strings arrive as 321 and become 320.
        s.width = static_cast<int>(std::clamp<int64_t>(*w, kRichMinWidth, kRichMaxWidth));
    } else if (auto m = number(tag, "VMOVE ", kRichMaxMove)) {
        // A move takes effect only on the next piece flushed, because flush resets it to zero.
        s.vmove = static_cast<int>(std::min<int64_t>(*m, kRichMaxMove));
    } else if (auto p = number(tag, "SPACING ", kRichMaxSpacing)) {
        s.spacing = static_cast<int>(std::min<int64_t>(*p, kRichMaxSpacing));
    }
    // {CENTER n} and every other tag are skipped.
}

// False when the text after the last newline is empty or blank, which ends a group in
// parseRichText.
bool lastLineVisible(std::string_view text) {
    size_t nl = text.rfind('\n');
    std::string_view last = nl == std::string_view::npos ? text : text.substr(nl + 1);
    return !allSpace(last);
}

}  // namespace

std::vector<RichPiece> parseRichPieces(std::string_view text, const RichStyle& style) {
    State s{style.font,  style.color, style.shadowColor, style.halign == HAlign::CENTER, style.shadow,
            style.width, 0,           std::nullopt};
    std::vector<RichPiece> pieces;
    std::string buf;
    auto flush = [&] {
        if (buf.empty()) return;
        std::string t = std::move(buf);
        buf.clear();
        // Leading whitespace is stripped only from the first piece. A later piece that is all
        // whitespace shrinks to its first character, so a gap between tags survives as one space
        // or newline.
        if (pieces.empty()) {
            // White space before the first piece is dropped.
            size_t first = 0;
            while (first < t.size() && isSpace(t[first])) ++first;
            t.erase(0, first);
            if (t.empty()) return;
        } else if (allSpace(t)) {
            t.resize(1);
        }
        int fontHeight = BitmapFont::sizeOf(s.font);
        RichPiece p{std::move(t),  s.font,   s.color,
                    s.shadowColor, s.center, s.shadow,
                    s.width,       s.vmove,  s.spacing ? *s.spacing : style.spacing + fontHeight};
        s.vmove = 0;
        pieces.push_back(std::move(p));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '{') {
            buf.push_back(text[i++]);
            continue;
        }
        size_t close = text.find('}', i);
        // Text after an unclosed brace is dropped, but text already buffered is still flushed
        // below.
        if (close == std::string_view::npos) break;  // an unclosed brace ends the text
        // Flushing before the tag applies keeps the buffered text in the style that was in force.
        flush();
        applyTag(text.substr(i + 1, close - i - 1), s, style);
        i = close + 1;
    }
    flush();
    return pieces;
}

namespace {

TextBlock blockFor(TextContext& ctx, const RichPiece& p, const RichStyle& style, std::string text) {
    TextBlock b(ctx, p.font, p.width, style.height, std::move(text));
    // The line spacing is the part of the pitch beyond the font height, never negative.
    int gap = std::max(0, p.pitch - BitmapFont::sizeOf(p.font));
    b.setColor(p.color);
    b.setShadowColor(p.shadowColor);
    b.setShadow(p.shadow);
    b.setHAlign(p.center ? HAlign::CENTER : HAlign::LEFT);
    b.setLineSpacing(gap);
    b.setMargin(style.margin, {}, p.vmove, gap);
    return b;
}

struct Token {
    size_t piece;
    std::string text;
    enum { WORD, SPACE, NEWLINE } kind;
};

// Advance of a run of text, trailing spaces included (the next block follows them).
int textWidth(TextContext& ctx, FontId font, const std::string& text) {
    // Zero when the font is not loaded. Newlines and soft hyphens carry no glyph and add nothing.
    const BitmapFont* f = ctx.font(font);
    if (!f) return 0;
    const std::string& language = ctx.language().currentLanguage();
    int w = 0;
    for (auto& item : buildLayoutItems(utf8ToU32(text), *f, ctx.scriptRuns(), {false, language}))
        if (item.glyph) w += item.w;
    return w;
}

void wrapGroup(TextContext& ctx, const std::vector<RichPiece>& pieces, size_t from, size_t to,
               const RichStyle& style, std::vector<TextBlock>& out) {
    // Splits the group into words, single spaces and newlines, each tagged with its piece so that
    // runs keep their style.
    std::vector<Token> tokens;
    for (size_t k = from; k < to; ++k) {
        const std::string& t = pieces[k].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({k, "\n", Token::NEWLINE});
                ++i;
            } else if (t[i] == ' ') {
                tokens.push_back({k, " ", Token::SPACE});
                ++i;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
                tokens.push_back({k, t.substr(i, j - i), Token::WORD});
                i = j;
            }
        }
    }
    const RichPiece& head = pieces[from];
    // Every line of the group wraps to the first piece's width less the margin.
    int avail = head.width - style.margin;
    std::vector<std::vector<Token>> lines(1);
    int lineW = 0;
    bool hasWord = false;
    auto newLine = [&] {
        lines.emplace_back();
        lineW = 0;
        hasWord = false;
    };
    for (auto& tok : tokens) {
        if (tok.kind == Token::NEWLINE) {
            newLine();
            continue;
        }
        int w = textWidth(ctx, pieces[tok.piece].font, tok.text);
        if (tok.kind == Token::SPACE) {
            // Spaces are dropped at the start of every line after the first, whether it began by
            // wrapping or after a newline.
            if (lines.back().empty() && lines.size() > 1) continue;  // no space at a wrapped line's start
        } else if (hasWord && lineW + w > avail) {
            // Trailing spaces are removed before the break so that they neither show nor count
            // toward the line's width.
            while (!lines.back().empty() && lines.back().back().kind == Token::SPACE) {
                lineW -= textWidth(ctx, pieces[lines.back().back().piece].font, " ");
                lines.back().pop_back();
            }
            newLine();
        }
        lines.back().push_back(tok);
        lineW += w;
        if (tok.kind == Token::WORD) hasWord = true;
    }
    // A final newline would otherwise leave an extra empty line.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();  // a final newline
    bool firstLine = true;
    for (auto& line : lines) {
        // One block per run of the same piece, side by side.
        std::vector<std::pair<size_t, std::string>> runs;
        for (auto& tok : line) {
            if (runs.empty() || runs.back().first != tok.piece)
                runs.emplace_back(tok.piece, tok.text);
            else
                runs.back().second += tok.text;
        }
        // An empty line still yields one empty block from the group's first piece.
        if (runs.empty()) runs.emplace_back(from, std::string());
        int width = 0;
        for (auto& [k, t] : runs) width += textWidth(ctx, pieces[k].font, t);
        // Centring is done here: avail 300 and width 100 give x = 100, and an overwide line starts
        // at 0. Each block is then left-aligned.
        int x = head.center ? std::max(0, (avail - width) / 2) : 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            RichPiece p = pieces[runs[r].first];
            // A vertical move applies only once, on the group's first line.
            if (!firstLine) p.vmove = 0;
            p.center = false;
            TextBlock b = blockFor(ctx, p, style, runs[r].second);
            b.setWordWrap(false);
            b.docX = x;
            // Only the last run advances the pen, so the runs of a line share one row.
            b.docAdvance = r + 1 == runs.size();
            x += textWidth(ctx, p.font, runs[r].second);
            out.push_back(std::move(b));
        }
        firstLine = false;
    }
}

}  // namespace

std::vector<TextBlock> parseRichText(TextContext& ctx, std::string_view text, const RichStyle& style) {
    auto pieces = parseRichPieces(text, style);
    std::vector<TextBlock> blocks;
    size_t k = 0;
    while (k < pieces.size()) {
        size_t end = k + 1;
        // The group grows while the next piece does not start a new line and the previous piece's
        // last line has visible text.
        while (end < pieces.size() && !pieces[end].text.starts_with('\n') &&
               lastLineVisible(pieces[end - 1].text))
            ++end;
        if (end == k + 1)
            blocks.push_back(blockFor(ctx, pieces[k], style, pieces[k].text));
        else
            wrapGroup(ctx, pieces, k, end, style, blocks);
        k = end;
    }
    return blocks;
}

void drawRichText(std::vector<TextBlock>& blocks, GlyphSink& sink, int x, int y) {
    for (auto& b : blocks) {
        b.draw(sink, x + b.docX, y);
        if (b.docAdvance) y += b.height();
    }
}

}  // namespace kst
