/*
 * Turns painted art into a cutscene file. An ArtSprite pairs a true-colour painting with an
 * optional overlay of palette indices that skip quantisation. ArtBoard collects a background and
 * sprites; finish then picks the art entries by one median cut over all of them, dithers each
 * picture and lays the overlay indices on top. Further helpers set text from a bitmap font, render
 * a robot pose into an ArtSprite and copy a pilot's colour ramps into a palette, and cutsceneBk
 * wraps a finished board into a BkFile.
 */
#include "content/cutscene_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/altpals_kit.h"
#include "content/sound_ids.h"
#include "formats/fixed_colors.h"
#include "formats/robot_colors.h"
#include "gen/fighter_build.h"
#include "gen/move_templates.h"

namespace kst::kit {

namespace {

struct InkColor {
    uint8_t index;
    Rgb c;
};

constexpr std::array<InkColor, 7> kInks{{
    {ink::WHITE, {255, 255, 255}},
    {ink::CREAM, {255, 240, 200}},
    {ink::GOLD, {255, 196, 40}},
    {ink::AMBER, {220, 120, 20}},
    {ink::STEEL, {168, 176, 196}},
    {ink::SHADOW, {8, 8, 16}},
    {ink::ENDING_TEXT, {255, 232, 150}},
}};

// The generator's effect ranges as the fights show them: dark to light.
struct EffectColors {
    int first, count;
    Color dark, light;
};
constexpr std::array<EffectColors, 10> kEffectColors{{
    {160, 8, rgb(10, 60, 20), rgb(150, 255, 140)},
    {168, 8, rgb(10, 20, 90), rgb(140, 200, 255)},
    {176, 8, rgb(80, 8, 8), rgb(255, 140, 110)},
    {184, 8, rgb(50, 10, 70), rgb(230, 150, 255)},
    {192, 8, rgb(40, 44, 56), rgb(230, 236, 248)},
    {200, 8, rgb(110, 70, 0), rgb(255, 240, 150)},
    {208, 16, rgb(0, 0, 0), rgb(255, 255, 255)},
    {224, 8, rgb(0, 60, 70), rgb(160, 255, 255)},
    {232, 8, rgb(80, 64, 40), rgb(240, 220, 180)},
    {240, 4, rgb(200, 40, 0), rgb(255, 230, 120)},
}};

Color effectColor(int index) {
    for (const EffectColors& e : kEffectColors)
        if (index >= e.first && index < e.first + e.count)
            return mix(e.dark, e.light, static_cast<double>(index - e.first) / (e.count - 1));
    return rgb(128, 128, 128);
}

Rgb sixBit(Rgb c) {
    return {expand6(shrink8(c.r)), expand6(shrink8(c.g)), expand6(shrink8(c.b))};
}

}  // namespace

Palette cutscenePalette() {
    Palette p = commonPalette();
    // The art entries start black until finish fills them. applyFixedColors runs after the inks,
    // so the fixed colours win wherever they overlap.
    for (int i : artEntries()) p.set(i, 0, 0, 0);
    for (const InkColor& k : kInks) p.set(k.index, sixBit(k.c));
    applyFixedColors(p);
    return p;
}

std::vector<int> artEntries() {
    return joined(indexRange(kSceneryFirst, kSceneryLast), indexRange(182, 247));
}

uint8_t& ArtSprite::at(int x, int y) {
    // The overlay is allocated on the first write, so an empty overlay means the sprite has no
    // fixed indices. Readers check empty() before indexing.
    if (overlay.empty()) overlay.assign(static_cast<size_t>(paint.w) * paint.h, 0);
    return overlay[static_cast<size_t>(y) * paint.w + x];
}

void ArtSprite::stamp(const std::vector<uint8_t>& px, int w, int h, int x0, int y0) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = px[static_cast<size_t>(y) * w + x];
            // Zero source pixels are transparent and clipped positions are dropped, so stamping
            // never clears existing pixels.
            if (v && paint.inside(x0 + x, y0 + y)) at(x0 + x, y0 + y) = v;
        }
}

ArtSprite mirrored(const ArtSprite& s) {
    // The origin -(posX + w) mirrors the sprite about the object's position: a pixel at object x =
    // posX + x lands at -(posX + x) - 1. With posX = -10 and w = 20, the column at -10 moves to 9.
    ArtSprite m(s.paint.w, s.paint.h, -(s.posX + s.paint.w), s.posY);
    m.dither = s.dither;
    for (int y = 0; y < s.paint.h; ++y)
        for (int x = 0; x < s.paint.w; ++x) {
            const int mx = s.paint.w - 1 - x;
            m.paint.blend(mx, y, s.paint.get(x, y), s.paint.alpha(x, y));
            if (!s.overlay.empty()) {
                const uint8_t v = s.overlay[static_cast<size_t>(y) * s.paint.w + x];
                if (v) m.at(mx, y) = v;
            }
        }
    return m;
}

