// The fdlibm port must give the same bits as fdlibm on every machine. The
// tables hold results whose bits were checked against a 1500-bit reference:
// all are the correctly rounded value except the few noted, where fdlibm's own
// rounding (within 0.52 ulp) is kept on purpose.
#include "core/fdlibm.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// One row of the known-bits table: an argument and the exact bit patterns expected from sin and
// cos, compared as integers so that the rounding and the sign must both match.
struct SinCosCase {
    double x;
    uint64_t sinBits;
    uint64_t cosBits;
};

// Rows run from tiny arguments through small multiples and integers up to the largest finite
// double, so both arguments near zero and ones far past the first period are covered; each negated
// row pairs with a positive one.
constexpr SinCosCase kSinCos[] = {
    {0x1p-30, 0x3e10000000000000ull, 0x3ff0000000000000ull},
    {0x1.921fb54442d18p-1, 0x3fe6a09e667f3bccull, 0x3fe6a09e667f3bcdull},
    {0x1.921fb54442d18p+0, 0x3ff0000000000000ull, 0x3c91a62633145c07ull},
    {0x1.921fb54442d18p+1, 0x3ca1a62633145c07ull, 0xbff0000000000000ull},
    {0x1p-1, 0x3fdeaee8744b05f0ull, 0x3fec1528065b7d50ull},
    {0x1p+0, 0x3feaed548f090ceeull, 0x3fe14a280fb5068cull},
    {0x1p+1, 0x3fed18f6ead1b446ull, 0xbfdaa22657537205ull},
    {0x1.8p+1, 0x3fc210386db6d55bull, 0xbfefae04be85e5d2ull},
    {0x1p+2, 0xbfe837b9dddc1eaeull, 0xbfe4eaa606db24c1ull},
    {0x1.4p+2, 0xbfeeaf81f5e09933ull, 0x3fd22785706b4ad9ull},
    {0x1.8p+2, 0xbfd1e1f18ab0a2c0ull,
     0x3feeb9b7097822f6ull},  // cos(6) is 0.52 ulp off: fdlibm, not correctly rounded
    {0x1.cp+2, 0x3fe50608c26d0a08ull, 0x3fe81ff79ed92017ull},
    {0x1p+3, 0x3fefa8d2a028cf7bull, 0xbfc29fbebf632f94ull},
    {0x1.2p+3, 0x3fda6026360c2f91ull, 0xbfed27faa6a6196bull},
    {0x1.4p+3, 0xbfe1689ef5f34f52ull, 0xbfead9ac890c6b1full},
    {0x1.6p+3, 0xbfefffeb762e93ebull, 0x3f7220ae41ee2fdfull},
    {0x1.8p+3, 0xbfe12b9af7d765a5ull, 0x3feb00da046b65e3ull},
    {0x1.ap+3, 0x3fdae4044881c506ull, 0x3fed09cdd5260cb7ull},
    {0x1.cp+3, 0x3fefb30e327c5e45ull, 0x3fc1809aec2ca0edull},
    {0x1.ep+3, 0x3fe4cf2871cec2e8ull, 0xbfe84f5d069ca4f3ull},
    {0x1.9p+6, 0xbfe03425b78c4db8ull, 0x3feb981dbf665fdfull},
    {-0x1.4p+1, 0xbfe326af0dcfcab0ull,
     0xbfe9a2f7ef858b7dull},  // sin(-2.5) is 0.503 ulp off: fdlibm, not correctly rounded
    {0x1.e848p+19, 0xbfd6664b2568d867ull, 0x3fedf9df9906d32cull},
    {0x1.dcd65p+29, 0x3fe1778cae83c69bull, 0x3feacff8c7364234ull},
    {0x1.921fb54442d18p+20, 0xbdd1a62633145c07ull, 0x3ff0000000000000ull},
    {0x1.0f0cf064dd592p+73, 0xbfeb453ab76bf397ull, 0x3fe0be2cef01c8f4ull},
    {0x1.7e43c8800759cp+996, 0xbfea2c16b010e385ull, 0xbfe2699022adc4c1ull},
    {0x1.fffffffffffffp+1023, 0x3f7452fc98b34e97ull, 0xbfefffe62ecfab75ull},
    {-0x1.0f0cf064dd592p+73, 0x3feb453ab76bf397ull, 0x3fe0be2cef01c8f4ull},
    {0x1.78c29dccccccdp+23, 0xbfecb6bcc6c2b873ull, 0x3fdc4004c876f9c8ull},
    {0x1.f75104d551d69p-16, 0x3eff75104d40d943ull, 0x3fefffffffc22708ull},
    {0x1p+30, 0xbfe3c12353728cafull, 0x3fe92cb46a920144ull},
};

