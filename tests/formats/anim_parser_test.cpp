#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "formats/anim_parser.h"

using namespace kst;

namespace {

// A frame as "N3[l20 s4 zz]": letter, length, then the tags in order; an INVALID
// tag shows as '?' and its letter.
std::string describe(const AnimationScript& script) {
    std::string out;
    for (const AnimationFrame& f : script.frames()) {
        if (!out.empty()) out += ' ';
        out += static_cast<char>('A' + f.sprite());
        out += std::to_string(f.tickLen());
        if (f.tags().empty()) continue;
        out += '[';
        for (size_t i = 0; i < f.tags().size(); ++i) {
            const AnimationTag& t = f.tags()[i];
            if (i) out += ' ';
            if (t.key == AnimTag::INVALID) {
                out += '?';
                out += static_cast<char>(t.value);
                continue;
            }
            out += animTagInfo(t.key)->name;
            if (t.hasParam) out += std::to_string(t.value);
        }
        out += ']';
    }
    return out;
}

struct ParseCase {
    std::string text;
    std::string frames;
};

const ParseCase kParseCases[] = {
    {"A1", "A1"},
    {"A1-", "A1"},
    {"", ""},
    {"l20s4sp13zzN3-zzM100", "N3[l20 s4 sp13 zz] M100[zz]"},
    {"zzO7-bj2zzO2", "O7[zz] O2[bj2 zz]"},
    // Names are tried longest first.
    {"x-20A1", "A1[x-20]"},
    {"x+5A1", "A1[x+5]"},
    {"x=5A1", "A1[x=5]"},
    {"x5A1", "A1[x5]"},
    {"bpd5A1", "A1[bpd5]"},
    {"bps5A1", "A1[bps5]"},
    {"jf2A1", "A1[jf2]"},
    {"vx+8A1", "A1[v x+8]"},
    {"egx-34B4-frex+6y-84M4", "B4[e g x-34] M4[f r e x+6 y-84]"},
    {"bejf2wG30", "G30[be jf2 w]"},
    // A tag without a number refuses a digit or sign after it; nothing else
    // matches, so the frame is garbage and lost up to the next dash.
    {"b12A1", ""},
    {"b12A1-B2", "B2"},
    {"jf2-A1", "A1"},
    {"s1zz5A1-B2", "B2"},
    // ... or a shorter name that does take one is read instead.
    {"ms5A1", "A1[m0 s5]"},
    {"sd5A1", "A1[s0 d5]"},
    {"bx-5A1", "A1[b x-5]"},
    // A stray c, o, p or z is kept as an INVALID tag; other stray letters are garbage.
    {"zA1", "A1[?z]"},
    {"coA1", "A1[?c ?o]"},
    {"cfA1", "A1[cf]"},
    {"pzA1", "A1[?p ?z]"},
    {"aA1-B1", "B1"},
    {"jA1", ""},
    // Garbage drops the tags collected for the frame so far.
    {"s1 A1-B1", "B1"},
    {"A1--B3", "A1 B3"},
    {"9A1-B1", "B1"},
    {"\xc8"
     "A1-B1",
     "B1"},
    {"s\xff"
     "A1-B1",
     "B1"},
    // Numbers: optional sign, digits, clamped to 16 bits; no digits is 0.
    {"s40000A1", "A1[s32767]"},
    {"s-40000A1", "A1[s-32768]"},
    {"s-32768A32767", "A32767[s-32768]"},
    {"s-A1", "A1[s0]"},
    {"s+A1", "A1[s0]"},
    {"s01d-5A1", "A1[s1 d-5]"},
    {"sA1", "A1[s0]"},
    {"A99999999999999999999999", "A32767"},
    {"A-99999999999999999999999", "A-32768"},
    {"A-5-B0-C+2", "A-5 B0 C2"},
    {"A", "A0"},
    // Whatever follows the number is the separator, even a frame letter.
    {"A1B1", "A1"},
    {"A1xB2", "A1 B2"},
    {"A-B1", "A0"},
    // Tags after the last frame letter are dropped.
    {"A5-s3", "A5"},
    {"s1s2A1", "A1[s1 s2]"},
    {"A9999999999", "A32767"},
};

}  // namespace