void floorFrom(Canvas& c, int fromY, int horizon, double vanishX,
               const std::function<Color(double, double, int, int)>& shader) {
    // The whole floor is painted on a scratch canvas, and only rows from fromY down are copied.
    // This lets the floor start part-way into its perspective, below a horizon that lies higher.
    Canvas floor(c.w, c.h);
    perspectiveFloor(floor, horizon, vanishX, shader);
    for (int y = std::max(fromY, 0); y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.blend(x, y, floor.get(x, y));
}

void paintInto(Canvas& bg, std::vector<uint8_t>& overlay, const ArtSprite& s, int x0, int y0) {
    for (int y = 0; y < s.paint.h; ++y)
        for (int x = 0; x < s.paint.w; ++x) {
            const int bx = x0 + s.posX + x, by = y0 + s.posY + y;
            if (!bg.inside(bx, by)) continue;
            const size_t i = static_cast<size_t>(y) * s.paint.w + x;
            // Overlay indices are copied even where the painting is transparent. Painted colour
            // reaches the background only where alpha is at least 0.5.
            if (!s.overlay.empty() && s.overlay[i])
                overlay[static_cast<size_t>(by) * bg.w + bx] = s.overlay[i];
            if (s.paint.alpha(x, y) >= 0.5) bg.blend(bx, by, s.paint.get(x, y));
        }
}

ArtBoard::ArtBoard(Canvas background, Palette base)
    : bg_(std::move(background)), bgOverlay_(static_cast<size_t>(bg_.w) * bg_.h, 0), palette_(base) {}

int ArtBoard::add(ArtSprite s) {
    pending_.push_back(std::move(s));
    // The handle is the sprite's position in pending_, which is the order finish converts the
    // sprites in.
    return static_cast<int>(pending_.size()) - 1;
}

void ArtBoard::finish() {
    const std::vector<int> entries = artEntries();
    std::vector<const Canvas*> all{&bg_};
    for (const ArtSprite& s : pending_) all.push_back(&s.paint);
    // A single median cut over the background and every pending sprite makes them all share the
    // art entries. It asks for as many colours as there are entries.
    std::vector<Rgb> colors = medianCut(all, static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i < colors.size()) {
            palette_.set(entries[i], colors[i]);
        } else {
            // Spare entries: a grey ramp, harmless to the remaps.
            const auto v =
                static_cast<uint8_t>(expand6(shrink8(static_cast<uint8_t>(255 * i / entries.size()))));
            palette_.set(entries[i], v, v, v);
        }
    }
    const Quantizer q = quantizer();
    background_ = ditherOpaque(bg_, q, 10);
    for (size_t i = 0; i < background_.size(); ++i)
        if (bgOverlay_[i]) background_[i] = bgOverlay_[i];
    for (const ArtSprite& s : pending_) {
        std::vector<uint8_t> px = ditherSprite(s.paint, q, s.dither);
        for (size_t i = 0; i < s.overlay.size(); ++i)
            if (s.overlay[i]) px[i] = s.overlay[i];
        sprites_.push_back(makeSprite(px, s.paint.w, s.paint.h, s.posX, s.posY));
    }
    pending_.clear();
}

std::vector<Sprite> ArtBoard::sprites(const std::vector<int>& handles) const {
    std::vector<Sprite> out;
    for (int h : handles) out.push_back(sprite(h));
    return out;
}

Quantizer ArtBoard::quantizer() const {
    return Quantizer(palette_, artEntries());
}

BkFile cutsceneBk(uint32_t fileId, const ArtBoard& board) {
    BkFile bk;
    bk.fileId = fileId;
    bk.width = 320;
    bk.height = 200;
    bk.background = board.background();
    bk.palettes.push_back(board.palette());
    bk.remaps.push_back(buildRemaps(board.palette()));
    // Entries hold sound id + 1.
    bk.soundTable[cut_sound::STEP] = sound::LANDING + 1;
    bk.soundTable[cut_sound::SLAM] = sound::CRASH + 1;
    bk.soundTable[cut_sound::ZAP] = sound::CRACKLE + 1;
    bk.soundTable[cut_sound::CROWD] = sound::CROWD + 1;
    bk.soundTable[cut_sound::BURST] = sound::SHOCKWAVE + 1;
    return bk;
}

int textWidth(const BitmapFont& font, std::string_view line) {
    int w = 0;
    for (char ch : line) {
        const Glyph* g = font.lookup(static_cast<unsigned char>(ch));
        if (!g || !g->hasInk()) {
            // A missing or blank glyph advances by half the font size plus one. An inked glyph
            // advances by its ink width plus one spacing column, and the final spacing column is
            // dropped.
            w += font.size() / 2 + 1;
        } else {
            w += g->inkHi() - g->inkLo() + 1;
        }
    }
    return std::max(0, w - 1);
}