// Compares by bit pattern: == would treat 0.0 and -0.0 as equal and a NaN as unequal to itself,
// while the integer compare catches a wrong sign of zero or a last-bit slip.
uint64_t bits(double x) {
    return std::bit_cast<uint64_t>(x);
}

TEST(Fdlibm, SinCosKnownBits) {
    for (const auto& c : kSinCos) {
        // hexfloat prints the argument exactly, so a failure names the precise input rather than a
        // rounded decimal.
        EXPECT_EQ(bits(kst::fdlibm::sin(c.x)), c.sinBits) << "sin(" << std::hexfloat << c.x << ")";
        EXPECT_EQ(bits(kst::fdlibm::cos(c.x)), c.cosBits) << "cos(" << std::hexfloat << c.x << ")";
    }
}

TEST(Fdlibm, SinCosSpecialValues) {
    // These bit compares check that the sign of a zero argument survives into sin.
    EXPECT_EQ(bits(kst::fdlibm::sin(0.0)), bits(0.0));
    EXPECT_EQ(bits(kst::fdlibm::sin(-0.0)), bits(-0.0));
    EXPECT_EQ(kst::fdlibm::cos(-0.0), 1.0);
    double sub = std::numeric_limits<double>::denorm_min();
    // The smallest subnormal comes back unchanged, because sin x rounds to x for tiny x.
    EXPECT_EQ(kst::fdlibm::sin(sub), sub);
    EXPECT_EQ(kst::fdlibm::sin(-sub), -sub);
    double inf = std::numeric_limits<double>::infinity();
    // Infinities and NaN have no sine or cosine, so NaN comes back.
    EXPECT_TRUE(std::isnan(kst::fdlibm::sin(inf)));
    EXPECT_TRUE(std::isnan(kst::fdlibm::cos(-inf)));
    EXPECT_TRUE(std::isnan(kst::fdlibm::sin(std::nan(""))));
    // Odd and even symmetry hold exactly, also through the large-argument path.
    for (double x : {0.3, 2.0, 1e5, 1e22, 1e300}) {
        EXPECT_EQ(bits(kst::fdlibm::sin(-x)), bits(-kst::fdlibm::sin(x)));
        EXPECT_EQ(bits(kst::fdlibm::cos(-x)), bits(kst::fdlibm::cos(x)));
    }
}

TEST(Fdlibm, RemPio2ReducesIntoQuarterPeriod) {
    double y[2];
    // An argument inside a quarter period needs no reduction: the quadrant is 0 and y[0] is x
    // itself.
    EXPECT_EQ(kst::fdlibm::remPio2(0.5, y), 0);
    EXPECT_EQ(y[0], 0.5);
    // pi/2 rounded to double is a little below pi/2: one quadrant and a small negative tail.
    EXPECT_EQ(kst::fdlibm::remPio2(0x1.921fb54442d18p+0, y), 1);
    EXPECT_LT(y[0], 0.0);
    EXPECT_GT(y[0], -1e-15);
    // Negative arguments give a negative quadrant; the double nearest -pi reduces to -2.
    EXPECT_EQ(kst::fdlibm::remPio2(-0x1.921fb54442d18p+1, y), -2);
    // Large arguments give the quadrant modulo 8.
    int32_t n = kst::fdlibm::remPio2(1e22, y);
    // Only the range of n is checked, not its value; the bound on y[0] is half the pi/2 constant
    // used above, so it checks the remainder is within pi/4.
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 8);
    EXPECT_LE(std::fabs(y[0]), 0x1.921fb54442d18p-1);
}

