// The key=value words of a tool: what the table accepts and the exact message
// of each refusal.
#include "core/tool_params.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/error.h"

namespace kst {
namespace {

// fight takes 0..31, ticks takes 1..INT64_MAX, and seed is unsigned 64-bit. data must name an
// existing folder, and rec a file path in an existing folder. The table's order is the order of
// the "known" list in refusals.
constexpr ToolParam kTable[] = {
    {"fight", ParamKind::whole, 0, 31}, {"watch", ParamKind::flag},
    {"seed", ParamKind::seed},          {"ticks", ParamKind::whole, 1, std::numeric_limits<int64_t>::max()},
    {"data", ParamKind::folder},        {"rec", ParamKind::outFile},
};

// An accepted parse returns "(accepted)". That text matches no expected message, so a word wrongly
// accepted fails its case visibly.
std::string refusal(const std::vector<std::string>& words) {
    try {
        ToolParams::parse("tool", kTable, words);
    } catch (const Error& e) {
        return e.what();
    }
    return "(accepted)";
}

// Unknown names include typos, an empty word and a value with no name. A flag with a value is
// refused. Bare "fight" reads as an empty value. Spaces, a leading '+', trailing letters, "0x10"
// and a lone "-" are not whole numbers. Numbers past 64 bits report out of range with the table's
// bounds. 18446744073709551616 is 2^64, one past seed's maximum. rec=/tmp is refused because it
// names a folder.
TEST(ToolParams, RefusalsHaveExactMessages) {
    const std::string known = " (known: fight, watch, seed, ticks, data, rec)";
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"sede=3"}, "tool: unknown parameter \"sede=3\"" + known},
        {{"wtach"}, "tool: unknown parameter \"wtach\"" + known},
        {{"=3"}, "tool: unknown parameter \"=3\"" + known},
        {{""}, "tool: unknown parameter \"\"" + known},
        {{"fight=9", "fight=9"}, "tool: fight is given twice"},
        {{"watch=1"}, "tool: watch takes no value"},
        {{"fight=x"}, "tool: fight must be a whole number, not \"x\""},
        {{"fight"}, "tool: fight must be a whole number, not \"\""},
        {{"fight= 3"}, "tool: fight must be a whole number, not \" 3\""},
        {{"fight=3x"}, "tool: fight must be a whole number, not \"3x\""},
        {{"fight=+3"}, "tool: fight must be a whole number, not \"+3\""},
        {{"fight=-1"}, "tool: fight=-1 is out of range (0..31)"},
        {{"fight=32"}, "tool: fight=32 is out of range (0..31)"},
        {{"fight=99999999999999999999"}, "tool: fight=99999999999999999999 is out of range (0..31)"},
        {{"ticks=0"}, "tool: ticks=0 is out of range (1..9223372036854775807)"},
        {{"seed=18446744073709551616"},
         "tool: seed=18446744073709551616 is out of range (0..18446744073709551615)"},
        {{"seed=-1"}, "tool: seed=-1 is out of range (0..18446744073709551615)"},
        {{"seed=-99999999999999999999"},
         "tool: seed=-99999999999999999999 is out of range (0..18446744073709551615)"},
        {{"seed=0x10"}, "tool: seed must be a whole number, not \"0x10\""},
        {{"seed=-"}, "tool: seed must be a whole number, not \"-\""},
        {{"data=/no/such/folder"}, "tool: data=/no/such/folder is not a folder"},
        {{"data="}, "tool: data= is not a folder"},
        {{"rec=/no/such/folder/a.rec"},
         "tool: rec=/no/such/folder/a.rec is not a file in a folder that exists"},
        {{"rec=/tmp"}, "tool: rec=/tmp is not a file in a folder that exists"},
        {{"rec="}, "tool: rec= is not a file in a folder that exists"},
    };
    // The first word is printed with each failure to show which case broke.
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.words), c.message) << c.words.front();
    }
}

// Each bound is accepted at its extreme. 4294967301 is 2^32 + 5: cutting it to 32 bits would give
// 5, so the check proves the full 64 bits are kept. Absent names return the given default.
// launchParams returns the value as written, "31".
TEST(ToolParams, AcceptedValuesKeepEveryBit) {
    const std::string here = std::filesystem::current_path().string();
    ToolParams p = ToolParams::parse(
        "tool", kTable,
        {"fight=31", "watch", "seed=18446744073709551615", "ticks=9223372036854775807", "data=" + here});
    EXPECT_EQ(p.whole("fight", 0), 31);
    EXPECT_TRUE(p.has("watch"));
    EXPECT_EQ(p.seed("seed", 1), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(p.whole("ticks", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(p.text("data"), here);
    // The game's shared readers see the same words.
    EXPECT_EQ(p.launchParams().get("fight"), "31");
    EXPECT_TRUE(p.launchParams().has("watch"));

    ToolParams none = ToolParams::parse("tool", kTable, {});
    EXPECT_FALSE(none.has("watch"));
    EXPECT_EQ(none.whole("fight", 7), 7);
    EXPECT_EQ(none.seed("seed", 1), 1u);
    EXPECT_EQ(ToolParams::parse("tool", kTable, {"seed=4294967301"}).seed("seed", 1), 4294967301u);
}

}  // namespace
}  // namespace kst
