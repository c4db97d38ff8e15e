/*
 * Turns a frame's draw list into the quads of the classic renderer. The frame is widened by n
 * columns each side when a wide style is set, and the widened background may be put in place of
 * the full-screen background. Each remaining command is checked against the surface data, extent,
 * atlas and frame limits before becoming a quad. The plan's scale is the largest supersample of
 * any kept surface.
 */
#include "render/frame_plan.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "core/numbers.h"
#include "render/viewport.h"

namespace kst {

// The stored width over the render width: 128 pixels rendered at 32 gives 4, capped at
// kMaxSupersample.
int hiresScale(const Surface& s) {
    if (s.renderW <= 0 || s.w <= s.renderW) return 1;
    return std::clamp(s.w / s.renderW, 1, kMaxSupersample);
}

// The same bordered-size test AtlasPacker::place uses for TOO_LARGE.
bool fitsAtlas(const Surface& s) {
    return s.w + 2 * kAtlasBorder <= kAtlasSize && s.h + 2 * kAtlasBorder <= kAtlasSize;
}

namespace {

bool isBackgroundCommand(const DrawCommand& c) {
    return c.surf->source.kind == "background" && c.x == 0 && c.y == 0 && c.w == kNativeW && c.h == kNativeH;
}

FrameQuad quadOf(const DrawCommand& c, int n) {
    FrameQuad q;
    q.surf = c.surf;
    q.x = c.x + n;
    q.y = c.y;
    q.w = c.w;
    q.h = c.h;
    q.srcW = c.surf->w;
    q.srcH = c.surf->h;
    q.transparent = (c.surf->transparent >= 0 && c.surf->transparent <= 255) ? c.surf->transparent : -1;
    // Values beyond these limits give the same pixels as the limits: indices are 0..255
    // and every code, index and table row is clamped where it is used.
    q.remapRow = std::clamp(c.remapOffset, 0, 18);
    // A dark tint's code always carries kTintRounds (12) rounds; the 64-bit sum keeps large
    // offsets or rounds from overflowing before the clamp. Offset 3 with 2 rounds gives 41, which
    // the resolve reads as row 3 and 2 rounds.
    const int64_t base = (c.options & kOptDarkTint) ? int64_t{c.remapOffset} + 12 * 19
                                                    : int64_t{c.remapOffset} + int64_t{c.remapRounds} * 19;
    q.codeBase = static_cast<int>(std::clamp<int64_t>(base, -256, 256));
    q.rounds = c.remapRounds > 0;
    q.palOffset = std::clamp(c.palOffset, -512, 512);
    q.palLimit = std::clamp(c.palLimit, -1, 256);
    q.opacity = std::clamp(c.opacity, -1, 255);
    q.flip = c.flip;
    q.options = c.options;
    q.mode = c.mode;
    return q;
}

}  // namespace

FramePlan planClassicFrame(const DrawList& list, double ext) {
    FramePlan plan;
    // ext 10.5 gives n = 11 and 22 extra columns; without a wide style the frame stays native
    // width.
    plan.n = list.wideStyle() != 0 ? static_cast<int>(num::roundHalfUp(std::clamp(ext, 0.0, 128.0))) : 0;
    plan.columns = kNativeW + 2 * plan.n;
    const auto commands = list.commands();

    // The widened background stands in for the plain one, under everything else.
    const DrawCommand* replaced = nullptr;
    const Surface* wide = list.wideBackground();
    // The wide surface has to hold kMaxWideColumns spare columns on each side.
    if (plan.n > 0 && wide && wide->w >= kNativeW + 2 * kMaxWideColumns && wide->h >= kNativeH &&
        fitsAtlas(*wide)) {
        for (const auto& c : commands)
            if (isBackgroundCommand(c)) {
                replaced = &c;
                break;
            }
    }
    if (replaced) {
        FrameQuad q;
        q.surf = wide;
        q.w = plan.columns;
        q.h = kNativeH;
        // Starts the window n columns left of the native area, so it is centred in the wide
        // surface.
        q.srcX = kMaxWideColumns - plan.n;
        q.srcW = plan.columns;
        q.srcH = kNativeH;
        // Pushed first, so every other quad draws over it.
        plan.quads.push_back(q);
    }

    for (const auto& c : commands) {
        if (&c == replaced) continue;
        const Surface& s = *c.surf;
        if (s.w <= 0 || s.h <= 0 || s.data.size() < static_cast<size_t>(s.w) * s.h) continue;
        if (c.w > kMaxQuadExtent || c.h > kMaxQuadExtent || std::abs(c.x) > kMaxQuadExtent ||
            std::abs(c.y) > kMaxQuadExtent)
            continue;
        if (!fitsAtlas(s)) {
            ++plan.tooLarge;
            continue;
        }
        FrameQuad q = quadOf(c, plan.n);
        // Nothing of it lands in the frame.
        if (q.x >= plan.columns || q.y >= plan.rows || q.x + q.w <= 0 || q.y + q.h <= 0) continue;
        if (static_cast<int>(plan.quads.size()) >= kMaxQuads) {
            ++plan.overLimit;
            continue;
        }
        plan.quads.push_back(q);
        // The wide background does not raise the scale.
        plan.scale = std::max(plan.scale, hiresScale(s));
    }
    return plan;
}

}  // namespace kst
