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
    int32_t jz, jx, jv, jp, jk, carry, n, i, j, k, m, q0, ih;
    int32_t iq[20] = {};
    double z, fw;
    double f[20] = {}, fq[20] = {}, q[20] = {};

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

// ---- atan (s_atan.c) ----

namespace {

constexpr double kAtanHi[] = {
    4.63647609000806093515e-01,  // atan(0.5) hi 0x3FDDAC67 0561BB4F
    7.85398163397448278999e-01,  // atan(1.0) hi 0x3FE921FB 54442D18
    9.82793723247329054082e-01,  // atan(1.5) hi 0x3FEF730B D281F69B
    1.57079632679489655800e+00,  // atan(inf) hi 0x3FF921FB 54442D18
};
constexpr double kAtanLo[] = {
    2.26987774529616870924e-17,  // atan(0.5) lo 0x3C7A2B7F 222F65E2
    3.06161699786838301793e-17,  // atan(1.0) lo 0x3C81A626 33145C07
    1.39033110312309984516e-17,  // atan(1.5) lo 0x3C700788 7AF0CBBD
    6.12323399573676603587e-17,  // atan(inf) lo 0x3C91A626 33145C07
};
constexpr double kAT[] = {
    3.33333333333329318027e-01,   // 0x3FD55555 5555550D
    -1.99999999998764832476e-01,  // 0xBFC99999 9998EBC4
    1.42857142725034663711e-01,   // 0x3FC24924 920083FF
    -1.11111104054623557880e-01,  // 0xBFBC71C6 FE231671
    9.09088713343650656196e-02,   // 0x3FB745CD C54C206E
    -7.69187620504482999495e-02,  // 0xBFB3B0F2 AF749A6D
    6.66107313738753120669e-02,   // 0x3FB10D66 A0D03D51
    -5.83357013379057348645e-02,  // 0xBFADDE2D 52DEFD9A
    4.97687799461593236017e-02,   // 0x3FA97B4B 24760DEB
    -3.65315727442169155270e-02,  // 0xBFA2B444 2C6A6C2F
    1.62858201153657823623e-02,   // 0x3F90AD3A E322DA11
};

}  // namespace

double atan(double x) {
    double w, s1, s2, z;
    int32_t ix, hx, id;

    hx = hi(x);
    ix = hx & 0x7fffffff;
    if (ix >= 0x44100000) {                                                     // |x| >= 2^66
        if (ix > 0x7ff00000 || (ix == 0x7ff00000 && lo(x) != 0)) return x + x;  // NaN
        if (hx > 0) return kAtanHi[3] + kAtanLo[3];
        return -kAtanHi[3] - kAtanLo[3];
    }
    if (ix < 0x3fdc0000) {      // |x| < 0.4375
        if (ix < 0x3e200000) {  // |x| < 2^-29
            if (kHuge + x > kOne) return x;
        }
        id = -1;
    } else {
        x = std::fabs(x);
        if (ix < 0x3ff30000) {      // |x| < 1.1875
            if (ix < 0x3fe60000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0 * x - kOne) / (2.0 + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - kOne) / (x + kOne);
            }
        } else {
            if (ix < 0x40038000) {  // |x| < 2.4375
                id = 2;
                x = (x - 1.5) / (kOne + 1.5 * x);
            } else {  // 2.4375 <= |x| < 2^66
                id = 3;
                x = -1.0 / x;
            }
        }
    }
    z = x * x;
    w = z * z;
    // The series split into odd and even halves.
    s1 = z * (kAT[0] + w * (kAT[2] + w * (kAT[4] + w * (kAT[6] + w * (kAT[8] + w * kAT[10])))));
    s2 = w * (kAT[1] + w * (kAT[3] + w * (kAT[5] + w * (kAT[7] + w * kAT[9]))));
    if (id < 0) return x - x * (s1 + s2);
    z = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
    return (hx < 0) ? -z : z;
}

// ---- atan2 (e_atan2.c) ----

namespace {

constexpr double kPiO4 = 7.8539816339744827900E-01;  // 0x3FE921FB 54442D18
constexpr double kPiO2 = 1.5707963267948965580E+00;  // 0x3FF921FB 54442D18
constexpr double kPi = 3.1415926535897931160E+00;    // 0x400921FB 54442D18
constexpr double kPiLo = 1.2246467991473531772E-16;  // 0x3CA1A626 33145C07

}  // namespace