TEST(AnimParser, QuirksTable) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.text);
        AnimationScript script = parseAnimationScript(c.text);
        EXPECT_EQ(describe(script), c.frames);
        EXPECT_EQ(script.source(), c.text);
    }
}

TEST(AnimParser, TagFieldsAndLookups) {
    AnimationScript script = parseAnimationScript("s1s2zA1");
    ASSERT_EQ(script.frameCount(), 1);
    const AnimationFrame& f = script.frames()[0];
    EXPECT_EQ(f.tags()[0], (AnimationTag{AnimTag::S, true, 1}));
    EXPECT_EQ(f.tags()[1], (AnimationTag{AnimTag::S, true, 2}));
    // An INVALID tag keeps the letter's code, takes no number and does nothing.
    EXPECT_EQ(f.tags()[2], (AnimationTag{AnimTag::INVALID, false, 'z'}));
    EXPECT_EQ(f.get(AnimTag::S), 2);  // the later occurrence wins
    EXPECT_TRUE(f.has(AnimTag::S));
    EXPECT_TRUE(f.has(AnimTag::INVALID));
    EXPECT_FALSE(f.has(AnimTag::SP));
    EXPECT_EQ(f.get(AnimTag::SP), 0);
    EXPECT_FALSE(f.has(AnimTag::ZZ));

    // A tag with a number keeps hasParam even when its number was omitted.
    AnimationScript bare = parseAnimationScript("sA1");
    EXPECT_EQ(bare.frames()[0].tags()[0], (AnimationTag{AnimTag::S, true, 0}));
    EXPECT_TRUE(bare.frames()[0].has(AnimTag::S));
}

// Strings the engine and the generator write, checked frame by frame.
TEST(AnimParser, RealisticStrings) {
    EXPECT_EQ(describe(parseAnimationScript("beA3-beB3-beC3-s27l63sp12beD3-jfbeE3-jfF3-jfG1500")),
              "A3[be] B3[be] C3[be] D3[s27 l63 sp12 be] E3[jf be] F3[jf] G1500[jf]");
    EXPECT_EQ(describe(parseAnimationScript("ex-32O4-ex-33y-10P3-m55my-26m12mi20Z4000")),
              "O4[e x-32] P3[e x-33 y-10] Z4000[m55 my-26 m12 mi20]");
    EXPECT_EQ(describe(parseAnimationScript("zzA2-zzs21l50sp12B2-vx+2y-11zzaiq1k20C2-d-5cgC3-gA2")),
              "A2[zz] B2[zz s21 l50 sp12] C2[v x+2 y-11 zz ai q1 k20] C3[d-5 cg] A2[g]");
    EXPECT_EQ(describe(parseAnimationScript("bm10amebewx+30A1-uabejf2wG30")),
              "A1[bm10 am e be w x+30] G30[ua be jf2 w]");
    EXPECT_EQ(describe(parseAnimationScript("bpo ba2bi48bc16bdA4")), "");
    EXPECT_EQ(describe(parseAnimationScript("bpoba2bi48bc16bdbpp63bpb10A4")),
              "A4[bpo ba2 bi48 bc16 bd bpp63 bpb10]");
    EXPECT_EQ(describe(parseAnimationScript("mrx30mm10mry20mi3smo2smfptr8ptd4ptp2A1")),
              "A1[mrx30 mm10 mry20 mi3 smo2 smf ptr8 ptd4 ptp2]");
}

TEST(AnimParser, LongTextParsesInLinearPieces) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "unA2-unB2-";
    AnimationScript script = parseAnimationScript(text);
    EXPECT_EQ(script.frameCount(), 10000);
    EXPECT_EQ(script.totalTicks(), 20000);
}
