/*
 * Pixel operations on an 8-bit indexed image stored row by row, with pixel (x, y) at data[y * w +
 * x]. Each surface takes a fresh id from one process-wide atomic counter. Each drawing method
 * except setPixel bumps version once it ends, even when nothing was drawn; setPixel bumps it only
 * when the pixel lies on the surface. Writes outside the surface are skipped, except in line,
 * which clamps each point onto the edge.
 */
#include "core/surface.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace kst {

uint64_t Surface::nextId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

Surface::Surface(int w_, int h_, int transparent_)
    : id(nextId()),
      w(std::max(0, w_)),
      h(std::max(0, h_)),
      renderW(w),
      renderH(h),
      transparent(transparent_),
      data(static_cast<size_t>(w) * h, 0) {}

Surface::Surface(int w_, int h_, const std::vector<uint8_t>& d, int transparent_)
    : Surface(w_, h_, transparent_) {
    std::copy_n(d.begin(), std::min(d.size(), data.size()), data.begin());
}

// The clone gets a new id and starts at version 0, so a cache keyed by id treats it apart from the
// original.
std::unique_ptr<Surface> Surface::clone() const {
    auto s = std::make_unique<Surface>(w, h, data, transparent);
    s->renderW = renderW;
    s->renderH = renderH;
    s->source = source;
    return s;
}

void Surface::setPixel(int x, int y, uint8_t v) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[static_cast<size_t>(y) * w + x] = v;
    ++version;
}

void Surface::clear(uint8_t v) {
    std::fill(data.begin(), data.end(), v);
    ++version;
}

void Surface::fillRect(int x, int y, int rw, int rh, uint8_t v) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(w, x + rw), y1 = std::min(h, y + rh);
    for (int yy = y0; yy < y1; ++yy)
        std::fill_n(data.begin() + static_cast<size_t>(yy) * w + x0, std::max(0, x1 - x0), v);
    ++version;
}

void Surface::line(int x0, int y0, int x1, int y1, uint8_t v) {
    if (w == 0 || h == 0) return;
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Integer Bresenham with dy kept negative: from (0,0) to (3,1), dx 3, dy -1, err 2, it plots
    // (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        // A line running off the surface paints along its border instead of stopping.
        int px = std::clamp(x0, 0, w - 1), py = std::clamp(y0, 0, h - 1);
        data[static_cast<size_t>(py) * w + px] = v;
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    ++version;
}

void Surface::rect(int x, int y, int rw, int rh, uint8_t v) {
    rectBevel(x, y, rw, rh, v, v, v, v);
}

void Surface::rectBevel(int x, int y, int rw, int rh, uint8_t top, uint8_t bottom, uint8_t right,
                        uint8_t left) {
    // The right and left edges are drawn after the top and bottom, so their colours win at the
    // four corners.
    int x1 = x + rw - 1, y1 = y + rh - 1;
    line(x, y, x1, y, top);
    line(x, y1, x1, y1, bottom);
    line(x1, y, x1, y1, right);
    line(x, y, x, y1, left);
}

void Surface::blit(const Surface& src, int sx, int sy, int sw, int sh, int dx, int dy, bool mirror) {
    for (int yy = 0; yy < sh; ++yy) {
        int syy = sy + yy, dyy = dy + yy;
        if (syy < 0 || syy >= src.h || dyy < 0 || dyy >= h) continue;
        for (int xx = 0; xx < sw; ++xx) {
            int sxx = mirror ? sx + sw - 1 - xx : sx + xx;
            int dxx = dx + xx;
            // Every source pixel is copied, the transparent index included.
            if (sxx < 0 || sxx >= src.w || dxx < 0 || dxx >= w) continue;
            data[static_cast<size_t>(dyy) * w + dxx] = src.data[static_cast<size_t>(syy) * src.w + sxx];
        }
    }
    ++version;
}

void Surface::flattenToMask(uint8_t v) {
    for (auto& p : data)
        if (p != transparent) p = v;
    ++version;
}

void Surface::convertHarToGrayscale(int k) {
    for (auto& p : data)
        if (p != transparent && p < 96) p = static_cast<uint8_t>(208 + (p % 16) * k / 15);
    ++version;
}

void Surface::compressIndexBlocks(int from, int to, int n, int k) {
    if (n <= 0) return;
    for (auto& p : data) {
        int v = p;
        if (v < from || v > to) continue;
        // t is the pixel's place in its block; the first k places fall to the block start and the
        // rest move down by k: with from 0, n 16 and k 3, index 21 becomes 18 and index 18 becomes
        // 16.
        int t = (v - from) % n;
        p = static_cast<uint8_t>(v - t + std::max(0, t - k));
    }
    ++version;
}

void Surface::compressRemap(int from, int to, int base, int k) {
    for (auto& p : data) {
        int v = p;
        if (v < from || v > to) continue;
        int t = v - from;
        if (t - k < from) p = static_cast<uint8_t>(base - std::abs(t - k));
    }
    ++version;
}

void Surface::multiplyDecal(const Surface& decal) {
    int cw = std::min(w, decal.w), ch = std::min(h, decal.h);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            uint8_t& p = data[static_cast<size_t>(y) * w + x];
            int d = decal.data[static_cast<size_t>(y) * decal.w + x];
            if (p == 0 || d == 0) continue;
            // Pixel 0x28 (shade 8) under decal 24 becomes 0x2C, since 8 * 24 >> 4 is 12; a zero on
            // either side leaves the pixel as it is.
            p = static_cast<uint8_t>((p & 0xF0) | std::min(15, ((p & 15) * d) >> 4));
        }
    }
    ++version;
}

}  // namespace kst