Lettering setText(const BitmapFont& font, const std::vector<std::string>& lines, int width, uint8_t fill,
                  uint8_t shadow, int gap) {
    Lettering out;
    for (const std::string& l : lines) out.w = std::max(out.w, textWidth(font, l));
    // One extra column and row leave room for the shadow, which sits one pixel right and down.
    out.w = std::max(width, out.w) + 1;
    const int lineH = font.size() + gap;
    out.h = std::max(1, static_cast<int>(lines.size()) * lineH - gap + 1);
    out.px.assign(static_cast<size_t>(out.w) * out.h, 0);
    auto put = [&](int x, int y, uint8_t v, bool over) {
        if (x < 0 || y < 0 || x >= out.w || y >= out.h) return;
        uint8_t& p = out.px[static_cast<size_t>(y) * out.w + x];
        // Fill always overwrites, but a shadow only takes empty pixels, so a shadow never covers a
        // letter whichever is drawn first.
        if (over || !p) p = v;
    };
    for (size_t li = 0; li < lines.size(); ++li) {
        const int y0 = static_cast<int>(li) * lineH;
        int x = (out.w - 1 - textWidth(font, lines[li])) / 2;
        for (char ch : lines[li]) {
            const Glyph* g = font.lookup(static_cast<unsigned char>(ch));
            if (!g || !g->hasInk()) {
                x += font.size() / 2 + 1;
                continue;
            }
            for (int gy = 0; gy < g->size; ++gy)
                for (int gx = g->inkLo(); gx < g->inkHi(); ++gx) {
                    if (!g->at(gx, gy)) continue;
                    put(x + gx - g->inkLo(), y0 + gy, fill, true);
                    if (shadow) put(x + gx - g->inkLo() + 1, y0 + gy + 1, shadow, false);
                }
            x += g->inkHi() - g->inkLo() + 1;
        }
    }
    return out;
}

gen::Picture robotPicture(const gen::RobotDefinition& def,
                          const std::function<gen::Pose(const gen::Rig&)>& pose, double scale, double turn) {
    const gen::Model model = turn != 0 ? gen::turnedModel(def.model, turn) : def.model;
    const gen::Rig rig = gen::makeRig(model, def.style);
    gen::SpriteSpec s;
    s.pose = pose(rig);
    gen::View v;
    if (turn != 0) v.turn = turn;
    v.scale = scale;
    s.view = v;
    return gen::drawFrame(gen::frameShapes(def.model, s), s);
}

ArtSprite robotSprite(const gen::Picture& pic, RampLayout layout) {
    ArtSprite s(pic.w, pic.h, pic.x, pic.y);
    s.dither = 4;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const int v = pic.data[static_cast<size_t>(y) * pic.w + x];
            if (v == 0) continue;
            // Values of 48 and up are effect colours, painted for the quantiser to match. Lower
            // values are ramp indices, written into the overlay.
            if (v >= 48) {
                s.paint.blend(x, y, effectColor(v));
                continue;
            }
            int out = v;
            if (layout == RampLayout::PLAYER2) {
                out = v + 48;
            } else if (layout == RampLayout::STRETCHED) {
                const int r = v / 16, j = v % 16;
                // STRETCHED spreads each 16-entry ramp over 32 entries. For v = 17: r = 1, j = 1,
                // so out = 32 + 38/15 = 34; j = 15 maps to 31 within its block.
                out = 32 * r + (j * 31 + 7) / 15;
            }
            s.at(x, y) = static_cast<uint8_t>(out);
        }
    return s;
}

void setRobotRamps(Palette& p, RampLayout layout, int c0, int c1, int c2) {
    const AltPals alts = robotColorPalettes();
    const Palette& alt = alts[0];
    Palette pilot;
    const int colors[3] = {c0, c1, c2};
    for (int slot = 0; slot < 3; ++slot)
        for (int j = 1; j < 16; ++j) pilot.set(16 * slot + j, alt.get(16 * colors[slot] + j));
    pilot.set(16, alt.get(16 * c1));
    pilot.set(32, alt.get(16 * c2));
    if (layout == RampLayout::STRETCHED) {
        const Palette s = rampStretch(pilot);
        for (int i = 1; i < 96; ++i) p.set(i, sixBit(s.get(i)));
        return;
    }
    // PLAYER2 copies into entries 49..95, which matches the +48 shift robotSprite applies for that
    // layout.
    const int at = layout == RampLayout::PLAYER2 ? 49 : 1;
    for (int i = 1; i < 48; ++i) p.set(at + i - 1, pilot.get(i));
}

}  // namespace kst::kit
