/*
 * Renders runs the bitmap font lacks through a system typeface rasteriser, sized so each script's
 * reference text fills the target rows of the small or big font. run is the entry point: it serves
 * a bounded least-recently-used cache or calls render. render uses prepare for the face, metrics,
 * measurement and ink box, then thresholds coverage into a one-bit mask. Faces and metrics are
 * memoised in their own maps. Without a rasteriser, or when measuring fails, blank gives an empty
 * box of estimated width.
 */
#include "text/script_runs.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cmath>

#include "core/numbers.h"
#include "text/utf8.h"

namespace kst {

namespace {

// Upper-cases by the rules of the current language, through ICU.
std::u32string upperCase(std::u32string_view text, const std::string& language) {
    std::string utf8 = u32ToUtf8(text);
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    u.toUpper(icu::Locale(language.c_str()));
    std::string out;
    u.toUTF8String(out);
    return utf8ToU32(out);
}

int countNonMarks(std::u32string_view text) {
    int n = 0;
    for (char32_t c : text)
        if (!isCombiningMark(c)) ++n;
    return n;
}

// Turns a w x h mask a quarter: left (counter-clockwise) or right.
std::vector<uint8_t> turn(const std::vector<uint8_t>& src, int w, int h, bool left) {
    std::vector<uint8_t> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int nx = left ? y : h - 1 - y;
            int ny = left ? w - 1 - x : x;
            out[static_cast<size_t>(ny) * h + nx] = src[static_cast<size_t>(y) * w + x];
        }
    return out;
}

}  // namespace

const std::string& ScriptRuns::faceFor(Script script) {
    // Keyed by script and language, so each pair asks the rasteriser for a typeface once.
    std::string key = std::string(scriptName(script)) + "/" + language_;
    auto it = faces_.find(key);
    if (it == faces_.end())
        it = faces_.emplace(key, rasteriser_->typeface(typefacePreferences(script, language_))).first;
    return it->second;
}

const ScriptRuns::Metrics& ScriptRuns::metrics(Script script, FontId font, const std::string& face) {
    std::string key = std::string(scriptName(script)) + (font == FontId::BIG ? "/big/" : "/small/") + face;
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    const auto& sizing = scriptSizing(script);
    double top = font == FontId::BIG ? sizing.bigTop : sizing.smallTop;
    double bottom = font == FontId::BIG ? sizing.bigBottom : sizing.smallBottom;
    // With no usable measurement, the size is 0.75 of the target span and the baseline sits 0.8 of
    // the size below the top: rows 0 to 7 give 5.25 and 4.2.
    Metrics m{(bottom - top) * 0.75, 0};
    m.baseline = top + 0.8 * m.size;
    auto ref = rasteriser_->measure(face, sizing.reference, 100, script == Script::ARABIC);
    if (ref && ref->hasInk && ref->inkBottom > ref->inkTop) {
        // Chooses the size whose reference ink spans exactly the target rows: 70 units of ink at
        // size 100 for 7 rows gives size 10. The baseline then puts the ink top on the top row.
        m.size = 100 * (bottom - top) / (ref->inkBottom - ref->inkTop);
        m.baseline = top + (-ref->inkTop) * m.size / 100;
    }
    return metrics_.emplace(key, m).first->second;
}

std::optional<ScriptRuns::Prepared> ScriptRuns::prepare(std::u32string_view text, Script script,
                                                        FontId font) {
    Prepared p;
    // Only the small font upper-cases; the big font keeps the text's case.
    p.text = font == FontId::BIG ? std::u32string(text) : upperCase(text, language_);
    p.face = faceFor(script);
    p.metrics = metrics(script, font, p.face);
    // Measured at kRunScale times the pixel size; the results are divided back below.
    auto m = rasteriser_->measure(p.face, p.text, p.metrics.size * kRunScale, script == Script::ARABIC);
    if (!m) return std::nullopt;
    p.measure = *m;
    int l = BitmapFont::sizeOf(font);
    p.advance = std::max<int>(1, static_cast<int>(num::roundHalfUpInt(m->advance / kRunScale)));
    p.x0 = 0;
    p.x1 = p.advance;
    p.y0 = 0;
    p.y1 = l;
    // The box always contains the advance and the full row height, and widens to any overhanging
    // ink so that nothing is clipped.
    if (m->hasInk) {
        p.x0 = std::min(0, static_cast<int>(std::floor(m->inkLeft / kRunScale)));
        p.x1 = std::max(p.advance, static_cast<int>(std::ceil(m->inkRight / kRunScale)));
        p.y0 = std::min(0, static_cast<int>(std::floor(p.metrics.baseline + m->inkTop / kRunScale)));
        p.y1 = std::max(l, static_cast<int>(std::ceil(p.metrics.baseline + m->inkBottom / kRunScale)));
    }
    return p;
}

