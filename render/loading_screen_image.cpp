/*
 * Draws the loading screen into an RGBA picture held by the object, redrawing only when its inputs
 * change. draw() clears the picture to the background, then places the title, status line,
 * percentage, progress bar, tip and version label at sizes and positions scaled from one unit of
 * the window. Text goes through run(), which measures and rasterises each (string, size) pair once
 * and caches the result in runs_. text() and fill() blend that coverage and solid rectangles into
 * image_, clipping to its bounds. A final pass scales every byte by the screen's fade.
 */
#include "render/loading_screen_image.h"

#include <algorithm>
#include <cmath>

#include "text/utf8.h"

namespace kst {

namespace {

// Colours are packed as 0xRRGGBB; text() and fill() unpack them with shifts and ignore the top
// byte.
constexpr uint32_t kBackground = 0x04061A;
constexpr uint32_t kTitle = 0xF2F4FF;
constexpr uint32_t kStatus = 0xB8C4FF;
constexpr uint32_t kError = 0xFF6A5A;
constexpr uint32_t kBarTrack = 0x1A2050;
constexpr uint32_t kBar = 0x5A8CFF;
constexpr uint32_t kTip = 0x8088B0;
constexpr uint32_t kVersion = 0x505880;

}  // namespace

LoadingScreenImage::LoadingScreenImage(std::shared_ptr<TextRasteriser> rasteriser, std::string typeface)
    : rasteriser_(std::move(rasteriser)), typeface_(std::move(typeface)) {}

// Each (string, size) pair is measured and rasterised once and then served from runs_. A missing
// rasteriser, an empty typeface, a failed measure or inkless text all cache an empty run, and
// text() draws nothing for an empty run.
const LoadingScreenImage::Run& LoadingScreenImage::run(const std::string& s, int size) {
    auto key = std::pair(s, size);
    if (auto it = runs_.find(key); it != runs_.end()) return it->second;
    Run r;
    if (rasteriser_ && !typeface_.empty()) {
        const std::u32string text = utf8ToU32(s);
        if (auto m = rasteriser_->measure(typeface_, text, size, false)) {
            r.advance = m->advance;
            if (m->hasInk) {
                r.left = static_cast<int>(std::floor(m->inkLeft));
                const int top = static_cast<int>(std::floor(m->inkTop));
                // The ink box is widened outward to whole pixels. For example, inkLeft -0.3 and
                // inkRight 10.2 give left -1 and w = 11 - (-1) + 1 = 13. inkTop -12.4 gives top
                // -13, so the baseline sits 13 rows down the box.
                r.w = static_cast<int>(std::ceil(m->inkRight)) - r.left + 1;
                r.h = static_cast<int>(std::ceil(m->inkBottom)) - top + 1;
                r.baseline = -top;
                // Drawing with the pen at (-left, baseline) puts the ink box's top-left corner at
                // coverage index 0.
                r.coverage = rasteriser_->draw(typeface_, text, size, false, -r.left, r.baseline, r.w, r.h);
            }
        }
    }
    return runs_.emplace(std::move(key), std::move(r)).first->second;
}

void LoadingScreenImage::text(const std::string& s, int size, double x, double baseline, uint32_t rgb,
                              double alpha) {
    const Run& r = run(s, size);
    // An empty run has w = h = 0 and no coverage, so it passes this check and the loops draw
    // nothing. Any other mismatch between the coverage size and the box is not drawn.
    if (r.coverage.size() != static_cast<size_t>(r.w) * r.h) return;
    const int ox = static_cast<int>(std::lround(x)) + r.left;
    const int oy = static_cast<int>(std::lround(baseline)) - r.baseline;
    const double cr = (rgb >> 16) & 0xFF, cg = (rgb >> 8) & 0xFF, cb = rgb & 0xFF;
    // Both loops start and stop so that only the part of the box inside the image is touched.
    for (int y = std::max(0, -oy); y < r.h && oy + y < image_.h; ++y) {
        for (int xx = std::max(0, -ox); xx < r.w && ox + xx < image_.w; ++xx) {
            const double a = r.coverage[static_cast<size_t>(y) * r.w + xx] / 255.0 * alpha;
            if (a <= 0) continue;
            uint8_t* p = &image_.px[(static_cast<size_t>(oy + y) * image_.w + (ox + xx)) * 4];
            // Plain "over" blending with coverage times alpha as the weight. Because the
            // background is filled opaque first, p[3] stays 255 until the final fade.
            p[0] = static_cast<uint8_t>(std::lround(cr * a + p[0] * (1 - a)));
            p[1] = static_cast<uint8_t>(std::lround(cg * a + p[1] * (1 - a)));
            p[2] = static_cast<uint8_t>(std::lround(cb * a + p[2] * (1 - a)));
            p[3] = static_cast<uint8_t>(std::lround(255 * a + p[3] * (1 - a)));
        }
    }
}

void LoadingScreenImage::textCentred(const std::string& s, int size, double cx, double baseline, uint32_t rgb,
                                     double alpha) {
    // The pen starts half the advance left of cx. The advance comes from the cached run, so
    // measuring here costs nothing extra.
    text(s, size, cx - run(s, size).advance / 2, baseline, rgb, alpha);
}

void LoadingScreenImage::fill(int x, int y, int w, int h, uint32_t rgb, double alpha) {
    // The rectangle is clamped to the image, so negative or oversized rectangles are cut rather
    // than written out of bounds. A width or height of zero or less draws nothing.
    const int x0 = std::clamp(x, 0, image_.w), x1 = std::clamp(x + w, 0, image_.w);
    const int y0 = std::clamp(y, 0, image_.h), y1 = std::clamp(y + h, 0, image_.h);
    const uint8_t c[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                          static_cast<uint8_t>(rgb)};
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            uint8_t* p = &image_.px[(static_cast<size_t>(yy) * image_.w + xx) * 4];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::lround(c[k] * alpha + p[k] * (1 - alpha)));
            p[3] = static_cast<uint8_t>(std::lround(255 * alpha + p[3] * (1 - alpha)));
        }
    }
}

