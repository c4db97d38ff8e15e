#pragma once
// Procedural painting for the content kit: an RGB canvas with an alpha channel,
// gradients, shapes, soft lights and value noise. Only +, -, *, / and sqrt on
// doubles (and the project's own sine), so the kit comes out byte-identical on
// every build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kst::kit {

struct Color {
    double r = 0, g = 0, b = 0;
};

Color mix(Color a, Color b, double t);
Color scale(Color c, double k);
constexpr Color rgb(int r, int g, int b) {
    return {double(r), double(g), double(b)};
}

struct Point {
    double x = 0, y = 0;
};

// A gradient stop: position t (0..1) and its colour.
struct Stop {
    double t;
    Color c;
};
Color gradientAt(const std::vector<Stop>& stops, double t);

class Canvas {
  public:
    Canvas(int w, int h);  // opaque black
    int w, h;

    Color get(int x, int y) const { return px_[idx(x, y)]; }
    double alpha(int x, int y) const { return alpha_[idx(x, y)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    // Paints c over the pixel with coverage a (0..1); the pixel becomes opaque by a.
    void blend(int x, int y, Color c, double a = 1);
    // Adds light: c times k, clamped at 255 per channel.
    void add(int x, int y, Color c, double k);
    // Multiplies the pixel by k (0..1 darkens).
    void shade(int x, int y, double k);
    void clearTransparent();

    // Rows y0..y1 (inclusive) follow the gradient from top to bottom.
    void vgradient(int y0, int y1, const std::vector<Stop>& stops);
    void fillRect(double x0, double y0, double x1, double y1, Color c, double a = 1);
    // Even-odd fill at pixel centres.
    void fillPolygon(const std::vector<Point>& pts, Color c, double a = 1);
    void fillDisc(double cx, double cy, double r, Color c, double a = 1);
    void fillEllipse(double cx, double cy, double rx, double ry, Color c, double a = 1);
    // Additive light falling off to nothing at radius r (squared falloff).
    void glow(double cx, double cy, double r, Color c, double k);
    // Glow stretched into an ellipse.
    void glowEllipse(double cx, double cy, double rx, double ry, Color c, double k);
    void line(double x0, double y0, double x1, double y1, Color c, double a = 1, double width = 1);

  private:
    size_t idx(int x, int y) const { return static_cast<size_t>(y) * w + x; }
    std::vector<Color> px_;
    std::vector<double> alpha_;
};

// Value noise in 0..1, smooth between integer lattice points; deterministic per seed.
double valueNoise(double x, double y, uint32_t seed);
// Sum of octaves of value noise, normalised to 0..1.
double fbm(double x, double y, uint32_t seed, int octaves);
// A hash of three integers to 0..1 for scattering details.
double hash01(int32_t a, int32_t b, uint32_t seed);

// Small deterministic generator for placing details (the same LCG as the game's).
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : s_(seed) {}
    uint32_t next() { return s_ = s_ * 1664525u + 1013904223u; }
    // 0..n-1
    int below(int n) { return n <= 0 ? 0 : static_cast<int>((next() >> 8) % static_cast<uint32_t>(n)); }
    double unit() { return static_cast<double>(next() >> 8) / 16777216.0; }
    double range(double a, double b) { return a + (b - a) * unit(); }

  private:
    uint32_t s_;
};

}  // namespace kst::kit
