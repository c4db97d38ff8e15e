// A port of fdlibm 5.3 (sin, cos, atan, atan2, acos, pow and the argument
// reduction behind sin and cos). The operations and their order follow the
// original line for line: any reordering would change results in the last bit.
#include "core/fdlibm.h"

#include <cmath>
#include <cstring>

namespace kst::fdlibm {

namespace {

// Word access to doubles, as fdlibm's __HI and __LO.
inline int32_t hi(double x) {
    uint64_t u;
    std::memcpy(&u, &x, 8);
    return static_cast<int32_t>(static_cast<uint32_t>(u >> 32));
}
inline uint32_t lo(double x) {
    uint64_t u;
    std::memcpy(&u, &x, 8);
    return static_cast<uint32_t>(u);
}
inline double fromWords(uint32_t h, uint32_t l) {
    uint64_t u = (static_cast<uint64_t>(h) << 32) | l;
    double x;
    std::memcpy(&x, &u, 8);
    return x;
}
inline double withHi(double x, int32_t h) {
    return fromWords(static_cast<uint32_t>(h), lo(x));
}
inline double withLo(double x, uint32_t l) {
    return fromWords(static_cast<uint32_t>(hi(x)), l);
}

constexpr double kOne = 1.0;
constexpr double kHalf = 0.5;
constexpr double kZero = 0.0;
constexpr double kTwo24 = 1.67772160000000000000e+07;   // 0x41700000 00000000
constexpr double kTwon24 = 5.96046447753906250000e-08;  // 0x3E700000 00000000
constexpr double kTwo54 = 1.80143985094819840000e+16;   // 0x43500000 00000000
constexpr double kTwom54 = 5.55111512312578270212e-17;  // 0x3C900000 00000000
constexpr double kHuge = 1.0e300;
constexpr double kTiny = 1.0e-300;

// ---- __kernel_sin / __kernel_cos: |x| <= pi/4, y the tail of x ----

constexpr double S1 = -1.66666666666666324348e-01;  // 0xBFC55555 55555549
constexpr double S2 = 8.33333333332248946124e-03;   // 0x3F811111 1110F8A6
constexpr double S3 = -1.98412698298579493134e-04;  // 0xBF2A01A0 19C161D5
constexpr double S4 = 2.75573137070700676789e-06;   // 0x3EC71DE3 57B1FE7D
constexpr double S5 = -2.50507602534068634195e-08;  // 0xBE5AE5E6 8A2B9CEB
constexpr double S6 = 1.58969099521155010221e-10;   // 0x3DE5D93A 5ACFD57C

double kernelSin(double x, double y, int iy) {
    int32_t ix = hi(x) & 0x7fffffff;
    if (ix < 0x3e400000) {  // |x| < 2^-27
        if (static_cast<int32_t>(x) == 0) return x;
    }
    double z = x * x;
    double v = z * x;
    double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    if (iy == 0) return x + v * (S1 + z * r);
    return x - ((z * (kHalf * y - v * r) - y) - v * S1);
}

constexpr double C1 = 4.16666666666666019037e-02;   // 0x3FA55555 5555554C
constexpr double C2 = -1.38888888888741095749e-03;  // 0xBF56C16C 16C15177
constexpr double C3 = 2.48015872894767294178e-05;   // 0x3EFA01A0 19CB1590
constexpr double C4 = -2.75573143513906633035e-07;  // 0xBE927E4F 809C52AD
constexpr double C5 = 2.08757232129817482790e-09;   // 0x3E21EE9E BDB4B1C4
constexpr double C6 = -1.13596475577881948265e-11;  // 0xBDA8FAE9 BE8838D4

double kernelCos(double x, double y) {
    int32_t ix = hi(x) & 0x7fffffff;
    if (ix < 0x3e400000) {  // |x| < 2^-27
        if (static_cast<int32_t>(x) == 0) return kOne;
    }
    double z = x * x;
    double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    if (ix < 0x3FD33333) return kOne - (0.5 * z - (z * r - x * y));  // |x| < 0.3
    double qx;
    if (ix > 0x3fe90000) {  // |x| > 0.78125
        qx = 0.28125;
    } else {
        qx = fromWords(static_cast<uint32_t>(ix - 0x00200000), 0);  // x/4
    }
    double hz = 0.5 * z - qx;
    double a = kOne - qx;
    return a - (hz - (z * r - x * y));
}

// ---- __kernel_rem_pio2: reduction of large arguments against 2/pi ----

// 2/pi in 24-bit chunks.
constexpr int32_t kTwoOverPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163, 0xABDEBB,
    0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5,
    0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B, 0xBDF928, 0x3B1FF8,
    0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF, 0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D,
    0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292, 0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B,
    0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3, 0x91615E, 0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880,
    0x4D7327, 0x310606, 0x1556CA, 0x73A8C9, 0x60E27B, 0xC08C6B,
};

constexpr int kInitJk[] = {2, 3, 4, 6};

// pi/2 in 24-bit chunks.
constexpr double kPio2Chunks[] = {
    1.57079625129699707031e+00,  // 0x3FF921FB 40000000
    7.54978941586159635335e-08,  // 0x3E74442D 00000000
    5.39030252995776476554e-15,  // 0x3CF84698 80000000
    3.28200341580791294123e-22,  // 0x3B78CC51 60000000
    1.27065575308067607349e-29,  // 0x39F01B83 80000000
    1.22933308981111328932e-36,  // 0x387A2520 40000000
    2.73370053816464559624e-44,  // 0x36E38222 80000000
    2.16741683877804819444e-51,  // 0x3569F31D 00000000
};

// x[0..nx-1]: the argument in 24-bit pieces scaled by 2^-e0; prec 2 (53 bits
// into y[0] + y[1]) is the only precision the callers here use.
int32_t kernelRemPio2(const double* x, double* y, int32_t e0, int32_t nx, int prec) {
    int32_t jz, jx, jv, jp, jk, carry, n, iq[20], i, j, k, m, q0, ih;
    double z, fw, f[20], fq[20], q[20];

    jk = kInitJk[prec];
    jp = jk;

    jx = nx - 1;
    jv = (e0 - 3) / 24;
    if (jv < 0) jv = 0;
    q0 = e0 - 24 * (jv + 1);

    j = jv - jx;
    m = jx + jk;
    for (i = 0; i <= m; i++, j++) f[i] = (j < 0) ? kZero : static_cast<double>(kTwoOverPi[j]);

    for (i = 0; i <= jk; i++) {
        for (j = 0, fw = 0.0; j <= jx; j++) fw += x[j] * f[jx + i - j];
        q[i] = fw;
    }

    jz = jk;
    for (;;) {
        // Distill q[] into iq[] in reverse.
        for (i = 0, j = jz, z = q[jz]; j > 0; i++, j--) {
            fw = static_cast<double>(static_cast<int32_t>(kTwon24 * z));
            iq[i] = static_cast<int32_t>(z - kTwo24 * fw);
            z = q[j - 1] + fw;
        }

        z = scalbn(z, q0);
        z -= 8.0 * std::floor(z * 0.125);  // drop integers >= 8
        n = static_cast<int32_t>(z);
        z -= static_cast<double>(n);
        ih = 0;
        if (q0 > 0) {  // iq[jz-1] holds the low bits of n
            i = (iq[jz - 1] >> (24 - q0));
            n += i;
            iq[jz - 1] -= i << (24 - q0);
            ih = iq[jz - 1] >> (23 - q0);
        } else if (q0 == 0) {
            ih = iq[jz - 1] >> 23;
        } else if (z >= 0.5) {
            ih = 2;
        }

        if (ih > 0) {  // fraction > 0.5: take 1 - fraction
            n += 1;
            carry = 0;
            for (i = 0; i < jz; i++) {
                j = iq[i];
                if (carry == 0) {
                    if (j != 0) {
                        carry = 1;
                        iq[i] = 0x1000000 - j;
                    }
                } else {
                    iq[i] = 0xffffff - j;
                }
            }
            if (q0 > 0) {
                switch (q0) {
                    case 1:
                        iq[jz - 1] &= 0x7fffff;
                        break;
                    case 2:
                        iq[jz - 1] &= 0x3fffff;
                        break;
                }
            }
            if (ih == 2) {
                z = kOne - z;
                if (carry != 0) z -= scalbn(kOne, q0);
            }
        }

        // Cancellation ate every bit: take more terms of 2/pi and start over.
        if (z == kZero) {
            j = 0;
            for (i = jz - 1; i >= jk; i--) j |= iq[i];
            if (j == 0) {
                for (k = 1; iq[jk - k] == 0; k++) {
                }
                for (i = jz + 1; i <= jz + k; i++) {
                    f[jx + i] = static_cast<double>(kTwoOverPi[jv + i]);
                    for (j = 0, fw = 0.0; j <= jx; j++) fw += x[j] * f[jx + i - j];
                    q[i] = fw;
                }
                jz += k;
                continue;
            }
        }
        break;
    }

    // Chop off zero terms, or split z into 24-bit pieces.
    if (z == 0.0) {
        jz -= 1;
        q0 -= 24;
        while (iq[jz] == 0) {
            jz--;
            q0 -= 24;
        }
    } else {
        z = scalbn(z, -q0);
        if (z >= kTwo24) {
            fw = static_cast<double>(static_cast<int32_t>(kTwon24 * z));
            iq[jz] = static_cast<int32_t>(z - kTwo24 * fw);
            jz += 1;
            q0 += 24;
            iq[jz] = static_cast<int32_t>(fw);
        } else {
            iq[jz] = static_cast<int32_t>(z);
        }
    }

    fw = scalbn(kOne, q0);
    for (i = jz; i >= 0; i--) {
        q[i] = fw * static_cast<double>(iq[i]);
        fw *= kTwon24;
    }

    for (i = jz; i >= 0; i--) {
        for (fw = 0.0, k = 0; k <= jp && k <= jz - i; k++) fw += kPio2Chunks[k] * q[i + k];
        fq[jz - i] = fw;
    }

    // prec 2: the result as y[0] + y[1].
    fw = 0.0;
    for (i = jz; i >= 0; i--) fw += fq[i];
    y[0] = (ih == 0) ? fw : -fw;
    fw = fq[0] - fw;
    for (i = 1; i <= jz; i++) fw += fq[i];
    y[1] = (ih == 0) ? fw : -fw;
    return n & 7;
}

// ---- __ieee754_rem_pio2 ----

// High words of n * pi/2 for n = 1..32: a cheap test for cancellation.
constexpr int32_t kNpio2Hw[] = {
    0x3FF921FB, 0x400921FB, 0x4012D97C, 0x401921FB, 0x401F6A7A, 0x4022D97C, 0x4025FDBB, 0x402921FB,
    0x402C463A, 0x402F6A7A, 0x4031475C, 0x4032D97C, 0x40346B9C, 0x4035FDBB, 0x40378FDB, 0x403921FB,
    0x403AB41B, 0x403C463A, 0x403DD85A, 0x403F6A7A, 0x40407E4C, 0x4041475C, 0x4042106C, 0x4042D97C,
    0x4043A28C, 0x40446B9C, 0x404534AC, 0x4045FDBB, 0x4046C6CB, 0x40478FDB, 0x404858EB, 0x404921FB,
};

constexpr double kInvPio2 = 6.36619772367581382433e-01;  // 0x3FE45F30 6DC9C883
constexpr double kPio2_1 = 1.57079632673412561417e+00;   // 0x3FF921FB 54400000, first 33 bits
constexpr double kPio2_1t = 6.07710050650619224932e-11;  // 0x3DD0B461 1A626331, pi/2 - pio2_1
constexpr double kPio2_2 = 6.07710050630396597660e-11;   // 0x3DD0B461 1A600000, next 33 bits
constexpr double kPio2_2t = 2.02226624879595063154e-21;  // 0x3BA3198A 2E037073
constexpr double kPio2_3 = 2.02226624871116645580e-21;   // 0x3BA3198A 2E000000, next 33 bits
constexpr double kPio2_3t = 8.47842766036889956997e-32;  // 0x397B839A 252049C1

}  // namespace

