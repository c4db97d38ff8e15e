/*
 * Lays out a TextBlock lazily and draws it. Setters go through change, which marks the block stale
 * only when a value differs. Every query calls ensure, which reruns layout when the block is stale
 * or the context's layout generation has moved on. layout builds items from the UTF-8 text, splits
 * them greedily into rows, computes lead and alignment, reorders each row for right-to-left text,
 * and records placed pieces and per-item pen positions. glyphPos, lines and draw only read those
 * results.
 */
#include "text/text_block.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "text/script.h"
#include "text/text_context.h"
#include "text/utf8.h"

namespace kst {

namespace {

// A bounded box of this line length or more counts as unbounded for alignment and leading.
constexpr int kBoundedLimit = 4096;

// Right-to-left when a strong right-to-left character comes before any letter, or when the
// language is right-to-left and the text has any. For example, "Hello" followed by Hebrew is
// left-to-right under English and right-to-left under Hebrew.
bool detectRtl(std::u32string_view text, bool languageRtl) {
    bool any = false;
    for (char32_t c : text) {
        if (isStrongRtl(c)) {
            any = true;
            break;
        }
    }
    for (char32_t c : text) {
        if (isStrongRtl(c)) return true;
        if (isLetter(c)) break;
    }
    return languageRtl && any;
}

// Align 1 centres with floor, so free space of -3 gives -2, not -1. Align 2 puts all the free
// space before the text, and anything else puts none.
int alignOffset(int free, int align) {
    if (align == 1) return static_cast<int>(std::floor(free / 2.0));
    return align == 2 ? free : 0;
}

}  // namespace

// FontId::NONE falls back to SMALL, here and in setFont.
TextBlock::TextBlock(TextContext& ctx, FontId font, int w, int h, std::string text)
    : ctx_(&ctx), str_(std::move(text)), font_(font == FontId::NONE ? FontId::SMALL : font), w_(w), h_(h) {}

void TextBlock::set(std::string text) {
    change(str_, text);
}
// Colours and shadow bits are read only at draw time, so these setters do not mark the layout
// stale.
void TextBlock::setColor(int color) {
    color_ = color;
}
void TextBlock::setShadowColor(int color) {
    shadowColor_ = color;
}
void TextBlock::setShadow(int bits) {
    // Only the four low bits count, one per shadow direction in draw.
    shadow_ = bits & 15;
}
void TextBlock::setHAlign(HAlign a) {
    change(halign_, a);
}
void TextBlock::setVAlign(VAlign a) {
    change(valign_, a);
}
void TextBlock::setBox(int w, int h) {
    change(w_, w);
    change(h_, h);
}
void TextBlock::setWordWrap(bool on) {
    change(wordWrap_, on);
}
void TextBlock::setMargin(std::optional<int> left, std::optional<int> right, std::optional<int> top,
                          std::optional<int> bottom) {
    // Unset sides keep their values, and the merged margin is compared as a whole so layout goes
    // stale only on a real change.
    Margin m = margin_;
    if (left) m.left = *left;
    if (right) m.right = *right;
    if (top) m.top = *top;
    if (bottom) m.bottom = *bottom;
    change(margin_, m);
}
void TextBlock::setLineSpacing(int px) {
    change(lineSpacing_, px);
}
void TextBlock::setLetterSpacing(int px) {
    change(letterSpacing_, px);
}
void TextBlock::setFont(FontId font) {
    change(font_, font == FontId::NONE ? FontId::SMALL : font);
}
void TextBlock::setDirection(TextDirection d) {
    change(direction_, d);
}
void TextBlock::setRtl(std::optional<bool> rtl) {
    change(rtl_, rtl);
}

void TextBlock::ensure() {
    // The generation check reruns layout when the context's layout generation differs from the one
    // last laid out, even if no setter was called.
    if (stale_ || generation_ != ctx_->layoutGeneration()) layout();
}

int TextBlock::width() {
    ensure();
    return margin_.left + layoutW_ + margin_.right;
}
int TextBlock::height() {
    ensure();
    return margin_.top + layoutH_ + margin_.bottom;
}
int TextBlock::rows() {
    ensure();
    return rows_;
}
int TextBlock::lead() {
    ensure();
    return lead_;
}
bool TextBlock::paragraphRtl() {
    ensure();
    return paragraphRtl_;
}
const std::vector<LayoutItem>& TextBlock::items() {
    ensure();
    return items_;
}
const std::vector<RowRange>& TextBlock::rowRanges() {
    ensure();
    return rowRanges_;
}
const std::vector<PlacedGlyph>& TextBlock::glyphs() {
    ensure();
    return placed_;
}

void TextBlock::layout() {
    // Results are reset first, so an early return for a missing font or for zero rows leaves an
    // empty layout of size zero.
    stale_ = false;
    generation_ = ctx_->layoutGeneration();
    items_.clear();
    rowRanges_.clear();
    placed_.clear();
    itemPos_.clear();
    layoutW_ = layoutH_ = rows_ = lead_ = 0;
    const BitmapFont* font = ctx_->font(font_);
    text32_ = utf8ToU32(str_);
    // Direction is settled before the font check, so paragraphRtl answers even without a font.
    paragraphRtl_ = rtl_ ? *rtl_ : detectRtl(text32_, ctx_->language().currentLanguageInfo().rtl);
    if (!font) return;
    bool vertical = direction_ == TextDirection::VERTICAL;
    const std::string& language = ctx_->language().currentLanguage();
    items_ = buildLayoutItems(text32_, *font, ctx_->scriptRuns(), {vertical, language});
    // Positions start at -1 so that glyphPos can tell which items were never placed.
    itemPos_.assign(items_.size(), {-1, -1});

    const int size = font->size();
    const int ls = letterSpacing_;
    // Line and block lengths swap axes for vertical text.
    const int lineLen = static_cast<int>(
        num::mod(vertical ? h_ - margin_.top - margin_.bottom : w_ - margin_.left - margin_.right, 65536));
    const int blockLen = static_cast<int>(
        num::mod(vertical ? w_ - margin_.left - margin_.right : h_ - margin_.top - margin_.bottom, 65536));

    // Sums glyph widths with letter spacing only between glyphs, so three glyphs of width 5 with
    // spacing 1 give 17.
    auto rowWidth = [&](size_t first, size_t last) {
        int width = 0, count = 0;
        for (size_t k = first; k < last; ++k) {
            if (!items_[k].glyph) continue;
            width += (count++ ? ls : 0) + items_[k].w;
        }
        return width;
    };
    // Drops trailing spaces and newlines so they neither count in the width nor belong to the row.
    auto trimmed = [&](size_t first, size_t last) {
        while (last > first &&
               (items_[last - 1].kind == BreakKind::NEWLINE || items_[last - 1].kind == BreakKind::SPACE))
            --last;
        return last;
    };

    // A one-line text that overflows only by the blank columns of its last glyph stays whole.
    bool fitsWhole = false;
    if (!vertical && std::none_of(items_.begin(), items_.end(),
                                  [](const LayoutItem& it) { return it.kind == BreakKind::NEWLINE; })) {
        size_t last = trimmed(0, items_.size());
        int total = rowWidth(0, last);
        int blank = 0;
        for (size_t k = last; k-- > 0;)
            if (items_[k].glyph) {
                // High-resolution runs have no blank columns to forgive. For example, a total of
                // 101 with 2 blank columns still fits a line of 100.
                blank = items_[k].hires ? 0 : items_[k].blankRight;
                break;
            }
        if (total > lineLen && total - blank <= lineLen) {
            fitsWhole = true;
            // The row keeps its full width, so a centring offset could go negative; the loop below
            // clamps it to 0.
            rowRanges_.push_back({0, last, false, total});
        }
    }

    if (!fitsWhole) {
        size_t b = 0;
        int used = 0;
        // Greedy filling: each pass scans from b to a newline or to the first overflowing glyph,
        // remembering the last break candidate.
        while (b < items_.size()) {
            size_t end = items_.size();
            std::optional<size_t> candidate;
            int running = 0, count = 0;
            for (size_t i = b; i < items_.size(); ++i) {
                const auto& it = items_[i];
                if (it.kind == BreakKind::NEWLINE) {
                    end = i + 1;
                    break;
                }
                // An item that allows a break before itself is a candidate, but not at the row
                // start, which would leave an empty row.
                if (it.breakBefore && i > b) candidate = i;
                if (it.glyph) {
                    running += (count++ ? ls : 0) + it.w;
                    if (running > lineLen) {
                        // On overflow, break at the last candidate when wrapping. A
                        // high-resolution run that overflows an otherwise empty row stays whole on
                        // it. Otherwise the row is cut before the overflowing glyph.
                        if (candidate && wordWrap_)
                            end = *candidate;
                        else if (i == b && it.hires)
                            end = i + 1;
                        else
                            end = i;
                        break;
                    }
                }
                // Breaking after a glued space is not allowed; breaking after a free space or a
                // hard hyphen is.
                if ((it.kind == BreakKind::SPACE && !it.glue) || it.kind == BreakKind::HYPHEN)
                    candidate = i + 1;
                // A soft hyphen is a candidate only if a hyphen of font size, plus spacing, still
                // fits after the text so far.
                if (it.kind == BreakKind::SOFT_HYPHEN && running + ls + size <= lineLen) candidate = i + 1;
            }
            // When the first glyph alone overflows, no row is made and the rest of the text is not
            // laid out.
            if (end <= b) break;  // not even one glyph fits
            RowRange row;
            row.first = b;
            row.last = trimmed(b, end);
            // The hyphen shows only when the row ends on a soft hyphen and more text follows.
            row.softHyphen = row.last > row.first && items_[row.last - 1].kind == BreakKind::SOFT_HYPHEN &&
                             end < items_.size();
            row.width = rowWidth(row.first, row.last) + (row.softHyphen ? ls + size : 0);
            rowRanges_.push_back(row);
            b = end;
            // The row that pushes the summed pitch past the block length is still kept, then rows
            // stop.
            used += size + lineSpacing_;
            if (used > blockLen) break;
        }
    }

    rows_ = static_cast<int>(rowRanges_.size());
    if (rows_ == 0) return;
    for (auto& row : rowRanges_) {
        layoutW_ = std::max(layoutW_, row.width);
        for (size_t k = row.first; k < row.last; ++k)
            for (auto& p : items_[k].pieces) {
                // Above and below record how far pieces reach above the row top and below the
                // font's size cell.
                row.above = std::max(row.above, -p.dy);
                row.below = std::max(row.below, p.dy + p.h - size);
            }
    }
    // Lead is the largest reach overlap between adjacent rows. In a bounded block it is capped to
    // share the leftover room, so a block length of 50 with 3 rows of size 10 and spacing 2 caps
    // it at floor(16 / 2) = 8. It never goes below 0.
    if (!vertical && rows_ > 1) {
        for (int r = 0; r + 1 < rows_; ++r)
            lead_ = std::max(lead_, rowRanges_[r].below + rowRanges_[r + 1].above);
        if (blockLen < kBoundedLimit) {
            double room = blockLen - rows_ * size - (rows_ - 1) * lineSpacing_;
            lead_ = std::min(lead_, static_cast<int>(std::floor(room / (rows_ - 1))));
        }
        lead_ = std::max(lead_, 0);
    }
    int pitch = size + lineSpacing_ + lead_;
    // The last row adds no spacing or lead, so 3 rows of size 10 with spacing 2 and lead 1 give
    // 36.
    layoutH_ = rows_ * size + (rows_ - 1) * (lineSpacing_ + lead_);

    HAlign h = halign_;
    // A right-to-left paragraph turns left alignment into right, but only in a bounded line.
    if (paragraphRtl_ && h == HAlign::LEFT && lineLen < kBoundedLimit) h = HAlign::RIGHT;
    // Vertical text keeps the screen meaning of the alignments: columns are placed by
    // the horizontal one, each column's run by the vertical one.
    int blockAlign = vertical ? static_cast<int>(h) : static_cast<int>(valign_);
    int lineAlign = vertical ? static_cast<int>(valign_) : static_cast<int>(h);
    int blockOffset = alignOffset(blockLen - layoutH_, blockAlign);
    const char paragraphDir = paragraphRtl_ ? 'r' : 'l';
    const Glyph* hyphen = &font->glyphs()[BitmapFont::kSoftHyphenGlyph];

    for (int r = 0; r < rows_; ++r) {
        const auto& row = rowRanges_[r];
        // Each row is aligned on its own width within the line length.
        int lineOffset = alignOffset(lineLen - row.width, lineAlign);
        if (fitsWhole) lineOffset = std::max(0, lineOffset);
        int rowPos = blockOffset + r * pitch;

        // Visual order: neutrals take agreeing neighbours' direction, else the paragraph's.
        std::vector<size_t> order;
        std::vector<char> dirs;
        for (size_t k = row.first; k < row.last; ++k) {
            order.push_back(k);
            dirs.push_back(items_[k].dir);
        }
        for (size_t a = 0; a < dirs.size();) {
            if (dirs[a] != 'n') {
                ++a;
                continue;
            }
            size_t z = a;
            while (z < dirs.size() && dirs[z] == 'n') ++z;
            // In a left-to-right paragraph, neutrals between r and r become r, while neutrals
            // between r and l become l.
            char before = a > 0 ? dirs[a - 1] : paragraphDir;
            char after = z < dirs.size() ? dirs[z] : paragraphDir;
            char resolved = before == after ? before : paragraphDir;
            for (size_t k = a; k < z; ++k) dirs[k] = resolved;
            a = z;
        }
        std::vector<std::pair<size_t, char>> visual;
        for (size_t k = 0; k < order.size(); ++k) visual.emplace_back(order[k], dirs[k]);
        auto reverseRuns = [&](char d) {
            for (size_t a = 0; a < visual.size();) {
                if (visual[a].second != d) {
                    ++a;
                    continue;
                }
                size_t z = a;
                while (z < visual.size() && visual[z].second == d) ++z;
                std::reverse(visual.begin() + static_cast<long>(a), visual.begin() + static_cast<long>(z));
                a = z;
            }
        };
        // A right-to-left paragraph reverses the whole row, then restores each left-to-right run.
        // Otherwise only right-to-left runs are reversed, so directions l l r r l on items 0 to 4
        // give the order 0 1 3 2 4.
        if (paragraphRtl_) {
            std::reverse(visual.begin(), visual.end());
            reverseRuns('l');
        } else {
            reverseRuns('r');
        }

        int pen = lineOffset;
        auto place = [&](const GlyphPiece& p) {
            PlacedGlyph g{p.surf, 0, 0, p.w, p.h};
            if (vertical) {
                g.x = margin_.left + rowPos + p.dx;
                g.y = margin_.top + pen + p.dy;
            } else {
                g.x = margin_.left + pen + p.dx;
                g.y = margin_.top + rowPos + p.dy;
            }
            placed_.push_back(std::move(g));
        };
        auto placeHyphen = [&] {
            place({font->surface(hyphen), 0, 0, size, size});
            pen += size + ls;
        };
        // The shown hyphen goes at the visual end of the row: first for right-to-left, last
        // otherwise.
        if (row.softHyphen && paragraphRtl_) placeHyphen();
        for (auto& [k, d] : visual) {
            const auto& it = items_[k];
            // Every item, glyph or not, records its pen position for glyphPos before non-glyph
            // items are skipped.
            itemPos_[k] = vertical ? std::pair{margin_.left + rowPos, margin_.top + pen}
                                   : std::pair{margin_.left + pen, margin_.top + rowPos};
            if (!it.glyph) continue;
            // A right-to-left item that has a mirrored form draws that form instead.
            const auto& pieces = (d == 'r' && it.hasMirror) ? it.mirror : it.pieces;
            for (auto& p : pieces) place(p);
            pen += it.w + ls;
        }
        if (row.softHyphen && !paragraphRtl_) placeHyphen();
        // Trailing items of the row (spaces, newline) sit at the pen's end.
        size_t rowEnd = r + 1 < rows_ ? rowRanges_[r + 1].first : items_.size();
        for (size_t k = row.last; k < rowEnd && k < items_.size(); ++k)
            itemPos_[k] = vertical ? std::pair{margin_.left + rowPos, margin_.top + pen}
                                   : std::pair{margin_.left + pen, margin_.top + rowPos};
    }
    // Rows were measured along the line, so vertical text swaps the sizes into screen width and
    // height.
    if (vertical) std::swap(layoutW_, layoutH_);
}

std::pair<int, int> TextBlock::glyphPos(size_t index) {
    ensure();
    // Returns the pen of the first placed item whose code point range holds the index.
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k].start <= index && index < items_[k].end && itemPos_[k].first >= 0) return itemPos_[k];
    // Past the end: after the last placed item.
    for (size_t k = items_.size(); k-- > 0;) {
        if (itemPos_[k].first < 0) continue;
        auto pos = itemPos_[k];
        // Non-glyph items add no advance, and the advance goes down for vertical text, across
        // otherwise.
        int advance = items_[k].glyph ? items_[k].w + letterSpacing_ : 0;
        if (direction_ == TextDirection::VERTICAL)
            pos.second += advance;
        else
            pos.first += advance;
        return pos;
    }
    // With nothing placed, such as an empty text or a missing font, the margin corner is returned.
    return {margin_.left, margin_.top};
}

