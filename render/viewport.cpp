/*
 * Fits the 320 x 200 frame, whose pixels are 5/6 as wide as tall, into a window and centres it.
 * Extra columns are allowed on each side when widening is on. For example, 1920 x 1080 gives sy
 * 5.4, sx 4.5 and ext 53.33, filling the window exactly. At 800 x 1080 the width limits the scale:
 * sx 2.5, sy 3, a 800 x 600 frame at y 240.
 */
#include "render/viewport.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace kst {

Viewport viewport(int windowW, int windowH, bool allowWiden) {
    // A window minimised to nothing still gets a usable geometry.
    const double W = std::max(1, windowW), H = std::max(1, windowH);
    Viewport v;
    v.sy = H / kNativeH;
    v.sx = v.sy * 5.0 / 6.0;
    // When the window is too narrow for the height-driven scale, the width sets the scale instead,
    // keeping the 5:6 ratio.
    if (kNativeW * v.sx > W) {
        v.sx = W / kNativeW;
        v.sy = v.sx * 6.0 / 5.0;
    }
    v.ext = allowWiden ? std::clamp((W / v.sx - kNativeW) / 2.0, 0.0, double(kMaxWideColumns)) : 0.0;
    v.w = static_cast<int>(num::roundHalfUp((kNativeW + 2 * v.ext) * v.sx));
    v.h = static_cast<int>(num::roundHalfUp(kNativeH * v.sy));
    v.x = static_cast<int>(std::floor((W - v.w) / 2));
    v.y = static_cast<int>(std::floor((H - v.h) / 2));
    return v;
}

NativePoint canvasToNative(const Viewport& v, double px, double py) {
    // Native x 0 is the left edge of the 320 columns, so points over the left widened side come
    // out negative.
    return {(px - v.x) / v.sx - v.ext, (py - v.y) / v.sy};
}

}  // namespace kst
