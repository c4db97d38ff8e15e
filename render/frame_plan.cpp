#include "render/frame_plan.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "core/numbers.h"
#include "render/viewport.h"

namespace kst {

int hiresScale(const Surface& s) {
    if (s.renderW <= 0 || s.w <= s.renderW) return 1;
    return std::clamp(s.w / s.renderW, 1, kMaxSupersample);
}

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
    q.remapOffset = c.remapOffset;
    q.remapRounds = c.remapRounds;
    q.palOffset = c.palOffset;
    q.palLimit = c.palLimit;
    q.opacity = c.opacity;
    q.flip = c.flip;
    q.options = c.options;
    q.mode = c.mode;
    return q;
}

}  // namespace

FramePlan planClassicFrame(const DrawList& list, double ext) {
    FramePlan plan;
    plan.n = list.wideStyle() != 0 ? static_cast<int>(num::roundHalfUp(std::clamp(ext, 0.0, 128.0))) : 0;
    plan.columns = kNativeW + 2 * plan.n;
    const auto commands = list.commands();

    // The widened background stands in for the plain one, under everything else.
    const DrawCommand* replaced = nullptr;
    const Surface* wide = list.wideBackground();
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
        q.srcX = kMaxWideColumns - plan.n;
        q.srcW = plan.columns;
        q.srcH = kNativeH;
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
        plan.scale = std::max(plan.scale, hiresScale(s));
    }
    return plan;
}

}  // namespace kst