double atan2(double y, double x) {
    double z;
    int32_t k, m, hx, hy, ix, iy;
    uint32_t lx, ly;

    hx = hi(x);
    ix = hx & 0x7fffffff;
    lx = lo(x);
    hy = hi(y);
    iy = hy & 0x7fffffff;
    ly = lo(y);
    if ((static_cast<uint32_t>(ix) | ((lx | (0u - lx)) >> 31)) > 0x7ff00000u ||
        (static_cast<uint32_t>(iy) | ((ly | (0u - ly)) >> 31)) > 0x7ff00000u)
        return x + y;                                                        // x or y is NaN
    if ((static_cast<uint32_t>(hx - 0x3ff00000) | lx) == 0) return atan(y);  // x = 1.0
    m = ((hy >> 31) & 1) | ((hx >> 30) & 2);                                 // 2 * sign(x) + sign(y)

    if ((static_cast<uint32_t>(iy) | ly) == 0) {  // y = 0
        switch (m) {
            case 0:
            case 1:
                return y;
            case 2:
                return kPi + kTiny;
            default:
                return -kPi - kTiny;
        }
    }
    if ((static_cast<uint32_t>(ix) | lx) == 0) return (hy < 0) ? -kPiO2 - kTiny : kPiO2 + kTiny;  // x = 0

    if (ix == 0x7ff00000) {  // x is Inf
        if (iy == 0x7ff00000) {
            switch (m) {
                case 0:
                    return kPiO4 + kTiny;
                case 1:
                    return -kPiO4 - kTiny;
                case 2:
                    return 3.0 * kPiO4 + kTiny;
                default:
                    return -3.0 * kPiO4 - kTiny;
            }
        }
        switch (m) {
            case 0:
                return kZero;
            case 1:
                return -kZero;
            case 2:
                return kPi + kTiny;
            default:
                return -kPi - kTiny;
        }
    }
    if (iy == 0x7ff00000) return (hy < 0) ? -kPiO2 - kTiny : kPiO2 + kTiny;  // y is Inf

    k = (iy - ix) >> 20;
    if (k > 60) {
        z = kPiO2 + 0.5 * kPiLo;  // |y/x| > 2^60
    } else if (hx < 0 && k < -60) {
        z = 0.0;  // |y|/x < -2^60
    } else {
        z = atan(std::fabs(y / x));
    }
    switch (m) {
        case 0:
            return z;
        case 1:
            return withHi(z, hi(z) ^ static_cast<int32_t>(0x80000000));
        case 2:
            return kPi - (z - kPiLo);
        default:
            return (z - kPiLo) - kPi;
    }
}

// ---- acos (e_acos.c) ----

namespace {

constexpr double kPio2Hi = 1.57079632679489655800e+00;  // 0x3FF921FB 54442D18
constexpr double kPio2Lo = 6.12323399573676603587e-17;  // 0x3C91A626 33145C07
constexpr double pS0 = 1.66666666666666657415e-01;      // 0x3FC55555 55555555
constexpr double pS1 = -3.25565818622400915405e-01;     // 0xBFD4D612 03EB6F7D
constexpr double pS2 = 2.01212532134862925881e-01;      // 0x3FC9C155 0E884455
constexpr double pS3 = -4.00555345006794114027e-02;     // 0xBFA48228 B5688F3B
constexpr double pS4 = 7.91534994289814532176e-04;      // 0x3F49EFE0 7501B288
constexpr double pS5 = 3.47933107596021167570e-05;      // 0x3F023DE1 0DFDF709
constexpr double qS1 = -2.40339491173441421878e+00;     // 0xC0033A27 1C8A2D4B
constexpr double qS2 = 2.02094576023350569471e+00;      // 0x40002AE5 9C598AC8
constexpr double qS3 = -6.88283971605453293030e-01;     // 0xBFE6066C 1B8D0159
constexpr double qS4 = 7.70381505559019352791e-02;      // 0x3FB3B8C5 B12E9282

}  // namespace