std::vector<TextBlock> TextBlock::lines() {
    ensure();
    std::vector<TextBlock> out;
    // Each line is an unwrapped block holding its row's text, style and resolved direction, so it
    // renders like its row.
    for (int r = 0; r < rows_; ++r) {
        const auto& row = rowRanges_[r];
        std::u32string piece;
        if (row.last > row.first)
            piece =
                text32_.substr(items_[row.first].start, items_[row.last - 1].end - items_[row.first].start);
        // A shown soft hyphen turns the piece's last code point into a plain '-'.
        if (row.softHyphen) {
            piece.pop_back();
            piece.push_back(U'-');
        }
        TextBlock line(*ctx_, font_, w_, BitmapFont::sizeOf(font_) + margin_.top + margin_.bottom,
                       u32ToUtf8(piece));
        line.color_ = color_;
        line.shadowColor_ = shadowColor_;
        line.shadow_ = shadow_;
        line.halign_ = halign_;
        line.valign_ = valign_;
        line.margin_ = margin_;
        line.letterSpacing_ = letterSpacing_;
        line.direction_ = direction_;
        line.rtl_ = paragraphRtl_;
        line.wordWrap_ = false;
        // All lines but the last put spacing and lead into their bottom margin, so stacked lines
        // keep the gap between rows.
        if (r + 1 < rows_) line.margin_.bottom = lineSpacing_ + lead_;
        line.h_ = BitmapFont::sizeOf(font_) + line.margin_.top + line.margin_.bottom;
        out.push_back(std::move(line));
    }
    return out;
}

void TextBlock::draw(GlyphSink& sink, int x, int y, int opacity) {
    if (opacity <= 0) return;
    ensure();
    // Shadow bits select one-pixel copies in the shadow colour: 8 right, 4 left, 2 down, 1 up. All
    // shadows are drawn before the text.
    static constexpr struct { int bit, dx, dy; } kShadows[] = {{8, 1, 0}, {4, -1, 0}, {2, 0, 1}, {1, 0, -1}};
    for (auto& s : kShadows) {
        if (!(shadow_ & s.bit)) continue;
        for (auto& g : placed_)
            if (g.surf)
                sink.drawGlyph(*g.surf, x + g.x + s.dx, y + g.y + s.dy, g.w, g.h, shadowColor_, opacity);
    }
    for (auto& g : placed_)
        if (g.surf) sink.drawGlyph(*g.surf, x + g.x, y + g.y, g.w, g.h, color_, opacity);
}

}  // namespace kst