const RgbaImage& LoadingScreenImage::draw(const LoadingScreenView& v, const LoadingScreenTexts& t, int w,
                                          int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // Every input the picture depends on is in this key, and a difference in any one of them
    // redraws the whole picture. The first call always draws because px starts empty.
    auto now = std::tuple(w, h, t.status, t.tip, t.version, v.progress, v.tipAlpha, v.error, v.alpha);
    changed_ = image_.px.empty() || now != last_;
    if (!changed_) return image_;
    last_ = std::move(now);
    image_.w = w;
    image_.h = h;
    image_.px.assign(static_cast<size_t>(w) * h * 4, 0);
    fill(0, 0, w, h, kBackground, 1);

    // w * 10 / 16 is integer arithmetic. At 1920 x 1080 it gives min(1080, 1200) / 100 = 10.8, so
    // the title is 97 px and the bar is 972 px wide from x 474. The bar is 9 px tall at y 648, and
    // the status baseline is at 626.4.
    const double unit = std::min(h, w * 10 / 16) / 100.0;  // a hundredth of the height of a 16:10 frame
    const double cx = w / 2.0;
    textCentred(t.title, static_cast<int>(std::lround(unit * 9)), cx, h * 0.42, kTitle, 1);

    const int statusSize = static_cast<int>(std::lround(unit * 2.8));
    const int barW = static_cast<int>(std::lround(unit * 90));
    const int barH = std::max(2, static_cast<int>(std::lround(unit * 0.8)));
    const int barX = static_cast<int>(std::lround(cx - barW / 2.0));
    const int barY = static_cast<int>(std::lround(h * 0.6));
    const double statusBase = barY - unit * 2;
    if (v.error) {
        // The error's own message, in its own colour, where the bar was.
        textCentred(t.status, statusSize, cx, statusBase, kError, 1);
    } else {
        text(t.status, statusSize, barX, statusBase, kStatus, 1);
        const std::string percent = std::to_string(v.percent) + "%";
        // The percentage is right-aligned to the bar's end by subtracting its own advance.
        text(percent, statusSize, barX + barW - run(percent, statusSize).advance, statusBase, kStatus, 1);
        fill(barX, barY, barW, barH, kBarTrack, 1);
        // The filled part is barW times progress wide, drawn over the full-width track. Any
        // overshoot is clipped to the image by fill().
        fill(barX, barY, static_cast<int>(std::lround(barW * v.progress)), barH, kBar, 1);
    }
    if (!t.tip.empty() && v.tipAlpha > 0) {
        textCentred(t.tip, static_cast<int>(std::lround(unit * 2.4)), cx, h * 0.86, kTip, v.tipAlpha);
    }
    const int versionSize = static_cast<int>(std::lround(unit * 2));
    text(t.version, versionSize, w - unit * 3 - run(t.version, versionSize).advance, h - unit * 3, kVersion,
         1);

    // Premultiplied by the screen's own fade.
    if (v.alpha < 1) {
        // Scaling all four channels, alpha included, by the fade keeps the picture premultiplied.
        // For example, a = 0.5 turns an opaque 255 into 128.
        const double a = std::clamp(v.alpha, 0.0, 1.0);
        for (uint8_t& c : image_.px) c = static_cast<uint8_t>(std::lround(c * a));
    }
    return image_;
}

}  // namespace kst
