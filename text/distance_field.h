#pragma once
// Exact squared Euclidean distance transforms (the separable lower-envelope
// algorithm of Felzenszwalb and Huttenlocher) and the signed distance field of a
// coverage image, as the glyph atlas stores it.
#include <cstdint>
#include <span>
#include <vector>

namespace kst {

inline constexpr double kDistanceInfinity = 1e20;

// In place: f[p] becomes min over q of ((p - q)^2 + f[q]), over the rows then the columns.
void squaredDistanceTransform(std::span<double> f, int w, int h);

// Coverage 0..1 per pixel to bytes: 128 on the edge, larger inside the shape, by
// 128 + (distance to the outside - distance to the inside) / 12 * 127 / 2.5
// (12 atlas pixels a font pixel, 2.5 font pixels of spread), rounded and clamped.
std::vector<uint8_t> signedDistanceField(std::span<const float> coverage, int w, int h);

}  // namespace kst