ScriptGlyphRun ScriptRuns::blank(std::u32string_view text, Script script, FontId font) const {
    int l = BitmapFont::sizeOf(font);
    // Han and Hangul take a full cell per non-mark character, other scripts three quarters: three
    // letters at size 8 give 18.
    double per = (script == Script::HAN || script == Script::HANGUL) ? l : 0.75 * l;
    ScriptGlyphRun run;
    run.advance = std::max<int>(1, static_cast<int>(num::roundHalfUpInt(countNonMarks(text) * per)));
    run.w = run.advance;
    run.h = l;
    return run;
}

ScriptGlyphRun ScriptRuns::render(std::u32string_view text, Script script, FontId font, int rotation) {
    if (!rasteriser_) return blank(text, script, font);
    auto p = prepare(text, script, font);
    if (!p) return blank(text, script, font);
    int w = p->x1 - p->x0, h = p->y1 - p->y0;
    int cw = w * kRunScale, ch = h * kRunScale;
    auto cov = rasteriser_->draw(p->face, p->text, p->metrics.size * kRunScale, script == Script::ARABIC,
                                 -p->x0 * kRunScale, (p->metrics.baseline - p->y0) * kRunScale, cw, ch);
    std::vector<uint8_t> mask(static_cast<size_t>(cw) * ch, 0);
    // Coverage of 128 or more becomes 1. A shorter coverage buffer leaves the rest zero.
    for (size_t i = 0; i < mask.size() && i < cov.size(); ++i) mask[i] = cov[i] >= 128 ? 1 : 0;
    ScriptGlyphRun run;
    run.advance = p->advance;
    run.dx = p->x0;
    run.dy = p->y0;
    if (rotation != 0) {
        // Turned runs stand in their column: the box's height becomes its width.
        bool left = rotation < 0;
        mask = turn(mask, cw, ch, left);
        std::swap(cw, ch);
        std::swap(w, h);
        // After turning, the run is placed across its column, and its advance down the column is
        // the old height.
        run.dx = left ? p->y0 : BitmapFont::sizeOf(font) - p->y1;
        run.dy = 0;
        run.advance = h;
    }
    run.w = w;
    run.h = h;
    auto surf = std::make_shared<Surface>(cw, ch, mask, 0);
    surf->renderW = w;
    surf->renderH = h;
    surf->source = {"generated", "script-run"};
    run.surf = std::move(surf);
    return run;
}

std::shared_ptr<const ScriptGlyphRun> ScriptRuns::run(std::u32string_view text, Script script, FontId font,
                                                      int rotation) {
    std::string face = rasteriser_ ? faceFor(script) : std::string();
    std::string key = std::to_string(static_cast<int>(font)) + "|" + std::string(scriptName(script)) + "|" +
                      language_ + "|" + face + "|" + std::to_string(rotation) + "|" + u32ToUtf8(text);
    if (auto it = index_.find(key); it != index_.end()) {
        // Moving the hit to the front keeps the list ordered from most to least recently used.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    auto run = std::make_shared<const ScriptGlyphRun>(render(text, script, font, rotation));
    lru_.emplace_front(key, run);
    index_[key] = lru_.begin();
    // Evicts the least recently used run; callers that still hold its shared_ptr keep it alive.
    if (lru_.size() > kRunCacheSize) {
        index_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return run;
}

std::vector<uint8_t> ScriptRuns::coverage(std::u32string_view text, Script script, FontId font, int scale) {
    // Returns raw, unthresholded coverage at any positive scale, with no caching.
    if (!rasteriser_ || scale <= 0) return {};
    auto p = prepare(text, script, font);
    if (!p) return {};
    int cw = (p->x1 - p->x0) * scale, ch = (p->y1 - p->y0) * scale;
    return rasteriser_->draw(p->face, p->text, p->metrics.size * scale, script == Script::ARABIC,
                             -p->x0 * scale, (p->metrics.baseline - p->y0) * scale, cw, ch);
}

}  // namespace kst
