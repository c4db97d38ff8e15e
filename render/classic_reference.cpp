/*
 * A processor version of the classic frame. renderIndexedReference walks the plan's quads over
 * every output pixel, samples a source texel, drops dithered fragments, lets shadeFragment derive
 * the channel values, and lets writeChannels apply the blend mode into a four-channel code image.
 * resolveReference then turns each code pixel into a colour using the add count, the tint and
 * remap rounds. renderClassicReference chains planning, the indexed pass and the resolve.
 * captureSetCommands replays only SET commands at native scale into an indexed surface.
 */
#include "render/classic_reference.h"

#include <algorithm>
#include <cmath>

#include "render/viewport.h"

namespace kst {

namespace {

// 10 x the golden ratio, written as one constant so both paths round it alike.
constexpr float kTenPhi = 16.18033988749895f;

int clampIndex(int v) {
    return std::min(std::max(v, 0), 255);
}

int clampRow(int v) {
    return std::min(std::max(v, 0), kRemapRowCount - 1);
}

// A texel of the surface; the rows and columns just outside read as the atlas border
// does: the transparent index, else the nearest edge pixel.
int texel(const Surface& s, int transparent, int x, int y) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) {
        if (transparent >= 0) return transparent;
        x = std::clamp(x, 0, s.w - 1);
        y = std::clamp(y, 0, s.h - 1);
    }
    return s.data[static_cast<size_t>(y) * s.w + x];
}

// Palette offset and limit, then the sprite-side remap.
int spriteIndex(int index, int palOffset, int palLimit, int options, int remapOffset,
                const RemapTables& remaps) {
    // Indices above palLimit pass untouched; the others are shifted and held to 0..palLimit, e.g.
    // index 10, offset 5, limit 12 gives 12.
    if (index <= palLimit) index = std::min(std::max(index + palOffset, 0), palLimit);
    // The low-only test looks at the index after the palette shift.
    if ((options & kOptRemapSprite) && !((options & kOptRemapLowOnly) && index > 48))
        index = remaps.tables[clampRow(remapOffset)][clampIndex(index)];
    return index;
}

struct Channels {
    int r = 0, g = 0, b = 0, a = 0;
};

// The shaded fragment of a quad at source texel (tx, ty), before the write rules.
bool shadeFragment(const FrameQuad& q, int tx, int ty, const RemapTables& remaps, Channels& out) {
    const Surface& s = *q.surf;
    int index;
    // A shadow texel's index is the count of opaque texels in rows ty-1 to ty+2, so 1..4; a column
    // with none leaves the pixel alone.
    if (q.mode == BlendMode::SHADOW) {
        int count = 0;
        for (int d = -1; d <= 2; ++d)
            if (texel(s, q.transparent, tx, ty + d) != q.transparent) ++count;
        if (count == 0) return false;
        index = count;
    } else {
        index = texel(s, q.transparent, tx, ty);
        if (index == q.transparent) return false;
        index = spriteIndex(index, q.palOffset, q.palLimit, q.options, q.remapRow, remaps);
    }
    // The branches follow blendModeFor's priority, so each fragment fills the channel its mode
    // writes.
    if (q.options & kOptDarkTint) {
        out.g = clampIndex(q.codeBase);
        out.b = clampIndex(index);
    } else if (q.rounds) {
        out.g = clampIndex(q.codeBase + index);
    } else if (q.options & kOptAdd) {
        out.a = clampIndex(index);
    } else {
        out.r = clampIndex(index);
    }
    return true;
}

// SET replaces all four channels. ADD, REMAP and SHADOW touch one channel each, so the index
// beneath survives and is changed only when the pixel is resolved. SHADOW keeps the larger code.
void writeChannels(BlendMode mode, const Channels& c, uint8_t* p) {
    switch (mode) {
        case BlendMode::SET:
            p[0] = static_cast<uint8_t>(c.r);
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
            p[3] = static_cast<uint8_t>(c.a);
            break;
        case BlendMode::ADD:
            p[3] = static_cast<uint8_t>(c.a);
            break;
        case BlendMode::REMAP:
            p[1] = static_cast<uint8_t>(c.g);
            break;
        case BlendMode::SHADOW:
            p[1] = static_cast<uint8_t>(std::max<int>(p[1], c.g));
            break;
        case BlendMode::DARK_TINT:
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
            p[3] = 0;
            break;
    }
}

}  // namespace

namespace {

// The row's part of the pattern, computed once per row.
float ditherRowTerm(int rowFromBottom) {
    return std::tan(kTenPhi * (static_cast<float>(rowFromBottom) + 0.5f));
}

// The fractional part of the row term plus 107(col+0.5)/256 is tested against opacity/255; at 255
// no fragment is dropped, because the fraction stays below 1.
bool ditherDropsAt(float rowTerm, int col, int opacity) {
    const float x = static_cast<float>(col) + 0.5f;
    const float v = rowTerm + 107.0f * x / 256.0f;
    const float noise = v - std::floor(v);
    return noise > static_cast<float>(opacity) / 255.0f;
}

}  // namespace

// The same two float steps as the indexed pass, so captures drop the same native pixels.
bool ditherDrops(int col, int rowFromBottom, int opacity) {
    return ditherDropsAt(ditherRowTerm(rowFromBottom), col, opacity);
}