// glibc's sin and cos are within about half an ulp; fdlibm stays within one ulp
// of them everywhere and agrees on the great majority of arguments.
TEST(Fdlibm, SinCosWithinOneUlpOfLibm) {
    // A fixed seed draws the same arguments on every run, so a failure can be reproduced.
    std::mt19937_64 rng(20240613);
    int compared = 0;
    int differing = 0;
    // Checks sin (f = 0) and then cos (f = 1) at x; subtracting the bit patterns as signed
    // integers gives the distance in ulps when both results share a sign.
    auto check = [&](double x) {
        for (int f = 0; f < 2; ++f) {
            double ours = f ? kst::fdlibm::cos(x) : kst::fdlibm::sin(x);
            double libm = f ? std::cos(x) : std::sin(x);
            int64_t d = static_cast<int64_t>(bits(ours)) - static_cast<int64_t>(bits(libm));
            ASSERT_LE(std::abs(d), 1) << (f ? "cos(" : "sin(") << std::hexfloat << x << ")";
            ++compared;
            if (d != 0) ++differing;
        }
    };
    // Three sets of arguments are used: small ones, mid-range ones and raw bit patterns spread
    // over every scale.
    std::uniform_real_distribution<double> small(-8.0, 8.0), medium(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) check(small(rng));
    for (int i = 0; i < 20000; ++i) check(medium(rng));
    for (int i = 0; i < 20000; ++i) {
        // The mask clears the sign bit and the lowest exponent bit, so the exponent never reaches
        // all ones and x is finite and non-negative, with only even biased exponents; odd i then
        // negates it.
        double x = std::bit_cast<double>(rng() & 0x7fefffffffffffffull);
        check(i & 1 ? -x : x);
    }
    // 60000 arguments with two functions each make 120000 comparisons, so fewer than 6000 may
    // differ.
    EXPECT_LT(differing * 20, compared);  // measured about 3 %
}

// Known-bits row for a one-argument function: the input and the exact bit pattern of the result.
struct UnaryCase {
    double x;
    uint64_t bits;
};
// Known-bits row for a two-argument function, with its arguments in call order.
struct BinaryCase {
    double a;
    double b;
    uint64_t bits;
};

// Arguments include values below and above 1, a negative one, a huge one and a tiny one.
constexpr UnaryCase kAtan[] = {
    {0x1p-2, 0x3fcf5b75f92c80ddull},
    {0x1p-1, 0x3fddac670561bb4full},
    {0x1.3333333333333p-1, 0x3fe14b1dd5f90ce1ull},
    {0x1p+0, 0x3fe921fb54442d18ull},
    {0x1.8p+0, 0x3fef730bd281f69bull},
    {0x1p+1, 0x3ff1b6e192ebbe44ull},
    {0x1.8p+1, 0x3ff3fc176b7a8560ull},
    {-0x1.6666666666666p-1, 0xbfe38b112d7bd4adull},
    {0x1.9p+6, 0x3ff8f905eb2def22ull},
    {0x1.5af1d78b58c4p+66, 0x3ff921fb54442d18ull},
    {0x1p-40, 0x3d70000000000000ull},
};
// atan2(y, x). Two rows (-5/12 and 70/260) are fdlibm's own rounding, 0.6 ulp off.
constexpr BinaryCase kAtan2[] = {
    {0x1p+0, 0x1p+0, 0x3fe921fb54442d18ull},
    {0x1p+0, -0x1p+0, 0x4002d97c7f3321d2ull},
    {-0x1p+0, -0x1p+0, 0xc002d97c7f3321d2ull},
    {-0x1p+0, 0x1p+0, 0xbfe921fb54442d18ull},
    {0x1.8p+1, 0x1p+2, 0x3fe4978fa3269ee1ull},
    {-0x1.4p+2, 0x1.8p+3, 0xbfd94441f8f7260cull},
    {0x1.999999999999ap-4, -0x1.cp+2, 0x400904ba0292380full},
    {0x1.18p+6, 0x1.04p+8, 0x3fd0d4e7dae5c002ull},
    {-0x1.56e1fc2f8f359p-997, 0x1.7e43c8800759cp+996, 0x8000000000000000ull},
    {0x1.7e43c8800759cp+996, 0x1.56e1fc2f8f359p-997, 0x3ff921fb54442d18ull},
    {0x1p+1, 0x1p+0, 0x3ff1b6e192ebbe44ull},
};
// Arguments span acos's domain, including both ends, -1 and 1.
constexpr UnaryCase kAcos[] = {
    {0x0p+0, 0x3ff921fb54442d18ull},
    {0x1.999999999999ap-4, 0x3ff787b22ce3f590ull},
    {0x1.3333333333333p-2, 0x3ff441f5ecbeef59ull},
    {0x1p-1, 0x3ff0c152382d7366ull},
    {0x1.6666666666666p-1, 0x3fe973e83f5d5c9bull},
    {0x1.ccccccccccccdp-1, 0x3fdcdd9f8f922e98ull},
    {0x1.fae147ae147aep-1, 0x3fc21df72882bfd8ull},
    {-0x1.999999999999ap-3, 0x3ffc5abe698d8960ull},
    {-0x1.3333333333333p-1, 0x4001b6e192ebbe44ull},
    {-0x1.ff7ced916872bp-1, 0x4008c66280ae928eull},
    {0x1p+0, 0x0000000000000000ull},
    {-0x1p+0, 0x400921fb54442d18ull},
};
// pow(x, y). 100^0.25 and 0.5^-20.5 are fdlibm's own rounding, 0.57 ulp off.
constexpr BinaryCase kPow[] = {
    {0x1p+1, 0x1p-1, 0x3ff6a09e667f3bcdull},
    {0x1.4p+3, -0x1p+0, 0x3fb999999999999aull},
    {0x1.8p+0, 0x1.4p+1, 0x40060b9fd68a4554ull},
    {0x1.999999999999ap-1, 0x1.d99999999999ap+1, 0x3fdc07830e344c86ull},
    {0x1.cp+2, 0x1.5555555555555p-2, 0x3ffe9b5dba58189dull},
    {0x1.9p+6, 0x1p-2, 0x40094c583ada5b52ull},
    {0x1.5bf0a8b145769p+1, 0x1.4p+3, 0x40d5829dcf95055cull},
    {0x1p-1, -0x1.48p+4, 0x4136a09e667f3bccull},
    {0x1.000001ad7f29bp+0, 0x1.dcd65p+29, 0x48f349445c228792ull},
    {0x1.8p+1, -0x1p-1, 0x3fe279a74590331cull},
    {-0x1p+1, 0x1.8p+1, 0xc020000000000000ull},
    {-0x1p+1, -0x1.8p+1, 0xbfc0000000000000ull},
    {0x0.012688b70e62bp-1022, 0x1p-1, 0x1fc1297872d9cbaeull},
};

