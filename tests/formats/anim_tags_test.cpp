/*
 * Checks the animation tag table against a fixed list of rows, each giving a tag's written name,
 * its AnimTag enumerator name, its numeric id and whether a number follows it. The first test
 * parses every row, looks the tag up by name and by id, and compares the two lookups. It then
 * shows that the ids fill 0..kAnimTagCount-1 exactly once. The second test writes each tag into a
 * one-frame script and checks that the parser attaches it to that frame. The third covers names
 * that must be rejected and the INVALID tag.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "formats/anim_parser.h"
#include "formats/anim_tags.h"

using namespace kst;

namespace {

// Every tag as written, its AnimTag name and id, and whether a number follows it.
constexpr const char* kExpectedTags[] = {
    "aa AA 0 no",      "ab AB 1 no",      "ac AC 2 no",         "ad AD 3 no",         "ae AE 4 no",
    "af AF 5 no",      "ag AG 6 no",      "ai AI 7 no",         "am AM 8 no",         "ao AO 9 no",
    "as AS 10 no",     "at AT 11 no",     "aw AW 12 no",        "ax AX 13 no",        "ar AR 14 no",
    "al AL 15 no",     "b B 16 no",       "b1 B1 17 no",        "b2 B2 18 no",        "bb BB 19 yes",
    "be BE 20 no",     "bf BF 21 yes",    "bh BH 22 no",        "bl BL 23 yes",       "bm BM 24 yes",
    "bj BJ 25 yes",    "bs BS 26 yes",    "bu BU 27 no",        "bw BW 28 no",        "bx BX 29 no",
    "bpd BPD 30 yes",  "bps BPS 31 yes",  "bpn BPN 32 yes",     "bpf BPF 33 no",      "bpp BPP 34 yes",
    "bpb BPB 35 yes",  "bpo BPO 36 no",   "bz BZ 37 no",        "ba BA 38 yes",       "bc BC 39 yes",
    "bd BD 40 no",     "bg BG 41 no",     "bi BI 42 yes",       "bk BK 43 no",        "bn BN 44 no",
    "bo BO 45 yes",    "br BR 46 no",     "bt BT 47 no",        "by BY 48 no",        "cf CF 49 no",
    "cg CG 50 no",     "cl CL 51 no",     "cp CP 52 no",        "cw CW 53 no",        "cx CX 54 yes",
    "cy CY 55 yes",    "d D 56 yes",      "e E 57 no",          "f F 58 no",          "g G 59 no",
    "h H 60 no",       "i I 61 no",       "jf2 JF2 62 no",      "jf JF 63 no",        "jg JG 64 no",
    "jh JH 65 no",     "jj JJ 66 no",     "jl JL 67 no",        "jm JM 68 no",        "jp JP 69 no",
    "jz JZ 70 no",     "jn JN 71 yes",    "k K 72 yes",         "l L 73 yes",         "ma MA 74 yes",
    "mc MC 75 no",     "md MD 76 yes",    "mg MG 77 yes",       "mi MI 78 yes",       "mm MM 79 yes",
    "mn MN 80 yes",    "mo MO 81 no",     "mp MP 82 yes",       "mrx MRX 83 yes",     "mry MRY 84 yes",
    "ms MS 85 no",     "mu MU 86 yes",    "mx MX 87 yes",       "my MY 88 yes",       "m M 89 yes",
    "n N 90 no",       "ox OX 91 yes",    "oy OY 92 yes",       "pa PA 93 no",        "pb PB 94 yes",
    "pc PC 95 yes",    "pd PD 96 yes",    "pe PE 97 no",        "ph PH 98 no",        "pp PP 99 yes",
    "ps PS 100 yes",   "ptd PTD 101 yes", "ptp PTP 102 yes",    "ptr PTR 103 yes",    "q Q 104 yes",
    "r R 105 no",      "s S 106 yes",     "sa SA 107 no",       "sb SB 108 yes",      "sc SC 109 yes",
    "sd SD 110 no",    "se SE 111 yes",   "sf SF 112 yes",      "sl SL 113 yes",      "smf SMF 114 no",
    "smo SMO 115 yes", "sp SP 116 yes",   "sw SW 117 yes",      "t T 118 no",         "u U 119 no",
    "ua UA 120 no",    "ub UB 121 no",    "uc UC 122 no",       "ud UD 123 no",       "ue UE 124 no",
    "uf UF 125 no",    "ug UG 126 no",    "uh UH 127 no",       "uj UJ 128 no",       "ul UL 129 no",
    "un UN 130 no",    "ur UR 131 no",    "us US 132 no",       "uz UZ 133 no",       "v V 134 no",
    "vsx VSX 135 no",  "vsy VSY 136 no",  "w W 137 no",         "x- X_MINUS 138 yes", "x+ X_PLUS 139 yes",
    "x= X_EQ 140 yes", "x X 141 yes",     "y- Y_MINUS 142 yes", "y+ Y_PLUS 143 yes",  "y= Y_EQ 144 yes",
    "y Y 145 yes",     "zg ZG 146 no",    "zh ZH 147 no",       "zj ZJ 148 no",       "zl ZL 149 no",
    "zm ZM 150 no",    "zp ZP 151 no",    "zz ZZ 152 no",
};

}  // namespace

TEST(AnimTags, EveryTagHasItsNameIdAndNumberRule) {
    // Comparing the counts first catches a tag that is in the table but has no row here; the loop
    // alone only visits the listed rows.
    ASSERT_EQ(std::size(kExpectedTags), static_cast<size_t>(kAnimTagCount));
    // A set of kAnimTagCount distinct ids whose smallest is 0 and largest is kAnimTagCount-1 can
    // only be exactly 0..kAnimTagCount-1, which the three checks after the loop rely on.
    std::set<int> ids;
    for (const char* row : kExpectedTags) {
        std::istringstream in(row);
        std::string name, enumName, takesNumber;
        int id = -1;
        in >> name >> enumName >> id >> takesNumber;
        // The trace adds the row text to any failure in this iteration, so a mismatch names its
        // tag.
        SCOPED_TRACE(row);
        ids.insert(id);
        // The name-to-id lookup and the id-to-info lookup are separate, so both directions are
        // checked for each row.
        auto found = findAnimTag(name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(static_cast<int>(*found), id);
        const AnimTagInfo* info = animTagInfo(static_cast<AnimTag>(id));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, name);
        EXPECT_EQ(info->enumName, enumName);
        // Only the literal word "yes" counts as taking a number; any other word is read as no.
        EXPECT_EQ(info->hasParam, takesNumber == "yes");
        EXPECT_FALSE(info->meaning.empty());
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(kAnimTagCount));
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), kAnimTagCount - 1);
}

// Each tag written in a string before a frame letter lands on that frame, with
// its number when it takes one.
TEST(AnimTags, EveryTagParsesOntoItsFrame) {
    // The text is the tag, the number 7 when the tag takes one, then frame letter C lasting 4
    // ticks. For example "bs" gives "bs7C4" and "aa" gives "aaC4".
    for (const AnimTagInfo& info : kAnimTags) {
        std::string text = std::string(info.name) + (info.hasParam ? "7" : "") + "C4";
        SCOPED_TRACE(text);
        AnimationScript script = parseAnimationScript(text);
        ASSERT_EQ(script.frameCount(), 1);
        const AnimationFrame& f = script.frames()[0];
        // The letter C must become sprite 2, with A counted as 0.
        EXPECT_EQ(f.sprite(), 2);
        EXPECT_EQ(f.tickLen(), 4);
        ASSERT_EQ(f.tags().size(), 1u);
        // A tag without a number is compared with hasParam false and value 0, so the parser must
        // leave the value at zero in that case.
        EXPECT_EQ(f.tags()[0],
                  (AnimationTag{info.tag, info.hasParam, static_cast<int16_t>(info.hasParam ? 7 : 0)}));
    }
}

// Rejected names include single letters that only begin longer tags (a, j, o, p, z, c), a real tag
// followed by more characters (jf3, bpdx, x*), an uppercase letter and the empty string.
TEST(AnimTags, InvalidAndUnknownNames) {
    // INVALID has no table entry, so its info lookup yields null.
    EXPECT_EQ(animTagInfo(AnimTag::INVALID), nullptr);
    for (const char* name : {"", "a", "j", "o", "p", "z", "c", "x*", "jf3", "bpdx", "A", "-"})
        EXPECT_FALSE(findAnimTag(name).has_value()) << name;
    // A name is matched whole: a zero byte or a longer text is not its prefix.
    EXPECT_FALSE(findAnimTag(std::string_view("b\0", 2)).has_value());
}
