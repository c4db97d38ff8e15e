/*
 * Computes exact squared distance transforms by running a one-dimensional lower-envelope pass down
 * each column and then along each row. It builds a byte signed distance field from a coverage
 * image with two such transforms, one measuring distance to the inside and one to the outside,
 * then scales the difference of their roots around 128.
 */
#include "text/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kst {

namespace {

// One line of the transform: lower envelope of the parabolas rooted at (q, f[q]).
// Seeds are finite (kDistanceInfinity), so no infinity minus infinity appears.
void transform1d(const double* f, double* d, int n, std::vector<int>& v, std::vector<double>& z) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    v.resize(static_cast<size_t>(n));
    z.resize(static_cast<size_t>(n) + 1);
    auto meet = [&](int q, int r) {
        // Gives the x where the parabolas rooted at q and r cross. r always comes from v, which
        // holds only earlier indices, so q > r and the divisor is nonzero.
        return ((f[q] + static_cast<double>(q) * q) - (f[r] + static_cast<double>(r) * r)) / (2.0 * (q - r));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -kInf;
    z[1] = kInf;
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        // Parabola v[k] is hidden from s onward, so it is popped. k cannot drop below 0, because
        // z[0] is minus infinity and s is finite.
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

void squaredDistanceTransform(std::span<double> f, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // The scratch buffers are sized for the longer side, so both passes reuse them.
    int n = std::max(w, h);
    std::vector<double> line(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    std::vector<int> v;
    std::vector<double> z;
    for (int x = 0; x < w; ++x) {
        // Columns are strided, so each one is gathered into a contiguous buffer first. Rows are
        // transformed in place.
        for (int y = 0; y < h; ++y) line[y] = f[static_cast<size_t>(y) * w + x];
        transform1d(line.data(), out.data(), h, v, z);
        for (int y = 0; y < h; ++y) f[static_cast<size_t>(y) * w + x] = out[y];
    }
    for (int y = 0; y < h; ++y) {
        double* row = f.data() + static_cast<size_t>(y) * w;
        transform1d(row, out.data(), w, v, z);
        std::copy_n(out.begin(), w, row);
    }
}

std::vector<uint8_t> signedDistanceField(std::span<const float> coverage, int w, int h) {
    size_t n = static_cast<size_t>(w) * h;
    // toInside: zero inside, so it measures outside pixels' distance in; toOutside the reverse.
    std::vector<double> toInside(n), toOutside(n);
    for (size_t i = 0; i < n; ++i) {
        double c = std::clamp(static_cast<double>(coverage[i]), 0.0, 1.0);
        if (c >= 1) {
            toInside[i] = 0;
            toOutside[i] = kDistanceInfinity;
        } else if (c <= 0) {
            toInside[i] = kDistanceInfinity;
            toOutside[i] = 0;
        } else {
            // A partial pixel seeds a sub-pixel distance from the half-coverage edge. Coverage 0.3
            // gives d = 0.2, so toInside starts at 0.04 and toOutside at 0.
            double d = 0.5 - c;
            toInside[i] = d > 0 ? d * d : 0;
            toOutside[i] = d < 0 ? d * d : 0;
        }
    }
    squaredDistanceTransform(toInside, w, h);
    squaredDistanceTransform(toOutside, w, h);
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double d = std::sqrt(toOutside[i]) - std::sqrt(toInside[i]);
        // d is measured in atlas pixels. For d = 30 (2.5 font pixels inside): 128 + 30 / 12 * 127
        // / 2.5 = 255. For d = -30 the result is 1.
        double v = std::floor(128 + d / 12 * 127 / 2.5 + 0.5);
        out[i] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
    }
    return out;
}

}  // namespace kst
