// The fdlibm port must give the same bits as fdlibm on every machine. The
// table holds results whose bits were checked against a 1500-bit reference:
// all are the correctly rounded value except the two noted, where fdlibm's own
// rounding (within 0.52 ulp) is kept on purpose.
#include "core/fdlibm.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

struct SinCosCase {
    double x;
    uint64_t sinBits;
    uint64_t cosBits;
};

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

uint64_t bits(double x) {
    return std::bit_cast<uint64_t>(x);
}

TEST(Fdlibm, SinCosKnownBits) {
    for (const auto& c : kSinCos) {
        EXPECT_EQ(bits(kst::fdlibm::sin(c.x)), c.sinBits) << "sin(" << std::hexfloat << c.x << ")";
        EXPECT_EQ(bits(kst::fdlibm::cos(c.x)), c.cosBits) << "cos(" << std::hexfloat << c.x << ")";
    }
}

TEST(Fdlibm, SinCosSpecialValues) {
    EXPECT_EQ(bits(kst::fdlibm::sin(0.0)), bits(0.0));
    EXPECT_EQ(bits(kst::fdlibm::sin(-0.0)), bits(-0.0));
    EXPECT_EQ(kst::fdlibm::cos(-0.0), 1.0);
    double sub = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(kst::fdlibm::sin(sub), sub);
    EXPECT_EQ(kst::fdlibm::sin(-sub), -sub);
    double inf = std::numeric_limits<double>::infinity();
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
    EXPECT_EQ(kst::fdlibm::remPio2(0.5, y), 0);
    EXPECT_EQ(y[0], 0.5);
    // pi/2 rounded to double is a little below pi/2: one quadrant and a small negative tail.
    EXPECT_EQ(kst::fdlibm::remPio2(0x1.921fb54442d18p+0, y), 1);
    EXPECT_LT(y[0], 0.0);
    EXPECT_GT(y[0], -1e-15);
    EXPECT_EQ(kst::fdlibm::remPio2(-0x1.921fb54442d18p+1, y), -2);
    // Large arguments give the quadrant modulo 8.
    int32_t n = kst::fdlibm::remPio2(1e22, y);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 8);
    EXPECT_LE(std::fabs(y[0]), 0x1.921fb54442d18p-1);
}

// glibc's sin and cos are within about half an ulp; fdlibm stays within one ulp
// of them everywhere and agrees on the great majority of arguments.
TEST(Fdlibm, SinCosWithinOneUlpOfLibm) {
    std::mt19937_64 rng(20240613);
    int compared = 0;
    int differing = 0;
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
    std::uniform_real_distribution<double> small(-8.0, 8.0), medium(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) check(small(rng));
    for (int i = 0; i < 20000; ++i) check(medium(rng));
    for (int i = 0; i < 20000; ++i) {
        double x = std::bit_cast<double>(rng() & 0x7fefffffffffffffull);
        check(i & 1 ? -x : x);
    }
    EXPECT_LT(differing * 20, compared);  // measured about 3 %
}

}  // namespace