double acos(double x) {
    double z, p, q, r, w, s, c, df;
    int32_t hx = hi(x);
    int32_t ix = hx & 0x7fffffff;
    if (ix >= 0x3ff00000) {  // |x| >= 1
        if ((static_cast<uint32_t>(ix - 0x3ff00000) | lo(x)) == 0) {
            if (hx > 0) return 0.0;
            return kPi + 2.0 * kPio2Lo;
        }
        return (x - x) / (x - x);  // |x| > 1: NaN
    }
    if (ix < 0x3fe00000) {                               // |x| < 0.5
        if (ix <= 0x3c600000) return kPio2Hi + kPio2Lo;  // |x| < 2^-57
        z = x * x;
        p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
        q = kOne + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
        r = p / q;
        return kPio2Hi - (x - (kPio2Lo - x * r));
    }
    if (hx < 0) {  // x < -0.5
        z = (kOne + x) * 0.5;
        p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
        q = kOne + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
        s = std::sqrt(z);  // IEEE sqrt is correctly rounded, as fdlibm's own
        r = p / q;
        w = r * s - kPio2Lo;
        return kPi - 2.0 * (s + w);
    }
    // x > 0.5
    z = (kOne - x) * 0.5;
    s = std::sqrt(z);
    df = withLo(s, 0);
    c = (z - df * df) / (s + df);
    p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
    q = kOne + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
    r = p / q;
    w = r * s + c;
    return 2.0 * (df + w);
}

// ---- pow (e_pow.c) ----

namespace {

constexpr double kBp[] = {1.0, 1.5};
constexpr double kDpH[] = {0.0, 5.84962487220764160156e-01};  // 0x3FE2B803 40000000
constexpr double kDpL[] = {0.0, 1.35003920212974897128e-08};  // 0x3E4CFDEB 43CFD006
constexpr double kTwo = 2.0;
constexpr double kTwo53 = 9007199254740992.0;  // 0x43400000 00000000
// Coefficients of (3/2) * (log(x) - 2s - 2/3 s^3).
constexpr double L1 = 5.99999999999994648725e-01;       // 0x3FE33333 33333303
constexpr double L2 = 4.28571428578550184252e-01;       // 0x3FDB6DB6 DB6FABFF
constexpr double L3 = 3.33333329818377432918e-01;       // 0x3FD55555 518F264D
constexpr double L4 = 2.72728123808534006489e-01;       // 0x3FD17460 A91D4101
constexpr double L5 = 2.30660745775561754067e-01;       // 0x3FCD864A 93C9DB65
constexpr double L6 = 2.06975017800338417784e-01;       // 0x3FCA7E28 4A454EEF
constexpr double P1 = 1.66666666666666019037e-01;       // 0x3FC55555 5555553E
constexpr double P2 = -2.77777777770155933842e-03;      // 0xBF66C16C 16BEBD93
constexpr double P3 = 6.61375632143793436117e-05;       // 0x3F11566A AF25DE2C
constexpr double P4 = -1.65339022054652515390e-06;      // 0xBEBBBD41 C5D26BF1
constexpr double P5 = 4.13813679705723846039e-08;       // 0x3E663769 72BEA4D0
constexpr double kLg2 = 6.93147180559945286227e-01;     // 0x3FE62E42 FEFA39EF
constexpr double kLg2H = 6.93147182464599609375e-01;    // 0x3FE62E43 00000000
constexpr double kLg2L = -1.90465429995776804525e-09;   // 0xBE205C61 0CA86C39
constexpr double kOvt = 8.0085662595372944372e-17;      // -(1024 - log2(ovfl + .5ulp))
constexpr double kCp = 9.61796693925975554329e-01;      // 0x3FEEC709 DC3A03FD = 2/(3 ln2)
constexpr double kCpH = 9.61796700954437255859e-01;     // 0x3FEEC709 E0000000 = (float)cp
constexpr double kCpL = -7.02846165095275826516e-09;    // 0xBE3E2FE0 145B01F5 = tail of cp_h
constexpr double kIvln2 = 1.44269504088896338700e+00;   // 0x3FF71547 652B82FE = 1/ln2
constexpr double kIvln2H = 1.44269502162933349609e+00;  // 0x3FF71547 60000000 = 24-bit 1/ln2
constexpr double kIvln2L = 1.92596299112661746887e-08;  // 0x3E54AE0B F85DDF44 = 1/ln2 tail

}  // namespace