CodeImage renderIndexedReference(const FramePlan& plan, const RemapTables& remaps) {
    const int s = plan.scale;
    CodeImage img;
    img.w = plan.columns * s;
    img.h = plan.rows * s;
    // A pixel that no quad reaches keeps all four channels at 0.
    img.px.assign(static_cast<size_t>(img.w) * img.h * 4, 0);
    for (const FrameQuad& q : plan.quads) {
        const int px0 = std::max(0, q.x * s), px1 = std::min(img.w, (q.x + q.w) * s);
        const int py0 = std::max(0, q.y * s), py1 = std::min(img.h, (q.y + q.h) * s);
        for (int py = py0; py < py1; ++py) {
            int ty = sampleCoord(py, s, q.y, q.h, q.srcH);
            // The flip is mirrored inside the quad's source window, before srcY moves into the
            // surface.
            if (q.flip & kFlipY) ty = q.srcH - 1 - ty;
            ty += q.srcY;
            // The row is counted on native rows (py / s), so all supersampled pixels of one native
            // pixel share one dither decision.
            const float rowTerm = q.opacity < 255 ? ditherRowTerm(plan.rows - 1 - py / s) : 0.0f;
            for (int px = px0; px < px1; ++px) {
                if (q.opacity < 255 && ditherDropsAt(rowTerm, px / s, q.opacity)) continue;
                int tx = sampleCoord(px, s, q.x, q.w, q.srcW);
                if (q.flip & kFlipX) tx = q.srcW - 1 - tx;
                tx += q.srcX;
                Channels c;
                if (!shadeFragment(q, tx, ty, remaps, c)) continue;
                writeChannels(q.mode, c, &img.px[(static_cast<size_t>(py) * img.w + px) * 4]);
            }
        }
    }
    return img;
}

RgbaImage resolveReference(const CodeImage& code, const Palette& palette, const RemapTables& remaps,
                           int framebufferOptions) {
    RgbaImage out;
    out.w = code.w;
    out.h = code.h;
    out.px.resize(code.px.size());
    const bool plain = framebufferOptions & kFramebufferPlainResolve;
    for (size_t i = 0; i < code.px.size(); i += 4) {
        // R and A are read as stored. G (the code) and B (the tint) decide the remap step below.
        int idx = code.px[i];
        const int c = code.px[i + 1], tint = code.px[i + 2], add = code.px[i + 3];
        // An add count can push the index far past the palette (up to 15,555); every
        // table look-up below clamps it.
        idx += 60 * add;
        if (!plain) {
            // The code packs the table row and round count: a code of 45 gives row 7 and 2 rounds.
            const int row = c % kRemapRowCount;
            int rounds = c / kRemapRowCount;
            // A tint whose code does not carry kTintRounds replaces the index outright, and that
            // code's rounds still run.
            if (tint > 0 && rounds != kTintRounds) {
                idx = tint;
            } else if (tint >= 96) {
                idx = tint;
                rounds = 0;
            } else if (tint > 0) {
                const int behind = 1 + std::clamp(remaps.tables[4][clampIndex(idx)] - 168, 0, 7) * 2;
                idx = (tint & 240) + ((tint & 15) * 3 + behind * 2) / 5;
            }
            // Each round looks the index up again in the same row.
            for (int r = 0; r < rounds; ++r) idx = remaps.tables[row][clampIndex(idx)];
        }
        const Rgb col = palette.get(clampIndex(idx));
        out.px[i] = col.r;
        out.px[i + 1] = col.g;
        out.px[i + 2] = col.b;
        out.px[i + 3] = 255;
    }
    return out;
}

RgbaImage renderClassicReference(const DrawList& list, const Palette& palette, const RemapTables& remaps,
                                 double ext) {
    const FramePlan plan = planClassicFrame(list, ext);
    return resolveReference(renderIndexedReference(plan, remaps), palette, remaps, list.framebufferOptions());
}

Surface captureSetCommands(const DrawList& list, size_t firstCommand, int x, int y, int w, int h,
                           const RemapTables& remaps) {
    // Every pixel that no command writes keeps what this constructor sets.
    Surface out(w, h, -1);
    out.source.kind = "photo";
    const auto commands = list.commands();
    for (size_t i = firstCommand; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        // Only SET commands are replayed, so this step runs no remap rounds, tints, shadows or
        // adds.
        if (c.mode != BlendMode::SET) continue;
        const Surface& s = *c.surf;
        if (s.w <= 0 || s.h <= 0 || s.data.size() < static_cast<size_t>(s.w) * s.h) continue;
        const int transparent = (s.transparent >= 0 && s.transparent <= 255) ? s.transparent : -1;
        const int ox0 = std::max(0, c.x - x), ox1 = std::min(w, c.x + c.w - x);
        const int oy0 = std::max(0, c.y - y), oy1 = std::min(h, c.y + c.h - y);
        for (int oy = oy0; oy < oy1; ++oy) {
            const int ny = y + oy;
            // The scale is 1 and coordinates are clamped, so every texel read stays inside the
            // surface.
            int ty = std::clamp(sampleCoord(ny, 1, c.y, c.h, s.h), 0, s.h - 1);
            if (c.flip & kFlipY) ty = s.h - 1 - ty;
            for (int ox = ox0; ox < ox1; ++ox) {
                const int nx = x + ox;
                if (c.opacity < 255 && ditherDrops(nx, kNativeH - 1 - ny, c.opacity)) continue;
                int tx = std::clamp(sampleCoord(nx, 1, c.x, c.w, s.w), 0, s.w - 1);
                if (c.flip & kFlipX) tx = s.w - 1 - tx;
                int index = s.data[static_cast<size_t>(ty) * s.w + tx];
                if (index == transparent) continue;
                // The palette shift and sprite-side remap still apply, as in the indexed pass.
                index = spriteIndex(index, c.palOffset, c.palLimit, c.options, c.remapOffset, remaps);
                out.data[static_cast<size_t>(oy) * w + ox] = static_cast<uint8_t>(clampIndex(index));
            }
        }
    }
    out.touch();
    return out;
}

}  // namespace kst