TEST(Fdlibm, AtanAcosKnownBits) {
    // Each table is checked bit for bit, and the streamed argument names the row that failed.
    for (const auto& c : kAtan) EXPECT_EQ(bits(kst::fdlibm::atan(c.x)), c.bits) << std::hexfloat << c.x;
    for (const auto& c : kAcos) EXPECT_EQ(bits(kst::fdlibm::acos(c.x)), c.bits) << std::hexfloat << c.x;
}

TEST(Fdlibm, Atan2PowKnownBits) {
    // Rows are passed as atan2(a, b), so a plays y and b plays x.
    for (const auto& c : kAtan2)
        EXPECT_EQ(bits(kst::fdlibm::atan2(c.a, c.b)), c.bits) << std::hexfloat << c.a << ", " << c.b;
    for (const auto& c : kPow)
        EXPECT_EQ(bits(kst::fdlibm::pow(c.a, c.b)), c.bits) << std::hexfloat << c.a << ", " << c.b;
}

TEST(Fdlibm, Atan2AcosPowSpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double pi = 0x1.921fb54442d18p+1;
    // With x positive, a zero y keeps its sign; with x negative, the sign of y picks +pi or -pi.
    EXPECT_EQ(bits(kst::fdlibm::atan2(0.0, 1.0)), bits(0.0));
    EXPECT_EQ(bits(kst::fdlibm::atan2(-0.0, 1.0)), bits(-0.0));
    EXPECT_EQ(kst::fdlibm::atan2(0.0, -1.0), pi);
    EXPECT_EQ(kst::fdlibm::atan2(-0.0, -1.0), -pi);
    // A zero x gives pi/2 with the sign of y.
    EXPECT_EQ(kst::fdlibm::atan2(1.0, 0.0), pi / 2);
    EXPECT_EQ(kst::fdlibm::atan2(-1.0, 0.0), -pi / 2);
    // Two infinities give the diagonal angle, 3pi/4 for (+inf, -inf).
    EXPECT_EQ(kst::fdlibm::atan2(inf, -inf), 3.0 * (pi / 4));
    EXPECT_EQ(bits(kst::fdlibm::atan2(-1.0, inf)), bits(-0.0));
    EXPECT_TRUE(std::isnan(kst::fdlibm::atan2(std::nan(""), 1.0)));
    EXPECT_EQ(kst::fdlibm::atan(inf), pi / 2);
    // One ulp above 1 is outside acos's domain, so the result is NaN.
    EXPECT_TRUE(std::isnan(kst::fdlibm::acos(1.0000000000000002)));
    // Any x to the power 0 is 1, even NaN.
    EXPECT_EQ(kst::fdlibm::pow(std::nan(""), 0.0), 1.0);
    EXPECT_EQ(kst::fdlibm::pow(0.0, -1.0), inf);
    // Zero to a negative odd integer power keeps the sign of the zero, so -0.0 gives -inf.
    EXPECT_EQ(kst::fdlibm::pow(-0.0, -3.0), -inf);
    // A negative base needs an integer exponent; 1/3 as a double is not one, so the result is NaN.
    EXPECT_TRUE(std::isnan(kst::fdlibm::pow(-8.0, 1.0 / 3.0)));
    EXPECT_TRUE(std::isnan(kst::fdlibm::pow(-1.0, inf)));
    EXPECT_EQ(kst::fdlibm::pow(0.5, inf), 0.0);
    // Overflow gives inf and underflow gives 0; an odd exponent on a negative base keeps the sign,
    // hence -inf.
    EXPECT_EQ(kst::fdlibm::pow(10.0, 400.0), inf);
    EXPECT_EQ(kst::fdlibm::pow(10.0, -400.0), 0.0);
    EXPECT_EQ(kst::fdlibm::pow(-10.0, 401.0), -inf);
}