double pow(double x, double y) {
    double z, ax, z_h, z_l, p_h, p_l;
    double y1, t1, t2, r, s, t, u, v, w;
    int32_t i, j, k, yisint, n;
    int32_t hx, hy, ix, iy;
    uint32_t lx, ly;

    hx = hi(x);
    lx = lo(x);
    hy = hi(y);
    ly = lo(y);
    ix = hx & 0x7fffffff;
    iy = hy & 0x7fffffff;

    if ((static_cast<uint32_t>(iy) | ly) == 0) return kOne;  // x^0 = 1

    if (ix > 0x7ff00000 || (ix == 0x7ff00000 && lx != 0) || iy > 0x7ff00000 || (iy == 0x7ff00000 && ly != 0))
        return x + y;  // NaN

    // yisint: 0 y is not an integer, 1 an odd integer, 2 an even integer (only for x < 0).
    yisint = 0;
    if (hx < 0) {
        if (iy >= 0x43400000) {
            yisint = 2;
        } else if (iy >= 0x3ff00000) {
            k = (iy >> 20) - 0x3ff;
            if (k > 20) {
                uint32_t jj = ly >> (52 - k);
                if ((jj << (52 - k)) == ly) yisint = 2 - static_cast<int32_t>(jj & 1);
            } else if (ly == 0) {
                j = iy >> (20 - k);
                if ((j << (20 - k)) == iy) yisint = 2 - (j & 1);
            }
        }
    }

    if (ly == 0) {
        if (iy == 0x7ff00000) {                                                    // y is +-Inf
            if ((static_cast<uint32_t>(ix - 0x3ff00000) | lx) == 0) return y - y;  // (+-1)^Inf is NaN
            if (ix >= 0x3ff00000) return (hy >= 0) ? y : kZero;                    // (|x|>1)^+-Inf = Inf, 0
            return (hy < 0) ? -y : kZero;                                          // (|x|<1)^-,+Inf = Inf, 0
        }
        if (iy == 0x3ff00000) {  // y is +-1
            if (hy < 0) return kOne / x;
            return x;
        }
        if (hy == 0x40000000) return x * x;  // y is 2
        if (hy == 0x3fe00000) {              // y is 0.5
            if (hx >= 0) return std::sqrt(x);
        }
    }

    ax = std::fabs(x);
    if (lx == 0) {
        if (ix == 0x7ff00000 || ix == 0 || ix == 0x3ff00000) {  // x is +-0, +-Inf, +-1
            z = ax;
            if (hy < 0) z = kOne / z;
            if (hx < 0) {
                if (((ix - 0x3ff00000) | yisint) == 0) {
                    z = (z - z) / (z - z);  // (-1)^non-integer is NaN
                } else if (yisint == 1) {
                    z = -z;
                }
            }
            return z;
        }
    }

    n = (hx >> 31) + 1;

    if ((n | yisint) == 0) return (x - x) / (x - x);  // (x<0)^non-integer is NaN

    s = kOne;  // the sign of the result
    if ((n | (yisint - 1)) == 0) s = -kOne;

    if (iy > 0x41e00000) {      // |y| > 2^31
        if (iy > 0x43f00000) {  // |y| > 2^64: must overflow or underflow
            if (ix <= 0x3fefffff) return (hy < 0) ? kHuge * kHuge : kTiny * kTiny;
            if (ix >= 0x3ff00000) return (hy > 0) ? kHuge * kHuge : kTiny * kTiny;
        }
        if (ix < 0x3fefffff) return (hy < 0) ? s * kHuge * kHuge : s * kTiny * kTiny;
        if (ix > 0x3ff00000) return (hy > 0) ? s * kHuge * kHuge : s * kTiny * kTiny;
        // |1-x| <= 2^-20: log(x) by x - x^2/2 + x^3/3 - x^4/4.
        t = ax - kOne;
        w = (t * t) * (0.5 - t * (0.3333333333333333333333 - t * 0.25));
        u = kIvln2H * t;
        v = t * kIvln2L - w * kIvln2;
        t1 = withLo(u + v, 0);
        t2 = v - (t1 - u);
    } else {
        double ss, s2, s_h, s_l, t_h, t_l;
        n = 0;
        if (ix < 0x00100000) {  // subnormal x
            ax *= kTwo53;
            n -= 53;
            ix = hi(ax);
        }
        n += ((ix) >> 20) - 0x3ff;
        j = ix & 0x000fffff;
        ix = j | 0x3ff00000;  // normalised
        if (j <= 0x3988E) {
            k = 0;  // |x| < sqrt(3/2)
        } else if (j < 0xBB67A) {
            k = 1;  // |x| < sqrt(3)
        } else {
            k = 0;
            n += 1;
            ix -= 0x00100000;
        }
        ax = withHi(ax, ix);

        // ss = s_h + s_l = (x-1)/(x+1) or (x-1.5)/(x+1.5)
        u = ax - kBp[k];
        v = kOne / (ax + kBp[k]);
        ss = u * v;
        s_h = withLo(ss, 0);
        t_h = fromWords(static_cast<uint32_t>(((ix >> 1) | 0x20000000) + 0x00080000 + (k << 18)), 0);
        t_l = ax - (t_h - kBp[k]);
        s_l = v * ((u - s_h * t_h) - s_h * t_l);
        // log(ax)
        s2 = ss * ss;
        r = s2 * s2 * (L1 + s2 * (L2 + s2 * (L3 + s2 * (L4 + s2 * (L5 + s2 * L6)))));
        r += s_l * (s_h + ss);
        s2 = s_h * s_h;
        t_h = withLo(3.0 + s2 + r, 0);
        t_l = r - ((t_h - 3.0) - s2);
        u = s_h * t_h;
        v = s_l * t_h + t_l * ss;
        p_h = withLo(u + v, 0);
        p_l = v - (p_h - u);
        z_h = kCpH * p_h;
        z_l = kCpL * p_h + p_l * kCp + kDpL[k];
        // log2(ax) = n + dp_h + z_h + z_l
        t = static_cast<double>(n);
        t1 = withLo((((z_h + z_l) + kDpH[k]) + t), 0);
        t2 = z_l - (((t1 - t) - kDpH[k]) - z_h);
    }

    // (y1 + y2) * (t1 + t2) with y split in two
    y1 = withLo(y, 0);
    p_l = (y - y1) * t1 + y * t2;
    p_h = y1 * t1;
    z = p_l + p_h;
    j = hi(z);
    i = static_cast<int32_t>(lo(z));
    if (j >= 0x40900000) {                                          // z >= 1024
        if (((j - 0x40900000) | i) != 0) return s * kHuge * kHuge;  // overflow
        if (p_l + kOvt > z - p_h) return s * kHuge * kHuge;
    } else if ((j & 0x7fffffff) >= 0x4090cc00) {  // z <= -1075
        if (((static_cast<uint32_t>(j) - 0xc090cc00u) | static_cast<uint32_t>(i)) != 0)
            return s * kTiny * kTiny;  // underflow
        if (p_l <= z - p_h) return s * kTiny * kTiny;
    }

    // 2^(p_h + p_l)
    i = j & 0x7fffffff;
    k = (i >> 20) - 0x3ff;
    n = 0;
    if (i > 0x3fe00000) {  // |z| > 0.5: n = [z + 0.5]
        n = j + (0x00100000 >> (k + 1));
        k = ((n & 0x7fffffff) >> 20) - 0x3ff;
        t = fromWords(static_cast<uint32_t>(n & ~(0x000fffff >> k)), 0);
        n = ((n & 0x000fffff) | 0x00100000) >> (20 - k);
        if (j < 0) n = -n;
        p_h -= t;
    }
    t = withLo(p_l + p_h, 0);
    u = t * kLg2H;
    v = (p_l - (t - p_h)) * kLg2 + t * kLg2L;
    z = u + v;
    w = v - (z - u);
    t = z * z;
    t1 = z - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    r = (z * t1) / (t1 - kTwo) - (w + z * w);
    z = kOne - (r - z);
    j = hi(z);
    j += (n << 20);
    if ((j >> 20) <= 0) {
        z = scalbn(z, n);  // subnormal result
    } else {
        z = withHi(z, hi(z) + (n << 20));
    }
    return s * z;
}

}  // namespace kst::fdlibm
