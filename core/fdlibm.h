#pragma once
// The project's own port of fdlibm's sine, cosine, arc tangent, arc cosine
// and power. Anything that decides a fight or shapes generated
// sprites goes through these instead of the C library, whose results differ between platforms in the last
// bit. Built with -ffp-contract=off, they give the same bits everywhere.
#include <cstdint>

namespace kst::fdlibm {

double sin(double x);
double cos(double x);
double atan(double x);
double atan2(double y, double x);
double acos(double x);
double pow(double x, double y);

// x * 2^n with a single rounding, as fdlibm's scalbn.
double scalbn(double x, int n);

// Reduces x to y[0] + y[1] in [-pi/4, pi/4] and returns the quadrant count n
// with x = n * pi/2 + y. Exposed for tests of the large-argument path.
int32_t remPio2(double x, double y[2]);

}  // namespace kst::fdlibm