double scalbn(double x, int n) {
    int32_t hx = hi(x);
    uint32_t lx = lo(x);
    int32_t k = (hx & 0x7ff00000) >> 20;
    if (k == 0) {  // 0 or subnormal
        if ((lx | static_cast<uint32_t>(hx & 0x7fffffff)) == 0) return x;
        x *= kTwo54;
        hx = hi(x);
        k = ((hx & 0x7ff00000) >> 20) - 54;
        if (n < -50000) return kTiny * x;
    }
    if (k == 0x7ff) return x + x;  // NaN or Inf
    k = k + n;
    if (k > 0x7fe) return kHuge * std::copysign(kHuge, x);
    if (k > 0) return withHi(x, (hx & static_cast<int32_t>(0x800fffff)) | (k << 20));
    if (k <= -54) {
        if (n > 50000) return kHuge * std::copysign(kHuge, x);
        return kTiny * std::copysign(kTiny, x);
    }
    k += 54;  // subnormal result
    x = withHi(x, (hx & static_cast<int32_t>(0x800fffff)) | (k << 20));
    return x * kTwom54;
}

int32_t remPio2(double x, double y[2]) {
    double z, w, t, r, fn;
    double tx[3];
    int32_t e0, i, j, nx, n, ix, hx;

    hx = hi(x);
    ix = hx & 0x7fffffff;
    if (ix <= 0x3fe921fb) {  // |x| <= pi/4: nothing to do
        y[0] = x;
        y[1] = 0;
        return 0;
    }
    if (ix < 0x4002d97c) {  // |x| < 3pi/4: n = +-1
        if (hx > 0) {
            z = x - kPio2_1;
            if (ix != 0x3ff921fb) {
                y[0] = z - kPio2_1t;
                y[1] = (z - y[0]) - kPio2_1t;
            } else {  // near pi/2: 33+33+53 bits of pi
                z -= kPio2_2;
                y[0] = z - kPio2_2t;
                y[1] = (z - y[0]) - kPio2_2t;
            }
            return 1;
        }
        z = x + kPio2_1;
        if (ix != 0x3ff921fb) {
            y[0] = z + kPio2_1t;
            y[1] = (z - y[0]) + kPio2_1t;
        } else {
            z += kPio2_2;
            y[0] = z + kPio2_2t;
            y[1] = (z - y[0]) + kPio2_2t;
        }
        return -1;
    }
    if (ix <= 0x413921fb) {  // |x| <= 2^19 * pi/2: medium size
        t = std::fabs(x);
        n = static_cast<int32_t>(t * kInvPio2 + kHalf);
        fn = static_cast<double>(n);
        r = t - fn * kPio2_1;
        w = fn * kPio2_1t;  // first round, good to 85 bits
        if (n < 32 && ix != kNpio2Hw[n - 1]) {
            y[0] = r - w;  // no cancellation possible
        } else {
            j = ix >> 20;
            y[0] = r - w;
            i = j - ((hi(y[0]) >> 20) & 0x7ff);
            if (i > 16) {  // second round, good to 118 bits
                t = r;
                w = fn * kPio2_2;
                r = t - w;
                w = fn * kPio2_2t - ((t - r) - w);
                y[0] = r - w;
                i = j - ((hi(y[0]) >> 20) & 0x7ff);
                if (i > 49) {  // third round, 151 bits
                    t = r;
                    w = fn * kPio2_3;
                    r = t - w;
                    w = fn * kPio2_3t - ((t - r) - w);
                    y[0] = r - w;
                }
            }
        }
        y[1] = (r - y[0]) - w;
        if (hx < 0) {
            y[0] = -y[0];
            y[1] = -y[1];
            return -n;
        }
        return n;
    }
    if (ix >= 0x7ff00000) {  // Inf or NaN
        y[0] = y[1] = x - x;
        return 0;
    }
    // Large arguments: z = scalbn(|x|, ilogb(x) - 23), cut into 24-bit pieces.
    e0 = (ix >> 20) - 1046;
    z = fromWords(static_cast<uint32_t>(ix - (e0 << 20)), lo(x));
    for (i = 0; i < 2; i++) {
        tx[i] = static_cast<double>(static_cast<int32_t>(z));
        z = (z - tx[i]) * kTwo24;
    }
    tx[2] = z;
    nx = 3;
    while (tx[nx - 1] == kZero) nx--;
    n = kernelRemPio2(tx, y, e0, nx, 2);
    if (hx < 0) {
        y[0] = -y[0];
        y[1] = -y[1];
        return -n;
    }
    return n;
}

double sin(double x) {
    double y[2];
    double z = 0.0;
    int32_t ix = hi(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb) return kernelSin(x, z, 0);
    if (ix >= 0x7ff00000) return x - x;  // Inf or NaN
    int32_t n = remPio2(x, y);
    switch (n & 3) {
        case 0:
            return kernelSin(y[0], y[1], 1);
        case 1:
            return kernelCos(y[0], y[1]);
        case 2:
            return -kernelSin(y[0], y[1], 1);
        default:
            return -kernelCos(y[0], y[1]);
    }
}

double cos(double x) {
    double y[2];
    double z = 0.0;
    int32_t ix = hi(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb) return kernelCos(x, z);
    if (ix >= 0x7ff00000) return x - x;
    int32_t n = remPio2(x, y);
    switch (n & 3) {
        case 0:
            return kernelCos(y[0], y[1]);
        case 1:
            return -kernelSin(y[0], y[1], 1);
        case 2:
            return -kernelCos(y[0], y[1]);
        default:
            return kernelSin(y[0], y[1], 1);
    }
}

}  // namespace kst::fdlibm