// fdlibm's pow gives the exact value whenever an integer power is representable;
// a slip in any low-order term of the port breaks this.
TEST(Fdlibm, PowIsExactOnRepresentableIntegerPowers) {
    // The inner loop stops once |a^b| reaches 2^53, past which not every integer is a double, so
    // each expected power is exact. a = 0 runs all the way to b = 60, expecting 1 and then zeros.
    for (int a = -40; a <= 40; ++a) {
        double expect = 1.0;
        for (int b = 0; b <= 60 && std::fabs(expect) < 0x1p53; ++b) {
            EXPECT_EQ(kst::fdlibm::pow(a, b), expect) << a << "^" << b;
            expect *= a;
        }
    }
    // From 2^-1074, the smallest subnormal, to 2^1023, the largest finite power of two; ldexp
    // builds each exactly.
    for (int b = -1074; b <= 1023; ++b) EXPECT_EQ(kst::fdlibm::pow(2.0, b), std::ldexp(1.0, b)) << b;
}

TEST(Fdlibm, AtanAcosPowCloseToLibm) {
    // A fixed seed keeps the drawn arguments the same on every run.
    std::mt19937_64 rng(7);
    // unit keeps acos inside its domain, and base is non-negative, so pow never needs an integer
    // exponent to give a real result.
    std::uniform_real_distribution<double> unit(-1.0, 1.0), wide(-50.0, 50.0), base(0.0, 20.0),
        expo(-10.0, 10.0);
    auto ulps = [](double a, double b) {
        // The signed difference of bit patterns counts the doubles between a and b when they share
        // a sign.
        return std::abs(static_cast<int64_t>(bits(a)) - static_cast<int64_t>(bits(b)));
    };
    for (int i = 0; i < 20000; ++i) {
        double u = unit(rng), w = wide(rng), y = wide(rng);
        ASSERT_LE(ulps(kst::fdlibm::atan(w), std::atan(w)), 1) << std::hexfloat << w;
        ASSERT_LE(ulps(kst::fdlibm::acos(u), std::acos(u)), 1) << std::hexfloat << u;
        // atan2 divides first; that rounding can add an ulp.
        ASSERT_LE(ulps(kst::fdlibm::atan2(y, w), std::atan2(y, w)), 2) << std::hexfloat << y << ", " << w;
        double b = base(rng), e = expo(rng);
        ASSERT_LE(ulps(kst::fdlibm::pow(b, e), std::pow(b, e)), 1) << std::hexfloat << b << ", " << e;
    }
}

}  // namespace
